#pragma once
// The base of every native ad card: the card's slots (title, body, call to action, advertiser, icon, main
// image, the "ad" badge and the place of the network's privacy icon), the rendering accessors that give the
// slots the tags the adapters bind by, and the fill from an ad's assets. Cards are built in code and
// registered in the view factory under their interface-file name; initWithNib loads one from there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ads/WVNativeAdRendering.h"
#include "app/ads/WVNativeAdapter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WVNativeBaseView : public platform::View, public WVNativeAdRendering {
public:
    static constexpr int64_t kTitleTag = 20250201;
    static constexpr int64_t kAdvertiserTag = 20250202;
    static constexpr int64_t kBodyTag = 20250203;
    static constexpr int64_t kCallToActionTag = 20250204;
    static constexpr int64_t kIconTag = 20250205;
    static constexpr int64_t kMainImageTag = 20250206;
    static constexpr int64_t kPrivacyTag = 20250207;
    // Rect corners: top left 1, bottom right 8.
    static constexpr int64_t kCornerTopLeft = 1;
    static constexpr int64_t kCornerBottomRight = 8;

    std::string className() const override { return "WVNativeBaseView"; }

    // The card built under the interface-file name, awoken; null when none is registered.
    static std::shared_ptr<WVNativeBaseView> initWithNib(std::string_view nibName);
    // The card of a class name: from its interface file for a card class, else a plain instance of the class;
    // null when the class makes no view.
    static platform::ViewPtr makeCard(const std::string& className);
    // The card's interface-file name.
    virtual std::string nibName() const { return className(); }

    // Outlets.
    std::shared_ptr<platform::Label> labTitle;
    std::shared_ptr<platform::Label> labBody;
    std::shared_ptr<platform::Label> labButtonTitle;
    std::shared_ptr<platform::Label> labAdvertiserName;
    std::shared_ptr<platform::ImageView> iconImgView;
    std::shared_ptr<platform::ImageView> bigImgView;
    std::shared_ptr<platform::ImageView> adIcon;
    std::shared_ptr<platform::ImageView> privacyImgView;
    platform::ViewPtr imgContentView;

    std::shared_ptr<platform::Label> nativeTitleTextLabel() override;
    std::shared_ptr<platform::Label> nativeAdvertiserNameLabel() override;
    std::shared_ptr<platform::Label> nativeMainTextLabel() override;
    std::shared_ptr<platform::Label> nativeCallToActionTextLabel() override;
    std::shared_ptr<platform::ImageView> nativeIconImageView() override;
    std::shared_ptr<platform::ImageView> nativeMainImageView() override;
    platform::ViewPtr nativeVideoView() override;
    std::shared_ptr<platform::ImageView> nativePrivacyInformationIconImageView() override;
    std::optional<int64_t> nativePrivacyCorner() override { return kCornerBottomRight; }
    // Title, advertiser, body, call to action, icon, main image, video (the main image again), privacy.
    std::optional<std::vector<platform::ViewPtr>> contentViews() override;
    // The base fill: the texts, and the icon and main image set directly or loaded from their URL text.
    platform::ViewPtr retrieveAdViewWithAdapter(WVNativeAdapter& adapter) override;

protected:
    // An asset's text; none when absent or no text.
    static std::optional<std::string> textAsset(const WVNativeProperties& properties, const char* key);
    static bool hasAsset(const WVNativeProperties& properties, const char* key) {
        return properties.find(key) != properties.end();
    }
    // "iconimage" or "iconimageview" is there.
    static bool hasIcon(const WVNativeProperties& properties) {
        return hasAsset(properties, "iconimage") || hasAsset(properties, "iconimageview");
    }
    // The label's size for its text within the width and height.
    static platform::Size fitted(const platform::Label& label, double width, double height);
    // Sets an image asset (image or URL text) into the view.
    static void fillImage(const std::shared_ptr<platform::ImageView>& view, const WVNativeAsset& asset);
    // The library's badge and privacy pictures.
    static platform::Image::Ptr badgeImage();
    static platform::Image::Ptr privacyImage();
    // Makes the slots (hidden privacy view) as subviews.
    void makeSlots();
};
