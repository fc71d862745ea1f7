#pragma once
// Font: one face at one point size (UIFont). Immutable; shared as FontPtr, null where the platform gives nil.
//
// Faces come from the FontRegistry: the app's own faces by PostScript name ("Montserrat-Bold", "Outfit-Light"),
// and the system face in regular, medium and bold at any fractional size. Metrics follow the face's horizontal
// header scaled to the point size: ascender above the baseline (positive), descender below it (negative),
// leading the line gap, lineHeight = ascender - descender + leading.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Font;
using FontPtr = std::shared_ptr<const Font>;

enum class SystemFontWeight { Regular, Medium, Bold };

class Font {
public:
    // The face with this PostScript name (or one of the platform names the registry maps to the system face,
    // such as "HelveticaNeue-Medium" and ".SFUIText-Medium") at size points; null for an unknown name or a size
    // that is not positive and finite.
    static FontPtr fontWithName(std::string_view name, double size);
    // The system face; null for a size that is not positive and finite.
    static FontPtr systemFontOfSize(double size, SystemFontWeight weight = SystemFontWeight::Regular);
    static FontPtr boldSystemFontOfSize(double size) { return systemFontOfSize(size, SystemFontWeight::Bold); }

    // The same face at another size; null for a size that is not positive and finite.
    FontPtr fontWithSize(double size) const;

    const std::string& fontName() const { return name_; }
    const std::string& familyName() const { return family_; }
    double pointSize() const { return size_; }
    double ascender() const;
    double descender() const;
    double leading() const;
    double lineHeight() const;
    double capHeight() const;
    double xHeight() const;

    // The advance width of the text set on one line in this font.
    double advanceOfString(std::string_view utf8) const;

    // The PostScript name of the face that the text engine actually draws this font's Latin text with: the
    // font's own face, never a fallback (the system face reports the file's face).
    std::string resolvedFaceName() const;

    // Same face and size.
    bool isEqual(const Font& other) const { return name_ == other.name_ && size_ == other.size_; }

    // Family names of every registered face, sorted; and the PostScript names of a family's faces.
    static std::vector<std::string> familyNames();
    static std::vector<std::string> fontNamesForFamilyName(std::string_view family);

    // For the text engine: the face's family as the engine knows it, CSS weight (100-900), and its metrics per
    // point of size.
    struct Face {
        std::string engineFamily;
        int weight = 400;
        double ascender = 0, descender = 0, leading = 0, capHeight = 0, xHeight = 0;
    };
    const Face& face() const { return face_; }

    Font(std::string name, std::string family, Face face, double size);

private:
    std::string name_;
    std::string family_;
    Face face_;
    double size_;
};

}  // namespace platform
