/*
 * Runs one rest as a countdown in seconds_, which the timer, the two five-second buttons and the
 * return to the app all change. Loading builds the views, subscribes to the app's state notices
 * and asks for an ad card; appearing fills in the texts and then starts the timer. Leaving the
 * active state stops the timer and notes the moment, and coming back subtracts the absence and
 * starts a new timer. Every ending goes through close, whose closing_ flag keeps later ticks,
 * notices and ad cards from restarting or changing the sheet.
 */
#include "app/Train/Rest/VeskTrainRestTimerController.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskExerciseImages.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskManager.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/ads/WVNativeAdManager.h"
#include "app/ads/WVNativeBaseView.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Control.h"

using platform::ConstraintMaker;

namespace {

std::shared_ptr<platform::Label> label(VeskFont font, double size) {
    auto l = std::make_shared<platform::Label>();
    l->setFont(veskFontOf(static_cast<int64_t>(font), size));
    l->setTextColor(platform::Color::blackColor());
    return l;
}

std::shared_ptr<platform::Button> button(const std::string& title, const platform::Color& background,
                                         const platform::Color& text, const char* id) {
    auto b = std::make_shared<platform::Button>();
    b->setTitle(title, platform::kControlStateNormal);
    b->setTitleColor(text, platform::kControlStateNormal);
    b->titleLabel()->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 18));
    b->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    // A long translation may shrink to half of the 18 pt font, 9 pt.
    b->titleLabel()->setMinimumScaleFactor(0.5);
    b->setBackgroundColor(background);
    VeskAppearance::setCornerRadius(*b, 10);
    b->setAccessibilityIdentifier(id);
    return b;
}

// Dividing by 1000.0 keeps the fraction, so becomeActive rounds only once, on the difference of
// two readings.
double nowSeconds() { return double(platform::Clock::nowMs()) / 1000.0; }

}  // namespace

VeskTrainRestTimerController::VeskTrainRestTimerController() = default;

// The timer and the observers hold the sheet weakly, so neither keeps it alive and this can run
// while both are still registered. Both are ended here.
VeskTrainRestTimerController::~VeskTrainRestTimerController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : observers_) center.removeObserver(token);
    if (timer_) timer_->invalidate();
}

// Only stores the values. On a sheet already showing, the labels and the image keep their old
// content until configView runs. The index counts from zero, and a null action is accepted: it
// gives an empty name, no image and a count of 0 sets.
void VeskTrainRestTimerController::configWithSeconds(int64_t seconds, std::shared_ptr<VeskActionModel> action,
                                                     int64_t setIndex) {
    seconds_ = seconds;
    action_ = std::move(action);
    setIndex_ = setIndex;
}

void VeskTrainRestTimerController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clearColor());
    // The views come first because the steps after it rely on them: becomeActive writes to
    // timeLabel_, and showAdCard moves the card through cardCenterY_.
    setContentUI();
    setNotification();
    genNativeCard();
}

void VeskTrainRestTimerController::viewWillAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewWillAppear(animated);
    configView();
}

void VeskTrainRestTimerController::viewDidAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewDidAppear(animated);
    // Starting here rather than on load means that no second is spent before the sheet has
    // appeared.
    startTimer();
}

void VeskTrainRestTimerController::beforeAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

void VeskTrainRestTimerController::afterAnimation() {
    // The backdrop stops at half alpha so the logger stays visible behind it, while the card
    // becomes fully opaque.
    bgView_->setAlpha(0.5);
    contentView_->setAlpha(1);
}

void VeskTrainRestTimerController::dismissAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

