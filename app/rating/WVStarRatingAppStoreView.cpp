/*
 * Builds the whole page in one pass when it is constructed: the screen class picks the scale and
 * the top offset, then each element is placed below the one before it, down to the button. A tap
 * on the button goes through gotoAppStoreRate() to a callback that the owner sets later. The frame
 * passed in needs its final width, because the positions are computed from it once.
 */
#include "app/rating/WVStarRatingAppStoreView.h"

#include "app/rating/WVStarRateTool.h"
#include "platform/ui/Screen.h"

using namespace platform;

WVStarRatingAppStoreView::WVStarRatingAppStoreView(const Rect& frame) : View(frame) {
    const auto device = WVStarRateDevice::current();
    // The emoji starts at 44 + top_ * scale_: 44 + 41 * 0.3 = 56.3 on a small screen, 92.8 on a
    // long 568 one, 125 on the others and 212 with a notch. The scale shrinks the gaps, not the
    // elements.
    if (device.isSmall()) {
        scale_ = 0.3f;
        top_ = 41;
    } else if (device.isLong568()) {
        scale_ = 0.8f;
        top_ = 61;
    } else {
        scale_ = 1;
        top_ = device.notched ? 168 : 81;
    }
    genFeedbackContentView();
}

void WVStarRatingAppStoreView::genFeedbackContentView() {
    const double W = frame().size.width;
    const double screenW = Screen::main()->bounds().size.width;

    emojiLab_ = std::make_shared<Label>(Rect((W - 70) / 2, 44 + top_ * scale_, 70, 60));
    emojiLab_->setFont(Font::systemFontOfSize(60));
    emojiLab_->setTextAlignment(TextAlignment::Center);
    emojiLab_->setText("\U0001F603");
    emojiLab_->setAccessibilityIdentifier("starRating.store.emoji");
    addSubview(emojiLab_);

    const std::string title = WVStarRateTool::wv_starRateLocalized("new_five_stars_rate_us");
    auto font = WVStarRateTool::wv_starRate_BFont(18);
    const double titleHeight = WVStarRateTool::textSize(title, font, Size(W - 80, 500)).height;
    titleLab_ = std::make_shared<Label>(Rect(40, emojiLab_->frame().maxY() + 27 * scale_, W - 80, titleHeight));
    titleLab_->setFont(font);
    titleLab_->setTextColor(Color::whiteColor());
    titleLab_->setTextAlignment(TextAlignment::Center);
    titleLab_->setNumberOfLines(0);
    titleLab_->setText(title);
    titleLab_->setAccessibilityIdentifier("starRating.store.title");
    addSubview(titleLab_);

    pictureView_ = std::make_shared<ImageView>(WVStarRateTool::wv_starRateImageNamed("rating_appstore"));
    pictureView_->setFrame(Rect((W - 264) / 2, titleLab_->frame().maxY() + 33 * scale_, 264, 134));
    addSubview(pictureView_);

    storeButton_ = std::make_shared<Button>(
        Rect((screenW - 241) / 2, pictureView_->frame().maxY() + 46 * scale_, 241, 50));
    storeButton_->layer().setCornerRadius(25);
    storeButton_->setTitle(WVStarRateTool::wv_starRateLocalized("rate_on_appstore"), kControlStateNormal);
    storeButton_->setTitleColor(Color::whiteColor(), kControlStateNormal);
    storeButton_->titleLabel()->setFont(WVStarRateTool::wv_starRate_BFont(18));
    storeButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    storeButton_->setTitleEdgeInsets(EdgeInsets(0, 15, 0, 15));
    storeButton_->setAccessibilityIdentifier("starRating.store.rate");
    storeGradient_ = GradientLayer::make();
    storeGradient_->setFrame(storeButton_->frame());
    storeGradient_->setCornerRadius(25);
    storeGradient_->setColors({WVStarRateTool::startColor(), WVStarRateTool::endColor()});
    storeGradient_->setStartPoint(Point(0, 0.5));
    storeGradient_->setEndPoint(Point(1, 0.5));
    addSubview(storeButton_);
    // The gradient is a sibling of the button's layer, so it takes the button's frame in page
    // coordinates. The button has to be added first, since the insert names its layer as the one
    // to stay in front.
    layer().insertSublayerBelow(storeGradient_, &storeButton_->layer());
    // The button lives in this page's tree, so the page outlives every tap on it.
    storeButton_->addTarget([this](Control& sender, const Event*) { gotoAppStoreRate(static_cast<Button&>(sender)); },
                            kControlEventTouchUpInside);

    // Only the height changes, so a page created off screen keeps its place. The controller reads
    // the new bottom edge to size its scroll content.
    Rect bounds = frame();
    bounds.size.height = storeButton_->frame().maxY();
    setFrame(bounds);
}

void WVStarRatingAppStoreView::gotoAppStoreRate(Button&) {
    // Calling an empty std::function throws, so a tap before setRatingDone() has to end here.
    if (ratingDone_) ratingDone_();
}
