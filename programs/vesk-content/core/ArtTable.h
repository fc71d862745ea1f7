#pragma once
// The image table, resources/art/images.txt: every image the app shows by name, with the source it is drawn
// from, its colour and its size in points. One line an image (a range in braces in the name makes one line a
// numbered series):
//
//   name                    source                  colour    size      options
//   icon_general_back       tabler:chevron-left     #1C1C1E   24x24
//   "Artboard 2_{00..50}"   drawn:loading           #FFFFFF   100x100
//   img_equipment_24        tabler:barbell          #354AD8   60x60     card=#F2F2F4
//
// Sources: "tabler:<glyph>" and "tabler-filled:<glyph>" (the outline and filled icon sets), "flag:<country>"
// (4:3 flags) and "drawn:<file>" (resources/art/drawn/<file>.svg, our own drawings). The colour replaces the
// glyph's current colour and is "{{color}}" in a drawing; "-" keeps the source's own colours. A name holding
// "X.bundle/" is an image of that library bundle. Options: "card=#RGB" or "disc=#RGB" lay the glyph on a
// rounded square or a circle of that colour, "inset=F" keeps the glyph that fraction of the side from the
// edge, "view=x,y,w,h" shows only that part of the source, "exact=#RGB,#RGB" requires each colour to cover
// flat areas after rendering, and any other key=value is a parameter of the drawing ("{{key}}", or
// "{{key|value}}" with a value of its own; a series also has "{{i}}", "{{n}}" and "{{angle}}").
#include <map>
#include <string>
#include <vector>

#include "programs/vesk-content/core/ContentDiagnostics.h"

namespace veskcontent {

struct ArtEntry {
    std::string name;    // as the app asks for it, e.g. "icon_general_back" or "QNCamera.bundle/btn_play_b"
    std::string kind;    // "tabler", "tabler-filled", "flag" or "drawn"
    std::string source;  // glyph, country or drawing name
    std::string color;   // "#RRGGBB", or empty to keep the source's colours
    double width = 0, height = 0;
    std::map<std::string, std::string> options;
    int line = 0;

    // The image's file path relative to the bundle folder without scale and extension: "Images/<name>", or
    // "<X>.bundle/<rest>" for a library bundle's image.
    std::string bundlePath() const;
};

class ArtTable {
public:
    static constexpr const char* kFile = "art/images.txt";
    // Every entry of the table text, series expanded; mistakes are errors naming the line.
    static std::vector<ArtEntry> parse(const std::string& text, const std::string& where,
                                       ContentDiagnostics& diagnostics);
    // The table under a resources folder; empty (with an error) when it is missing.
    static std::vector<ArtEntry> read(const std::string& resources, ContentDiagnostics& diagnostics);
    // The scales every image is rendered at.
    static const std::vector<int>& scales();
};

}  // namespace veskcontent
