/*
 * Loads native ads and draws each in a view built here. The loader wraps the network's ad in a
 * MaxLoadedAd, which copies the assets and listens for clicks and payments through a relay, then
 * fills a template view and hands both to the delegate. A view has to be bound to its tagged
 * subviews before setAd, which fills only the bound ones. The view keeps the loaded ad alive, but
 * the relay holds the loader weakly, so clicks and payments are told only while the loader lives.
 */
#include "platform/services/max/MaxNativeAd.h"

#include <algorithm>

#include "platform/graphics/Font.h"
#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/FullScreenAdView.h"
#include "platform/services/NativeAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform::max {

namespace {

// The tags of the SDK's own layout.
constexpr MaxNativeAdViewBinder kTemplateBinder{1, 2, 3, 4, 5, 6, 7};
constexpr double kPadding = 8;
constexpr double kIconSide = 40;
constexpr double kOptionsSide = 16;

std::shared_ptr<Label> templateLabel(double size, Color color, int64_t lines, int64_t tag) {
    auto label = std::make_shared<Label>();
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(color);
    label->setNumberOfLines(lines);
    label->setTag(tag);
    return label;
}

// Copies the texts, so they stay as they were at load time. The icon stays null when its address
// gives no image.
std::shared_ptr<MaxNativeAd> nativeAdOf(const NativeAd& ad) {
    const NativeAdAssets& assets = ad.assets();
    auto native = std::make_shared<MaxNativeAd>();
    native->title = assets.headline;
    native->advertiser = assets.advertiser;
    native->body = assets.body;
    native->callToAction = assets.callToAction;
    if (auto image = nativeAdImageAtAddress(assets.iconURL)) native->icon = std::make_shared<MaxNativeAdImage>(image);
    native->mediaContentAspectRatio = assets.mediaAspectRatio;
    return native;
}

}  // namespace

// Hears the simulated ad and tells the loader's delegates of the loaded ad.
struct MaxLoadedAd::Relay : NativeAdDelegate {
    MaxLoadedAd* ad = nullptr;
    // Filled in by MaxNativeAdLoader::loadAd, not by the constructor; without it clicks and
    // payments are told to no one.
    std::weak_ptr<MaxNativeAdLoader> loader;

    void nativeAdDidRecordClick(NativeAd&) override {
        auto owner = loader.lock();
        if (!ad || !owner) return;
        if (auto delegate = owner->nativeAdDelegate()) delegate->didClickNativeAd(*ad);
    }
    void paid(const AdValue& value) {
        auto owner = loader.lock();
        if (!ad || !owner) return;
        // Stored before the delegate is told, so it can read revenue() in the call. It is stored
        // even without a revenue delegate, but not once the loader is gone.
        ad->revenue_ = value.value;
        if (auto delegate = owner->revenueDelegate()) delegate->didPayRevenueForAd(*ad);
    }
};

// The ad must not be null, as it is dereferenced here. nativeAd_ is built from ad_, which relies
// on ad_ being declared first in the class.
MaxLoadedAd::MaxLoadedAd(std::string adUnitIdentifier, std::shared_ptr<NativeAd> ad)
    : adUnitIdentifier_(std::move(adUnitIdentifier)),
      ad_(std::move(ad)),
      nativeAd_(nativeAdOf(*ad_)),
      relay_(std::make_shared<Relay>()) {
    relay_->ad = this;
    ad_->setDelegate(relay_);
    std::weak_ptr<Relay> relay = relay_;
    ad_->setPaidEventHandler([relay](const AdValue& value) {
        if (auto r = relay.lock()) r->paid(value);
    });
}

// The network's ad is shared and may outlive this object, so the relay must lose its raw pointer.
MaxLoadedAd::~MaxLoadedAd() { relay_->ad = nullptr; }

MaxNativeAdView::MaxNativeAdView(const Rect& frame) : Control(frame) {
    addTarget([this](Control&, const Event*) { click(); }, kControlEventTouchUpInside);
}

std::shared_ptr<MaxNativeAdView> MaxNativeAdView::makeTemplateView() {
    auto view = std::make_shared<MaxNativeAdView>(Rect(0, 0, 320, 280));
    // Lets layoutSubviews place the bound views; a view made by the constructor alone keeps the
    // app's own layout.
    view->templateLayout_ = true;
    view->setBackgroundColor(Color::whiteColor());
    view->setAccessibilityIdentifier("max.native");
    const auto& tags = kTemplateBinder;
    auto icon = std::make_shared<ImageView>();
    icon->setTag(tags.iconImageViewTag);
    icon->setBackgroundColor(Color::fromRGB24(0xE4E4EA));
    auto media = std::make_shared<View>();
    media->setTag(tags.mediaContentViewTag);
    auto options = std::make_shared<View>();
    options->setTag(tags.optionsContentViewTag);
    auto action = Button::buttonWithType(ButtonType::System);
    action->setTag(tags.callToActionButtonTag);
    for (const ViewPtr& sub : std::initializer_list<ViewPtr>{
             icon, templateLabel(15, Color::fromRGB24(0x202024), 1, tags.titleLabelTag),
             templateLabel(12, Color::fromRGB24(0x808088), 1, tags.advertiserLabelTag),
             templateLabel(13, Color::fromRGB24(0x505056), 2, tags.bodyLabelTag), media, options, action}) {
        view->addSubview(sub);
    }
    // Binding comes last because it searches the subviews by tag, so they must be tagged and added
    // by then.
    view->bindViewsWithAdViewBinder(tags);
    return view;
}

