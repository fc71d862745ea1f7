#pragma once
// NativeAdInteraction: how a network's SDK makes an app's own views show a native ad of the simulated network.
// registerViews() takes a container and the views in it that are clickable: the ad logs its impression once
// the container is on screen (in a window, not hidden), and a tap on a clickable view is the ad's click
// (FullScreenAdView::clickNativeAd: the click, then the ad's page). The clickable views take touches while registered; unregister() (or a new registration, or the
// end of the object) gives every view back the user interaction it had and takes the ad's views out again.
// Main thread only.
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class GestureRecognizer;
class NativeAd;

class NativeAdInteraction {
public:
    NativeAdInteraction() = default;
    NativeAdInteraction(const NativeAdInteraction&) = delete;
    NativeAdInteraction& operator=(const NativeAdInteraction&) = delete;
    ~NativeAdInteraction() { unregister(); }

    void registerViews(const std::shared_ptr<NativeAd>& ad, const ViewPtr& container,
                       const std::vector<ViewPtr>& clickableViews);
    void unregister();
    ViewPtr container() const { return container_.lock(); }

private:
    struct Clickable {
        std::weak_ptr<View> view;
        std::shared_ptr<GestureRecognizer> recognizer;
        bool wasInteractive = false;
    };

    std::weak_ptr<View> container_;
    std::vector<Clickable> clickables_;
    ViewPtr tracker_;
};

}  // namespace platform
