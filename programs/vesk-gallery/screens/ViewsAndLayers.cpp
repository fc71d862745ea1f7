// Views and layers: fills, corners, borders, shadows, shapes, gradients and text.
#include "platform/graphics/Font.h"
#include "platform/graphics/Path.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayer.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// The text is drawn by a sublayer, which the view itself knows nothing about, so the same string
// is also set as the view's accessibility label.
ViewPtr layerCaption(const std::string& text, const Rect& frame) {
    auto view = std::make_shared<View>(frame);
    view->setAccessibilityLabel(text);
    auto layer = TextLayer::make();
    layer->setString(text);
    layer->setFont(Font::systemFontOfSize(12));
    layer->setFontSize(12);
    layer->setForegroundColor(hex("#555560"));
    layer->setAlignmentMode(TextLayer::AlignmentMode::Center);
    // The text is rasterised at the main screen's scale, so that it is as sharp as the device
    // allows.
    layer->setContentsScale(Screen::main()->scale());
    layer->setFrame(view->bounds());
    view->layer().addSublayer(layer);
    return view;
}

ViewPtr buildViewsAndLayers(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));
    const double cell = size.width / 3;
    // Captures by reference, which holds only because place is called and dropped within this
    // function; style runs at once, after the view has its frame, so a style may read v.bounds().
    auto place = [&](int column, int row, const char* label, const std::function<void(View&)>& style) {
        // For a width of 390, cell is 130 and the sample at column 1, row 1 is a square of 98 at
        // (146, 160). Its caption runs from y 264 to 280, clear of row 2 at y 300. The row step
        // stays 140 while the square grows with the width, so rows keep apart only up to a cell of
        // 150, a width of 450.
        Rect frame{column * cell + 16, row * 140.0 + 20, cell - 32, cell - 32};
        auto view = std::make_shared<View>(frame);
        style(*view);
        root->addSubview(view);
        root->addSubview(layerCaption(label, {column * cell, frame.maxY() + 6, cell, 16}));
    };
    place(0, 0, "fill", [](View& v) { v.setBackgroundColor(hex("#354AD8")); });
    place(1, 0, "corners", [](View& v) {
        v.setBackgroundColor(hex("#FF7A45"));
        v.layer().setCornerRadius(16);
    });
    place(2, 0, "border", [](View& v) {
        v.setBackgroundColor(Color::whiteColor());
        v.layer().setBorderWidth(3);
        v.layer().setBorderColor(hex("#2BB673"));
        v.layer().setCornerRadius(8);
    });
    place(0, 1, "shadow", [](View& v) {
        v.setBackgroundColor(Color::whiteColor());
        v.layer().setCornerRadius(12);
        v.layer().setShadowColor(Color::blackColor());
        v.layer().setShadowOpacity(0.3);
        v.layer().setShadowOffset({0, 4});
        v.layer().setShadowRadius(8);
    });
    place(1, 1, "shape", [](View& v) {
        auto shape = ShapeLayer::make();
        shape->setFrame(v.bounds());
        // The stroke is centred on the path, so half of its 6 points lie outside the circle. In a
        // 98-point square the radius is 45 and the ring's outer edge is at 48, one point inside
        // the bounds.
        shape->setPath(Path::circle(v.bounds().center(), v.bounds().width() / 2 - 4));
        // Without a fill only the ring shows.
        shape->setFillColor(std::nullopt);
        shape->setStrokeColor(hex("#354AD8"));
        shape->setLineWidth(6);
        // Stops the stroke at 70% of the path's length, leaving an open arc.
        shape->setStrokeEnd(0.7);
        v.layer().addSublayer(shape);
    });
    place(2, 1, "gradient", [](View& v) {
        auto gradient = GradientLayer::make();
        gradient->setFrame(v.bounds());
        gradient->setColors({hex("#354AD8"), hex("#FF7A45")});
        // Start and end are in the layer's unit square, so the colours run along the diagonal from
        // one corner to the opposite one, whatever the size.
        gradient->setStartPoint({0, 0});
        gradient->setEndPoint({1, 1});
        v.layer().setCornerRadius(10);
        // The corner radius alone shapes only the view's own layer; clipping is what rounds the
        // gradient, which is a sublayer.
        v.layer().setMasksToBounds(true);
        v.layer().addSublayer(gradient);
    });
    place(0, 2, "alpha 0.5", [](View& v) {
        v.setBackgroundColor(hex("#354AD8"));
        v.setAlpha(0.5);
    });
    place(1, 2, "text", [](View& v) {
        auto text = TextLayer::make();
        text->setFrame(v.bounds());
        text->setString("Vesk Aa 123 مرحبا 你好");
        text->setWrapped(true);
        text->setFont(Font::boldSystemFontOfSize(15));
        text->setFontSize(15);
        text->setForegroundColor(Color::blackColor());
        text->setContentsScale(Screen::main()->scale());
        v.layer().addSublayer(text);
    });
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Views and layers", buildViewsAndLayers)
