// Controls: buttons, switches and sliders in each state, labels, image views, activity indicators and the
// input-accessory toolbar.
#include <algorithm>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Toolbar.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// The circle keeps 1 point clear on each side so that its smooth edge is not cut off by the image:
// a side of 14 gives a circle 12 wide. The side has to be more than 2.
Image::Ptr dot(double side, const Color& color) {
    return ImageContext::draw({side, side}, false, 3, [&](Painter& p) {
        p.setFillColor(color);
        p.fillEllipse({1, 1, side - 2, side - 2});
    });
}

std::shared_ptr<Label> caption(const std::string& text, const Rect& frame) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(11));
    label->setTextColor(hex("#555560"));
    label->setTextAlignment(TextAlignment::Center);
    return label;
}

// Turns a state mask into the three separate switches of a control. Each is set either way, so the
// normal state, which has no bits, gives an enabled control that is neither selected nor
// highlighted, and combined masks work too.
void applyState(Control& control, uint32_t state) {
    control.setEnabled(!(state & kControlStateDisabled));
    control.setSelected(state & kControlStateSelected);
    control.setHighlighted(state & kControlStateHighlighted);
}

ViewPtr buildControls(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));
    // The order here is the order of the columns, for the captions and for both rows of buttons.
    const std::pair<uint32_t, const char*> states[] = {{kControlStateNormal, "normal"},
                                                       {kControlStateHighlighted, "highlighted"},
                                                       {kControlStateSelected, "selected"},
                                                       {kControlStateDisabled, "disabled"}};
    const double column = size.width / 4;
    // The running top of the next group. Each group adds its own height and a gap, so a change in
    // one moves everything below it.
    double y = 12;
    for (int i = 0; i < 4; ++i) root->addSubview(caption(states[i].second, {column * i, y, column, 14}));
    y += 18;

    // Buttons: a system button, then a custom one with an image and per-state colours.
    for (int i = 0; i < 4; ++i) {
        auto system = Button::buttonWithType(ButtonType::System);
        system->setTitle("System", kControlStateNormal);
        system->setFrame({column * i + 8, y, column - 16, 36});
        applyState(*system, states[i].first);
        root->addSubview(system);

        auto custom = Button::buttonWithType(ButtonType::Custom);
        custom->setTitle("Save", kControlStateNormal);
        // Only the selected state has a title of its own; the others fall back to the normal one.
        // The title colour works the same way, with an entry just for disabled.
        custom->setTitle("Saved", kControlStateSelected);
        custom->setTitleColor(Color::whiteColor(), kControlStateNormal);
        custom->setTitleColor(hex("#C8C8D0"), kControlStateDisabled);
        custom->setImage(dot(14, hex("#FFD23F")), kControlStateNormal);
        custom->setTitleEdgeInsets({0, 6, 0, 0});
        // The background belongs to the view and has no per-state value, so the paler disabled
        // colour is picked by hand.
        custom->setBackgroundColor(states[i].first == kControlStateDisabled ? hex("#9AA3E6") : hex("#354AD8"));
        custom->layer().setCornerRadius(8);
        custom->setFrame({column * i + 8, y + 44, column - 16, 36});
        applyState(*custom, states[i].first);
        root->addSubview(custom);
    }
    // The second row of buttons starts 44 down and is 36 high, which makes 80, and 12 of space
    // follow.
    y += 92;

    // Switches and sliders: off, on, disabled.
    for (int i = 0; i < 3; ++i) {
        // Each switch is 51 wide and centred in its column. The first is off, the second on, and
        // the third on but disabled; the fourth column holds their caption.
        auto toggle = std::make_shared<Switch>(Rect(column * i + (column - 51) / 2, y, 51, 31));
        toggle->setOn(i >= 1);
        toggle->setOnTintColor(hex("#354AD8"));
        toggle->setEnabled(i != 2);
        root->addSubview(toggle);
    }
    root->addSubview(caption("off · on · disabled", {column * 3, y + 8, column, 14}));
    y += 44;
    auto slider = std::make_shared<Slider>(Rect(16, y, size.width - 32, 34));
    slider->setValue(0.3);
    slider->setMinimumValueImage(dot(24, hex("#8E8E93")));
    slider->setMaximumValueImage(dot(24, hex("#354AD8")));
    slider->setMinimumTrackTintColor(hex("#354AD8"));
    root->addSubview(slider);
    y += 38;
    auto disabled = std::make_shared<Slider>(Rect(16, y, size.width - 32, 34));
    disabled->setValue(0.7);
    disabled->setEnabled(false);
    root->addSubview(disabled);
    y += 46;

    // Labels: one line truncated, shrunk to fit, two lines, and any number of lines.
    const std::string text = "Bench press 5 × 5 at 80 kg, then three sets of rows";
    // Two columns with 16 at the edges and 16 between: the left one ends at half the width less 8,
    // and the right one starts at half plus 8.
    auto truncated = std::make_shared<Label>(Rect(16, y, size.width / 2 - 24, 20));
    truncated->setText(text);
    auto shrunk = std::make_shared<Label>(Rect(size.width / 2 + 8, y, size.width / 2 - 24, 20));
    shrunk->setText(text);
    shrunk->setAdjustsFontSizeToFitWidth(true);
    // The text may shrink to half its font size at most; if it still does not fit after that, it
    // is truncated.
    shrunk->setMinimumScaleFactor(0.5);
    y += 26;
    auto two = std::make_shared<Label>(Rect(16, y, size.width / 2 - 24, 50));
    two->setText(text + " and curls");
    two->setNumberOfLines(2);
    auto any = std::make_shared<Label>(Rect(size.width / 2 + 8, y, size.width / 2 - 24, 0));
    any->setText(text);
    any->setNumberOfLines(0);
    any->setTextColor(hex("#354AD8"));
    // The label starts with no height and is then measured at its fixed width, with a height limit
    // so large that it never cuts the text. The text and line count have to be set before this.
    any->setFrame({any->frame().origin, any->sizeThatFits({any->frame().width(), 1e7})});
    for (const auto& label : {truncated, shrunk, two, any}) root->addSubview(label);
    // The paragraph can be taller than its neighbour, so the next group goes below whichever needs
    // more: at least 56, which covers the 50-point two-line label.
    y += std::max(56.0, any->frame().height()) + 12;

    // Image views: the image as is, a template in the tint, aspect fit in a wide frame; indicators.
    auto plain = std::make_shared<ImageView>(dot(32, hex("#FF7A45")));
    plain->setFrame({column / 2 - 16, y, 32, 32});
    // A template gives only its shape and takes its colour from the tint, so the black of the dot
    // is never seen.
    auto tinted = std::make_shared<ImageView>(dot(32, Color::blackColor())->withRenderingMode(ImageRenderingMode::AlwaysTemplate));
    tinted->setTintColor(hex("#2BB673"));
    tinted->setFrame({column * 1.5 - 16, y, 32, 32});
    auto fit = std::make_shared<ImageView>(dot(32, hex("#354AD8")));
    // The view is wider than the square image. Aspect fit keeps the circle round and in the
    // middle, and the white background shows how far the view reaches.
    fit->setContentMode(ContentMode::ScaleAspectFit);
    fit->setBackgroundColor(Color::whiteColor());
    fit->setFrame({column * 2 + 8, y, column - 16, 32});
    for (const auto& v : {plain, tinted, fit}) root->addSubview(v);
    auto large = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Large);
    large->setColor(hex("#354AD8"));
    // Both indicators share the fourth column, which spans 3 to 4 times the column width. Their
    // centre is 16 down, the middle of the 32-point images beside them.
    large->setCenter({column * 3.3, y + 16});
    large->startAnimating();
    auto medium = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Medium);
    medium->setCenter({column * 3.75, y + 16});
    medium->startAnimating();
    root->addSubview(large);
    root->addSubview(medium);
    y += 48;

    // The keyboard's accessory bar with its done item.
    auto bar = std::make_shared<Toolbar>(Rect(0, y, size.width, Toolbar::kHeight));
    // The item has no action, as the bar is here only to be looked at.
    auto done = std::make_shared<BarButtonItem>("Done", BarButtonItemStyle::Done, nullptr);
    done->setTintColor(hex("#354AD8"));
    // The flexible space comes first and takes up the free width, which pushes the done item to
    // the trailing end.
    bar->setItems({BarButtonItem::flexibleSpace(), done});
    root->addSubview(bar);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Controls", buildControls)
