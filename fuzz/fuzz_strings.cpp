// String tables from outside (the packaged and downloaded .strings files): a table never crashes the reader,
// and its entries written back in the standard form read back the same.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/foundation/StringTable.h"

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

}  // namespace

VESK_FUZZ_TARGET(strings) {
    using platform::StringTable;
    std::string error;
    auto table = StringTable::parse(vesk::fuzz::text(data, size), "fuzz", &error);
    std::string written;
    for (const auto& [key, value] : table.entries()) written += quoted(key) + " = " + quoted(value) + ";\n";
    std::string again;
    auto back = StringTable::parse(written, "fuzz", &again);
    if (!again.empty()) return 0;  // bytes the standard form cannot carry (such as invalid UTF-8)
    VESK_FUZZ_CHECK(back.entries() == table.entries());
    return 0;
}
