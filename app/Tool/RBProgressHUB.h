#pragma once
// RBProgressHUB: the blocking wait layer. It covers the key window with a blurred, darkened picture of what
// the window showed when it was made, plays the looping loading animation in the middle with a text below,
// takes every touch, and gives up by itself 60 seconds after it was made (posting "timeOutHUB").
//
// The overlay and its parts are found again by their tags. At most one overlay is on the window:
// showProgressHUB returns the one already there, unchanged (its time-out still counts from its creation).
// hideHUB may be called from any thread; it does its work on the main queue.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

class RBProgressHUB : public platform::View {
public:
    static constexpr int64_t kTag = 2048;
    static constexpr int64_t kSnapshotTag = 2049;
    static constexpr int64_t kAnimationTag = 2016608;
    static constexpr int64_t kTextTag = 656;
    static constexpr double kTimeOut = 60;
    static constexpr int kFrameCount = 51;
    static constexpr double kLoopDuration = 2;
    static constexpr const char* kTimeOutNotification = "timeOutHUB";

    // initWithFrame: the snapshot, the animation, the text ("loading" unless hubText is set) and the time-out.
    static std::shared_ptr<RBProgressHUB> make(const platform::Rect& frame);
    explicit RBProgressHUB(const platform::Rect& frame);
    ~RBProgressHUB() override;
    std::string className() const override { return "RBProgressHUB"; }

    // The overlay on the key window, made (screen-sized) and added when there is none. Null without a window.
    static std::shared_ptr<RBProgressHUB> showProgressHUB();
    // On the next turn of the main queue: the key window's overlay, if any, is removed with its time-out.
    static void hideHUB();
    // A new overlay on the view, whether or not it already holds one.
    static std::shared_ptr<RBProgressHUB> showProgressHUBForView(const platform::ViewPtr& view);
    // The view's overlay, if any, loses its time-out and is removed.
    static void hideHUBForView(const platform::ViewPtr& view);

    const std::optional<std::string>& hubText() const { return hubText_; }
    void setHubText(std::string text);

    // Posts "timeOutHUB" and removes the overlay.
    void timeOutHUB();

private:
    void setUp();
    void removeOverlay();
    // Removes the overlay after a half-second pause (an animation that changes nothing).
    void removeOverlayAfterPause();

    std::optional<std::string> hubText_;
};
