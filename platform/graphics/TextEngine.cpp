#include "platform/graphics/TextEngine.h"

#include <hb-ot.h>
#include <hb.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/foundation/Utf16.h"

namespace platform::textengine {
namespace {

// Fallback faces from the system's Noto packages. Missing files are skipped.
const char* const kFallbackFiles[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};

const char* const kSystemFamily = "Noto Sans";

// Every pattern falls back, after the families it names, to the system face, the CJK face of its language,
// Arabic and colour emoji. Emoji sequences (the engine asks for the family "emoji") take the colour face first,
// also where the text face has the base character (keycaps, symbols with U+FE0F). Bitmap faces (the emoji) are
// scaled to the size asked for.
const char* const kConfiguration = R"(<?xml version="1.0"?>
<fontconfig>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <match target="pattern">
    <test name="family"><string>emoji</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>Noto Color Emoji</string></edit>
  </match>
  <match target="pattern">
    <edit name="family" mode="append"><string>Noto Sans</string></edit>
  </match>
  <match target="pattern">
    <test name="lang" compare="contains"><string>ja</string></test>
    <edit name="family" mode="append"><string>Noto Sans CJK JP</string></edit>
  </match>
  <match target="pattern">
    <test name="lang" compare="contains"><string>ko</string></test>
    <edit name="family" mode="append"><string>Noto Sans CJK KR</string></edit>
  </match>
  <match target="pattern">
    <test name="lang" compare="contains"><string>zh-tw</string></test>
    <edit name="family" mode="append"><string>Noto Sans CJK TC</string></edit>
  </match>
  <match target="pattern">
    <test name="lang" compare="contains"><string>zh-hk</string></test>
    <edit name="family" mode="append"><string>Noto Sans CJK HK</string></edit>
  </match>
  <match target="pattern">
    <test name="lang" compare="contains"><string>zh-mo</string></test>
    <edit name="family" mode="append"><string>Noto Sans CJK HK</string></edit>
  </match>
  <match target="pattern">
    <edit name="family" mode="append">
      <string>Noto Sans CJK SC</string><string>Noto Sans Arabic</string><string>Noto Color Emoji</string>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <edit name="pixelsizefixupfactor" mode="assign">
      <divide><name target="pattern">pixelsize</name><name target="font">pixelsize</name></divide>
    </edit>
  </match>
  <match target="font">
    <test name="outline" compare="eq"><bool>false</bool></test>
    <test name="pixelsizefixupfactor" compare="not_eq"><double>1.0</double></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name>
        <matrix><name>pixelsizefixupfactor</name><double>0</double>
                <double>0</double><name>pixelsizefixupfactor</name></matrix>
      </times>
    </edit>
    <edit name="size" mode="assign"><divide><name>size</name><name>pixelsizefixupfactor</name></divide></edit>
  </match>
</fontconfig>
)";

int16_t readInt16(const char* data, unsigned offset) {
    auto b = reinterpret_cast<const unsigned char*>(data);
    return static_cast<int16_t>((b[offset] << 8) | b[offset + 1]);
}

FaceMetrics readMetrics(const std::string& file, int index) {
    FaceMetrics m;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
    if (!blob) return m;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    double upem = hb_face_get_upem(face);
    hb_blob_t* hhea = hb_face_reference_table(face, HB_TAG('h', 'h', 'e', 'a'));
    unsigned length = 0;
    const char* data = hb_blob_get_data(hhea, &length);
    if (data && length >= 10 && upem > 0) {
        m.ascender = readInt16(data, 4) / upem;
        m.descender = readInt16(data, 6) / upem;
        m.lineGap = readInt16(data, 8) / upem;
    }
    hb_blob_destroy(hhea);
    hb_font_t* font = hb_font_create(face);
    hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
    hb_position_t value = 0;
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_CAP_HEIGHT, &value)) m.capHeight = value / upem;
    if (hb_ot_metrics_get_position(font, HB_OT_METRICS_TAG_X_HEIGHT, &value)) m.xHeight = value / upem;
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return m;
}

