/*
 * Builds a page of two cards, shown one at a time, and makes each exit end in a follow-up on the
 * screen beneath. The first card's buttons either leave or swap in the problem card; the problem
 * card's buttons both leave. Leaving means slideOut for the visible card together with close,
 * which fades the backdrop, dismisses the page and hands on a block. close sets closing_ and
 * nothing clears it, so the first exit wins and later taps are ignored. The blocks run when the
 * page is dismissed, so they capture values, not the page, and look up the top controller only
 * then.
 */
#include "app/rating/VeskSettingStarRateViewController.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDoneToolbar.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/rating/WVStarRateManager.h"
#include "app/sync/WVSyncConfig.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

namespace {

std::shared_ptr<Label> makeTitle(const std::string& key, const char* identifier) {
    auto label = std::make_shared<Label>();
    label->setText(localizedText(key));
    label->setTextColor(Color::blackColor());
    label->setFont(veskFontOf(13, 22));
    label->setTextAlignment(TextAlignment::Center);
    label->setAccessibilityIdentifier(identifier);
    return label;
}

// The card's place: side margins, centred on the scroll area.
void placeCard(View& card, LayoutItem* container) {
    // Remaking drops constraints set earlier on the card. No height is given: the card's contents
    // must form an unbroken chain from its top to its bottom. In a container 390 wide the card is
    // 390 - 2 * 32 = 326 wide.
    card.mas_remakeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(container).offset(VeskSettingStarRateViewController::kCardMargin);
        make.right().equalTo(container).offset(-VeskSettingStarRateViewController::kCardMargin);
        make.centerY().equalTo(container);
    });
}

ViewPtr makeCard(const char* identifier) {
    auto card = std::make_shared<View>();
    card->setBackgroundColor(Color::whiteColor());
    card->layer().setCornerRadius(VeskSettingStarRateViewController::kCardRadius);
    card->setAccessibilityIdentifier(identifier);
    return card;
}

}  // namespace

void VeskSettingStarRateViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    // Starts clear so that viewWillAppear has something to fade from.
    view()->setBackgroundColor(Color::clearColor());
    // Read before viewDidAppear switches the manager on; read any later, it would record the
    // page's own setting and viewDidDisappear could not restore the earlier one.
    isIQOn_ = KeyboardManager::sharedManager().enable();

    const Rect bounds = view()->bounds();
    backView_ = std::make_shared<ScrollView>(bounds);
    backView_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    backView_->setBackgroundColor(Color::clearColor());
    backView_->setAccessibilityIdentifier("rateUs.back");
    view()->addSubview(backView_);
    // Both cards are pinned to this container, not to the scroll view. It has the same size as the
    // content, so centring in it centres the card on the page.
    containerView_ = std::make_shared<View>(Rect(0, 0, bounds.width(), bounds.height()));
    containerView_->setBackgroundColor(Color::clearColor());
    backView_->addSubview(containerView_);
    backView_->setContentSize(bounds.size);
    createUI();
}

void VeskSettingStarRateViewController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    // Appearing can happen again, for example after a controller presented over this page goes
    // away; the flag limits the fade to the first time.
    if (faded_) return;
    faded_ = true;
    // The animation holds the view itself, not the controller. Only the background colour changes,
    // so the card on top stays fully opaque.
    auto root = view();
    View::animateWithDuration(kFadeDuration,
                              [root] { root->setBackgroundColor(Color::blackColor().withAlphaComponent(0.5)); });
}

void VeskSettingStarRateViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    KeyboardManager::sharedManager().setEnable(true);
}

void VeskSettingStarRateViewController::viewDidDisappear(bool animated) {
    VeskBaseViewController::viewDidDisappear(animated);
    KeyboardManager::sharedManager().setEnable(isIQOn_);
}

// The action arrives as a member pointer, so one builder serves both cards. The button lives in a
// view tree the controller owns; a strong capture in its target would form a cycle and keep the
// page alive, hence the weak one. Locking it also holds the page for the length of the action,
// which may remove the very card the button sits on.
std::shared_ptr<Button> VeskSettingStarRateViewController::makeButton(
    const std::string& key, bool primary, const char* identifier, void (VeskSettingStarRateViewController::*action)()) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setBackgroundColor(colorWithHexString(primary ? "#354AD8" : "#F4F4F4"));
    button->layer().setCornerRadius(5);
    button->setTitle(localizedText(key), kControlStateNormal);
    button->setTitleColor(primary ? Color::whiteColor() : Color::blackColor(), kControlStateNormal);
    button->titleLabel()->setFont(veskFontOf(13, 18));
    button->setAccessibilityIdentifier(identifier);
    std::weak_ptr<VeskSettingStarRateViewController> weak = weakFrom(this);
    button->addTarget(
        [weak, action](Control&, const Event*) {
            if (auto self = weak.lock()) ((*self).*action)();
        },
        kControlEventTouchUpInside);
    return button;
}

