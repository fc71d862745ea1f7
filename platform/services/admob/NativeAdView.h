#pragma once
// The first network's views around a native ad: NativeAdView encloses the views that show the ad's assets, so
// that the network counts the impression (when the view is on screen with its ad) and the clicks (taps on a
// registered asset view or the media view; a tap opens the ad's page, whose closing ends the click). Taps
// elsewhere pass through to what lies below. MediaView shows the ad's main media (MediaContent: its aspect
// ratio, whether it is a video, and the controller that starts the video); AdChoicesView is the network's 20 × 20 privacy badge; NativeAdImage is an
// image the ad names by address (a file address or path gives its image, other addresses none).
#include <memory>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/services/NativeAd.h"
#include "platform/ui/Control.h"

namespace platform::admob {

// The video of a native ad's media: play() starts it (recorded by the network as "play"); nothing without one.
struct VideoController {
    std::string adUnitID;
    bool hasVideo = false;
    void play() const;
};

struct MediaContent {
    double aspectRatio = 0;
    bool hasVideoContent = false;
    VideoController videoController = {};
};

class MediaView : public View {
public:
    using View::View;
    std::string className() const override { return "AdmobMediaView"; }
    const MediaContent& mediaContent() const { return content_; }
    void setMediaContent(MediaContent content) { content_ = content; }
    void drawRect(Painter& painter, const Rect& rect) override;

private:
    MediaContent content_;
};

class AdChoicesView : public View {
public:
    static constexpr double kSide = 20;
    AdChoicesView();
    std::string className() const override { return "AdmobAdChoicesView"; }
    void drawRect(Painter& painter, const Rect& rect) override;
};

class NativeAdImage : public Object {
public:
    NativeAdImage(std::string url, double scale);
    const std::string& url() const { return url_; }
    double scale() const { return scale_; }
    const Image::Ptr& image() const { return image_; }
    std::string className() const override { return "AdmobNativeAdImage"; }

private:
    std::string url_;
    double scale_;
    Image::Ptr image_;
};

// The media content the network reports for a native ad.
MediaContent mediaContentOf(const NativeAd& ad);

class NativeAdView : public Control {
public:
    explicit NativeAdView(const Rect& frame = Rect());
    std::string className() const override { return "AdmobNativeAdView"; }

    const std::shared_ptr<NativeAd>& nativeAd() const { return ad_; }
    void setNativeAd(std::shared_ptr<NativeAd> ad);
    const std::shared_ptr<AdChoicesView>& adChoicesView() const { return adChoices_; }
    std::shared_ptr<MediaView> mediaView() const { return media_.lock(); }
    void setMediaView(const std::shared_ptr<MediaView>& view);
    void setHeadlineView(const ViewPtr& view) { headline_ = view; }
    void setBodyView(const ViewPtr& view) { body_ = view; }
    void setCallToActionView(const ViewPtr& view) { callToAction_ = view; }
    void setIconView(const ViewPtr& view) { icon_ = view; }
    ViewPtr headlineView() const { return headline_.lock(); }
    ViewPtr bodyView() const { return body_.lock(); }
    ViewPtr callToActionView() const { return callToAction_.lock(); }
    ViewPtr iconView() const { return icon_.lock(); }

    ViewPtr hitTest(Point point, const Event* event) override;
    void didMoveToWindow() override;

private:
    void recordImpressionIfShown();
    void click();
    void attachMediatedViews();
    void detachMediatedViews();

    std::shared_ptr<NativeAd> ad_;
    std::shared_ptr<AdChoicesView> adChoices_;
    std::weak_ptr<MediaView> media_;
    std::weak_ptr<View> headline_;
    std::weak_ptr<View> body_;
    std::weak_ptr<View> callToAction_;
    std::weak_ptr<View> icon_;
    // The asset the last touch fell on, and its view.
    std::string touchedAsset_;
    std::weak_ptr<View> touchedView_;
    std::weak_ptr<View> mediatedMedia_;
    std::weak_ptr<View> mediatedAdChoices_;
};

}  // namespace platform::admob
