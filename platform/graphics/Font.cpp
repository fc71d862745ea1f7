#include "platform/graphics/Font.h"

#include <cmath>
#include <utility>

#include "platform/graphics/TextEngine.h"

namespace platform {
namespace {

using textengine::FaceRecord;
using textengine::TextEngine;

struct SystemName {
    const char* name;
    SystemFontWeight weight;
};

// Platform names the app asks for that stand for the system face.
constexpr SystemName kSystemNames[] = {
    {".SFUIText", SystemFontWeight::Regular},           {".SFUIText-Medium", SystemFontWeight::Medium},
    {".SFUIText-Bold", SystemFontWeight::Bold},         {"HelveticaNeue", SystemFontWeight::Regular},
    {"HelveticaNeue-Medium", SystemFontWeight::Medium}, {"HelveticaNeue-Bold", SystemFontWeight::Bold},
};

const char* systemFontName(SystemFontWeight weight) {
    switch (weight) {
        case SystemFontWeight::Medium:
            return ".SFUIText-Medium";
        case SystemFontWeight::Bold:
            return ".SFUIText-Bold";
        default:
            return ".SFUIText";
    }
}

int cssWeight(SystemFontWeight weight) {
    switch (weight) {
        case SystemFontWeight::Medium:
            return 500;
        case SystemFontWeight::Bold:
            return 700;
        default:
            return 400;
    }
}

bool validSize(double size) { return std::isfinite(size) && size > 0; }

Font::Face faceOf(const FaceRecord& record, int weight) {
    Font::Face face;
    face.engineFamily = record.family;
    face.weight = weight;
    face.ascender = record.metrics.ascender;
    face.descender = record.metrics.descender;
    face.leading = record.metrics.lineGap;
    face.capHeight = record.metrics.capHeight;
    face.xHeight = record.metrics.xHeight;
    return face;
}

}  // namespace

Font::Font(std::string name, std::string family, Face face, double size)
    : name_(std::move(name)), family_(std::move(family)), face_(std::move(face)), size_(size) {}

FontPtr Font::fontWithName(std::string_view name, double size) {
    if (!validSize(size)) return nullptr;
    for (const auto& alias : kSystemNames) {
        if (name == alias.name) return systemFontOfSize(size, alias.weight);
    }
    auto& engine = TextEngine::shared();
    auto lock = engine.lock();
    const FaceRecord* record = engine.faceNamed(name);
    if (!record) return nullptr;
    return std::make_shared<Font>(record->postscriptName, record->family, faceOf(*record, record->weight), size);
}

FontPtr Font::systemFontOfSize(double size, SystemFontWeight weight) {
    if (!validSize(size)) return nullptr;
    auto& engine = TextEngine::shared();
    auto lock = engine.lock();
    const FaceRecord* record = engine.systemFaceRecord(cssWeight(weight));
    Face face;
    if (record) {
        face = faceOf(*record, cssWeight(weight));
    } else {
        face.engineFamily = "Noto Sans";
        face.weight = cssWeight(weight);
    }
    return std::make_shared<Font>(systemFontName(weight), ".SF UI Text", std::move(face), size);
}

FontPtr Font::fontWithSize(double size) const {
    if (!validSize(size)) return nullptr;
    return std::make_shared<Font>(name_, family_, face_, size);
}

double Font::ascender() const { return face_.ascender * size_; }
double Font::descender() const { return face_.descender * size_; }
double Font::leading() const { return face_.leading * size_; }
double Font::lineHeight() const { return ascender() - descender() + leading(); }
double Font::capHeight() const { return face_.capHeight * size_; }
double Font::xHeight() const { return face_.xHeight * size_; }

double Font::advanceOfString(std::string_view utf8) const {
    auto& engine = TextEngine::shared();
    auto lock = engine.lock();
    std::string text = textengine::sanitizedUtf8(utf8);
    PangoLayout* layout = pango_layout_new(engine.context(false));
    PangoFontDescription* d = TextEngine::describe(face_, size_);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

std::string Font::resolvedFaceName() const {
    auto& engine = TextEngine::shared();
    auto lock = engine.lock();
    PangoLayout* layout = pango_layout_new(engine.context(false));
    PangoFontDescription* d = TextEngine::describe(face_, size_);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_set_text(layout, "Hamburgefonstiv", -1);
    std::string name;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    if (line && line->runs) {
        auto* run = static_cast<PangoGlyphItem*>(line->runs->data);
        name = engine.postscriptNameOf(run->item->analysis.font);
    }
    g_object_unref(layout);
    return name;
}

std::vector<std::string> Font::familyNames() {
    auto& engine = TextEngine::shared();
    auto lock = engine.lock();
    return engine.familyNames();
}

std::vector<std::string> Font::fontNamesForFamilyName(std::string_view family) {
    auto& engine = TextEngine::shared();
    auto lock = engine.lock();
    return engine.fontNamesForFamily(family);
}

}  // namespace platform