// Lays the first card out as one vertical chain, each item hanging from the one above. The fixed
// parts add up to 40 + 44 + 19 + 32 + 45 + 12 + 45 + 25 = 262 points, and the question's wrapped
// height comes on top. On a 326 point card the question is 256 wide and the buttons 286.
void VeskSettingStarRateViewController::createUI() {
    auto* container = static_cast<LayoutItem*>(containerView_.get());
    contentView_ = makeCard("rateUs.card");
    containerView_->addSubview(contentView_);
    placeCard(*contentView_, container);
    auto* card = contentView_.get();

    auto emoji = std::make_shared<Label>();
    emoji->setText("\U0001F604");
    emoji->setFont(Font::systemFontOfSize(44));
    emoji->setAdjustsFontSizeToFitWidth(true);
    emoji->setTextAlignment(TextAlignment::Center);
    contentView_->addSubview(emoji);
    emoji->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(40);
        make.centerX().equalTo(card);
        make.height().equalTo(44);
    });

    auto question = makeTitle("are_you_satisfied_workout", "rateUs.question");
    question->setNumberOfLines(0);
    contentView_->addSubview(question);
    question->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(emoji->mas_bottom()).offset(19);
        make.centerX().equalTo(card);
        make.width().equalTo(card).offset(-70);
    });

    auto great = makeButton("is_great", true, "rateUs.great", &VeskSettingStarRateViewController::greatAction);
    auto notGood = makeButton("not_good", false, "rateUs.notGood", &VeskSettingStarRateViewController::notGoodAction);
    contentView_->addSubview(great);
    contentView_->addSubview(notGood);
    great->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(question->mas_bottom()).offset(32);
        make.centerX().equalTo(card);
        make.width().equalTo(card).offset(-40);
        make.height().equalTo(45);
    });
    notGood->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(great->mas_bottom()).offset(12);
        make.centerX().width().height().equalTo(great.get());
        // Closes the chain: this bottom pin is what gives the card its height. An item added below
        // must take it over.
        make.bottom().equalTo(card).offset(-25);
    });
}

// Expects the first card to be gone already, as notGoodAction arranges, since both cards take the
// same place. The chain works as in createUI, with 428 fixed points plus the title's height, 150
// of them for the text view.
void VeskSettingStarRateViewController::gotoFeedback() {
    auto* container = static_cast<LayoutItem*>(containerView_.get());
    feedbackView_ = makeCard("rateUs.problemCard");
    containerView_->addSubview(feedbackView_);
    placeCard(*feedbackView_, container);
    auto* card = feedbackView_.get();

    auto icon = std::make_shared<ImageView>(imageNamed("icon_emoji_think"));
    feedbackView_->addSubview(icon);
    icon->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(40);
        make.centerX().equalTo(card);
        make.width().height().equalTo(44);
    });

    auto title = makeTitle("tell_us_your_problem", "rateUs.problemTitle");
    title->setNumberOfLines(2);
    title->setAdjustsFontSizeToFitWidth(true);
    feedbackView_->addSubview(title);
    title->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(icon->mas_bottom()).offset(19);
        make.centerX().equalTo(card);
        make.width().equalTo(card).offset(-70);
    });

    textView_ = std::make_shared<TextView>();
    textView_->setBackgroundColor(colorWithHexString("#ECECEE"));
    textView_->layer().setCornerRadius(6);
    textView_->setClipsToBounds(true);
    textView_->setTintColor(colorWithHexString("#354AD8"));
    textView_->setTextColor(Color::blackColor());
    textView_->setFont(veskFontOf(10, 16));
    setDoneToolBar(*textView_);
    textView_->setTextContainerInset(EdgeInsets(12, 18, 12, 18));
    // Any padding here would add to the 18 point side inset and shift the text inwards.
    textView_->setLineFragmentPadding(0);
    const auto& placeholder = textView_->placeholderLabel();
    placeholder->setText(localizedText("write_sth"));
    placeholder->setTextColor(Color::blackColor().withAlphaComponent(0.5));
    // Copies the text view's font, so it has to come after setFont above.
    placeholder->setFont(textView_->font());
    placeholder->setNumberOfLines(0);
    // textViewDidChange uses sendButton_ without a null check, so the text must not change between
    // here and the button's creation below.
    textView_->setDelegate(std::static_pointer_cast<TextViewDelegate>(sharedFrom(this)));
    textView_->setAccessibilityIdentifier("rateUs.text");
    feedbackView_->addSubview(textView_);
    textView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(title->mas_bottom()).offset(16);
        make.centerX().equalTo(card);
        make.width().equalTo(card).offset(-46);
        make.height().equalTo(150);
    });

    sendButton_ = makeButton("send", true, "rateUs.send", &VeskSettingStarRateViewController::sendAction);
    // Matches what textViewDidChange sets for an empty text, which is how the text view starts.
    sendButton_->setAlpha(0.5);
    sendButton_->setEnabled(false);
    auto notNow = makeButton("not_now", false, "rateUs.notNow", &VeskSettingStarRateViewController::notNowAction);
    feedbackView_->addSubview(sendButton_);
    feedbackView_->addSubview(notNow);
    sendButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(textView_->mas_bottom()).offset(32);
        make.centerX().equalTo(card);
        make.width().equalTo(card).offset(-40);
        make.height().equalTo(45);
    });
    notNow->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(sendButton_->mas_bottom()).offset(12);
        make.centerX().width().height().equalTo(sendButton_.get());
        make.bottom().equalTo(card).offset(-25);
    });
    // Settles the new card at its centred place now, outside any animation, so that a later
    // slideOut starts from there.
    view()->layoutIfNeeded();
}

