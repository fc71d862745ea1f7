// The user-defaults file as found on disk (damaged, edited, from another build): a file that reads is kept
// whole through a write and a new start; one that does not is moved aside byte for byte, never overwritten.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// A value as text with every dictionary's keys in order and NaN as itself, for comparing two stores (the
// file is written with sorted keys, so insertion order does not survive a restart).
std::string canonical(const platform::Value& v) {
    if (const platform::Dict* d = v.asDict()) {
        auto keys = d->keys();
        std::sort(keys.begin(), keys.end());
        std::string out = "{";
        for (const auto& key : keys) out += platform::describe(key) + ":" + canonical(d->get(key)) + ",";
        return out + "}";
    }
    if (const platform::Array* a = v.asArray()) {
        std::string out = "(";
        for (const auto& e : *a) out += canonical(e) + ",";
        return out + ")";
    }
    return std::to_string(static_cast<int>(v.type())) + ":" + platform::describe(v);
}

std::string contents(const platform::UserDefaults& defaults) {
    return canonical(defaults.dictionaryRepresentation());
}

}  // namespace

VESK_FUZZ_TARGET(defaults) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(vesk::fuzz::scratchFolder()) / "Preferences";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    const std::string input(vesk::fuzz::text(data, size));
    std::ofstream(folder / "vesk.json", std::ios::binary) << input;

    std::string before;
    {
        platform::UserDefaults defaults(folder.string(), "vesk");
        before = contents(defaults);
        bool movedAside = false;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (!e.path().filename().string().starts_with("vesk.json.unreadable-")) continue;
            std::ifstream in(e.path(), std::ios::binary);
            VESK_FUZZ_CHECK(std::string(std::istreambuf_iterator<char>(in), {}) == input);
            movedAside = true;
        }
        VESK_FUZZ_CHECK(movedAside != fs::exists(folder / "vesk.json"));
        defaults.setInteger("fuzzMarker", 1);
        VESK_FUZZ_CHECK(defaults.synchronize());
        before = contents(defaults);
    }
    platform::UserDefaults again(folder.string(), "vesk");
    VESK_FUZZ_CHECK(contents(again) == before);
    return 0;
}
