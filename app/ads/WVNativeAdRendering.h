#pragma once
// Adopted by the card views that show native ads. Every member is optional and answers null (or none) until a
// card gives it a body: the card's slots for the ad's title, advertiser, body, icon, main image, video, call to
// action, privacy badge and its corner, the views that take the ad's taps, and the view to show for an adapter.
// Card classes are made by name from the class registry, whose factory stands for the nib loading of a card.
#include <optional>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WVNativeAdapter;

class WVNativeAdRendering {
public:
    virtual ~WVNativeAdRendering() = default;
    virtual std::shared_ptr<platform::Label> nativeTitleTextLabel() { return nullptr; }
    virtual std::shared_ptr<platform::Label> nativeAdvertiserNameLabel() { return nullptr; }
    virtual std::shared_ptr<platform::Label> nativeMainTextLabel() { return nullptr; }
    virtual std::shared_ptr<platform::ImageView> nativeIconImageView() { return nullptr; }
    virtual std::shared_ptr<platform::ImageView> nativeMainImageView() { return nullptr; }
    virtual platform::ViewPtr nativeVideoView() { return nullptr; }
    virtual std::shared_ptr<platform::Label> nativeCallToActionTextLabel() { return nullptr; }
    virtual std::shared_ptr<platform::ImageView> nativePrivacyInformationIconImageView() { return nullptr; }
    // The corner of the card the privacy badge sits in.
    virtual std::optional<int64_t> nativePrivacyCorner() { return std::nullopt; }
    virtual std::optional<std::vector<platform::ViewPtr>> contentViews() { return std::nullopt; }
    virtual platform::ViewPtr retrieveAdViewWithAdapter(WVNativeAdapter& adapter) {
        (void)adapter;
        return nullptr;
    }
};

// The card a view is, when it is one that shows native ads (null otherwise).
inline WVNativeAdRendering* renderingOf(const platform::ViewPtr& view) {
    return dynamic_cast<WVNativeAdRendering*>(view.get());
}
