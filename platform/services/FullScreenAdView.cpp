#include "platform/services/FullScreenAdView.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/Font.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/NativeAd.h"
#include "platform/services/ServiceWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

constexpr double kCloseWidth = 64;
constexpr double kCloseHeight = 44;
constexpr double kMargin = 24;

std::shared_ptr<Label> makeLabel(const std::string& text, double size, const std::string& id) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(Color::whiteColor());
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    label->setAccessibilityIdentifier(id);
    return label;
}

}  // namespace

FullScreenAdView::FullScreenAdView(const Rect& frame, std::string label, std::string detail,
                                   std::function<void()> onClick, std::function<void()> onClose)
    : View(frame),
      label_(makeLabel(label, 20, "ad.fullscreen.label")),
      detail_(makeLabel(detail, 14, "ad.fullscreen.detail")),
      page_(Button::buttonWithType(ButtonType::Custom)),
      closeButton_(Button::buttonWithType(ButtonType::System)),
      onClick_(std::move(onClick)),
      onClose_(std::move(onClose)) {
    setBackgroundColor(Color::fromRGB24(0x1C1C22));
    setAccessibilityIdentifier("ad.fullscreen");
    // The page under the texts takes the taps that are the ad's clicks.
    page_->setAccessibilityIdentifier("ad.fullscreen.page");
    page_->addTarget(
        [this](Control&, const Event*) {
            if (onClick_) onClick_();
        },
        kControlEventTouchUpInside);
    addSubview(page_);
    addSubview(label_);
    addSubview(detail_);
    closeButton_->setTitle("Close", kControlStateNormal);
    closeButton_->setTitleColor(Color::whiteColor(), kControlStateNormal);
    closeButton_->setAccessibilityIdentifier("ad.fullscreen.close");
    closeButton_->addTarget([this](Control&, const Event*) { close(); }, kControlEventTouchUpInside);
    addSubview(closeButton_);
}

void FullScreenAdView::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    page_->setFrame(b);
    double top = 0;
    if (auto window = ServiceWindow::showing(*this)) top = window->windowSafeAreaInsets().top;
    closeButton_->setFrame(Rect(b.width() - kCloseWidth - 8, top + 8, kCloseWidth, kCloseHeight));
    double width = std::max(0.0, b.width() - 2 * kMargin);
    double labelHeight = label_->sizeThatFits({width, 0}).height;
    double detailHeight = detail_->sizeThatFits({width, 0}).height;
    double y = (b.height() - labelHeight - detailHeight - 12) / 2;
    label_->setFrame(Rect(kMargin, y, width, labelHeight));
    detail_->setFrame(Rect(kMargin, y + labelHeight + 12, width, detailHeight));
}

void FullScreenAdView::close() {
    auto keep = weak_from_this().lock();
    if (auto window = ServiceWindow::showing(*this)) window->dismiss();
    if (auto done = std::exchange(onClose_, nullptr)) done();
}

std::shared_ptr<FullScreenAdView> FullScreenAdView::present(const std::shared_ptr<FullScreenAd>& ad) {
    std::weak_ptr<FullScreenAd> weak = ad;
    std::string detail = "Tap the ad to open it.";
    if (ad->format() == AdFormat::Rewarded) {
        detail = format("Reward: %@ %@", {Value(ad->adReward().amount).stringValue(), ad->adReward().type});
    }
    auto view = std::make_shared<FullScreenAdView>(
        Rect(), ad->label(), detail,
        [weak] {
            if (auto a = weak.lock()) a->recordClick();
        },
        [weak] {
            if (auto a = weak.lock()) a->dismiss();
        });
    ServiceWindow::present(view, ServiceWindow::kLevelFullScreen);
    return view;
}

std::shared_ptr<FullScreenAdView> FullScreenAdView::presentPage(std::string label, std::function<void()> onClose,
                                                               std::function<void()> onClick) {
    auto view = std::make_shared<FullScreenAdView>(Rect(), std::move(label), "The advertiser's page.",
                                                   std::move(onClick), std::move(onClose));
    view->setAccessibilityIdentifier("ad.page");
    ServiceWindow::present(view, ServiceWindow::kLevelFullScreen);
    return view;
}

void FullScreenAdView::clickNativeAd(const std::shared_ptr<NativeAd>& ad) {
    if (!ad) return;
    ad->recordClick();
    std::weak_ptr<NativeAd> weak = ad;
    presentPage(
        ad->label(),
        [weak] {
            if (auto a = weak.lock()) a->dismissScreen();
        },
        [weak] {
            if (auto a = weak.lock()) a->leaveApplication();
        });
}

void FullScreenAdView::install() {
    AdNetwork::shared().setFullScreenPresenter(
        [](const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Object>&) { present(ad); });
}

}  // namespace platform
