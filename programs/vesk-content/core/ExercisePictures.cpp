#include "programs/vesk-content/core/ExercisePictures.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/foundation/FileManager.h"

using platform::Array;
using platform::Value;

namespace veskcontent {
namespace {

constexpr const char* kAccent = "#354AD8";
constexpr const char* kGround = "#F2F2F4";

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::vector<std::string> strings(const Value& v) {
    std::vector<std::string> out;
    if (const Array* a = v.asArray())
        for (const auto& item : *a) out.push_back(item.stringValue());
    return out;
}

}  // namespace

PictureRules ExercisePictures::parseRules(const std::string& text, ContentDiagnostics& diagnostics) {
    PictureRules rules;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::string at = std::string(kFile) + ":" + std::to_string(number) + ": ";
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') continue;
        std::string name;
        words >> name;
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        if (kind == "pose" && !name.empty() && !rest.empty() && platform::FileManager::isSafePathComponent(name)) {
            for (const auto& type : rest) {
                if (!rules.poseByType.emplace(type, name).second)
                    diagnostics.error("art.rules", at + "the type " + type + " has a pose already");
            }
        } else if (kind == "area" && !name.empty() && rest.size() == 1) {
            if (!rules.areaByPart.emplace(name, rest[0]).second)
                diagnostics.error("art.rules", at + "the body area " + name + " is there already");
        } else {
            diagnostics.error("art.rules",
                              at + "a line is \"pose <drawing> <type>...\" or \"area <part> <selectors>\"");
        }
    }
    return rules;
}

std::vector<ArtOutput> ExercisePictures::outputs(const Array& catalogue, const PictureRules& rules,
                                                 const std::vector<ArtEntry>& table, const ArtSources& sources,
                                                 ContentDiagnostics& diagnostics) {
    std::map<std::string, const ArtEntry*> byName;
    for (const auto& e : table) byName[e.name] = &e;
    std::vector<ArtOutput> out;
    for (const auto& exercise : catalogue) {
        std::string id = exercise["id"].stringValue();
        std::string type = exercise["customfields"]["type_tag"].stringValue();
        std::string at = std::string(kFile) + ": exercise " + id + ": ";
        auto pose = rules.poseByType.find(type);
        if (pose == rules.poseByType.end()) {
            diagnostics.error("art.pose", at + "no pose for the movement type " + type);
            continue;
        }
        std::string selectors;
        for (const auto& part : strings(exercise["customfields"]["work_part"])) {
            auto area = rules.areaByPart.find(part);
            if (area == rules.areaByPart.end()) {
                diagnostics.error("art.pose", at + "no area for the body part " + part);
                continue;
            }
            selectors += (selectors.empty() ? "" : ",") + area->second;
        }
        std::vector<std::string> main = strings(exercise["mainqicai"]), help = strings(exercise["helpqicai"]);
        std::string equipment = !main.empty() ? main[0] : !help.empty() ? help[0] : "-1";
        auto glyph = byName.find("img_equipment_" + equipment);
        if (glyph == byName.end()) {
            diagnostics.error("art.pose", at + "no picture img_equipment_" + equipment + " to take the glyph from");
            continue;
        }
        bool barbell = std::any_of(main.begin(), main.end(),
                                   [](const std::string& m) { return m == "24" || m == "34" || m == "47"; });

        ArtEntry figure;
        figure.name = "exercise " + id;
        figure.kind = "drawn";
        figure.source = "pose_" + pose->second;
        figure.color = kAccent;
        figure.width = 200;
        figure.height = 150;
        figure.options = {{"hl", selectors.empty() ? ".none" : selectors}, {"bar", barbell ? "inline" : "none"}};
        ArtEntry badge = *glyph->second;
        // The equipment picture's own drawing on a white disc in place of its card.
        badge.options.erase("card");
        badge.options["disc"] = "#FFFFFF";
        badge.color = kAccent;
        badge.width = badge.height = 40;
        std::string figureDoc = ArtRenderer::document(figure, sources, diagnostics);
        std::string badgeDoc = ArtRenderer::document(badge, sources, diagnostics);
        if (figureDoc.empty() || badgeDoc.empty()) continue;
        std::string art = "<rect width=\"200\" height=\"200\" fill=\"" + std::string(kGround) + "\"/>" +
                          ArtRenderer::nest(figureDoc, 0, 0, 200, 150) + ArtRenderer::nest(badgeDoc, 8, 8, 36, 36);

        auto page = [](const std::string& size, const std::string& view, const std::string& body) {
            return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" " + size +
                   " viewBox=\"" + view + "\">" + body + "</svg>\n";
        };
        out.push_back(
            {id + "_thumb.png", page("width=\"240\" height=\"180\"", "0 0 200 150", art), 1, "", at + "thumbnail"});
        std::string name = exercise["name"].stringValue();
        double fontSize = std::min(12.0, 185.0 / (0.56 * std::max<size_t>(1, name.size())));
        char size[32];
        std::snprintf(size, sizeof size, "%.2f", fontSize);
        std::string text =
            "<text x=\"100\" y=\"164\" text-anchor=\"middle\" font-family=\"Noto Sans\" "
            "font-weight=\"700\" font-size=\"" +
            std::string(size) + "\" fill=\"#1C1C1E\">";
        out.push_back({id + "_hd.png",
                       page("width=\"750\" height=\"650\"", "0 0 200 173.33",
                            "<rect width=\"200\" height=\"173.33\" fill=\"" + std::string(kGround) + "\"/>" + art +
                                text + escaped(name) + "</text>"),
                       1, "", at + "HD picture"});
    }
    return out;
}

}  // namespace veskcontent
