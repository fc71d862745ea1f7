/*
 * Builds a grid of buttons from one ordered list of key models and places them by arithmetic on
 * frames. A key's index in that list ties the parts together: the constructor adds it to the tag
 * base, slotOf turns it into a grid cell, and btnClickAction takes it back out of the tag to find
 * the model for clickBlock. So dataSource_ and buttons_ must keep the same length and order. The
 * constructor only creates and styles the buttons; layoutSubviews sets their frames and the corner
 * mask, following the current bounds and reading direction.
 */
#include "app/Train/Logger/View/VeskInputKeyboardView.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Layer.h"

using platform::Button;
using platform::Color;
using Key = VeskInputKeyboardShowModel;

namespace {

constexpr double kGap = 10;
constexpr double kIconSide = 25;

// The order is a contract with slotOf, which knows the keys by index alone. Digits come first so
// that a digit's index equals its value; the others follow as 10 for "00", 11 for the point, 12
// for delete, up to 16 for "RPE". A key inserted in the middle would shift the later ones into the
// wrong cells.
std::vector<std::shared_ptr<Key>> makeKeys() {
    std::vector<std::shared_ptr<Key>> keys;
    for (int digit = 0; digit <= 9; ++digit) keys.push_back(std::make_shared<Key>(Key::kDigit, std::to_string(digit)));
    keys.push_back(std::make_shared<Key>(Key::kDoubleZero, "00"));
    keys.push_back(std::make_shared<Key>(Key::kPoint, "\u2219"));
    keys.push_back(std::make_shared<Key>(Key::kDelete, "", "icon_keyboard_delete"));
    keys.push_back(std::make_shared<Key>(Key::kHide, "", "icon_keyboard_close"));
    keys.push_back(std::make_shared<Key>(Key::kNext, localizedText("km_next")));
    keys.push_back(std::make_shared<Key>(Key::kPlate, "", "icon_training_rpe"));
    keys.push_back(std::make_shared<Key>(Key::kRPE, "RPE"));
    return keys;
}

}  // namespace

// The 50 is five gaps of kGap: two side margins and three between the four columns. A 375-point
// screen gives (375 − 50) / 4 = 81.25. The screen is measured, not the view, so the grid fills the
// keypad only when it is as wide as the screen.
double VeskInputKeyboardView::keyWidth() { return (VeskScreen::width() - 50) / 4; }
double VeskInputKeyboardView::keyHeight() { return keyWidth() * 51 / 81.5; }
double VeskInputKeyboardView::heightForView() { return 4 * keyHeight() + 40 + 20 + VeskScreen::bottomSafeHeight(); }

VeskInputKeyboardView::Slot VeskInputKeyboardView::slotOf(size_t position) {
    if (position >= 1 && position <= 9) {
        int n = static_cast<int>(position);
        // Three digits to a row, counted from zero: 5 gives 4 / 3 = 1 and 4 % 3 = 1, the centre of
        // the block.
        return {(n - 1) / 3, (n - 1) % 3};
    }
    switch (position) {
        case 0: return {3, 1};
        case 11: return {3, 2};             // point
        case 12: return {0, 3};             // delete
        case 13: return {1, 3};             // hide
        case 14: return {2, 3, 2};          // next, rows 2 and 3
        default: return {3, 0};             // "00", plate and effort share the bottom-left slot
    }
}

