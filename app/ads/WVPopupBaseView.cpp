/*
 * Shows views over a dimming cover in the app's window: a centred popup that scales in and out,
 * and two bottom sheets that slide up and lead to the system's tracking request. popView() builds
 * a view; popUp() calls genContentViews() to fill and size it, then places it above the cover.
 * popDown() animates it away, and hide() runs when that ends to remove view and cover. On the
 * sheets, the allow, cancel and cover taps share the closing_ flag, so the first answer wins,
 * starts popDown() and leads to a later kATTFinishNotificationName post.
 */
#include "app/ads/WVPopupBaseView.h"

#include <algorithm>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdsUtils.h"
#include "app/remote/WVRemoteManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCase.h"
#include "platform/graphics/Path.h"
#include "platform/services/AnalyticsUtil.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/MediaTimingFunction.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;
using platform::Rect;
using platform::Size;

namespace {

constexpr const char* kATTEvent = "ATT";
// Length of the animations in seconds. The 0.3 passed to postATTFinishNotificationAndDelay()
// equals it, so change both together if the notification is to fall at about the end of the slide.
constexpr double kSlide = 0.3;
constexpr double kCornerRadius = 13;
constexpr int64_t kButtonLabelTag = 229;

platform::Rect screenBounds() { return platform::Screen::main()->bounds(); }
bool notched() { return platform::Screen::main()->profile().safeAreaInsets.bottom > 0; }
// Extra room at the bottom of sheets and scroll contents: a flat 34 pt as soon as the screen has a
// bottom inset, whatever that inset measures.
double homeGap() { return notched() ? 34 : 0; }

void sendEvent(const std::string& item) { platform::AnalyticsUtil::addEvent(kATTEvent, item); }

// Builds a centred, multi-line label as tall as its text needs at this width, but never above
// maxHeight: text needing 240 pt under a cap of 200 gets 200. The frame is final on return, so
// callers can place the next view from its maxY().
std::shared_ptr<platform::Label> fittedLabel(const std::string& text, const platform::FontPtr& font,
                                             const Color& color, double x, double y, double width,
                                             double maxHeight = 10000) {
    auto label = std::make_shared<platform::Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setNumberOfLines(0);
    const double height = std::min(maxHeight, label->sizeThatFits(Size(width, maxHeight)).height);
    label->setFrame(Rect(x, y, width, height));
    return label;
}

// A view that runs the block when tapped.
void onTap(platform::View& view, std::function<void()> block) {
    view.setUserInteractionEnabled(true);
    // The view holds the recognizer and the recognizer holds the block, so a block that owned the
    // popup would keep it alive in a cycle. Callers therefore capture weak pointers.
    view.addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        [block = std::move(block)](platform::GestureRecognizer&) { block(); }));
}

// A close button whose touch area reaches 20 pt past each side.
class WVEnlargedButton : public platform::Button {
public:
    WVEnlargedButton() : platform::Button(Rect(), platform::ButtonType::System) {}
    bool pointInside(platform::Point point, const platform::Event* event) const override {
        (void)event;
        // Negative insets grow the rectangle: a 22 pt wide button takes touches from x = -20 up to
        // x = 42.
        return bounds().insetBy(-20, -20).contains(point);
    }
};

std::shared_ptr<platform::ScrollView> sheetScrollView(const Rect& bounds) {
    auto scroll = std::make_shared<platform::ScrollView>(bounds);
    scroll->setBounces(false);
    scroll->setShowsVerticalScrollIndicator(false);
    return scroll;
}

}  // namespace

// ---- Base popup ----

double WVPopupBaseView::s(double points) {
    // Sizes are meant for a 375 pt wide screen. Narrower screens shrink them in proportion and
    // wider ones leave them alone: s(30) is 320 * 30 / 375 = 25.6 on a 320 pt screen and stays 30
    // on a 414 pt one.
    const double width = screenBounds().width();
    return width > 375 ? points : width * points / 375;
}

// Prefers the app delegate's window and falls back to the key window. The result can be null, so
// popUp() and hide() check it before they use it.
std::shared_ptr<platform::Window> WVPopupBaseView::window() {
    auto& app = platform::Application::shared();
    if (auto delegate = app.delegate()) {
        if (auto window = delegate->window()) return window;
    }
    return app.keyWindow();
}

