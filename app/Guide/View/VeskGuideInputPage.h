#pragma once
// What the name and age questions share: their Next button and the reading of the keyboard's frame notice.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Tool/VeskScreen.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ViewAnimation.h"

#include "platform/graphics/Geometry.h"
#include "platform/ui/Button.h"

namespace platform {
struct Notification;
}

// The Next button of the typed questions: "#354AD8", radius 12, the "km_next" title white (at alpha 0.3
// while disabled, 0.5 while highlighted), disabled until the page enables it.
std::shared_ptr<platform::Button> guideInputNextButton(const std::string& accessibilityId, std::function<void()> action);

// The duration, curve and end frame of a keyboard notice; none unless all three are there as numbers and a
// frame of four numbers.
struct VeskKeyboardFrameChange {
    double duration = 0;
    int64_t curve = 0;
    platform::Rect endFrame;
};
std::optional<VeskKeyboardFrameChange> keyboardFrameChangeOf(const platform::Notification& notification);

// Follows a keyboard notice: queued on the main queue, one animation of the keyboard's duration and curve
// runs the move with whether the keyboard shows (its end frame's top above the screen's bottom), while the
// page lives. A notice without its information moves nothing.
template <class Page>
void followKeyboard(const platform::Notification& notification, std::weak_ptr<Page> page,
                    std::function<void(Page& page, const VeskKeyboardFrameChange& change, bool showing)> move);

template <class Page>
void followKeyboard(const platform::Notification& notification, std::weak_ptr<Page> page,
                    std::function<void(Page& page, const VeskKeyboardFrameChange& change, bool showing)> move) {
    const auto change = keyboardFrameChangeOf(notification);
    if (!change) return;
    const VeskKeyboardFrameChange c = *change;
    platform::DispatchQueue::main().async([page, c, move] {
        if (!page.lock()) return;
        platform::View::animateWithDuration(c.duration, 0, static_cast<uint64_t>(c.curve) << 16, [page, c, move] {
            if (auto p = page.lock()) move(*p, c, c.endFrame.minY() < VeskScreen::height());
        });
    });
}
