/*
 * Matches the colour drawn under a touch against the fixed sector colours. The choice happens
 * during hit-testing: pointInside gets the pixel from colorOfPoint, updates selectIndex_ and then
 * calls the delegate, so merely asking whether a point is inside can change the selection.
 */
#include "app/Guide/View/VeskDashboardImageView.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/ui/Layer.h"

VeskDashboardImageView::VeskDashboardImageView(const platform::Rect& frame) : platform::ImageView(frame) {
    setUserInteractionEnabled(true);
}

VeskDashboardImageView::VeskDashboardImageView(platform::Image::Ptr image) : platform::ImageView(std::move(image)) {
    setUserInteractionEnabled(true);
}

const std::array<platform::Color, 4>& VeskDashboardImageView::colors() {
    // Written as n / 255.0, the same division colorOfPoint applies to its bytes, so the exact
    // comparison in pointInside can succeed.
    static const std::array<platform::Color, 4> sectors = {
        platform::Color::rgb(0, 168 / 255.0, 113 / 255.0, 1),
        platform::Color::rgb(0, 211 / 255.0, 0, 1),
        platform::Color::rgb(1, 210 / 255.0, 0, 1),
        platform::Color::rgb(1, 100 / 255.0, 0, 1),
    };
    return sectors;
}

std::optional<platform::Color> VeskDashboardImageView::colorOfPoint(platform::Point point) const {
    platform::BitmapContext context(1, 1, platform::BitmapLayout::RGBAUnpremultiplied, 4);
    if (!context.isValid()) return std::nullopt;
    auto& painter = context.painter();
    // Moves the wanted point onto the bitmap's single pixel: for (120, 40) the drawing shifts by
    // (-120, -40).
    painter.translate(-point.x, -point.y);
    layer().renderInContext(painter);
    const auto bytes = context.bytes();
    if (bytes.size() < 4) return std::nullopt;
    return platform::Color::rgb(bytes[0] / 255.0, bytes[1] / 255.0, bytes[2] / 255.0, bytes[3] / 255.0);
}

bool VeskDashboardImageView::pointInside(platform::Point point, const platform::Event*) const {
    const auto color = colorOfPoint(point);
    if (!color || color->alpha() < 0.01) return false;
    const auto& sectors = colors();
    for (int64_t i = 0; i < static_cast<int64_t>(sectors.size()); ++i) {
        if (!(*color == sectors[i]) || i == selectIndex_) continue;
        // Set before the delegate is called, so a delegate that reads selectIndex() sees the new
        // sector.
        selectIndex_ = i;
        if (auto d = delegate_.lock()) d->dashboardImageViewDidSelectIndex(i);
        return true;
    }
    return false;
}