// Any character counts as text, a lone space included. Deleting the last one disables the button
// again.
void VeskSettingStarRateViewController::textViewDidChange(TextView& view) {
    const bool hasText = !view.text().empty();
    sendButton_->setEnabled(hasText);
    sendButton_->setAlpha(hasText ? 1 : 0.5);
}

// The remake drops the vertical centring from placeCard, which would conflict with the new top
// pin, and so has to repeat the side margins. Nothing moves until layoutIfNeeded runs inside the
// animation. The slide lasts 0.3 seconds, as long as the fade in close; a longer slide would be
// cut off by the dismissal.
void VeskSettingStarRateViewController::slideOut(const ViewPtr& card) {
    auto* container = static_cast<LayoutItem*>(containerView_.get());
    card->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(containerView_->mas_bottom());
        make.left().equalTo(container).offset(kCardMargin);
        make.right().equalTo(container).offset(-kCardMargin);
    });
    auto root = view();
    View::animateWithDuration(kSlideDuration, [root] { root->layoutIfNeeded(); });
}

void VeskSettingStarRateViewController::greatAction() {
    // contentView_ is null once the problem card has replaced this one, so a late tap does
    // nothing.
    if (closing_ || !contentView_) return;
    slideOut(contentView_);
    close([] {
        // The extra turn of the main queue lets the dismissal unwind first, because
        // showVcWithConfig searches the chain of presented controllers for its presenter and
        // should not meet this page there.
        DispatchQueue::main().async([] {
            auto config = std::make_shared<WVStarRateConfig>();
            config->email = VeskWorkoutLibApi::deploymentSetting(VeskWorkoutLibApi::kFeedbackAddressKey);
            config->storeUrl = VeskWorkoutLibApi::deploymentSetting(VeskWorkoutLibApi::kStorePageAddressKey);
            config->appName = "Vesk";
            WVStarRateManager::share().showVcWithConfig(config);
        });
    });
}

void VeskSettingStarRateViewController::notGoodAction() {
    if (closing_ || !contentView_) return;
    contentView_->removeFromSuperview();
    // Makes a second tap return at the check above, so gotoFeedback builds only one problem card.
    contentView_.reset();
    gotoFeedback();
}

void VeskSettingStarRateViewController::sendAction() {
    if (closing_ || !textView_ || textView_->text().empty()) return;
    // Copied out because the block outlives the text view's use here and may not rely on the page.
    const std::string text = textView_->text();
    textView_->endEditing(true);
    slideOut(feedbackView_);
    close([text] { sendFeedback(text); });
}

// Reached from the problem card's own button, so feedbackView_ is set; slideOut dereferences the
// card without a check. Text already typed is dropped.
void VeskSettingStarRateViewController::notNowAction() {
    if (closing_) return;
    if (textView_) textView_->endEditing(true);
    slideOut(feedbackView_);
    close([] {
        auto& api = VeskWorkoutLibApi::share();
        // The nickname and the top controller are both read when the block runs, after the
        // dismissal, so the toast lands on the screen that was under the page.
        api.showToast(formatRuntime(localizedText("toast_feedback_text"), {api.getSyncConfig()->getUserNickName()}),
                      VeskWorkoutLibApi::kToastSuccess, currentTopViewController());
    });
}

void VeskSettingStarRateViewController::sendFeedback(const std::string& text) {
    auto& api = VeskWorkoutLibApi::share();
    // Must precede feedback, which receives only the controller and not the text.
    api.setFeedbackContent(text);
    api.feedback(currentTopViewController());
}

// Callers check closing_ themselves; this method does not, and a second call would start a second
// dismissal. The flag is set before the animation so that taps during the 0.3 second fade are
// already refused. The completion ignores whether the animation finished. If the page is destroyed
// before then, neither the dismissal nor the block happens.
void VeskSettingStarRateViewController::close(std::function<void()> block) {
    closing_ = true;
    auto root = view();
    std::weak_ptr<VeskSettingStarRateViewController> weak = weakFrom(this);
    View::animateWithDuration(
        kFadeDuration, [root] { root->setBackgroundColor(Color::clearColor()); },
        [weak, block = std::move(block)](bool) {
            auto self = weak.lock();
            if (!self) return;
            self->dismissViewControllerAnimated(false, block);
        });
}
