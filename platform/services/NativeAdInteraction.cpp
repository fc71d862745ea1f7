#include "platform/services/NativeAdInteraction.h"

#include <functional>

#include "platform/services/FullScreenAdView.h"
#include "platform/services/NativeAd.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform {

namespace {

// A view of no size put into the container: once that is on screen, the ad logs its impression.
class ImpressionTracker : public View {
public:
    explicit ImpressionTracker(std::weak_ptr<NativeAd> ad) : ad_(std::move(ad)) { setUserInteractionEnabled(false); }
    std::string className() const override { return "SimulatedImpressionTracker"; }
    void didMoveToWindow() override {
        View::didMoveToWindow();
        auto container = superview();
        if (!window() || !container || container->isHidden()) return;
        if (auto ad = ad_.lock()) ad->recordImpression();
    }

private:
    std::weak_ptr<NativeAd> ad_;
};

}  // namespace

void NativeAdInteraction::registerViews(const std::shared_ptr<NativeAd>& ad, const ViewPtr& container,
                                        const std::vector<ViewPtr>& clickableViews) {
    unregister();
    if (!ad || !container) return;
    container_ = container;
    std::weak_ptr<NativeAd> weak = ad;
    for (const auto& view : clickableViews) {
        if (!view) continue;
        auto recognizer = std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer& tap) {
            if (tap.state() != GestureRecognizerState::Recognized) return;
            if (auto ad = weak.lock()) FullScreenAdView::clickNativeAd(ad);
        });
        clickables_.push_back({view, recognizer, view->isUserInteractionEnabled()});
        view->setUserInteractionEnabled(true);
        view->addGestureRecognizer(recognizer);
    }
    tracker_ = std::make_shared<ImpressionTracker>(weak);
    container->addSubview(tracker_);
}

void NativeAdInteraction::unregister() {
    // Backwards, so that a view listed twice gets back what it had before the first.
    for (auto it = clickables_.rbegin(); it != clickables_.rend(); ++it) {
        auto view = it->view.lock();
        if (!view) continue;
        view->removeGestureRecognizer(it->recognizer.get());
        view->setUserInteractionEnabled(it->wasInteractive);
    }
    clickables_.clear();
    if (tracker_) tracker_->removeFromSuperview();
    tracker_.reset();
    container_.reset();
}

}  // namespace platform