std::string patternString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch ? reinterpret_cast<char*>(value) : "";
}

bool isFontFile(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

}  // namespace

TextEngine& TextEngine::shared() {
    static TextEngine* engine = new TextEngine();  // never destroyed: fonts may be used during exit
    return *engine;
}

TextEngine::TextEngine() {
    loadConfiguration();
    rebuildFontMap();
}

void TextEngine::releaseFontMap() {
    if (ltr_) g_object_unref(ltr_);
    if (rtl_) g_object_unref(rtl_);
    if (fontMap_) g_object_unref(fontMap_);
    ltr_ = rtl_ = nullptr;
    fontMap_ = nullptr;
}

// Scanning the fallback faces (the CJK collections above all) is the slow part, so it happens once; app
// folders are added to the same configuration later.
void TextEngine::loadConfiguration() {
    if (config_) FcConfigDestroy(config_);
    config_ = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8*>(kConfiguration), FcTrue)) {
        std::fprintf(stderr, "text: the private font configuration did not load\n");
    }
    for (const char* file : kFallbackFiles) {
        if (std::filesystem::exists(file)) FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(file));
    }
    appFiles_.clear();
}

void TextEngine::addFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && isFontFile(entry.path())) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        if (appFiles_.count(file.string())) continue;
        if (FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(file.c_str()))) {
            appFiles_.insert(file.string());
        }
    }
}

void TextEngine::readFaces() {
    faces_.clear();
    FcFontSet* set = FcConfigGetFonts(config_, FcSetApplication);
    if (!set) return;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* p = set->fonts[i];
        FaceRecord face;
        face.postscriptName = patternString(p, FC_POSTSCRIPT_NAME);
        face.family = patternString(p, FC_FAMILY);
        face.file = patternString(p, FC_FILE);
        FcPatternGetInteger(p, FC_INDEX, 0, &face.index);
        double weight = FC_WEIGHT_REGULAR;
        FcPatternGetDouble(p, FC_WEIGHT, 0, &weight);
        face.weight = FcWeightToOpenType(static_cast<int>(weight));
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(p, FC_SLANT, 0, &slant);
        face.italic = slant != FC_SLANT_ROMAN;
        face.appFace = appFiles_.count(face.file) > 0;
        if (face.postscriptName.empty() || face.family.empty()) continue;
        face.metrics = metricsOf(face.file, face.index);
        faces_.push_back(std::move(face));
    }
}

// A new font map and new contexts: layouts made before keep theirs, so they never change under their owners.
void TextEngine::rebuildFontMap() {
    releaseFontMap();
    clearLayoutCache();
    ++generation_;
    readFaces();

    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    for (PangoContext** ctx : {&ltr_, &rtl_}) {
        *ctx = pango_font_map_create_context(fontMap_);
        pango_cairo_context_set_font_options(*ctx, options);
        pango_cairo_context_set_resolution(*ctx, 72);
        pango_context_set_round_glyph_positions(*ctx, FALSE);
        pango_context_set_language(*ctx, pango_language_from_string(language_.c_str()));
    }
    pango_context_set_base_dir(ltr_, PANGO_DIRECTION_LTR);
    pango_context_set_base_dir(rtl_, PANGO_DIRECTION_RTL);
    cairo_font_options_destroy(options);
}

FaceMetrics TextEngine::metricsOf(const std::string& file, int index) {
    auto key = std::make_pair(file, index);
    auto it = metricsByFile_.find(key);
    if (it != metricsByFile_.end()) return it->second;
    FaceMetrics m = readMetrics(file, index);
    metricsByFile_.emplace(key, m);
    return m;
}

PangoContext* TextEngine::context(bool rightToLeft) { return rightToLeft ? rtl_ : ltr_; }

const FaceRecord* TextEngine::faceNamed(std::string_view postscriptName) {
    for (const auto& face : faces_) {
        if (face.postscriptName == postscriptName) return &face;
    }
    return nullptr;
}