std::shared_ptr<WVPopupBaseView> WVPopupBaseView::popView() {
    auto popup = std::make_shared<WVPopupBaseView>();
    // The height starts at 0 and the view clips to its bounds, so nothing is visible until the
    // content sets a height. The width leaves 30 pt on each side once the popup is centred.
    popup->setFrame(Rect(0, 0, screenBounds().width() - 60, 0));
    popup->setTag(kPopupTag);
    popup->setClipsToBounds(true);
    return popup;
}

// Made on first use and then kept, so the fade-in, the fade-out and hide() work on the same view.
// Without a window it falls back to the screen's bounds.
const std::shared_ptr<platform::View>& WVPopupBaseView::coverView() {
    if (!cover_) {
        auto host = window();
        cover_ = std::make_shared<platform::View>(host ? host->bounds() : screenBounds());
        cover_->setBackgroundColor(Color::rgb(0, 0, 0, 0.5));
        cover_->setTag(kCoverTag);
        cover_->setAccessibilityIdentifier("att.cover");
        // Weak, because the popup owns the cover and the cover's tap block would otherwise own the
        // popup. The popup must already be held by a shared_ptr when this runs, so it can't be
        // called from a constructor.
        std::weak_ptr<WVPopupBaseView> weak = std::static_pointer_cast<WVPopupBaseView>(platform::sharedFrom<platform::View>(this));
        onTap(*cover_, [weak] {
            if (auto me = weak.lock()) me->coverTapped();
        });
    }
    return cover_;
}

// With no window it returns before anything is built, and closePopView is not called.
void WVPopupBaseView::popUp() {
    auto host = window();
    if (!host) return;
    auto& cover = coverView();
    cover->setAlpha(0);
    host->addSubview(cover);
    platform::View::animateWithDuration(kSlide, [cover] { cover->setAlpha(1); });
    layer().setCornerRadius(kCornerRadius);
    // Must come before setCenter(): building the content can change the height, and a frame
    // resized after centring would no longer sit in the middle of the cover.
    genContentViews();
    setCenter(cover->center());
    host->addSubview(platform::sharedFrom<platform::View>(this));
    auto pop = platform::BasicAnimation::animationWithKeyPath("transform.scale");
    pop->fromValue = 0.0;
    pop->toValue = 1.0;
    pop->duration = kSlide;
    // The second control value of 1.7 pushes the curve past its end, so the scale peaks near 1.08
    // before it settles at 1. The layer's own transform is untouched, so the popup stays at full
    // size when the animation is removed.
    pop->timingFunction = platform::MediaTimingFunction(0.5, 1.7, 0.6, 0.85);
    layer().addAnimation(pop, "popUp");
}

namespace {
// Calls hide() once the shrink animation has run its course. It holds the popup weakly because the
// popup's layer keeps the animation, which keeps this delegate.
class PopDownEnd : public platform::AnimationDelegate {
public:
    explicit PopDownEnd(std::weak_ptr<WVPopupBaseView> popup) : popup_(std::move(popup)) {}
    void animationDidStop(const platform::Animation&, bool finished) override {
        // An animation that is cut short reports false, and then hide() is not called from here.
        if (!finished) return;
        if (auto popup = popup_.lock()) popup->hide();
    }

private:
    std::weak_ptr<WVPopupBaseView> popup_;
};
}  // namespace

void WVPopupBaseView::popDown() {
    auto cover = coverView();
    platform::View::animateWithDuration(kSlide, [cover] { cover->setAlpha(0); });
    auto shrink = platform::BasicAnimation::animationWithKeyPath("transform.scale");
    shrink->fromValue = 1.0;
    shrink->toValue = 0.0;
    shrink->duration = kSlide;
    // The mirror of the opening curve: progress first dips below zero, so the popup swells to
    // about 1.08 before it shrinks to nothing.
    shrink->timingFunction = platform::MediaTimingFunction(0.4, 0.15, 0.5, -0.7);
    // Together with removedOnCompletion = false this holds the scale at 0 after the end. The
    // layer's real scale is still 1, so without them the popup could flash at full size before
    // hide() removes it.
    shrink->fillMode = platform::FillMode::Forwards;
    shrink->removedOnCompletion = false;
    shrink->delegate =
        std::make_shared<PopDownEnd>(std::static_pointer_cast<WVPopupBaseView>(platform::sharedFrom<platform::View>(this)));
    layer().addAnimation(shrink, "popDown");
}

