#pragma once
// TextEngine: the one Pango context, font map and private font configuration behind fonts, measuring and
// drawing. Internal to the graphics library: only its .cpp files include this header.
//
// Pango objects are not thread-safe, so every use of them holds lock().
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Font.h"

namespace platform::textengine {

// Metrics of a face per point of size, from its horizontal header (and OS/2 for cap and x height).
struct FaceMetrics {
    double ascender = 0;   // positive
    double descender = 0;  // negative
    double lineGap = 0;
    double capHeight = 0;
    double xHeight = 0;
};

struct FaceRecord {
    std::string postscriptName;
    std::string family;  // the first family name, as the engine matches it
    int weight = 400;    // CSS weight
    bool italic = false;
    std::string file;
    int index = 0;
    bool appFace = false;
    FaceMetrics metrics;
};

class TextEngine {
public:
    static TextEngine& shared();
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(mutex_); }

    // Everything below needs lock() held.
    PangoContext* context(bool rightToLeft);
    // Bumped whenever the font set or the language changes; part of every cached layout's key.
    uint64_t generation() const { return generation_; }

    const FaceRecord* faceNamed(std::string_view postscriptName);
    // The system face nearest to a CSS weight; null when the system face is not installed.
    const FaceRecord* systemFaceRecord(int weight);
    // Metrics and PostScript name of the face behind a font that Pango chose (maybe a fallback).
    FaceMetrics metricsOf(PangoFont* font);
    std::string postscriptNameOf(PangoFont* font);
    // A new description of the face at size points (the caller frees it).
    static PangoFontDescription* describe(const Font::Face& face, double size);
    std::vector<std::string> familyNames();
    std::vector<std::string> fontNamesForFamily(std::string_view family);

    int registerFolder(const std::filesystem::path& folder);
    std::vector<std::filesystem::path> folders() const { return folders_; }
    void setLanguage(std::string language);
    const std::string& language() const { return language_; }
    void reset();

private:
    TextEngine();
    void loadConfiguration();
    void addFolder(const std::filesystem::path& folder);
    void readFaces();
    void rebuildFontMap();
    void releaseFontMap();
    FaceMetrics metricsOf(const std::string& file, int index);

    std::recursive_mutex mutex_;
    std::vector<std::filesystem::path> folders_;
    std::string language_ = "en";
    uint64_t generation_ = 1;
    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* ltr_ = nullptr;
    PangoContext* rtl_ = nullptr;
    std::vector<FaceRecord> faces_;
    std::set<std::string> appFiles_;
    std::map<std::pair<std::string, int>, FaceMetrics> metricsByFile_;
};

// Pango wants byte offsets into UTF-8; the API speaks UTF-16 units. One table per text, both ways.
class Utf16Index {
public:
    explicit Utf16Index(std::string_view utf8);
    size_t utf16Length() const { return byteAt_.size() - 1; }
    // A unit inside a surrogate pair maps to the start of its code point.
    size_t byteAt(size_t utf16) const;
    // A byte inside a code point maps to the start of that code point.
    size_t utf16At(size_t byte) const;

private:
    std::vector<uint32_t> byteAt_;   // per UTF-16 unit, plus the end
    std::vector<uint32_t> utf16At_;  // per byte, plus the end
};

// Valid UTF-8: ill-formed sequences become U+FFFD as utf16:: reads them.
std::string sanitizedUtf8(std::string_view text);

// Drops every cached layout (defined with the layout cache).
void clearLayoutCache();

}  // namespace platform::textengine
