#pragma once
// The app's five native ad cards, each built in code and registered in the view factory (and the class
// registry) under its name:
//   KRBannerView, RBBannerView: a 50-point banner row (icon, title with the "ad" badge, body, advertiser and
//     the call to action at the right), the text block centred; the privacy corner is the top left.
//   RBAdmobNativeInstallSmallCard: a 70-point dark row of the same parts (the rest countdown's card).
//   RBAdmobNativeInstallLargeCard: main image over icon, texts and call to action, the height following them.
//   RBGiftAdCard: a white shadowed card with a main image, icon, texts and a wide orange call to action.
#include <memory>

#include "app/ads/WVNativeBaseView.h"

// The layout both banner cards share.
class WVNativeBannerCard : public WVNativeBaseView {
public:
    WVNativeBannerCard();
    std::optional<int64_t> nativePrivacyCorner() override { return kCornerTopLeft; }
    platform::ViewPtr retrieveAdViewWithAdapter(WVNativeAdapter& adapter) override;
    void awakeFromNib() override;

    bool isFanAds = false;
    double iconLeadingConstraint = 10;
};

class KRBannerView : public WVNativeBannerCard {
public:
    KRBannerView();
    std::string className() const override { return "KRBannerView"; }
};

class RBBannerView : public WVNativeBannerCard {
public:
    RBBannerView();
    std::string className() const override { return "RBBannerView"; }
};

class RBAdmobNativeInstallSmallCard : public WVNativeBaseView {
public:
    static constexpr double kHeight = 70;
    RBAdmobNativeInstallSmallCard();
    std::string className() const override { return "RBAdmobNativeInstallSmallCard"; }
    void awakeFromNib() override;
    platform::ViewPtr retrieveAdViewWithAdapter(WVNativeAdapter& adapter) override;
};

class RBAdmobNativeInstallLargeCard : public WVNativeBaseView {
public:
    RBAdmobNativeInstallLargeCard();
    std::string className() const override { return "RBAdmobNativeInstallLargeCard"; }
    void awakeFromNib() override;
    platform::ViewPtr retrieveAdViewWithAdapter(WVNativeAdapter& adapter) override;

    // The interface file's constraint constants (kept, not changed in code).
    double iconWidthConstraint = 39;
    double iconHeightConstraint = 39;
    double ctaButtonSpaceConstraint = 16;
    double ctaButtonTextSpaceConstraint = 16;
    double textLeadingConstraint = 16;
    double bigImageHeight = 0;
    double bodyLabH = 30;
    double titleLabY = 16;
};

class RBGiftAdCard : public WVNativeBaseView {
public:
    RBGiftAdCard();
    std::string className() const override { return "RBGiftAdCard"; }
    void awakeFromNib() override;
    void layoutSubviews() override;
    platform::ViewPtr retrieveAdViewWithAdapter(WVNativeAdapter& adapter) override;

    // The layout's constants, as the code sets them.
    double titleLeadingConstraint = 14;
    double titleFrameY = 0;
    double iconHeightConstraint = 55;
    double iconWidthConstraint = 55;
    double bigImageHeight = 0;
    double viewHeight = 0;
    double bodyFrameY = 0;
    double littleBtnY = 0;
    platform::ViewPtr bigSupView;
};

// Registers the five cards in the view factory and the class registry, and the self-promotion source.
void registerWVNativeCards();