VeskInputKeyboardView::VeskInputKeyboardView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(colorWithHexString("#DFE0E5"));
    setAccessibilityIdentifier("inputKeyboard");
    dataSource_ = makeKeys();
    const double a = keyWidth(), h = keyHeight(), s = VeskScreen::aspect375();
    for (size_t i = 0; i < dataSource_.size(); ++i) {
        const Key& key = *dataSource_[i];
        auto button = Button::buttonWithType(platform::ButtonType::Custom);
        button->setIsIgnore(true);
        button->setTag(kKeyTagBase + static_cast<int64_t>(i));
        button->layer().setCornerRadius(10);
        button->setAccessibilityIdentifier(platform::format("inputKeyboard.key.%ld", {static_cast<int64_t>(i)}));
        if (!key.iconName.empty()) {
            button->setImage(imageNamed(key.iconName), platform::kControlStateNormal);
            button->setAdjustsImageWhenHighlighted(true);
            // The insets leave a square of kIconSide × s in the middle of the key. With s = 1, a =
            // 81.25 and h about 50.84, that is about 12.9 above and below and 28.1 at each side.
            rtl_setContentEdgeInsets(*button, {(h - kIconSide * s) / 2, (a - kIconSide * s) / 2,
                                               (h - kIconSide * s) / 2, (a - kIconSide * s) / 2});
            button->setBackgroundColor(key.type == Key::kPlate ? Color::whiteColor() : colorWithHexString("#EDEEF2"));
        } else if (key.type == Key::kNext) {
            button->setTitle(key.showValue, platform::kControlStateNormal);
            button->setTitleColor(Color::whiteColor(), platform::kControlStateNormal);
            button->setTitleColor(Color::white(1, 0.3), platform::kControlStateHighlighted);
            button->titleLabel()->setFont(veskFontOf(13, 19));
            button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
            rtl_setContentEdgeInsets(*button, {0, 10, 0, 10});
            button->setBackgroundColor(colorWithHexString("#354AD8"));
        } else {
            button->setTitle(key.showValue, platform::kControlStateNormal);
            button->setTitleColor(Color::blackColor(), platform::kControlStateNormal);
            button->setTitleColor(Color::white(0, 0.3), platform::kControlStateHighlighted);
            button->titleLabel()->setFont(key.type == Key::kRPE ? veskFontOf(12, 18) : veskFontOf(11, 27.5));
            button->setBackgroundColor(key.type == Key::kPoint ? colorWithHexString("#EDEEF2") : Color::whiteColor());
        }
        button->addTarget(
            [](platform::Control& sender, const platform::Event*) {
                // The keypad is found through the sender, so the handler keeps no pointer to it.
                // This relies on the buttons being direct subviews; inside a wrapper view the cast
                // would give null and the press would do nothing.
                if (auto keypad = std::dynamic_pointer_cast<VeskInputKeyboardView>(sender.superview()))
                    keypad->btnClickAction(static_cast<Button&>(sender));
            },
            platform::kControlEventTouchUpInside);
        switch (key.type) {
            case Key::kNext: nextButton_ = button; break;
            case Key::kPoint: pointButton_ = button; break;
            case Key::kPlate: plateButton_ = button; break;
            case Key::kRPE: rpeButton_ = button; break;
            case Key::kDoubleZero: doubleZeroBtn_ = button; break;
            default: break;
        }
        buttons_.push_back(button);
        addSubview(button);
    }
}

void VeskInputKeyboardView::layoutSubviews() {
    platform::View::layoutSubviews();
    const double a = keyWidth(), h = keyHeight(), width = bounds().width();
    const bool rtl = isRightToLeft();
    for (size_t i = 0; i < buttons_.size(); ++i) {
        Slot slot = slotOf(i);
        double x = kGap + slot.column * (a + kGap);
        // Mirrors the left edge, so the key's own width comes off too: in a 375-point view, column
        // 0 moves from x = 10 to 375 − 10 − 81.25 = 283.75.
        if (rtl) x = width - x - a;
        double y = kGap + slot.row * (h + kGap);
        // A key spanning rows also covers the gaps between them, so the next key is 2 × h + 10
        // high.
        buttons_[i]->setFrame({x, y, a, slot.rows * h + (slot.rows - 1) * kGap});
    }
    if (isTopRectCorner_) {
        layer().setMask(nullptr);
    } else {
        VeskAppearance::layer_roundingCorners(*this, platform::kCornerTopLeft | platform::kCornerTopRight, {12, 12});
    }
}

void VeskInputKeyboardView::setIsTopRectCorner(bool square) {
    isTopRectCorner_ = square;
    setNeedsLayout();
}

void VeskInputKeyboardView::changeNextButton() { nextButton_->setTitle(localizedText("done"), platform::kControlStateNormal); }

void VeskInputKeyboardView::resetNextButton() {
    nextButton_->setTitle(localizedText("km_next"), platform::kControlStateNormal);
}

void VeskInputKeyboardView::changePointButtonIsShow(bool show) { pointButton_->setHidden(!show); }

void VeskInputKeyboardView::showInSharedSlot(const std::shared_ptr<Button>& shown) {
    // The three buttons have the same frame, so only one should be visible. The constructor hides
    // none of them; the owner makes the choice by calling one of the show methods.
    for (const auto& button : {doubleZeroBtn_, plateButton_, rpeButton_}) button->setHidden(button != shown);
}

void VeskInputKeyboardView::showDoubleZeroButton() { showInSharedSlot(doubleZeroBtn_); }
void VeskInputKeyboardView::showPlateButton() { showInSharedSlot(plateButton_); }
void VeskInputKeyboardView::showRPEButton() { showInSharedSlot(rpeButton_); }

void VeskInputKeyboardView::btnClickAction(Button& sender) {
    int64_t position = sender.tag() - kKeyTagBase;
    // With 17 keys, tags 1000 to 1016 pass. The range is checked while the number is still signed,
    // before the cast to size_t, where a negative position would turn into a huge index.
    if (position < 0 || position >= static_cast<int64_t>(dataSource_.size()) || !clickBlock_) return;
    // The owner may replace the block while it runs.
    ClickBlock block = clickBlock_;
    block(*dataSource_[static_cast<size_t>(position)]);
}