void WVPopupBaseView::hide() {
    // Runs while the views are still in the window, and also when there is no window.
    if (closePopView) closePopView();
    platform::NotificationCenter::defaultCenter().removeObserver(*this);
    auto host = window();
    if (!host) return;
    // A tag search returns one match, which may belong to another popup with the same tags. The
    // two calls after it go by pointer, so this popup and its own cover leave in either case.
    if (auto cover = host->viewWithTag(kCoverTag)) cover->removeFromSuperview();
    if (auto popup = host->viewWithTag(kPopupTag)) popup->removeFromSuperview();
    if (cover_) cover_->removeFromSuperview();
    // The window may have held the last lasting reference to the popup. PopDownEnd and the
    // completion in slide() each hold a strong pointer during the call, so the object outlives it;
    // a new caller must do the same.
    removeFromSuperview();
}

// ---- The tracking sheets ----

const std::string& WVATTSheetView::language() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string english = "en";
    return currentLanguage.empty() ? english : currentLanguage;
}

std::string WVATTSheetView::text(const std::string& key) const { return WVAdsLocalizedString(key, language()); }

// Moves the sheet between its resting place and just below the screen, fading the cover along with
// it. Going down ends in hide(), whether or not the animation finished, unlike in the base popup.
void WVATTSheetView::slide(bool up) {
    const Rect screen = screenBounds();
    Rect frame = this->frame();
    // On an 812 pt high screen a 600 pt sheet rests at y = 212 and leaves to y = 812.
    frame.origin.y = up ? screen.height() - frame.height() : screen.height();
    // A strong pointer on purpose: it keeps the sheet alive until the completion has run, and is
    // released with the blocks.
    auto me = std::static_pointer_cast<WVPopupBaseView>(platform::sharedFrom<platform::View>(this));
    auto cover = coverView();
    platform::View::animateWithDuration(
        kSlide,
        [me, cover, frame, up] {
            cover->setAlpha(up ? 1 : 0);
            me->setFrame(frame);
        },
        [me, up](bool) {
            if (!up) me->hide();
        });
}

// Replaces the base's scaling with a slide. The content is built first, since the start position,
// the mask and the slide's target all depend on the height it sets.
void WVATTSheetView::popUp() {
    auto host = window();
    if (!host) return;
    sendEvent("展示");
    auto& cover = coverView();
    cover->setFrame(host->bounds());
    cover->setAlpha(0.1);
    host->addSubview(cover);
    setAlpha(1);
    genContentViews();
    const Rect screen = screenBounds();
    Rect frame = this->frame();
    frame.origin.x = cover->center().x - frame.width() / 2;
    // Starts just under the bottom edge, so that slide(true) has the sheet's full height to
    // travel.
    frame.origin.y = screen.height();
    setFrame(frame);
    // Rounds just the two top corners, as the bottom ones rest on the screen's edge. The path is
    // fixed at the current bounds, so a sheet that grew later would be cut off at its old height.
    auto mask = platform::ShapeLayer::make();
    mask->setFrame(bounds());
    mask->setPath(platform::Path::roundedRect(bounds(), platform::kCornerTopLeft | platform::kCornerTopRight,
                                              Size(kCornerRadius, kCornerRadius)));
    layer().setMask(mask);
    host->addSubview(platform::sharedFrom<platform::View>(this));
    slide(true);
}

void WVATTSheetView::popDown() { slide(false); }

// Even without a delay the post goes through the main queue, so observers run after the caller has
// returned and not in the middle of its work.
void WVATTSheetView::postATTFinishNotificationAndDelay(double seconds) {
    auto post = [] { platform::NotificationCenter::defaultCenter().post(kATTFinishNotificationName); };
    if (seconds <= 0) {
        platform::DispatchQueue::main().async(post);
    } else {
        platform::DispatchQueue::main().after(seconds, post);
    }
}

