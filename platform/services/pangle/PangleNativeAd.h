#pragma once
// The network's native ad over the simulated network: its data (title, description, icon image address,
// button text), its related view (the media view and the ad-choices view, filled for an ad by
// refreshWithNativeAd) and the registration of the app's card as its container. Once registered, a tap on
// one of the listed clickable views is the ad's click (its page opens; closing it is the dismissal), taps
// elsewhere in the card report nothing, and the card on screen is the ad's impression (shown).
// unregister undoes the registration. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/NativeAdInteraction.h"
#include "platform/services/pangle/PangleAds.h"
#include "platform/ui/View.h"

namespace platform {
class NativeAd;
}  // namespace platform

namespace platform::pangle {

struct PangleImage {
    std::string imageURL;
};

struct PangleNativeAdData {
    std::string adTitle;
    std::string adDescription;
    // None when the ad has no icon.
    std::optional<PangleImage> icon;
    std::string buttonText;
};

class PangleNativeAd : public PangleAd {
public:
    using Completion = std::function<void(std::shared_ptr<PangleNativeAd>, const std::optional<Error>&)>;

    // The loaded simulated ad (none: a placeholder made by class name, with no data and no clicks).
    explicit PangleNativeAd(std::shared_ptr<NativeAd> ad = nullptr);
    ~PangleNativeAd() override;
    // loadAdWithSlotID:request:completionHandler:
    static void loadAdWithSlotID(const std::string& slotID, const std::shared_ptr<PangleNativeRequest>& request,
                                 Completion completion);

    const PangleNativeAdData& data() const { return data_; }
    const std::shared_ptr<NativeAd>& ad() const { return ad_; }

    // registerContainer:withClickableViews: (a new registration replaces the last).
    void registerContainer(const ViewPtr& container, const std::vector<ViewPtr>& clickableViews);
    void unregister();
    ViewPtr container() const { return interaction_.container(); }

    std::string className() const override { return "PangleNativeAd"; }

private:
    struct Relay;

    std::shared_ptr<NativeAd> ad_;
    PangleNativeAdData data_;
    std::shared_ptr<Relay> relay_;
    NativeAdInteraction interaction_;
};

// Shows the ad's main media: a dark face with a play mark for a video, a light one for an image.
class PangleMediaView : public View {
public:
    using View::View;
    std::string className() const override { return "PangleMediaView"; }
    bool showsVideo() const { return video_; }
    void setShowsVideo(bool video);
    void drawRect(Painter& painter, const Rect& rect) override;

private:
    bool video_ = false;
};

// The network's 20 × 20 privacy badge.
class PangleAdChoicesView : public View {
public:
    static constexpr double kSide = 20;
    PangleAdChoicesView();
    std::string className() const override { return "PangleAdChoicesView"; }
    void drawRect(Painter& painter, const Rect& rect) override;
};

// The views that go with a native ad.
class PangleNativeAdRelatedView : public Object {
public:
    PangleNativeAdRelatedView();
    const std::shared_ptr<PangleMediaView>& mediaView() const { return media_; }
    const std::shared_ptr<PangleAdChoicesView>& adChoicesView() const { return adChoices_; }
    void refreshWithNativeAd(const std::shared_ptr<PangleNativeAd>& ad);
    std::shared_ptr<PangleNativeAd> nativeAd() const { return ad_.lock(); }
    std::string className() const override { return "PangleNativeAdRelatedView"; }

private:
    std::shared_ptr<PangleMediaView> media_;
    std::shared_ptr<PangleAdChoicesView> adChoices_;
    std::weak_ptr<PangleNativeAd> ad_;
};

}  // namespace platform::pangle
