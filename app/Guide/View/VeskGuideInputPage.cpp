/*
 * Builds the Next button of the typed questions and turns a keyboard notification into plain
 * numbers. The button only forwards its tap to the action given by the page, which also decides
 * when to enable it. The keyboard reader checks each entry before using it and returns copied
 * values, so followKeyboard can carry them into its queued animation.
 */
#include "app/Guide/View/VeskGuideInputPage.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SystemNotifications.h"

std::shared_ptr<platform::Button> guideInputNextButton(const std::string& accessibilityId, std::function<void()> action) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setBackgroundColor(colorWithHexString("#354AD8"));
    button->layer().setCornerRadius(12);
    setTitleFont(*button, veskFontOf(13, 20));
    const std::string title = localizedText("km_next");
    setNormalTitle(*button, title);
    setDisabledTitle(*button, title);
    setHighlightTitle(*button, title);
    setNormalTitleColor(*button, platform::Color::whiteColor());
    setDisabledTitleColor(*button, platform::Color::white(1, 0.3));
    setHighlightTitleColor(*button, platform::Color::white(1, 0.5));
    button->setEnabled(false);
    button->setAccessibilityIdentifier(accessibilityId);
    // The action is called without a test, so callers must pass a non-empty function; an empty
    // std::function would throw on the first tap.
    button->addTarget([action = std::move(action)](platform::Control&, const platform::Event*) { action(); },
                      platform::kControlEventTouchUpInside);
    return button;
}

std::optional<VeskKeyboardFrameChange> keyboardFrameChangeOf(const platform::Notification& notification) {
    const platform::Dict* info = notification.userInfo.asDict();
    if (!info) return std::nullopt;
    const platform::Value* duration = info->find(platform::UIKeyboardAnimationDurationUserInfoKey);
    const platform::Value* curve = info->find(platform::UIKeyboardAnimationCurveUserInfoKey);
    const platform::Value* end = info->find(platform::UIKeyboardFrameEndUserInfoKey);
    if (!duration || !duration->isNumber() || !curve || !curve->isNumber() || !end || !end->asDict()) return std::nullopt;
    const platform::Dict& frame = *end->asDict();
    // Filled in the order of the keys, which must stay the order of the rectangle's fields. With y
    // 500 on a screen 800 high, followKeyboard finds 500 < 800 and reports the keyboard as
    // showing; with y 800 it reports it hidden.
    double parts[4];
    const char* keys[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const platform::Value* part = frame.find(keys[i]);
        if (!part || !part->isNumber()) return std::nullopt;
        parts[i] = part->doubleValue();
    }
    return VeskKeyboardFrameChange{duration->doubleValue(), curve->integerValue(), {parts[0], parts[1], parts[2], parts[3]}};
}