// Replaces all the bindings at once. A cast to the wrong kind gives null, which setAd then skips,
// while the options and media views may be of any kind. The references are weak: a view the app
// has destroyed simply counts as unbound.
void MaxNativeAdView::bindViewsWithAdViewBinder(const MaxNativeAdViewBinder& binder) {
    auto find = [this](int64_t tag) { return tag == 0 ? nullptr : viewWithTag(tag); };
    title_ = std::dynamic_pointer_cast<Label>(find(binder.titleLabelTag));
    advertiser_ = std::dynamic_pointer_cast<Label>(find(binder.advertiserLabelTag));
    body_ = std::dynamic_pointer_cast<Label>(find(binder.bodyLabelTag));
    icon_ = std::dynamic_pointer_cast<ImageView>(find(binder.iconImageViewTag));
    options_ = find(binder.optionsContentViewTag);
    media_ = find(binder.mediaContentViewTag);
    callToAction_ = std::dynamic_pointer_cast<Button>(find(binder.callToActionButtonTag));
}

// A null ad empties the texts, the icon and the media, so a view can be cleared or given another
// ad.
void MaxNativeAdView::setAd(std::shared_ptr<MaxLoadedAd> ad) {
    ad_ = std::move(ad);
    const MaxNativeAd* native = ad_ ? ad_->nativeAd().get() : nullptr;
    if (auto label = titleLabel()) label->setText(native ? native->title : "");
    if (auto label = advertiserLabel()) label->setText(native ? native->advertiser : "");
    if (auto label = bodyLabel()) label->setText(native ? native->body : "");
    if (auto button = callToActionButton()) button->setTitle(native ? native->callToAction : "", kControlStateNormal);
    if (auto icon = iconImageView()) icon->setImage(native && native->icon ? native->icon->image() : nullptr);
    if (auto media = mediaContentView()) {
        for (const auto& sub : media->subviews()) {
            // Only the SDK's own picture is taken out; other subviews the app put in the media
            // view stay.
            if (std::dynamic_pointer_cast<MaxMediaView>(sub)) sub->removeFromSuperview();
        }
        if (native) {
            auto picture = std::make_shared<MaxMediaView>(media->bounds());
            // The media view may get its real size only at a later layout, and the mask makes the
            // picture follow it.
            picture->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
            media->addSubview(picture);
        }
    }
    setAccessibilityLabel(ad_ ? ad_->ad()->label() : "");
    // The body's height and the media's shape depend on the ad, so the template has to be laid out
    // again.
    setNeedsLayout();
    recordImpressionIfShown();
}

// Returns this view for each point inside and never a subview. Even the call-to-action button gets
// no touch of its own, and the tap reaches the click target set in the constructor.
ViewPtr MaxNativeAdView::hitTest(Point point, const Event* event) {
    if (!isUserInteractionEnabled() || isHidden() || !pointInside(point, event)) return nullptr;
    return sharedFrom(this);
}

void MaxNativeAdView::didMoveToWindow() {
    Control::didMoveToWindow();
    recordImpressionIfShown();
}

// Called from setAd and from didMoveToWindow, so the impression is reached whichever comes first,
// the ad or the window.
void MaxNativeAdView::recordImpressionIfShown() {
    if (ad_ && window() && !isHidden()) ad_->ad()->recordImpression();
}

// The delegate is not told here; it hears of the click through the relay, when the network's ad
// records it.
void MaxNativeAdView::click() {
    if (ad_) FullScreenAdView::clickNativeAd(ad_->ad());
}

