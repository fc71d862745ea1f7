#include "platform/services/BannerAdView.h"

#include "platform/services/AdCardView.h"

namespace platform {

BannerAdView::BannerAdView(const Rect& frame, AdSize size)
    : View(frame), ad_(std::make_shared<BannerAd>(size)), card_(std::make_shared<AdCardView>()) {
    card_->setBannerAd(ad_);
    addSubview(card_);
}

void BannerAdView::showLoadedAd() { card_->update(); }

void BannerAdView::layoutSubviews() {
    View::layoutSubviews();
    card_->setFrame(bounds());
}

}  // namespace platform
