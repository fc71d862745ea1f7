/*
 * Gives the library screens their language, fonts, text measures, drawn images and theme choice,
 * without keeping state of its own. Language and theme are asked of the core delegate, and font
 * names of the configuration it supplies, on each call, so a changed answer shows at the next call
 * but not in what was already built. A missing delegate or answer falls back to a default.
 */
#include "app/shell/WVWorkoutLibCore/WVWorkoutUtil.h"

#include <limits>

#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "platform/foundation/TextSearch.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace {

constexpr double kCornerRadius = 12;

// The member pointer picks which face name to read, so the three font methods share one rule: a
// missing configuration and an empty name both end at `fallback`. A name that is set but not
// installed is not replaced by it.
platform::FontPtr fontNamedOr(std::string WVWorkoutLibCoreConfig::*name, const char* fallback, double size) {
    auto config = WVWorkoutLibCoreManager::share().config();
    std::string face = config ? (*config).*name : std::string();
    return platform::Font::fontWithName(face.empty() ? fallback : face, size);
}

}  // namespace

platform::Image::Ptr WVThemedImage::imageForStyle(platform::UserInterfaceStyle style) const {
    return style == platform::UserInterfaceStyle::Dark ? dark : light;
}

std::string WVWorkoutUtil::getUserLanguage() {
    auto delegate = WVWorkoutLibCoreManager::share().wv_coreDelegate();
    std::string code = delegate ? delegate->appUserLanguage().value_or("") : "";
    // The test is by prefix, so forms with a region are caught too: "in", "in-ID" and "id" all
    // become "id-ID", while "zh-Hant" passes through unchanged.
    if (platform::text::hasPrefix(code, "in") || platform::text::hasPrefix(code, "id")) return "id-ID";
    return code;
}

platform::FontPtr WVWorkoutUtil::regularFont(double size) {
    return fontNamedOr(&WVWorkoutLibCoreConfig::RegularFontName, "NunitoSans-Regular", size);
}

platform::FontPtr WVWorkoutUtil::boldFont(double size) {
    return fontNamedOr(&WVWorkoutLibCoreConfig::BoldFontName, "NunitoSans-Bold", size);
}

platform::FontPtr WVWorkoutUtil::blackFont(double size) {
    return fontNamedOr(&WVWorkoutLibCoreConfig::BlackFontName, "NunitoSans-Black", size);
}

double WVWorkoutUtil::getWidthWithTitle(std::string_view title, const platform::FontPtr& font) {
    platform::TextAttributes attributes;
    attributes.font = font;
    platform::AttributedString text(title, attributes);
    // The unbounded width keeps a long title from wrapping, so the result is the width of the full
    // line.
    return text.boundingRect(platform::Size(std::numeric_limits<double>::max(), 30),
                             platform::kStringDrawingTruncatesLastVisibleLine)
        .size.width;
}

float WVWorkoutUtil::heightForString(std::string_view text, const platform::FontPtr& font, double width) {
    // The starting height of 0 does not matter: sizeThatFits below is given the width and an
    // unbounded height.
    platform::TextView view(platform::Rect(0, 0, width, 0));
    view.setFont(font);
    view.setText(std::string(text));
    return static_cast<float>(view.sizeThatFits(platform::Size(width, std::numeric_limits<double>::max())).height);
}

platform::Image::Ptr WVWorkoutUtil::getGradientImageWithView(const platform::View& view,
                                                             const platform::Color& startColor,
                                                             const platform::Color& endColor, bool isVertical) {
    platform::Size size = view.bounds().size;
    // A view that has not been laid out yet usually has no area, so callers need to wait for its
    // layout.
    if (size.width <= 0 || size.height <= 0) return nullptr;
    auto screen = platform::Screen::main();
    // The scale sets the pixels per point: 100 by 40 points at scale 3 make 300 by 120 pixels.
    // Without a main screen it is 1.
    double scale = screen ? screen->scale() : 1;
    platform::Point end = isVertical ? platform::Point(0, size.height) : platform::Point(size.width, 0);
    return platform::ImageContext::draw(size, false, scale, [&](platform::Painter& painter) {
        painter.drawLinearGradient(platform::Gradient{{startColor, endColor}, {0, 1}}, platform::Point(0, 0), end,
                                   platform::kGradientDrawsAfterEnd);
    });
}

void WVWorkoutUtil::setCornerWithView(platform::View& view, uint32_t corners) {
    if (view.layer().mask()) return;
    // The bounds must be final by now: a mask hides whatever lies outside its path, and the check
    // above keeps a later call from replacing it.
    platform::Rect bounds = view.bounds();
    auto mask = platform::ShapeLayer::make();
    mask->setFrame(bounds);
    mask->setPath(platform::Path::roundedRect(bounds, corners, platform::Size(kCornerRadius, kCornerRadius)));
    view.layer().setMask(mask);
}

void WVWorkoutUtil::setThemeLight(const std::function<void()>& light, const std::function<void()>& dark) {
    auto delegate = WVWorkoutLibCoreManager::share().wv_coreDelegate();
    // The two defaults differ: no answer to isDarkMode counts as light, no answer to
    // isSupportDarkMode counts as supported. Dark mode on with support unanswered therefore runs
    // `dark`.
    bool darkMode = delegate && delegate->isDarkMode().value_or(false) &&
                    delegate->isSupportDarkMode().value_or(true);
    const auto& block = darkMode ? dark : light;
    // The choice is made once, before this method returns; a later change of mode needs another
    // call.
    if (block) block();
}

WVThemedImage WVWorkoutUtil::imageWithLightImage(platform::Image::Ptr lightImage, platform::Image::Ptr darkImage) {
    return WVThemedImage{std::move(lightImage), std::move(darkImage)};
}