void VeskTrainRestTimerController::setContentUI() {
    const auto& root = view();
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    bool narrow = VeskScreen::isWidthLessThan375();
    // The buttons belong to this object and keep their handlers, so a strong pointer in a handler
    // would form a cycle and the sheet would never be freed.
    std::weak_ptr<VeskTrainRestTimerController> weak = platform::weakFrom(this);

    // The backdrop takes taps so that they do not reach the logger, and does nothing with them.
    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAccessibilityIdentifier("rest.backdrop");
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*contentView_, 22);
    contentView_->setAccessibilityIdentifier("rest.card");
    root->addSubview(contentView_);
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(rootItem).offset(15);
        make.trailing().equalTo(rootItem).offset(-15);
        // Kept so that showAdCard can raise the card from the centre later.
        cardCenterY_ = make.centerY().equalTo(rootItem);
    });
    auto* card = contentView_.get();

    titleLabel_ = label(VeskFont::OutfitBold, 18);
    titleLabel_->setText(platform::text::uppercase(localizedText("rest_timer")));
    titleLabel_->setTextAlignment(platform::TextAlignment::Natural);
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setMinimumScaleFactor(0.5);
    contentView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(narrow ? 12 : 22);
        make.leading().equalTo(card).offset(20);
        make.trailing().equalTo(card).offset(-20);
    });

    timeLabel_ = label(VeskFont::OutfitBold, 64);
    timeLabel_->setTextAlignment(platform::TextAlignment::Center);
    timeLabel_->setAccessibilityIdentifier("rest.time");
    contentView_->addSubview(timeLabel_);
    timeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(narrow ? 0 : 24);
        make.centerX().equalTo(card);
    });

    nextLabel_ = label(VeskFont::OutfitLight, 14);
    nextLabel_->setText(platform::text::uppercase(localizedText("km_next")));
    contentView_->addSubview(nextLabel_);
    nextLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(timeLabel_->mas_bottom()).offset(narrow ? 0 : 14);
        make.centerX().equalTo(card);
    });
    // One device pixel: a third of a point at scale 3.
    double hairline = 1.0 / VeskScreen::scale();
    leftLineView_ = std::make_shared<platform::View>();
    rightLineView_ = std::make_shared<platform::View>();
    for (const auto& line : {leftLineView_, rightLineView_}) {
        line->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.1));
        contentView_->addSubview(line);
    }
    // Each line runs from its card margin to 25 pt short of the label, so a longer translation of
    // the word shortens both lines.
    leftLineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(card).offset(36);
        make.trailing().equalTo(nextLabel_->mas_leading()).offset(-25);
        make.centerY().equalTo(nextLabel_.get());
        make.height().equalTo(hairline);
    });
    rightLineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(nextLabel_->mas_trailing()).offset(25);
        make.trailing().equalTo(card).offset(-36);
        make.centerY().equalTo(nextLabel_.get());
        make.height().equalTo(hairline);
    });

    actionImageView_ = std::make_shared<platform::ImageView>();
    actionImageView_->setClipsToBounds(true);
    actionImageView_->setAccessibilityIdentifier("rest.image");
    contentView_->addSubview(actionImageView_);
    actionImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // The image's width follows from its centring and the 80 pt inset: a 345 pt card leaves
        // 185 pt. Its height starts at 0 and is set by configView once the picture's proportions
        // are known.
        imageTop_ = make.top().equalTo(nextLabel_->mas_bottom()).offset(narrow ? 10 : 20);
        make.centerX().equalTo(card);
        imageLeading_ = make.leading().equalTo(card).offset(80);
        imageHeight_ = make.height().equalTo(0);
    });

    reduceButton_ = button("-5s", colorWithHexString("#F4F4F4"), platform::Color::blackColor(), "rest.reduce");
    addButton_ = button("+5s", colorWithHexString("#F4F4F4"), platform::Color::blackColor(), "rest.add");
    skipButton_ = button(platform::text::uppercase(localizedText("skip")), colorWithHexString("#354AD8"),
                         platform::Color::whiteColor(), "rest.skip");

    actionNameLabel_ = label(VeskFont::OutfitBold, 16);
    actionNameLabel_->setTextAlignment(platform::TextAlignment::Center);
    actionNameLabel_->setNumberOfLines(0);
    actionNameLabel_->setAccessibilityIdentifier("rest.name");
    contentView_->addSubview(actionNameLabel_);
    countLabel_ = label(VeskFont::OutfitLight, 14);
    countLabel_->setTextAlignment(platform::TextAlignment::Center);
    countLabel_->setAccessibilityIdentifier("rest.count");
    contentView_->addSubview(countLabel_);
    // The buttons join the card before the name is laid out, because the name's edges are tied to
    // theirs and constraints between views need a common ancestor.
    for (const auto& b : {reduceButton_, addButton_, skipButton_}) contentView_->addSubview(b);

    actionNameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(actionImageView_->mas_bottom()).offset(8.5);
        make.leading().equalTo(reduceButton_->mas_leading());
        make.trailing().equalTo(addButton_->mas_trailing());
    });
    countLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(actionNameLabel_->mas_bottom()).offset(5);
        make.centerX().equalTo(card);
    });
    reduceButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(countLabel_->mas_bottom()).offset(narrow ? 15 : 27);
        make.leading().equalTo(card).offset(30);
        make.height().equalTo(50);
    });
    // Equal widths split what the margins leave: on a 345 pt card, 345 - 30 - 15 - 30 = 270, so
    // 135 pt for each button.
    addButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(reduceButton_->mas_top());
        make.leading().equalTo(reduceButton_->mas_trailing()).offset(15);
        make.trailing().equalTo(card).offset(-30);
        make.width().equalTo(reduceButton_.get());
        make.height().equalTo(50);
    });
    skipButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(reduceButton_->mas_bottom()).offset(14);
        make.leading().equalTo(reduceButton_->mas_leading());
        make.trailing().equalTo(addButton_->mas_trailing());
        make.height().equalTo(50);
        // This last link closes the chain from the card's top to its bottom and so gives the card
        // its height. Without it the card's height would be undefined.
        make.bottom().equalTo(card).offset(narrow ? -10 : -20);
    });

    // Turns a member function into a tap handler. The handler copies the weak pointer and the
    // member pointer, since it outlives this call, and the lock keeps the sheet alive while the
    // action runs.
    auto on = [weak](void (VeskTrainRestTimerController::*op)()) {
        return [weak, op](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) ((*self).*op)();
        };
    };
    reduceButton_->addTarget(on(&VeskTrainRestTimerController::reduceAction), platform::kControlEventTouchUpInside);
    addButton_->addTarget(on(&VeskTrainRestTimerController::addAction), platform::kControlEventTouchUpInside);
    skipButton_->addTarget(on(&VeskTrainRestTimerController::skipAction), platform::kControlEventTouchUpInside);
}