const FaceRecord* TextEngine::systemFaceRecord(int weight) {
    const FaceRecord* best = nullptr;
    for (const auto& face : faces_) {
        if (face.family != kSystemFamily || face.italic) continue;
        if (!best || std::abs(face.weight - weight) < std::abs(best->weight - weight)) best = &face;
    }
    return best;
}

FaceMetrics TextEngine::metricsOf(PangoFont* font) {
    if (!font || !PANGO_IS_FC_FONT(font)) return {};
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    int index = 0;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    return metricsOf(patternString(pattern, FC_FILE), index);
}

std::string TextEngine::postscriptNameOf(PangoFont* font) {
    if (!font || !PANGO_IS_FC_FONT(font)) return {};
    return patternString(pango_fc_font_get_pattern(PANGO_FC_FONT(font)), FC_POSTSCRIPT_NAME);
}

PangoFontDescription* TextEngine::describe(const Font::Face& face, double size) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, face.engineFamily.c_str());
    pango_font_description_set_weight(d, static_cast<PangoWeight>(face.weight));
    pango_font_description_set_style(d, PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
    return d;
}

std::vector<std::string> TextEngine::familyNames() {
    std::set<std::string> names;
    for (const auto& face : faces_) names.insert(face.family);
    return {names.begin(), names.end()};
}

std::vector<std::string> TextEngine::fontNamesForFamily(std::string_view family) {
    std::vector<std::string> names;
    for (const auto& face : faces_) {
        if (face.family == family) names.push_back(face.postscriptName);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

int TextEngine::registerFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return 0;
    auto canonical = std::filesystem::weakly_canonical(folder, ec);
    if (std::find(folders_.begin(), folders_.end(), canonical) != folders_.end()) return 0;
    size_t before = faces_.size();
    folders_.push_back(canonical);
    addFolder(canonical);
    rebuildFontMap();
    return static_cast<int>(faces_.size() - std::min(before, faces_.size()));
}

// Pango language tags for the app's language codes: the CJK face follows the script's region.
static std::string engineLanguage(std::string tag) {
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](unsigned char c) { return c == '_' ? '-' : std::tolower(c); });
    if (tag.empty()) return "en";
    if (tag.rfind("zh", 0) == 0) {
        if (tag.find("hant") != std::string::npos || tag.find("-tw") != std::string::npos) return "zh-tw";
        if (tag.find("-hk") != std::string::npos || tag.find("-mo") != std::string::npos) return "zh-hk";
        return "zh-cn";
    }
    return tag;
}

void TextEngine::setLanguage(std::string language) {
    language = engineLanguage(std::move(language));
    if (language == language_) return;
    language_ = std::move(language);
    rebuildFontMap();
}

void TextEngine::reset() {
    folders_.clear();
    language_ = "en";
    loadConfiguration();
    rebuildFontMap();
}

// --- UTF-16 <-> UTF-8 -------------------------------------------------------------------------------------

std::string sanitizedUtf8(std::string_view text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return std::string(text);
    return utf16::toUtf8(utf16::fromUtf8(text));
}

Utf16Index::Utf16Index(std::string_view utf8) {
    utf16At_.assign(utf8.size() + 1, 0);
    byteAt_.reserve(utf8.size() + 1);
    size_t i = 0;
    uint32_t units = 0;
    while (i < utf8.size()) {
        auto c = static_cast<unsigned char>(utf8[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        n = std::min(n, utf8.size() - i);
        uint32_t width = n == 4 ? 2 : 1;
        for (size_t k = 0; k < n; ++k) utf16At_[i + k] = units;
        for (uint32_t k = 0; k < width; ++k) byteAt_.push_back(static_cast<uint32_t>(i));
        units += width;
        i += n;
    }
    utf16At_[utf8.size()] = units;
    byteAt_.push_back(static_cast<uint32_t>(utf8.size()));
}

size_t Utf16Index::byteAt(size_t utf16) const {
    if (utf16 >= utf16Length()) return byteAt_.back();
    return byteAt_[utf16];
}

size_t Utf16Index::utf16At(size_t byte) const {
    if (byte >= utf16At_.size()) return utf16At_.back();
    return utf16At_[byte];
}

}  // namespace platform::textengine
