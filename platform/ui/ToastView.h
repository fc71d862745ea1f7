#pragma once
// ToastView: a notice that slides down from above the top of a window and back. It is a view of its own on
// the window (in front of the root, like the window's other tagged overlays), found by kTag. Its background
// is a shape layer beneath every subview: the bounds with the two bottom corners rounded, filled white, with
// a black shadow cast by the same path (kept in step with the bounds at each layout).
//
// presentInWindow: the bottom edge starts at y 0 (just above the screen), the top slides to 0 over 0.3 s,
// stays for 2 s, slides back up over 0.3 s, then the view leaves the window and `done` runs. What goes in
// it (icon, text) and whether a second notice waits are the caller's.
#include <functional>
#include <memory>

#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

class ToastView : public View {
public:
    static constexpr int64_t kTag = 7289;
    static constexpr double kSlideDuration = 0.3;
    static constexpr double kHoldDuration = 2;
    static constexpr double kCornerRadius = 12;

    explicit ToastView(const Rect& frame = Rect());
    std::string className() const override { return "ToastView"; }

    // The notice on the window, if one is there.
    static std::shared_ptr<ToastView> find(const std::shared_ptr<Window>& window);

    void presentInWindow(const std::shared_ptr<Window>& window, std::function<void()> done = {});

    const std::shared_ptr<ShapeLayer>& backgroundLayer() const { return background_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<ShapeLayer> background_;
};

}  // namespace platform