void VeskTrainRestTimerController::setNotification() {
    std::weak_ptr<VeskTrainRestTimerController> weak = platform::weakFrom(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The outer lambda may capture by reference because it is used only within this call. The
    // stored observer copies what it needs.
    auto on = [&](const char* name, void (VeskTrainRestTimerController::*op)()) {
        observers_.push_back(center.addObserver(name, [weak, op](const platform::Notification&) {
            if (auto self = weak.lock()) ((*self).*op)();
        }));
    };
    on(platform::UIApplicationWillResignActiveNotification, &VeskTrainRestTimerController::resignActive);
    on(platform::UIApplicationWillEnterForegroundNotification, &VeskTrainRestTimerController::becomeActive);
    // An interruption that never sent the app to the background ends with did-become-active alone.
    on(platform::UIApplicationDidBecomeActiveNotification, &VeskTrainRestTimerController::becomeActive);
}

void VeskTrainRestTimerController::configView() {
    // Before the view is loaded the labels and constraints used below are still null.
    if (!isViewLoaded()) return;
    std::string name;
    if (action_) {
        if (auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(action_->actionId)))
            name = detail->name();
    }
    actionNameLabel_->setText(name);
    timeLabel_->setText(VeskDate::minStringWithSecond(seconds_));

    int64_t sets = action_ ? int64_t(action_->roundList.size()) : 0;
    platform::Image::Ptr image;
    // This branch shows the total, such as 3 sets, together with the exercise picture. A null
    // action also lands here, with 0 sets and the singular text, and the short-circuit keeps it
    // from being dereferenced.
    if (!action_ || action_->isAllSetUnFinished()) {
        std::string text = platform::formatRuntime(localizedText(sets < 2 ? "xx_set" : "xx_sets"), {std::to_string(sets)});
        countLabel_->setText(platform::text::capitalized(text));
        if (action_) image = VeskExerciseImage::getExerciseHDImageWithActionId(action_->actionId);
        if (image && RBInternationalHandler::isNeedRTL()) image = image->imageFlippedForRightToLeftLayoutDirection();
    } else {
        // The stored index counts from zero, so index 1 of 3 sets reads "2/3". This branch leaves
        // the image null, and the picture's space collapses below.
        std::string place = platform::format("%ld/%ld", {setIndex_ + 1, sets});
        countLabel_->setText(platform::text::capitalized(platform::formatRuntime(localizedText("set_x"), {place})));
    }
    actionImageView_->setImage(image);
    bool narrow = VeskScreen::isWidthLessThan375();
    // A picture of zero width would make the ratio below divide by zero.
    if (image && image->size().width > 0) {
        // Repeats the insets from setContentUI: twice 15 for the card and twice 80 for the image.
        // On a 375 pt screen that is 185 pt, so a 400 x 300 picture becomes 138.75 pt high. A
        // change to either inset there must be made here too.
        double width = VeskScreen::width() - 30 - 160;
        imageHeight_->offset(width * image->size().height / image->size().width);
        imageTop_->offset(narrow ? 10 : 20);
    } else {
        imageHeight_->offset(0);
    }
    view()->setNeedsLayout();
}