void WVATTSheetView::ShowAllowTracking() {
    // A second tap, or a tap on the cover while the sheet slides away, ends here. That keeps it to
    // one answer event and one notification per sheet.
    if (closing_) return;
    closing_ = true;
    sendEvent("点击yes");
    popDown();
    // The system answers on a background queue.
    WVAdCommManager::requestIDFA([](int64_t status) {
        // Back to the main queue for the event and the observers. The block captures the status
        // and not the sheet, so the answer is still reported after the sheet is gone, and the
        // notification waits for the user's choice, not for the slide.
        platform::DispatchQueue::main().async([status] {
            sendEvent(platform::format("授权后选择_%@", {status}));
            platform::NotificationCenter::defaultCenter().post(kATTFinishNotificationName);
        });
    });
}

void WVATTSheetView::cancelBtnClick(bool senderIsButton) {
    if (closing_) return;
    closing_ = true;
    // The flag changes nothing but the logged event; the close button and the not-now label
    // otherwise do the same.
    sendEvent(senderIsButton ? "点击关闭按钮" : "点击notnow");
    popDown();
    postATTFinishNotificationAndDelay(0.3);
    // The allow and cover paths don't call continueBlock, so code that must hear of every answer
    // has to observe the notification.
    if (continueBlock) continueBlock(false);
}

void WVATTSheetView::tapCancel() {
    if (closing_) return;
    closing_ = true;
    sendEvent("点击背景隐藏");
    popDown();
    postATTFinishNotificationAndDelay(0.3);
}

void WVATTSheetView::coverTapped() {
    if (coverTapAllows()) {
        ShowAllowTracking();
    } else {
        tapCancel();
    }
}

// ---- The default sheet ----

namespace {
// A font set on the sheet is returned as it is, with its own size; the size argument counts just
// for the system fallback. Custom fonts therefore don't follow the s() scaling.
platform::FontPtr orBold(const platform::FontPtr& font, double size) {
    return font ? font : platform::Font::boldSystemFontOfSize(size);
}
platform::FontPtr orRegular(const platform::FontPtr& font, double size) {
    return font ? font : platform::Font::systemFontOfSize(size);
}
// Colour channels are given from 0 to 255, but alpha from 0 to 1.
Color rgb255(double r, double g, double b, double alpha = 1) { return Color::rgb(r / 255, g / 255, b / 255, alpha); }
// True for a switch value of exactly 1. The default sheet then leaves out the not-now label, and
// its close button and cover lead to the system's request just as the allow button does.
bool reviewing() { return WVRemoteManager::shareRemoteManger().getATTReviewSwitch() == 1; }
}  // namespace

std::shared_ptr<RBReduceInappropriateAdsView> RBReduceInappropriateAdsView::popView() {
    auto sheet = std::make_shared<RBReduceInappropriateAdsView>();
    // The full-screen height is a starting value; genContentViews() replaces it with one worked
    // out from the content.
    sheet->setFrame(Rect(0, 0, screenBounds().width(), screenBounds().height()));
    sheet->setTag(kPopupTag);
    sheet->setBackgroundColor(Color::whiteColor());
    sheet->setAccessibilityIdentifier("att.sheet");
    return sheet;
}

platform::FontPtr WVATTSheetView::fontTitleWithSize(double size) const { return orBold(fontTitle, size); }
platform::FontPtr WVATTSheetView::fontAttTextWithSize(double size) const { return orRegular(fontAttText, size); }
platform::FontPtr WVATTSheetView::fontAllowBtnWithSize(double size) const { return orBold(fontAllowBtn, size); }
Color WVATTSheetView::getColorTopBg() const { return colorTopBg.value_or(rgb255(109, 138, 255)); }
Color WVATTSheetView::getColorTitle() const { return colorTitle.value_or(Color::whiteColor()); }

platform::FontPtr RBReduceInappropriateAdsView::fontAllowTrackWithSize(double size) const {
    return orBold(fontAllowTrack, size);
}
platform::FontPtr RBReduceInappropriateAdsView::fontNotTrackWithSize(double size) const {
    return orBold(fontNotTrack, size);
}
platform::FontPtr RBReduceInappropriateAdsView::fontDesWithSize(double size) const { return orRegular(fontDes, size); }
platform::FontPtr RBReduceInappropriateAdsView::fontDesBoldWithSize(double size) const {
    return orBold(fontDesBold, size);
}
platform::FontPtr RBReduceInappropriateAdsView::fontNotNowBtnWithSize(double size) const {
    return orRegular(fontNotNowBtn, size);
}

