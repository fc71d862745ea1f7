#include "programs/vesk-content/core/ContentBlocks.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace veskcontent {
namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::string ContentBlock::where() const { return file + ":" + std::to_string(line); }

std::vector<std::string> ContentBlock::all(const std::string& key) const {
    std::vector<std::string> values;
    for (const auto& f : fields) {
        if (f.key == key) values.push_back(f.value);
    }
    return values;
}

std::string ContentBlock::one(const std::string& key, ContentDiagnostics& diagnostics) const {
    auto values = all(key);
    if (values.size() > 1) {
        diagnostics.error("source.repeated-key",
                          where() + ": [" + std::to_string(id) + "] gives \"" + key + "\" more than once");
    }
    return values.empty() ? std::string() : values.front();
}

bool ContentBlock::hasKey(const std::string& key) const {
    return std::any_of(fields.begin(), fields.end(), [&](const Field& f) { return f.key == key; });
}

std::vector<ContentBlock> ContentBlocks::parse(const std::string& text, const std::string& file,
                                               ContentDiagnostics& diagnostics) {
    std::vector<ContentBlock> blocks;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::string where = file + ":" + std::to_string(lineNumber);
        if (line[0] == '[') {
            size_t close = line.find(']');
            int64_t id = 0;
            auto digits = close == std::string::npos ? std::string() : line.substr(1, close - 1);
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
            if (close == std::string::npos || digits.empty() || ec != std::errc() ||
                end != digits.data() + digits.size()) {
                diagnostics.error("source.syntax", where + ": a block starts with \"[id]\", an exercise id in digits");
                continue;
            }
            ContentBlock block;
            block.id = id;
            block.title = trim(line.substr(close + 1));
            block.file = file;
            block.line = lineNumber;
            blocks.push_back(std::move(block));
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            diagnostics.error("source.syntax", where + ": expected \"key: value\"");
            continue;
        }
        if (blocks.empty()) {
            diagnostics.error("source.syntax", where + ": \"" + line.substr(0, colon) + "\" comes before any block");
            continue;
        }
        blocks.back().fields.push_back({trim(line.substr(0, colon)), trim(line.substr(colon + 1)), lineNumber});
    }
    return blocks;
}

std::vector<std::string> ContentBlocks::words(const std::string& value) {
    std::vector<std::string> out;
    std::istringstream in(value);
    std::string w;
    while (in >> w) out.push_back(w);
    if (out.size() == 1 && out[0] == "-") out.clear();
    return out;
}

}  // namespace veskcontent
