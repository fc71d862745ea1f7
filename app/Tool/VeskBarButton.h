#pragma once
// A top bar's 44-point button: custom type, content insets 10 (mirrored in right-to-left), an id, and a
// touch-up-inside that calls the action on the bar it sits in.
#include <memory>

#include "app/Tool/VeskButton.h"
#include "platform/ui/Button.h"

template <class Bar>
std::shared_ptr<platform::Button> veskBarButton(const char* id, void (Bar::*action)()) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    rtl_setContentEdgeInsets(*button, platform::EdgeInsets::all(10));
    button->setAccessibilityIdentifier(id);
    button->addTarget(
        [action](platform::Control& sender, const platform::Event*) {
            if (auto bar = std::dynamic_pointer_cast<Bar>(sender.superview())) ((*bar).*action)();
        },
        platform::kControlEventTouchUpInside);
    return button;
}