Color RBReduceInappropriateAdsView::getColorAttText() const { return colorAttText.value_or(Color::rgb(0, 0, 0, 0.54)); }
Color RBReduceInappropriateAdsView::getColorAllowTrack() const {
    return colorAllowTrack.value_or(rgb255(0, 122, 255));
}
Color RBReduceInappropriateAdsView::getColorNotTrack() const { return colorNotTrack.value_or(rgb255(74, 74, 74)); }
Color RBReduceInappropriateAdsView::getColorDes() const { return colorDes.value_or(rgb255(74, 74, 74)); }
Color RBReduceInappropriateAdsView::getColorDesBold() const { return colorDesBold.value_or(Color::blackColor()); }
Color RBReduceInappropriateAdsView::getColorAllowBtn() const { return colorAllowBtn.value_or(Color::whiteColor()); }
Color RBReduceInappropriateAdsView::getColorAllowBtnStart() const {
    return colorAllowBtnStart.value_or(rgb255(93, 147, 224));
}
Color RBReduceInappropriateAdsView::getColorAllowBtnEnd() const {
    return colorAllowBtnEnd.value_or(rgb255(99, 81, 199));
}
Color RBReduceInappropriateAdsView::getColorNotNowBtn() const { return colorNotNowBtn.value_or(rgb255(121, 121, 121)); }

bool RBReduceInappropriateAdsView::coverTapAllows() const { return reviewing(); }

// Sets the text between the first <b> and the </b> after it in bold. In "Keep <b>data</b> safe",
// open is 5 and close is 12, which gives "Keep ", then 4 characters from 8 ("data"), then the rest
// from 16 (" safe"). Markers after that first pair are left in the text.
platform::AttributedString RBReduceInappropriateAdsView::descriptionText(const std::string& raw, double regularSize,
                                                                         double boldSize) const {
    platform::TextAttributes regular;
    regular.font = fontDesWithSize(regularSize);
    regular.foregroundColor = getColorDes();
    const size_t open = raw.find("<b>");
    // The search starts behind the opening marker, so a stray "</b>" earlier in the text can't
    // give the bold part a negative length.
    const size_t close = open == std::string::npos ? std::string::npos : raw.find("</b>", open + 3);
    if (close == std::string::npos) {
        // No complete pair: the text stays regular and every marker is cut out, so "a</b>b" shows
        // as "ab".
        std::string plain = raw;
        for (const char* marker : {"<b>", "</b>"}) {
            for (size_t at = plain.find(marker); at != std::string::npos; at = plain.find(marker)) {
                plain.erase(at, std::string_view(marker).size());
            }
        }
        return platform::AttributedString(plain, regular);
    }
    platform::TextAttributes bold;
    bold.font = fontDesBoldWithSize(boldSize);
    bold.foregroundColor = getColorDesBold();
    platform::AttributedString result(raw.substr(0, open), regular);
    result.append(raw.substr(open + 3, close - open - 3), bold);
    result.append(raw.substr(close + 4), regular);
    return result;
}

