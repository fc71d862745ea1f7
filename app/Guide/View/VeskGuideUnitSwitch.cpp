/*
 * Implements the unit switch and the Next button of the measure questions. build() sizes the two
 * buttons from their titles, fits the capsule around them and places the pill. After that choose()
 * changes the state and placePill() derives the pill's frame from it, so choose() has to come
 * first. selectIndex() runs both at once and silently, while tapButton() animates the second and
 * reports the choice.
 */
#include "app/Guide/View/VeskGuideUnitSwitch.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"

VeskGuideUnitSwitch::VeskGuideUnitSwitch() : platform::View(platform::Rect{0, 0, 108, 30}) {}

std::shared_ptr<VeskGuideUnitSwitch> VeskGuideUnitSwitch::make(const std::array<std::string, 2>& titles,
                                                                const std::array<int64_t, 2>& tags, bool first) {
    // build() takes a weak reference to the view, which needs a shared owner to exist, so it runs
    // after construction and not in the constructor.
    auto view = std::make_shared<VeskGuideUnitSwitch>();
    view->build(titles, tags, first);
    return view;
}

void VeskGuideUnitSwitch::build(const std::array<std::string, 2>& titles, const std::array<int64_t, 2>& tags,
                                bool first) {
    layer().setBorderColor(*platform::Color::fromBytes(136, 136, 136));
    layer().setBorderWidth(0.5);
    pill_ = std::make_shared<platform::View>();
    pill_->setBackgroundColor(platform::Color::blackColor());
    // Added before the buttons so that it lies behind their titles.
    addSubview(pill_);
    // The view owns the buttons and they own their handlers, so a strong reference here would keep
    // the view alive for good.
    auto weak = platform::weakFrom(this);
    for (int64_t i = 0; i < 2; ++i) {
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        button->setTag(tags[static_cast<size_t>(i)]);
        setNormalTitle(*button, titles[static_cast<size_t>(i)]);
        setNormalTitleColor(*button, platform::Color::blackColor());
        setSelectedTitleColor(*button, platform::Color::whiteColor());
        setTitleFont(*button, veskFontOf(12, 16));
        button->setIsIgnore(true);
        rtl_setContentEdgeInsets(*button, i == 0 ? platform::EdgeInsets{5, 21, 5, 13} : platform::EdgeInsets{5, 13, 5, 21});
        // The size depends on the title, font and insets, so it is taken after all three are set.
        button->sizeToFit();
        button->addTarget(
            [weak, i](platform::Control&, const platform::Event*) {
                if (auto self = weak.lock()) self->tapButton(i);
            },
            platform::kControlEventTouchUpInside);
        addSubview(button);
        buttons_[static_cast<size_t>(i)] = button;
    }
    const double h = buttons_[0]->frame().height();
    const double w0 = buttons_[0]->frame().width(), w1 = buttons_[1]->frame().width();
    // Replaces the constructor's provisional size and centres the capsule on the screen, keeping
    // its y. With buttons 60 and 70 wide it is 138 wide, at x 118.5 on a 375 wide screen, and the
    // second button starts at 68.
    setFrame({(VeskScreen::width() - (w0 + 8 + w1)) / 2, frame().minY(), w0 + 8 + w1, h});
    layer().setCornerRadius(h / 2);
    buttons_[0]->setFrame({0, 0, w0, h});
    buttons_[1]->setFrame({w0 + 8, 0, w1, h});
    pill_->layer().setCornerRadius(h / 2);
    selectIndex(first ? 0 : 1);
}

void VeskGuideUnitSwitch::choose(int64_t index) {
    selected_ = index;
    for (int64_t i = 0; i < 2; ++i) buttons_[static_cast<size_t>(i)]->setSelected(i == index);
}

// The extra 8 is the gap between the buttons, which the pill covers on either side: for widths 60
// and 70 it spans 0 to 68 or 60 to 138. It reads the button frames and the bounds, so both must be
// set before.
void VeskGuideUnitSwitch::placePill() {
    const double width = buttons_[static_cast<size_t>(selected_)]->frame().width() + 8;
    const double h = bounds().height();
    pill_->setFrame({selected_ == 0 ? 0 : bounds().width() - width, 0, width, h});
}

void VeskGuideUnitSwitch::selectIndex(int64_t index) {
    choose(index);
    placePill();
}

void VeskGuideUnitSwitch::tapButton(int64_t index) {
    if (index == selected_ || isAnimating_ || index < 0 || index > 1) return;
    // The titles change colour at once; only the pill's move is animated.
    choose(index);
    isAnimating_ = true;
    auto weak = platform::weakFrom(this);
    platform::View::animateWithDuration(
        0.25, [weak] { if (auto self = weak.lock()) self->placePill(); },
        [weak](bool) { if (auto self = weak.lock()) self->isAnimating_ = false; });
    if (onSelect) onSelect(index);
}

std::shared_ptr<platform::Button> measureNextButton(const std::string& accessibilityId, std::function<void()> action) {
    const double W = VeskScreen::width(), H = VeskScreen::height();
    const bool homeIndicator = platform::Screen::main()->profile().hasNotch;
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // The y counts from a parent that starts below the status bar and a 44 high bar, hence their
    // subtraction. On a 375 × 812 screen with a status bar of 44 and a notch it is 812 − 88 − 15 −
    // 60 − 34 = 615.
    button->setFrame({37, H - (VeskScreen::statusBarHeight() + 44) - 15 - 60 - (homeIndicator ? 34 : 0), W - 74, 60});
    setNormalTitle(*button, localizedText("km_next"));
    setNormalTitleColor(*button, platform::Color::whiteColor());
    setHighlightTitleColor(*button, platform::Color::white(1, 0.3));
    setTitleFont(*button, veskFontOf(13, 20));
    button->setBackgroundColor(colorWithHexString("#354AD8"));
    button->layer().setCornerRadius(10);
    button->setTimeInterval(2);
    button->setAccessibilityIdentifier(accessibilityId);
    // The action must not be empty, as calling an empty std::function throws. It lives as long as
    // the button, so it should not hold a strong reference to the button's owner.
    button->addTarget([action = std::move(action)](platform::Control&, const platform::Event*) { action(); },
                      platform::kControlEventTouchUpInside);
    return button;
}
