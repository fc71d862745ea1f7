#include "programs/vesk-content/core/ArtTable.h"

#include <charconv>
#include <cstdio>
#include <set>

#include "platform/foundation/FileManager.h"
#include "platform/graphics/Color.h"

namespace veskcontent {
namespace {

// The words of a line; a word in double quotes may hold spaces. False for an unclosed quote.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) return false;
            words.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            size_t end = line.find_first_of(" \t", i);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

bool parseNumber(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out > 0 && out < 4096;
}

bool parseSize(const std::string& text, double& w, double& h) {
    size_t x = text.find('x');
    return x != std::string::npos && parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h);
}

// "x,y,w,h" with a positive width and height.
bool isViewBox(const std::string& text) {
    std::vector<double> numbers;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = std::min(text.find(',', start), text.size());
        std::string part = text.substr(start, comma - start);
        double v = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return false;
        numbers.push_back(v);
        start = comma + 1;
    }
    return numbers.size() == 4 && numbers[2] > 0 && numbers[3] > 0;
}

bool isHexColor(const std::string& text) {
    return text.size() == 7 && text[0] == '#' && platform::Color::fromHex(text).has_value();
}

// "name_{00..50}" → the numbered names, each padded to the width of the first number; a name without braces
// gives itself. False for a malformed range.
bool expandSeries(const std::string& name, std::vector<std::string>& names) {
    size_t open = name.find('{');
    if (open == std::string::npos) {
        names.push_back(name);
        return name.find('}') == std::string::npos;
    }
    size_t dots = name.find("..", open);
    size_t close = name.find('}', open);
    if (dots == std::string::npos || close == std::string::npos || dots > close) return false;
    std::string first = name.substr(open + 1, dots - open - 1), last = name.substr(dots + 2, close - dots - 2);
    int a = 0, b = 0;
    auto r1 = std::from_chars(first.data(), first.data() + first.size(), a);
    auto r2 = std::from_chars(last.data(), last.data() + last.size(), b);
    if (first.empty() || last.empty() || r1.ptr != first.data() + first.size() || r2.ptr != last.data() + last.size() ||
        a < 0 || b < a || b - a > 999)
        return false;
    for (int i = a; i <= b; ++i) {
        std::string number = std::to_string(i);
        if (number.size() < first.size()) number.insert(0, first.size() - number.size(), '0');
        names.push_back(name.substr(0, open) + number + name.substr(close + 1));
    }
    return true;
}

}  // namespace

std::string ArtEntry::bundlePath() const {
    size_t marker = name.find(".bundle/");
    if (marker != std::string::npos) return name;
    return "Images/" + name;
}

const std::vector<int>& ArtTable::scales() {
    static const std::vector<int> s = {2, 3};
    return s;
}

std::vector<ArtEntry> ArtTable::parse(const std::string& text, const std::string& where,
                                      ContentDiagnostics& diagnostics) {
    std::vector<ArtEntry> entries;
    std::set<std::string> seen;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::string at = where + ":" + std::to_string(lineNumber) + ": ";
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();

        std::vector<std::string> words;
        if (!splitWords(line, words) || words.size() < 4) {
            diagnostics.error("art.line", at + "a line is: name source colour size [options]");
            continue;
        }
        ArtEntry entry;
        entry.line = lineNumber;
        size_t colon = words[1].find(':');
        entry.kind = colon == std::string::npos ? "" : words[1].substr(0, colon);
        entry.source = colon == std::string::npos ? "" : words[1].substr(colon + 1);
        static const std::set<std::string> kinds = {"tabler", "tabler-filled", "flag", "drawn"};
        if (!kinds.count(entry.kind) || entry.source.empty() ||
            !platform::FileManager::isSafePathComponent(entry.source)) {
            diagnostics.error("art.source", at + "the source \"" + words[1] +
                                                "\" is not tabler:, tabler-filled:, flag: or drawn: with a name");
            continue;
        }
        if (words[2] != "-") {
            if (!isHexColor(words[2])) {
                diagnostics.error("art.color", at + "the colour \"" + words[2] + "\" is not #RRGGBB or -");
                continue;
            }
            entry.color = words[2];
        } else if (entry.kind == "tabler" || entry.kind == "tabler-filled") {
            diagnostics.error("art.color", at + "a glyph needs a colour");
            continue;
        }
        if (!parseSize(words[3], entry.width, entry.height)) {
            diagnostics.error("art.size", at + "the size \"" + words[3] + "\" is not WIDTHxHEIGHT in points");
            continue;
        }
        bool good = true;
        for (size_t i = 4; i < words.size(); ++i) {
            size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                diagnostics.error("art.option", at + "the option \"" + words[i] + "\" is not key=value");
                good = false;
                continue;
            }
            std::string key = words[i].substr(0, eq), value = words[i].substr(eq + 1);
            double number = 0;
            if (((key == "card" || key == "disc") && !isHexColor(value)) ||
                (key == "inset" && !(value == "0" || (parseNumber(value, number) && number < 0.5))) ||
                (key == "view" && !isViewBox(value))) {
                diagnostics.error("art.option", at + "the option \"" + words[i] + "\" has a bad value");
                good = false;
            }
            entry.options[key] = value;
        }
        if (auto exact = entry.options.find("exact"); exact != entry.options.end()) {
            std::string list = exact->second + ",";
            for (size_t p = 0; p < list.size(); p = list.find(',', p) + 1) {
                if (!isHexColor(list.substr(p, list.find(',', p) - p))) {
                    diagnostics.error("art.option", at + "exact= takes #RRGGBB colours separated by commas");
                    good = false;
                    break;
                }
            }
        }
        if (!good) continue;

        std::vector<std::string> names;
        if (!expandSeries(words[0], names)) {
            diagnostics.error("art.name", at + "the series in \"" + words[0] + "\" is not {first..last}");
            continue;
        }
        for (size_t i = 0; i < names.size(); ++i) {
            ArtEntry e = entry;
            e.name = names[i];
            if (names.size() > 1 || words[0].find('{') != std::string::npos) {
                e.options["i"] = std::to_string(i);
                e.options["n"] = std::to_string(names.size());
                char angle[32];
                std::snprintf(angle, sizeof angle, "%.4f", 360.0 * static_cast<double>(i) / names.size());
                e.options["angle"] = angle;
            }
            if (e.name.empty() || e.name.find("..") != std::string::npos || e.name[0] == '/' || e.name.back() == '/') {
                diagnostics.error("art.name", at + "the name \"" + e.name + "\" cannot be a file name");
                continue;
            }
            if (!seen.insert(e.name).second) {
                diagnostics.error("art.duplicate", at + "the image \"" + e.name + "\" is in the table already");
                continue;
            }
            entries.push_back(std::move(e));
        }
    }
    return entries;
}

std::vector<ArtEntry> ArtTable::read(const std::string& resources, ContentDiagnostics& diagnostics) {
    std::string path = resources + "/" + kFile;
    auto text = platform::FileManager::readText(path);
    if (!text) {
        diagnostics.error("art.missing", "there is no image table at " + path);
        return {};
    }
    return parse(*text, kFile, diagnostics);
}

}  // namespace veskcontent