void MaxNativeAdView::layoutSubviews() {
    Control::layoutSubviews();
    if (!templateLayout_) return;
    Rect b = bounds();
    double textX = kPadding + kIconSide + kPadding;
    // At a width of 320 the text starts at 8 + 40 + 8 = 56 and is 320 - 56 - 8 - 16 - 8 = 232
    // wide. It ends at 288, 8 short of the options badge at 296.
    double textWidth = std::max(0.0, b.width() - textX - kPadding - kOptionsSide - kPadding);
    if (auto icon = iconImageView()) icon->setFrame(Rect(kPadding, kPadding, kIconSide, kIconSide));
    if (auto title = titleLabel()) title->setFrame(Rect(textX, kPadding, textWidth, 20));
    if (auto advertiser = advertiserLabel()) advertiser->setFrame(Rect(textX, kPadding + 22, textWidth, 16));
    if (auto options = optionsContentView()) {
        options->setFrame(Rect(b.width() - kPadding - kOptionsSide, kPadding, kOptionsSide, kOptionsSide));
    }
    double y = kPadding + kIconSide + kPadding;
    double width = std::max(0.0, b.width() - 2 * kPadding);
    auto body = bodyLabel();
    // An empty body takes no height, though the gap below it remains.
    double bodyHeight = body && !body->text().empty() ? body->sizeThatFits({width, 0}).height : 0;
    if (body) body->setFrame(Rect(kPadding, y, width, bodyHeight));
    y += bodyHeight + kPadding;
    double actionHeight = 32;
    double ratio = ad_ ? ad_->nativeAd()->mediaContentAspectRatio : 0;
    // Example at 320 × 280 with a body 32 high: y is 56 + 32 + 8 = 96, leaving 280 - 96 - 32 - 16
    // = 136 for the media. It ends at 232, 8 above the button at 240.
    double mediaRoom = std::max(0.0, b.height() - y - actionHeight - 2 * kPadding);
    // With a width of 304, a ratio of 4 gives a height of 76, while a ratio of 1.6 would need 190
    // and is cut to the room of 136. A ratio of 0, as without an ad, takes all the room and avoids
    // dividing by zero.
    double mediaHeight = ratio > 0 ? std::min(mediaRoom, width / ratio) : mediaRoom;
    if (auto media = mediaContentView()) media->setFrame(Rect(kPadding, y, width, mediaHeight));
    if (auto action = callToActionButton()) {
        action->setFrame(Rect(kPadding, b.height() - kPadding - actionHeight, width, actionHeight));
    }
}

// Draws the whole picture from the bounds, whatever part was asked for. Positions are fractions of
// the size, so the scene stretches with the view.
void MaxMediaView::drawRect(Painter& painter, const Rect& rect) {
    (void)rect;
    Rect b = bounds();
    painter.setFillColor(Color::fromRGB24(0xCFD8E3));
    painter.fillPath(Path::rect(b));
    // A sun over two hills.
    double side = std::min(b.width(), b.height());
    painter.setFillColor(Color::fromRGB24(0xF5C04A));
    // Sized by the shorter side, so the sun stays round in any shape: at 304 × 136 it is 136 *
    // 0.12 = 16.32.
    painter.fillPath(Path::circle(Point(b.width() * 0.72, b.height() * 0.3), side * 0.12));
    // One outline makes both hills: tops at 0.45 and 0.55 of the height with a dip at 0.75 between
    // them, closed along the bottom edge.
    Path hills;
    hills.moveTo(Point(0, b.height()));
    hills.lineTo(Point(b.width() * 0.35, b.height() * 0.45));
    hills.lineTo(Point(b.width() * 0.6, b.height() * 0.75));
    hills.lineTo(Point(b.width() * 0.8, b.height() * 0.55));
    hills.lineTo(Point(b.width(), b.height()));
    hills.close();
    painter.setFillColor(Color::fromRGB24(0x7A9A6E));
    painter.fillPath(hills);
}

MaxNativeAdLoader::MaxNativeAdLoader(std::string adUnitIdentifier) : adUnitIdentifier_(std::move(adUnitIdentifier)) {}

void MaxNativeAdLoader::loadAd() {
    // The loader must be owned by a shared_ptr for shared_from_this. It is held weakly during the
    // load, so if it is released before the answer, no delegate is told.
    std::weak_ptr<MaxNativeAdLoader> weak = std::static_pointer_cast<MaxNativeAdLoader>(shared_from_this());
    NativeAd::load(adUnitIdentifier_, {}, [weak](std::shared_ptr<NativeAd> ad, const std::optional<Error>& error) {
        auto self = weak.lock();
        if (!self) return;
        auto delegate = self->nativeAdDelegate_.lock();
        if (!ad) {
            // The network answers every load: an ad, or why there is none.
            Error failure = error.value_or(Error(kAdErrorDomain, kAdErrorNoFill, "No ad to show."));
            if (delegate) delegate->didFailToLoadNativeAdForAdUnitIdentifier(self->adUnitIdentifier_, failure);
            return;
        }
        auto loaded = std::make_shared<MaxLoadedAd>(self->adUnitIdentifier_, std::move(ad));
        // Set before the delegate gets the ad, so later clicks and payments find their loader.
        loaded->relay_->loader = self;
        auto view = MaxNativeAdView::makeTemplateView();
        view->setAd(loaded);
        // The view already holds the loaded ad, so keeping the view is enough to keep both. If
        // there is no delegate, both are released when this callback ends.
        if (delegate) delegate->didLoadNativeAd(view, loaded);
    });
}

}  // namespace platform::max
