/*
 * Draws one ad, banner or native, as a card of four labels and passes impressions and clicks on to
 * it. Setting an ad or entering a window leads to update(), which fills the labels, asks for
 * layout and, when the card is on screen, reports an impression. A tap goes to click(), which
 * opens the ad's page.
 */
#include "platform/services/AdCardView.h"

#include "platform/graphics/Font.h"
#include "platform/services/BannerAd.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/NativeAd.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr double kCardPadding = 8;
constexpr double kBadgeWidth = 26;

std::shared_ptr<Label> makeCardLabel(double size, Color color, const std::string& id, int64_t lines) {
    auto label = std::make_shared<Label>();
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(color);
    label->setNumberOfLines(lines);
    label->setAccessibilityIdentifier(id);
    return label;
}

}  // namespace

AdCardView::AdCardView(const Rect& frame)
    : Control(frame),
      badge_(makeCardLabel(11, Color::whiteColor(), "ad.card.badge", 1)),
      title_(makeCardLabel(14, Color::fromRGB24(0x202024), "ad.card.title", 2)),
      body_(makeCardLabel(12, Color::fromRGB24(0x606066), "ad.card.body", 2)),
      action_(makeCardLabel(13, Color::fromRGB24(0x007AFF), "ad.card.action", 1)) {
    setBackgroundColor(Color::fromRGB24(0xFFF4D6));
    setAccessibilityIdentifier("ad.card");
    layer().setBorderWidth(1);
    layer().setBorderColor(Color::fromRGB24(0xE0C070));
    badge_->setText("Ad");
    badge_->setTextAlignment(TextAlignment::Center);
    badge_->setBackgroundColor(Color::fromRGB24(0xC99A2E));
    for (const auto& label : {badge_, title_, body_, action_}) addSubview(label);
    addTarget([this](Control&, const Event*) { click(); }, kControlEventTouchUpInside);
}

// The card holds at most one ad: setting one kind drops the other, here and in setNativeAd().
void AdCardView::setBannerAd(std::shared_ptr<BannerAd> ad) {
    banner_ = std::move(ad);
    native_.reset();
    update();
}

void AdCardView::setNativeAd(std::shared_ptr<NativeAd> ad) {
    native_ = std::move(ad);
    banner_.reset();
    update();
}

bool AdCardView::onScreen() const { return window() && !isHidden(); }

void AdCardView::update() {
    if (native_) {
        const auto& assets = native_->assets();
        title_->setText(assets.headline);
        // Body and advertiser share one label: "B" and "A" read "B · A", and without an advertiser
        // the separator is left out too.
        body_->setText(assets.body + (assets.advertiser.empty() ? "" : " · " + assets.advertiser));
        action_->setText(assets.callToAction);
        setAccessibilityLabel(native_->label());
    } else if (banner_) {
        title_->setText(banner_->label());
        body_->setText("");
        action_->setText("");
        setAccessibilityLabel(banner_->label());
    }
    // The labels' heights and places depend on their texts, so new texts need a new layout.
    setNeedsLayout();
    // Texts are filled in even off screen; only the impression waits.
    if (!onScreen()) return;
    if (native_) native_->recordImpression();
    if (banner_) banner_->recordImpression();
}

// An ad set before the card had a window gets its impression here.
void AdCardView::didMoveToWindow() {
    Control::didMoveToWindow();
    if (window()) update();
}

// The height depends only on the kind of ad, and the offered height is ignored. Without an offered
// width, 320 is used.
Size AdCardView::sizeThatFits(Size size) const {
    double width = size.width > 0 ? size.width : 320;
    return {width, native_ ? 100.0 : 50.0};
}

// Texts start right of the badge, at 8 + 26 + 8 = 42; a card 320 wide leaves them 320 - 42 - 8 =
// 270. Below a width of 50 the result would be negative, so it is held at 0.
void AdCardView::layoutSubviews() {
    Control::layoutSubviews();
    Rect b = bounds();
    double x = kCardPadding + kBadgeWidth + kCardPadding;
    double width = std::max(0.0, b.width() - x - kCardPadding);
    badge_->setFrame(Rect(kCardPadding, kCardPadding, kBadgeWidth, 16));
    double titleHeight = title_->sizeThatFits({width, 0}).height;
    title_->setFrame(Rect(x, kCardPadding, width, titleHeight));
    double bodyHeight = body_->text().empty() ? 0 : body_->sizeThatFits({width, 0}).height;
    body_->setFrame(Rect(x, kCardPadding + titleHeight + 2, width, bodyHeight));
    double actionHeight = action_->text().empty() ? 0 : action_->sizeThatFits({width, 0}).height;
    // Placed from the bottom edge up: in a card 100 high, a 16 high label starts at 100 - 8 - 16 =
    // 76.
    action_->setFrame(Rect(x, b.height() - kCardPadding - actionHeight, width, actionHeight));
}

void AdCardView::click() {
    // The page's closing callback holds the banner weakly, so an open page does not keep alive a
    // banner the card has dropped.
    std::weak_ptr<BannerAd> banner = banner_;
    if (native_) {
        FullScreenAdView::clickNativeAd(native_);
    } else if (banner_ && banner_->isLoaded()) {
        banner_->recordClick();
        FullScreenAdView::presentPage(banner_->label(), [banner] {
            if (auto ad = banner.lock()) ad->dismissScreen();
        });
    }
}

}  // namespace platform
