#pragma once
// The questionnaire's top bar: a back button at the leading edge (hidden on the first page, every tap
// counted) and, centred on it, a 190-point (× aspect) progress track whose fill grows from the leading edge.
#include <memory>

#include "app/Guide/VeskGuideProtocol.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace platform {
class GestureRecognizer;
class MakerConstraint;
}  // namespace platform

class VeskGuideNavigationView : public platform::View {
public:
    explicit VeskGuideNavigationView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskGuideNavigationView"; }

    void setDelegate(std::weak_ptr<VeskGuideNavigationViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The fill becomes 190 × aspect × value wide over 0.15 s.
    void updateProgress(double value);
    // The value last given to updateProgress (0 before).
    double progress() const { return progress_; }
    void setBackButtonHideWith(bool hide);
    void backAction();
    // A recogniser that has just begun posts "exportLog"; nothing on the bar is connected to it.
    void exportLog(platform::GestureRecognizer& recognizer);
    // Connected to nothing.
    void jumpGuide() {}

    // The full track's width: 190 × aspect.
    static double trackWidth();

    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const platform::ViewPtr& progressTotalView() const { return progressTotalView_; }
    const platform::ViewPtr& progressView() const { return progressView_; }

private:
    std::weak_ptr<VeskGuideNavigationViewDelegate> delegate_;
    std::shared_ptr<platform::Button> backButton_;
    platform::ViewPtr progressTotalView_;
    platform::ViewPtr progressView_;
    std::shared_ptr<platform::MakerConstraint> progressWidth_;
    double progress_ = 0;
};
