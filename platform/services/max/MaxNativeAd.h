#pragma once
// The fifth network's native ads over the simulated network.
//
// MaxNativeAdLoader, made for an ad unit, loads a native ad without being given a view: the SDK then renders
// the ad in an ad view of its own (MaxNativeAdView::makeTemplateView) and tells its native-ad delegate the
// view and the loaded ad (MaxLoadedAd, whose nativeAd() holds the title, advertiser, body, call to action,
// icon image and the media content's aspect ratio, width over height), or that the unit failed to load. Each
// load answers once. A tap on the ad view is one click (didClickNativeAd; the ad's page opens); the ad view
// on screen counts the impression, and a paid impression tells the revenue delegate (didPayRevenueForAd, the
// ad's revenue set). The loader's delegates are looked up at each event, so a delegate set after the load
// hears the later events.
//
// MaxNativeAdView can also be the app's own layout: its subviews found by the tags of a
// MaxNativeAdViewBinder (bindViewsWithAdViewBinder) are the ones the ad fills. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/services/Error.h"
#include "platform/ui/Control.h"

namespace platform {
class Button;
class Image;
class ImageView;
class Label;
class NativeAd;
}  // namespace platform

namespace platform::max {

class MaxNativeAdLoader;

class MaxNativeAdImage : public Object {
public:
    explicit MaxNativeAdImage(std::shared_ptr<const Image> image) : image_(std::move(image)) {}
    std::string className() const override { return "MaxNativeAdImage"; }
    const std::shared_ptr<const Image>& image() const { return image_; }

private:
    std::shared_ptr<const Image> image_;
};

// The assets of a loaded native ad; icon() is null when the ad has no icon image.
class MaxNativeAd : public Object {
public:
    std::string className() const override { return "MaxNativeAd"; }
    std::string title;
    std::string advertiser;
    std::string body;
    std::string callToAction;
    std::shared_ptr<MaxNativeAdImage> icon;
    double mediaContentAspectRatio = 0;
};

// A loaded ad: its unit, its native ad, and the revenue of its impression once paid.
class MaxLoadedAd : public Object {
public:
    MaxLoadedAd(std::string adUnitIdentifier, std::shared_ptr<NativeAd> ad);
    ~MaxLoadedAd() override;
    std::string className() const override { return "MaxLoadedAd"; }

    const std::string& adUnitIdentifier() const { return adUnitIdentifier_; }
    const std::shared_ptr<MaxNativeAd>& nativeAd() const { return nativeAd_; }
    double revenue() const { return revenue_; }
    // The simulated network's ad behind it.
    const std::shared_ptr<NativeAd>& ad() const { return ad_; }

private:
    friend class MaxNativeAdLoader;
    struct Relay;

    std::string adUnitIdentifier_;
    std::shared_ptr<NativeAd> ad_;
    std::shared_ptr<MaxNativeAd> nativeAd_;
    std::shared_ptr<Relay> relay_;
    double revenue_ = 0;
};

// The tags of the app's views that show an ad's assets (0: no such view).
struct MaxNativeAdViewBinder {
    int64_t titleLabelTag = 0;
    int64_t advertiserLabelTag = 0;
    int64_t bodyLabelTag = 0;
    int64_t iconImageViewTag = 0;
    int64_t optionsContentViewTag = 0;
    int64_t mediaContentViewTag = 0;
    int64_t callToActionButtonTag = 0;
};

class MaxNativeAdView : public Control {
public:
    explicit MaxNativeAdView(const Rect& frame = Rect());
    std::string className() const override { return "MaxNativeAdView"; }

    // The SDK's own layout: icon, title and advertiser, body, media, options badge and call to action.
    static std::shared_ptr<MaxNativeAdView> makeTemplateView();

    // Finds the views of the binder's tags below this view; a tag whose view is missing or of another kind
    // binds nothing.
    void bindViewsWithAdViewBinder(const MaxNativeAdViewBinder& binder);
    std::shared_ptr<Label> titleLabel() const { return title_.lock(); }
    std::shared_ptr<Label> advertiserLabel() const { return advertiser_.lock(); }
    std::shared_ptr<Label> bodyLabel() const { return body_.lock(); }
    std::shared_ptr<ImageView> iconImageView() const { return icon_.lock(); }
    ViewPtr optionsContentView() const { return options_.lock(); }
    ViewPtr mediaContentView() const { return media_.lock(); }
    std::shared_ptr<Button> callToActionButton() const { return callToAction_.lock(); }

    // Shows the ad in the bound views (its media in the media content view) and counts its impression on
    // screen.
    void setAd(std::shared_ptr<MaxLoadedAd> ad);
    const std::shared_ptr<MaxLoadedAd>& ad() const { return ad_; }

    // Every tap inside is the ad's.
    ViewPtr hitTest(Point point, const Event* event) override;
    void didMoveToWindow() override;
    void layoutSubviews() override;

private:
    void click();
    void recordImpressionIfShown();

    std::shared_ptr<MaxLoadedAd> ad_;
    std::weak_ptr<Label> title_;
    std::weak_ptr<Label> advertiser_;
    std::weak_ptr<Label> body_;
    std::weak_ptr<ImageView> icon_;
    std::weak_ptr<View> options_;
    std::weak_ptr<View> media_;
    std::weak_ptr<Button> callToAction_;
    bool templateLayout_ = false;
};

// The ad's main media in a native ad view: a picture frame of the media's shape.
class MaxMediaView : public View {
public:
    using View::View;
    std::string className() const override { return "MaxMediaView"; }
    void drawRect(Painter& painter, const Rect& rect) override;
};

class MaxNativeAdDelegate {
public:
    virtual ~MaxNativeAdDelegate() = default;
    virtual void didLoadNativeAd(const std::shared_ptr<MaxNativeAdView>& /*adView*/,
                                 const std::shared_ptr<MaxLoadedAd>&) {}
    virtual void didFailToLoadNativeAdForAdUnitIdentifier(const std::string& /*adUnitIdentifier*/, const Error&) {}
    virtual void didClickNativeAd(MaxLoadedAd&) {}
};

class MaxAdRevenueDelegate {
public:
    virtual ~MaxAdRevenueDelegate() = default;
    virtual void didPayRevenueForAd(MaxLoadedAd&) {}
};

class MaxNativeAdLoader : public Object {
public:
    // initWithAdUnitIdentifier:
    explicit MaxNativeAdLoader(std::string adUnitIdentifier);
    std::string className() const override { return "MaxNativeAdLoader"; }

    const std::string& adUnitIdentifier() const { return adUnitIdentifier_; }
    void setNativeAdDelegate(std::weak_ptr<MaxNativeAdDelegate> delegate) { nativeAdDelegate_ = std::move(delegate); }
    void setRevenueDelegate(std::weak_ptr<MaxAdRevenueDelegate> delegate) { revenueDelegate_ = std::move(delegate); }
    std::shared_ptr<MaxNativeAdDelegate> nativeAdDelegate() const { return nativeAdDelegate_.lock(); }
    std::shared_ptr<MaxAdRevenueDelegate> revenueDelegate() const { return revenueDelegate_.lock(); }
    // loadAd, without a view: the SDK renders the ad in its own view.
    void loadAd();

private:
    std::string adUnitIdentifier_;
    std::weak_ptr<MaxNativeAdDelegate> nativeAdDelegate_;
    std::weak_ptr<MaxAdRevenueDelegate> revenueDelegate_;
};

}  // namespace platform::max