void VeskTrainRestTimerController::startTimer() {
    // Ending the old timer first keeps a repeated start from leaving two timers that count double.
    // It also comes before the closing_ check, so a closing sheet ends up with no timer at all.
    closeTimer();
    if (closing_) return;
    std::weak_ptr<VeskTrainRestTimerController> weak = platform::weakFrom(this);
    timer_ = platform::Timer::scheduled(1.0, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->countDown();
    });
    // The first second is counted at once instead of after one interval. A rest of 3 thus shows 2
    // immediately, 1 after a second and 0 after two, and closes after three, its full length.
    timer_->fire();
}

// Zero is shown for one whole tick; the tick that finds the count already at zero closes the
// sheet. A sheet started with 0 seconds therefore closes on its first tick.
void VeskTrainRestTimerController::countDown() {
    if (seconds_ > 0) {
        --seconds_;
        timeLabel_->setText(VeskDate::minStringWithSecond(seconds_));
        return;
    }
    close();
}

void VeskTrainRestTimerController::closeTimer() {
    // The timer is invalidated before the pointer is dropped, because releasing this reference
    // alone need not stop a scheduled timer. A repeated call finds null and does nothing.
    if (timer_) timer_->invalidate();
    timer_.reset();
}

// Sends workout code, exercise order and exercise id joined by bars. Without an action the last
// two are 0, so the event keeps its three fields.
void VeskTrainRestTimerController::track(const char* event) const {
    std::string code = VeskDataManager::getDataCollectWorkoutId(workoutId_);
    int64_t index = action_ ? action_->orderIndex : 0;
    int64_t id = action_ ? action_->actionId : 0;
    VeskDataManager::addTrackerWithEventName(event, platform::format("%@|%ld|%ld", {code, index, id}));
}

// Leaves the label for the next tick to update. From 60 the count drops to 56 and the tick shows
// 55; from 5 it drops to 1 and the tick shows 0. Below 5 it becomes 0 and the next tick closes the
// sheet.
void VeskTrainRestTimerController::reduceAction() {
    track("rest_reduce_click");
    // With the tick's own second, the next text is five seconds less.
    seconds_ = seconds_ >= 5 ? seconds_ - 4 : 0;
}

// Mirrors reduceAction: six are added because the coming tick takes one, so 60 becomes 66 and then
// shows 65. Pressed while zero is on screen, it keeps the sheet open, with 5 as the next text.
void VeskTrainRestTimerController::addAction() {
    track("rest_add_click");
    seconds_ += 6;
}

void VeskTrainRestTimerController::skipAction() {
    track("rest_skip_click");
    close();
}

// Reached from the last tick and from skip, which can follow each other during the dismissal.
// closing_ lets only the first call through, so the disappear block runs at most once.
void VeskTrainRestTimerController::close() {
    closeTimer();
    if (closing_) return;
    closing_ = true;
    // The completion holds its own copy of the block and not the sheet, so the block can still run
    // if the sheet is gone by then.
    auto block = disappearBlock_;
    dismissViewControllerAnimated(true, [block] {
        if (block) block();
    });
}

void VeskTrainRestTimerController::resignActive() {
    closeTimer();
    // Only the first notice of an absence sets the time. Overwriting it on a second one would make
    // the absence look shorter than it was.
    if (!leaveTime_) leaveTime_ = nowSeconds();
}

void VeskTrainRestTimerController::becomeActive() {
    // Both notices may come after one absence: the time away is taken off once.
    if (!leaveTime_ || closing_) return;
    double away = nowSeconds() - *leaveTime_;
    // Cleared before the timer restarts, so the second notice of the same return finds nothing to
    // subtract.
    leaveTime_.reset();
    // Part seconds are dropped: with 60 left and 7.9 s away, 53 remain. The inner limit keeps a
    // clock that was set back from adding time, and the outer one stops at zero, where the tick
    // fired by startTimer closes the sheet.
    seconds_ = std::max<int64_t>(0, seconds_ - int64_t(std::floor(std::max(0.0, away))));
    timeLabel_->setText(VeskDate::minStringWithSecond(seconds_));
    startTimer();
}

