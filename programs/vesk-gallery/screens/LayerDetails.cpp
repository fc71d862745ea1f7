// Layer details: corners rounded one by one, a hairline border on device pixels, a mask layer, z order above
// the subview order, content modes, and a faded tree drawn as one picture.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// A 40 × 24 picture: orange with a blue band across its middle, so that placement and cropping show.
Image::Ptr picture() {
    // The band covers y 9 to 15 of 24, leaving 9 of orange above and below, so a crop or an uneven
    // scale is easy to spot.
    return ImageContext::draw(Size(40, 24), true, Screen::main()->scale(), [](Painter& p) {
        p.setFillColor(hex("#FF7A45"));
        p.fillRect(Rect(0, 0, 40, 24));
        p.setFillColor(hex("#354AD8"));
        p.fillRect(Rect(0, 9, 40, 6));
    });
}

// The parent holds the new view, so a caller may drop the result; it is needed only to change the
// view further, as the z order cell does.
ViewPtr child(View& parent, const Rect& frame, const char* color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(hex(color));
    parent.addSubview(v);
    return v;
}

// The style function runs once on a view that already has its frame, so it may compute from the
// view's bounds.
struct Cell {
    const char* caption;
    std::function<void(View&)> style;
};

ViewPtr buildLayerDetails(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));
    const double hairline = Screen::main()->profile().hairline();
    const std::vector<Cell> cells = {
        {"top corners",
         [](View& v) {
             v.setBackgroundColor(hex("#354AD8"));
             v.layer().setCornerRadius(18);
             // With y growing downward, the two MinY corners are the top left and top right; the
             // bottom ones stay square.
             v.layer().setMaskedCorners(kLayerMinXMinYCorner | kLayerMaxXMinYCorner);
         }},
        {"hairline",
         [hairline](View& v) {
             v.setBackgroundColor(Color::whiteColor());
             v.layer().setBorderWidth(hairline);
             v.layer().setBorderColor(hex("#979797"));
         }},
        {"circle mask",
         [](View& v) {
             v.layer().setContents(picture());
             auto mask = ShapeLayer::make();
             // A mask is placed in the coordinates of the layer it masks, hence bounds and not
             // frame. The cell is square, so a radius of half its width touches all four sides.
             mask->setFrame(v.bounds());
             mask->setPath(Path::circle(v.bounds().center(), v.bounds().width() / 2));
             v.layer().setMask(mask);
         }},
        {"z order",
         [](View& v) {
             auto back = child(v, Rect(0, 0, 50, 50), "#FF7A45");
             child(v, Rect(20, 20, 50, 50), "#2BB673");
             // Added first, the orange square would lie under the green one; the higher z position
             // lifts it above, which shows in the shared area from 20 to 50.
             back->layer().setZPosition(1);
         }},
        {"aspect fit",
         [](View& v) {
             v.setBackgroundColor(Color::whiteColor());
             v.layer().setContents(picture());
             // On a screen 390 wide the cell is 90 square: the picture scales by 90 / 40 = 2.25 to
             // 90 × 54, and the white background shows 18 above and below it.
             v.setContentMode(ContentMode::ScaleAspectFit);
         }},
        {"aspect fill, clipped",
         [](View& v) {
             v.layer().setContents(picture());
             // Here the larger scale wins: 90 / 24 = 3.75 gives 150 × 90, so 30 stick out on each
             // side and clipping cuts them off.
             v.setContentMode(ContentMode::ScaleAspectFill);
             v.setClipsToBounds(true);
         }},
        {"top right",
         [](View& v) {
             v.setBackgroundColor(Color::whiteColor());
             v.layer().setContents(picture());
             // This mode does not scale: the picture keeps its 40 × 24 and sits in the corner.
             v.setContentMode(ContentMode::TopRight);
         }},
        {"faded as one picture",
         [](View& v) {
             child(v, Rect(0, 0, 50, 50), "#354AD8");
             child(v, Rect(20, 20, 50, 50), "#354AD8");
             // Both squares have one colour so that their overlap tells: faded one by one they
             // would cover 0.75 there and 0.5 elsewhere, while fading the whole tree gives an even
             // 0.5.
             v.setAlpha(0.5);
         }},
    };
    const double cell = size.width / 3;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Three columns, filled row by row: at width 390, index 4 gives column 1 and row 1, so x =
        // 130 and y = 140.
        const double x = static_cast<double>(i % 3) * cell, y = static_cast<double>(i / 3) * 140.0;
        auto view = std::make_shared<View>(Rect(x + 20, y + 20, cell - 40, cell - 40));
        cells[i].style(*view);
        root->addSubview(view);
        auto caption = std::make_shared<Label>(Rect(x, view->frame().maxY() + 6, cell, 16));
        caption->setText(cells[i].caption);
        caption->setFont(Font::systemFontOfSize(11));
        caption->setTextColor(hex("#555560"));
        caption->setTextAlignment(TextAlignment::Center);
        root->addSubview(caption);
    }
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Layer details", buildLayerDetails)
