#pragma once
// Class helpers of the in-house libraries: the language code their string tables are picked by, their fonts,
// text sizes, a gradient image, corner rounding, and the light or dark choice. What depends on the app comes
// from the core delegate (WVWorkoutLibCoreManager).
//
// The view, font and image helpers are used on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ViewController.h"

namespace platform {
class View;
}

// An image with one picture for the light interface style and one for the dark one.
struct WVThemedImage {
    platform::Image::Ptr light;
    platform::Image::Ptr dark;
    // The picture of a style; the light one unless the style is dark.
    platform::Image::Ptr imageForStyle(platform::UserInterfaceStyle style) const;
};

class WVWorkoutUtil {
public:
    // The core delegate's app language code, with a code starting "in" or "id" (Indonesian) given as "id-ID";
    // "" when the delegate does not answer.
    static std::string getUserLanguage();

    // The configuration's regular, bold and black faces at the size; "NunitoSans-Regular", "NunitoSans-Bold"
    // and "NunitoSans-Black" when the configuration names none. Null when the face is not installed.
    static platform::FontPtr regularFont(double size);
    static platform::FontPtr boldFont(double size);
    static platform::FontPtr blackFont(double size);

    // The width of the text on one line in the font (a box of unbounded width and 30 high, the last visible
    // line truncated).
    static double getWidthWithTitle(std::string_view title, const platform::FontPtr& font);
    // The height a text view of that width needs to show the whole text in the font.
    static float heightForString(std::string_view text, const platform::FontPtr& font, double width);

    // An image of the view's size filled with a linear gradient from the start colour to the end colour: from
    // the top-left corner to the bottom-left one when vertical, else to the top-right one. Null for a view
    // without area.
    static platform::Image::Ptr getGradientImageWithView(const platform::View& view, const platform::Color& startColor,
                                                         const platform::Color& endColor, bool isVertical);

    // Rounds the given corners (platform::kCornerTopLeft …) of the view by 12 points through a mask over its
    // current bounds. A view whose layer already has a mask is left as it is, so calling again after the bounds
    // changed keeps the first rounding.
    static void setCornerWithView(platform::View& view, uint32_t corners);

    // Runs `dark` when the core delegate answers isDarkMode with YES and does not answer isSupportDarkMode
    // with NO; otherwise runs `light`.
    static void setThemeLight(const std::function<void()>& light, const std::function<void()>& dark);

    // One image with the light and the dark picture.
    static WVThemedImage imageWithLightImage(platform::Image::Ptr lightImage, platform::Image::Ptr darkImage);
};