void VeskTrainRestTimerController::genNativeCard() {
    const auto bounds = platform::Screen::main()->bounds();
    // Sorting the two sides makes the size test and the card's width independent of the screen's
    // orientation.
    const double longer = std::max(bounds.width(), bounds.height());
    const double shorter = std::min(bounds.width(), bounds.height());
    if (platform::Device::current().idiom() == platform::Device::Idiom::Phone && longer < 568) return;
    if (platform::UserDefaults::standardUserDefaults().boolForKey("debug")) VeskManager::syncAlert("加载 banner-rest");
    nativeAdManager_ = WVNativeAdManager::make();
    std::weak_ptr<VeskTrainRestTimerController> weak = platform::weakFrom(this);
    // The requested width leaves 12 pt on either side, 351 pt on a 375 pt screen, and must match
    // the width used in showAdCard. The callback is weak because the sheet owns the manager, and a
    // strong one could keep both alive.
    nativeAdManager_->genNativeKey("B_N_REST", shorter - 24, platform::sharedFrom(this), "RBAdmobNativeInstallSmallCard",
                                   false, [weak](const platform::ViewPtr& card) {
                                       if (auto self = weak.lock()) self->showAdCard(card);
                                   });
}

// The first card to arrive is kept and later ones are ignored. One that comes during the dismissal
// is dropped.
void VeskTrainRestTimerController::showAdCard(const platform::ViewPtr& card) {
    // The card class may name no class: the sheet goes on without a card.
    if (!card || adView_ || closing_) return;
    const auto bounds = platform::Screen::main()->bounds();
    const double width = std::min(bounds.width(), bounds.height()) - 24;
    adView_ = card;
    card->setAccessibilityIdentifier("rest.ad");
    VeskAppearance::setCornerRadius(*card, 12);
    card->setBackgroundColor(platform::Color::white(0, 0.8));
    // Only this card type exposes the parts restyled here; another type is still shown, with just
    // the rounding and the background. The texts turn white because that background is black at
    // 0.8 alpha.
    if (auto native = std::dynamic_pointer_cast<WVNativeBaseView>(card)) {
        for (const auto& l : {native->labTitle, native->labBody, native->labAdvertiserName})
            if (l) l->setTextColor(platform::Color::whiteColor());
        if (native->adIcon) {
            auto badge = imageNamed("sign_ad_green");
            native->adIcon->setImage(badge ? badge->tinted(colorWithHexString("#00C3D9")) : nullptr);
            native->adIcon->setBackgroundColor(platform::Color::whiteColor());
            VeskAppearance::setCornerRadius(*native->adIcon, 3);
        }
    }
    // The height is the card's own, so it must arrive already sized; its width is replaced. It
    // starts centred and transparent just below the screen's edge, from where the animation slides
    // it up.
    const double height = card->frame().height();
    card->setFrame({{(bounds.width() - width) / 2, bounds.height()}, {width, height}});
    card->setAlpha(0);
    view()->addSubview(card);
    // The gap under the ad card is larger where the screen has a bottom safe area. With 49, a 100
    // pt card on an 812 pt high screen comes to rest at y = 812 - 49 - 100 = 663.
    const double bottom = VeskScreen::bottomSafeHeight() > 0 ? 49 : 15;
    const double lift = VeskScreen::isWidthLessThan375() ? 50 : 30;
    std::weak_ptr<VeskTrainRestTimerController> weak = platform::weakFrom(this);
    platform::View::animateWithDuration(0.5, [weak, width, height, bottom, lift, bounds] {
        auto self = weak.lock();
        if (!self || !self->adView_) return;
        self->adView_->setFrame({{(bounds.width() - width) / 2, bounds.height() - bottom - height}, {width, height}});
        self->adView_->setAlpha(1);
        // The offset replaces the original 0 and raises the rest card to make room for the ad. The
        // layout pass has to run inside this block, or the card would jump instead of moving with
        // the ad.
        self->cardCenterY_->offset(-lift);
        self->view()->layoutIfNeeded();
    });
}