// Lays the sheet out from top to bottom, each view placed from the frame of the one above. Text
// heights vary with language and font, so the card, the header and the sheet get their real
// heights only once what they hold has been measured.
void RBReduceInappropriateAdsView::genContentViews() {
    const double width = bounds().width();
    const double screenWidth = screenBounds().width();
    // Read once, so the layout, the button's text and the close button's action agree even if the
    // switch changes while the sheet is open.
    const bool review = reviewing();
    auto scroll = sheetScrollView(bounds());
    addSubview(scroll);

    // 1. The header.
    auto header = std::make_shared<platform::ImageView>(Rect(0, 0, screenWidth, s(420)));
    header->setImage(WVAdsUtils::imageNamed("ads_top_bg", "WVAdsLib"));
    header->setContentMode(platform::ContentMode::TopRight);
    header->setBackgroundColor(getColorTopBg());
    header->setClipsToBounds(true);
    imgView = header;
    scroll->addSubview(header);

    // 2. The title.
    auto title = fittedLabel(text("reduce_inappropriate_ads"), fontTitleWithSize(s(30)), getColorTitle(), s(58), s(44),
                             width - s(116), 200);
    title->setCenter(platform::Point(width / 2, title->center().y));
    scroll->addSubview(title);

    // 3. The card with the permission text.
    auto card = std::make_shared<platform::View>(Rect(s(65), title->frame().maxY() + s(30), width - s(130), 0));
    card->setBackgroundColor(rgb255(192, 230, 255, 0.57));
    card->layer().setCornerRadius(kCornerRadius);
    // This fades the card's labels too. The likeness is added to the scroll view and not to the
    // card, so it keeps its full strength.
    card->setAlpha(0.55);
    scroll->addSubview(card);
    const std::string permission =
        platform::formatRuntime(text("would_like_permission_to_track"), {appName});
    auto permissionLabel = fittedLabel(permission, fontAttTextWithSize(s(13)), getColorAttText(), s(25), s(14),
                                       card->frame().width() - s(50));
    card->addSubview(permissionLabel);

    // 4. The likeness of the system dialog.
    const double likenessY = card->frame().minY() + permissionLabel->frame().maxY() - s(2);
    auto likeness = std::make_shared<platform::View>(Rect(s(35), likenessY, width - s(70), 90));
    auto dialog = std::make_shared<platform::ImageView>(likeness->bounds());
    if (auto image = WVAdsUtils::imageNamed("ic_dialog_allow", "WVAdsLib")) {
        // The insets keep the picture's borders unstretched, so just its middle grows when a long
        // translation makes the dialog taller.
        dialog->setImage(image->resizable(platform::EdgeInsets(25, 30, 25, 30), platform::ImageResizingMode::Stretch));
    }
    likeness->addSubview(dialog);
    scroll->addSubview(likeness);

    // 5. "Allow tracking" in the likeness.
    auto allow = fittedLabel(text("allow_tracking"), fontAllowTrackWithSize(s(25)), getColorAllowTrack(), s(90), s(12),
                             likeness->frame().width() - s(180), 100);
    Rect allowFrame = allow->frame();
    allowFrame.size.height = std::max(54.0, allowFrame.height());
    // A label of more than 54 pt needs a taller dialog. At a height of 70 on a 375 pt screen the
    // dialog grows by 70 - 54 + 10 = 26 to 116, and the label moves from y = 12 to 17, ending at
    // 87.
    if (allowFrame.height() > 54) {
        Rect dialogFrame = dialog->frame();
        dialogFrame.size.height += allowFrame.height() - 54 + s(10);
        dialog->setFrame(dialogFrame);
        allowFrame.origin.y += s(5);
        Rect likenessFrame = likeness->frame();
        likenessFrame.size.height = dialogFrame.height();
        likeness->setFrame(likenessFrame);
    }
    allow->setFrame(allowFrame);
    likeness->addSubview(allow);

    // 6. "Ask app not to track" in the card, under the allow label.
    const double allowBottomInCard = likeness->frame().minY() + allowFrame.maxY() - card->frame().minY();
    auto notTrack = fittedLabel(text("ask_app_not_to_track"), fontNotTrackWithSize(s(15)), getColorNotTrack(), s(25),
                                allowBottomInCard + s(12), card->frame().width() - s(50));
    card->addSubview(notTrack);
    Rect cardFrame = card->frame();
    cardFrame.size.height = notTrack->frame().maxY() + s(12);
    card->setFrame(cardFrame);

    // 7. The header reaches under the card.
    Rect headerFrame = header->frame();
    // The header was added to the scroll view first and so lies behind the title and the card;
    // growing it now covers neither.
    headerFrame.size.height = cardFrame.maxY() + s(28);
    header->setFrame(headerFrame);

    // 8. The description.
    auto description = std::make_shared<platform::Label>();
    description->setNumberOfLines(0);
    description->setTextAlignment(platform::TextAlignment::Center);
    description->setAttributedText(descriptionText(text("make_sure_data_secured"), s(16), s(16)));
    const double descriptionWidth = width - s(60);
    description->setFrame(Rect(s(30), headerFrame.maxY() + s(25), descriptionWidth,
                               description->sizeThatFits(Size(descriptionWidth, 10000)).height));
    description->setAccessibilityIdentifier("att.description");
    scroll->addSubview(description);

    // 9. The allow button.
    const double buttonTop = review ? description->frame().minY() : description->frame().maxY() + s(18);
    auto button = std::make_shared<platform::View>(Rect(s(44), buttonTop, width - s(88), s(54)));
    button->setAccessibilityIdentifier("att.allow");
    auto gradient = platform::GradientLayer::make();
    gradient->setFrame(button->bounds());
    gradient->setColors({getColorAllowBtnStart(), getColorAllowBtnEnd()});
    gradient->setStartPoint(platform::Point(0, 0));
    gradient->setEndPoint(platform::Point(1, 0));
    // Half the button's height of s(54), which gives fully round ends at every scale.
    gradient->setCornerRadius(s(27));
    button->layer().addSublayer(gradient);
    auto buttonLabel = std::make_shared<platform::Label>(Rect(s(20), 0, button->frame().width() - s(40), s(54)));
    buttonLabel->setText(text(review ? "next_step" : "yes_allow"));
    buttonLabel->setFont(fontAllowBtnWithSize(s(20)));
    buttonLabel->setTextColor(getColorAllowBtn());
    buttonLabel->setTextAlignment(platform::TextAlignment::Center);
    buttonLabel->setNumberOfLines(2);
    buttonLabel->setAdjustsFontSizeToFitWidth(true);
    buttonLabel->setTag(kButtonLabelTag);
    button->addSubview(buttonLabel);
    std::weak_ptr<RBReduceInappropriateAdsView> weak =
        std::static_pointer_cast<RBReduceInappropriateAdsView>(platform::sharedFrom<platform::View>(this));
    onTap(*button, [weak] {
        if (auto me = weak.lock()) me->ShowAllowTracking();
    });
    scroll->addSubview(button);

    // 10. The close button, on the sheet itself.
    auto close = std::make_shared<WVEnlargedButton>();
    // The right margin of 20 pt is not scaled, so it matches the button's touch margin and the
    // touch area ends exactly at the sheet's edge.
    close->setFrame(Rect(width - s(22) - 20, s(20), s(22), s(22)));
    if (auto image = WVAdsUtils::imageNamed("ic_close", "WVAdsLib")) {
        close->setImage(image->withRenderingMode(platform::ImageRenderingMode::AlwaysTemplate),
                        platform::kControlStateNormal);
    }
    close->setTintColor(Color::whiteColor());
    close->setAccessibilityIdentifier("att.close");
    close->addTarget(
        [weak, review](platform::Control&, const platform::Event*) {
            auto me = weak.lock();
            if (!me) return;
            if (review) {
                me->ShowAllowTracking();
            } else {
                me->cancelBtnClick(true);
            }
        },
        platform::kControlEventTouchUpInside);
    // Outside the scroll view, so it stays put while the content moves, and added after it, so it
    // lies on top.
    addSubview(close);

    // 11, 12. The end of the sheet.
    double contentBottom = button->frame().maxY();
    double sheetHeight = 0;
    if (review) {
        description->setHidden(true);
        // The cap leaves at least 40 pt of the cover free above the sheet.
        sheetHeight = std::min(contentBottom + s(16) + homeGap(), screenBounds().height() - 40);
    } else {
        auto notNow = std::make_shared<platform::Label>(
            Rect(button->frame().minX(), button->frame().maxY(), button->frame().width(), s(58)));
        notNow->setText(text("dialog_set_new_goal_not_now"));
        notNow->setTextColor(getColorNotNowBtn());
        notNow->setFont(fontNotNowBtnWithSize(s(17)));
        notNow->setTextAlignment(platform::TextAlignment::Center);
        notNow->setNumberOfLines(2);
        notNow->setAdjustsFontSizeToFitWidth(true);
        notNow->setTag(kButtonLabelTag);
        notNow->setAccessibilityIdentifier("att.notnow");
        onTap(*notNow, [weak] {
            if (auto me = weak.lock()) me->cancelBtnClick(false);
        });
        scroll->addSubview(notNow);
        contentBottom = notNow->frame().maxY();
        sheetHeight = std::min(contentBottom + homeGap(), screenBounds().height() - 40);
    }
    // The content size is not capped, so whatever doesn't fit can be scrolled to. On an 812 pt
    // high screen with a 34 pt gap, a not-now label ending at 758 needs 792; the sheet stops at
    // 772 and the last 20 pt scroll.
    scroll->setContentSize(Size(width, contentBottom + homeGap()));
    Rect frame = this->frame();
    frame.size.height = sheetHeight;
    setFrame(frame);
    // 13.
    scroll->setFrame(bounds());
}

