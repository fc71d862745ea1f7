#pragma once
// FullScreenAdView: how the simulated network's full-screen ads, and the pages that a tap on a banner or a
// native ad opens, look on the desktop: the ad's label on a dark page, a reward line for rewarded ads, and a
// close button in the top corner. A tap on the page is the ad's click; the close button takes the page away
// and then tells the ad (FullScreenAd::dismiss, or the banner's or native ad's dismissScreen).
//
// install() makes it the network's full-screen screen: every ad shown gets a ServiceWindow of its own over the
// app. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class Button;
class FullScreenAd;
class Label;
class NativeAd;

class FullScreenAdView : public View {
public:
    FullScreenAdView(const Rect& frame, std::string label, std::string detail, std::function<void()> onClick,
                     std::function<void()> onClose);
    std::string className() const override { return "SimulatedFullScreenAdView"; }

    // AdNetwork's full-screen presenter.
    static void install();
    // Shows a full-screen ad in a window of its own.
    static std::shared_ptr<FullScreenAdView> present(const std::shared_ptr<FullScreenAd>& ad);
    // Shows an ad's page (after a click on a banner or a native ad); onClose runs once it is gone. A tap on the
    // page runs onClick, for networks that report the user following the page's link out of the app.
    static std::shared_ptr<FullScreenAdView> presentPage(std::string label, std::function<void()> onClose,
                                                         std::function<void()> onClick = nullptr);
    // A tap on a native ad: its click, then its page, whose closing ends the ad's screen (dismissScreen); a tap
    // on the page follows the ad's link out of the app (leaveApplication).
    static void clickNativeAd(const std::shared_ptr<NativeAd>& ad);

    // Takes the page away, then tells whoever showed it.
    void close();

    void layoutSubviews() override;

private:
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> detail_;
    std::shared_ptr<Button> page_;
    std::shared_ptr<Button> closeButton_;
    std::function<void()> onClick_;
    std::function<void()> onClose_;
};

}  // namespace platform
