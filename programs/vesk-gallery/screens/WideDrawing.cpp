// A wide drawing in a scroll view: a strip 6,000 points long of numbered ten-point columns, drawn in tiles
// of the strip's size kept only near the part in view; each tile is outlined, so a tile's edge shows.
#include <string>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VisiblePartDrawingView.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// Draws only the columns that meet the rect it is handed, so the cost of a tile depends on the
// tile's width and not on the 6,000 points of the view.
class Ruler : public VisiblePartDrawingView {
public:
    using VisiblePartDrawingView::VisiblePartDrawingView;
    void drawRect(Painter& painter, const Rect& rect) override {
        const double h = bounds().height();
        TextAttributes attributes;
        attributes.font = Font::systemFontOfSize(11);
        attributes.foregroundColor = hex("#5B5F6B");
        // Starts at the column on or before the left edge and stops before the right one: a rect
        // from 2555 to 2900 draws i = 255 to 289. The cast rounds down only for a minX that is not
        // negative.
        for (int i = static_cast<int>(rect.minX() / 10); i * 10 < rect.maxX(); ++i) {
            // The test for ten comes first, since multiples of ten are also multiples of five. In
            // the 120-point strip the marks are 60, 36 and 18 points tall.
            const double tall = i % 10 == 0 ? h * 0.5 : i % 5 == 0 ? h * 0.3 : h * 0.15;
            painter.setFillColor(hex(i % 10 == 0 ? "#354AD8" : "#9AA3B5"));
            painter.fillRect({i * 10.0, h - tall, 1, tall});
            if (i % 10 == 0) AttributedString(std::to_string(i * 10), attributes).drawAtPoint(painter, {i * 10.0 + 3, 8});
        }
        painter.setStrokeColor(hex("#E0893A"));
        painter.setLineWidth(2);
        // The inset is half the line width, so the whole outline falls inside the tile and is not
        // cut at its edge.
        painter.strokeRect(rect.insetBy(1, 1));
    }
};

ViewPtr buildWideDrawing(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));
    auto caption = std::make_shared<Label>(Rect(16, 24, size.width - 32, 20));
    caption->setText("6,000 points, drawn in tiles near the view");
    caption->setFont(Font::systemFontOfSize(14));
    caption->setTextColor(hex("#20232B"));
    root->addSubview(caption);
    auto strip = std::make_shared<ScrollView>(Rect(16, 56, size.width - 32, 120));
    strip->setAccessibilityIdentifier("gallery.wide.strip");
    strip->setBackgroundColor(hex("#FFFFFF"));
    auto ruler = std::make_shared<Ruler>(Rect(0, 0, 6000, 120));
    strip->addSubview(ruler);
    // A content height of 0 is less than the strip's own 120, so there is nothing to scroll
    // vertically.
    strip->setContentSize({6000, 0});
    // Opens away from both ends, so the first tiles drawn are in the middle of the strip.
    strip->setContentOffset({2550, 0});
    root->addSubview(strip);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Wide drawing", buildWideDrawing)