// ---- The alternative sheet ----

std::shared_ptr<RBATTGuideView> RBATTGuideView::popView() {
    auto sheet = std::make_shared<RBATTGuideView>();
    sheet->setFrame(Rect(0, 0, screenBounds().width(), screenBounds().height()));
    sheet->setTag(kPopupTag);
    sheet->setAccessibilityIdentifier("att.sheet");
    return sheet;
}

Color RBATTGuideView::getColorAttText() const { return colorAttText.value_or(Color::whiteColor()); }
Color RBATTGuideView::getColorAllowBtn() const { return colorAllowBtn.value_or(rgb255(0, 118, 255)); }

// Builds a simpler sheet: it doesn't read the review switch and has neither a close button nor a
// not-now label, just one button that leads to the system's request. The frames are stacked as in
// the default sheet.
void RBATTGuideView::genContentViews() {
    const double width = bounds().width();
    setBackgroundColor(getColorTopBg());
    auto scroll = sheetScrollView(bounds());
    addSubview(scroll);

    auto picture = std::make_shared<platform::ImageView>(Rect((width - s(188)) / 2, s(49), s(188), s(188)));
    picture->setImage(WVAdsUtils::imageNamed("ads_top_bg1", "WVAdsLib"));
    picture->setContentMode(platform::ContentMode::ScaleAspectFill);
    picture->setClipsToBounds(true);
    imgView = picture;
    scroll->addSubview(picture);

    auto title = fittedLabel(platform::text::uppercase(text("reduce_inappropriate_ads")), fontTitleWithSize(s(24)),
                             getColorTitle(), s(38), picture->frame().maxY() + s(23), width - s(76));
    scroll->addSubview(title);
    const std::string body = platform::formatRuntime(text("reduce_irrelevant_inappropriate_ads"), {text("btn_allow")});
    auto bodyLabel = fittedLabel(body, fontAttTextWithSize(s(16)), getColorAttText(), s(38),
                                 title->frame().maxY() + s(10), width - s(76));
    scroll->addSubview(bodyLabel);

    auto button = platform::Button::buttonWithType(platform::ButtonType::System);
    button->setFrame(Rect(s(44), bodyLabel->frame().maxY() + 25, width - s(88), s(54)));
    button->setTitle(text("next_step"), platform::kControlStateNormal);
    button->setTintColor(getColorAllowBtn());
    button->setTitleColor(getColorAllowBtn(), platform::kControlStateNormal);
    button->setBackgroundColor(Color::whiteColor());
    button->titleLabel()->setFont(fontAllowBtnWithSize(s(20)));
    button->layer().setCornerRadius(button->frame().height() / 2);
    button->setAccessibilityIdentifier("att.allow");
    std::weak_ptr<RBATTGuideView> weak = std::static_pointer_cast<RBATTGuideView>(platform::sharedFrom<platform::View>(this));
    button->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto me = weak.lock()) me->ShowAllowTracking();
        },
        platform::kControlEventTouchUpInside);
    scroll->addSubview(button);

    const double contentBottom = button->frame().maxY();
    Rect frame = this->frame();
    // The s(63) under the button belongs to the sheet and not to the content size, so it is the
    // first thing to go when space is short. On a 375 × 812 screen with a 34 pt gap, a button
    // ending at 600 gives a 697 pt sheet that need not scroll; one ending at 760 is capped at 772
    // and scrolls by 22.
    frame.size.height = std::min(contentBottom + s(63) + homeGap(), screenBounds().height() - 40);
    setFrame(frame);
    scroll->setContentSize(Size(width, contentBottom + homeGap()));
    scroll->setFrame(bounds());
}
