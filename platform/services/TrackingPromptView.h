#pragma once
// TrackingPromptView: the system's tracking-permission prompt on the desktop: a dimmed screen with an alert
// that asks whether the app may track, with the app's reason (Info "NSUserTrackingUsageDescription") and the
// two answers "Ask App Not to Track" and "Allow". It shows in a window of its own over everything; install()
// makes it TrackingManager's prompt. Main thread only.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace platform {

class Button;
class Label;

class TrackingPromptView : public View {
public:
    static constexpr double kAlertWidth = 270;

    TrackingPromptView(const Rect& frame, std::function<void(bool allow)> answer);
    std::string className() const override { return "TrackingPromptView"; }

    static void install();
    static std::shared_ptr<TrackingPromptView> present(std::function<void(bool allow)> answer);

    // Takes the prompt away and answers (once).
    void choose(bool allow);

    void layoutSubviews() override;

private:
    std::shared_ptr<View> alert_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> message_;
    std::shared_ptr<Button> deny_;
    std::shared_ptr<Button> allow_;
    std::function<void(bool)> answer_;
};

}  // namespace platform
