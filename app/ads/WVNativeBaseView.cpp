/*
 * Turns an ad's assets into the content of a card and finds the card to show from a class name.
 * makeCard asks the class registry for an instance and, for a card class, loads the card to show
 * from the view factory. retrieveAdViewWithAdapter copies texts and images into the slots that
 * makeSlots created, and the cards call it before they measure, since their layout depends on the
 * filled texts. A slot may be null, because makeSlots leaves bigImgView and imgContentView unset,
 * so the accessors and fills check before they write.
 */
#include "app/ads/WVNativeBaseView.h"

#include <limits>

#include "app/ads/WVAdsUtils.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/services/ImageLoader.h"
#include "platform/ui/ViewFactory.h"

namespace {

// The tag is written when an accessor is called, not when the slot is made, so a slot carries its
// tag only once its accessor or contentViews has run. A null slot passes through as null.
template <class T>
std::shared_ptr<T> tagged(const std::shared_ptr<T>& view, int64_t tag) {
    if (view) view->setTag(tag);
    return view;
}

}  // namespace

std::shared_ptr<WVNativeBaseView> WVNativeBaseView::initWithNib(std::string_view nibName) {
    return platform::ViewFactory::loadAs<WVNativeBaseView>(nibName);
}

platform::ViewPtr WVNativeBaseView::makeCard(const std::string& className) {
    auto made = platform::ClassRegistry::shared().create(className);
    // The first instance only tells its nibName and is then dropped; the card returned is a second
    // one from the view factory. A view that is no card is returned as made.
    if (auto card = std::dynamic_pointer_cast<WVNativeBaseView>(made)) return initWithNib(card->nibName());
    return std::dynamic_pointer_cast<platform::View>(made);
}

std::shared_ptr<platform::Label> WVNativeBaseView::nativeTitleTextLabel() { return tagged(labTitle, kTitleTag); }
std::shared_ptr<platform::Label> WVNativeBaseView::nativeAdvertiserNameLabel() {
    return tagged(labAdvertiserName, kAdvertiserTag);
}
std::shared_ptr<platform::Label> WVNativeBaseView::nativeMainTextLabel() { return tagged(labBody, kBodyTag); }
std::shared_ptr<platform::Label> WVNativeBaseView::nativeCallToActionTextLabel() {
    return tagged(labButtonTitle, kCallToActionTag);
}
std::shared_ptr<platform::ImageView> WVNativeBaseView::nativeIconImageView() { return tagged(iconImgView, kIconTag); }
std::shared_ptr<platform::ImageView> WVNativeBaseView::nativeMainImageView() { return tagged(bigImgView, kMainImageTag); }
// The video slot is the main image's view, so it must use the same tag: a tag of its own would
// overwrite kMainImageTag.
platform::ViewPtr WVNativeBaseView::nativeVideoView() { return tagged(bigImgView, kMainImageTag); }
std::shared_ptr<platform::ImageView> WVNativeBaseView::nativePrivacyInformationIconImageView() {
    return tagged(privacyImgView, kPrivacyTag);
}

std::optional<std::vector<platform::ViewPtr>> WVNativeBaseView::contentViews() {
    // Calling the accessors also tags the slots. Null slots are left out, so positions in the list
    // are not fixed: a card with only the views of makeSlots gives 6 entries, one that also has
    // bigImgView gives 8.
    std::vector<platform::ViewPtr> views;
    for (platform::ViewPtr view :
         {platform::ViewPtr(nativeTitleTextLabel()), platform::ViewPtr(nativeAdvertiserNameLabel()),
          platform::ViewPtr(nativeMainTextLabel()), platform::ViewPtr(nativeCallToActionTextLabel()),
          platform::ViewPtr(nativeIconImageView()), platform::ViewPtr(nativeMainImageView()), nativeVideoView(),
          platform::ViewPtr(nativePrivacyInformationIconImageView())}) {
        if (view) views.push_back(view);
    }
    return views;
}

std::optional<std::string> WVNativeBaseView::textAsset(const WVNativeProperties& properties, const char* key) {
    auto it = properties.find(key);
    if (it == properties.end()) return std::nullopt;
    const auto* value = std::get_if<platform::Value>(&it->second);
    // An image or a network view under the key holds no platform::Value and counts as no text,
    // while a number passes and comes back as text.
    if (!value || value->isNull() || value->isArray() || value->isDict()) return std::nullopt;
    return value->stringValue();
}

platform::Size WVNativeBaseView::fitted(const platform::Label& label, double width, double height) {
    return label.sizeThatFits({width, height});
}

void WVNativeBaseView::fillImage(const std::shared_ptr<platform::ImageView>& view, const WVNativeAsset& asset) {
    if (!view) return;
    view->setClipsToBounds(true);
    // An image is set at once and a string goes to the image loader; a network view or a number
    // leaves the picture as it was.
    if (const auto* image = std::get_if<platform::Image::Ptr>(&asset)) {
        view->setImage(*image);
    } else if (const auto* value = std::get_if<platform::Value>(&asset); value && value->isString()) {
        platform::ImageLoader::shared().setImage(view, *value->asString());
    }
}

platform::ViewPtr WVNativeBaseView::retrieveAdViewWithAdapter(WVNativeAdapter& adapter) {
    const auto properties = adapter.properties();
    const std::pair<const char*, std::shared_ptr<platform::Label>> texts[] = {
        {"title", labTitle}, {"advertiserName", labAdvertiserName}, {"text", labBody}, {"ctatext", labButtonTitle}};
    for (const auto& [key, label] : texts) {
        // A missing text leaves the label as it stands, so the card keeps what was there before,
        // such as the advertiser emptied in awakeFromNib.
        auto text = textAsset(properties, key);
        if (text && label) label->setText(*text);
    }
    if (auto it = properties.find("iconimage"); it != properties.end()) fillImage(iconImgView, it->second);
    if (auto it = properties.find("mainimage"); it != properties.end()) fillImage(bigImgView, it->second);
    return std::static_pointer_cast<platform::View>(shared_from_this());
}

platform::Image::Ptr WVNativeBaseView::badgeImage() { return WVAdsUtils::imageNamed("ads_badge", "WVAdsLib"); }
platform::Image::Ptr WVNativeBaseView::privacyImage() { return WVAdsUtils::imageNamed("ads_privacy", "WVAdsLib"); }

// Runs in a card's constructor, before anything touches the labels. A card with a main image makes
// bigImgView itself and inserts it at index 0, behind these views.
void WVNativeBaseView::makeSlots() {
    labTitle = std::make_shared<platform::Label>();
    labBody = std::make_shared<platform::Label>();
    labButtonTitle = std::make_shared<platform::Label>();
    labAdvertiserName = std::make_shared<platform::Label>();
    iconImgView = std::make_shared<platform::ImageView>();
    adIcon = std::make_shared<platform::ImageView>(badgeImage());
    privacyImgView = std::make_shared<platform::ImageView>(privacyImage());
    privacyImgView->setHidden(true);
    labButtonTitle->setTextAlignment(platform::TextAlignment::Center);
    for (platform::ViewPtr view : {platform::ViewPtr(iconImgView), platform::ViewPtr(labTitle),
                                   platform::ViewPtr(labBody), platform::ViewPtr(labAdvertiserName),
                                   platform::ViewPtr(labButtonTitle), platform::ViewPtr(adIcon),
                                   platform::ViewPtr(privacyImgView)})
        addSubview(view);
}
