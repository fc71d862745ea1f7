/*
 * Builds the page in two steps: setContentUI lays out the title, strip, Next and account row, and
 * setGenderViewItem adds the figures once the strip has its size. Taps, drags and the restored
 * choice all end in chooseGender, which stores the gender, enables Next, switches the figures and
 * scrolls the strip. The page keeps no copy of the gender; nextAction reads it back from
 * VeskDataManager. The account path runs beside this, from the row through the sign-in sheet to
 * signInClosed, with syncDone called by the notification.
 */
#include "app/Guide/View/VeskGuideGenderView.h"

#include <algorithm>

#include "app/Guide/VeskGuideAccountSync.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/Tool/VeskViewHierarchy.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskUserProfileTables.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewController.h"

using platform::ConstraintMaker;

VeskGuideGenderView::VeskGuideGenderView() = default;

// Ends the "SyncDone" registration made in setContentUI.
VeskGuideGenderView::~VeskGuideGenderView() { platform::NotificationCenter::defaultCenter().removeObserver(*this); }

void VeskGuideGenderView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const double a = VeskScreen::aspect375();
    // The slot the pager gives the page, so the first layout already has its size.
    setFrame({0, 0, VeskScreen::width(), VeskScreen::height() - VeskScreen::statusBarAndNavigationBarHeight()});
    setBackgroundColor(platform::Color::whiteColor());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setText(localizedText("what_your_gender"));
    titleLabel_->setAccessibilityIdentifier("guide.gender.title");
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(12);
        make.left().equalTo(self).offset(30);
        // Below the required priority of 1000, so this edge gives way when the page is narrower
        // than its insets. At width 0 the left edge would be at 30 and the right at -30.
        make.right().equalTo(self).offset(-30).priority(900);
    });

    nextButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*nextButton_, localizedText("km_next"));
    setDisabledTitle(*nextButton_, localizedText("km_next"));
    setNormalTitleColor(*nextButton_, platform::Color::whiteColor());
    setDisabledTitleColor(*nextButton_, platform::Color::white(1, 0.5));
    setHighlightTitleColor(*nextButton_, platform::Color::white(1, 0.3));
    setTitleFont(*nextButton_, veskFontOf(13, 20));
    nextButton_->layer().setCornerRadius(10);
    nextButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    nextButton_->setTimeInterval(2);
    nextButton_->setAccessibilityIdentifier("guide.gender.next");
    nextButton_->setEnabled(VeskDataManager::getUserGender() != 0);
    // The button lives no longer than the page.
    nextButton_->addTarget([this](platform::Control&, const platform::Event*) { nextAction(); },
                           platform::kControlEventTouchUpInside);
    addSubview(nextButton_);

    exsitView_ = std::make_shared<VeskExsitAccountEntranceView>();
    // Weak, because the page owns the row and the row owns the closure; a strong reference would
    // keep the page alive through itself.
    auto weak = platform::weakFrom(this);
    exsitView_->continueWithExsitAccountClosure = [weak] {
        if (auto page = std::static_pointer_cast<VeskGuideGenderView>(weak.lock())) page->continueWithExsitAccount();
    };
    addSubview(exsitView_);

    // Next has no vertical position of its own. The row below is pinned to the bottom safe area
    // and its top must be 18 under Next, so the row's height decides where Next sits.
    nextButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.height().equalTo(60);
        make.left().equalTo(self).offset(37);
        make.right().equalTo(self).offset(-37).priority(900);
    });
    exsitView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nextButton_->mas_bottom()).offset(18);
        make.left().equalTo(self);
        make.right().equalTo(self).priority(900);
        make.bottom().equalTo(self).offset(-VeskScreen::bottomSafeHeight()).priority(900);
    });

    bgScrollView_ = std::make_shared<platform::ScrollView>();
    bgScrollView_->setShowsHorizontalScrollIndicator(false);
    bgScrollView_->setBounces(false);
    // The page must already be owned by a shared pointer here, so setContentUI cannot be called
    // from the constructor.
    bgScrollView_->setDelegate(std::static_pointer_cast<platform::ScrollViewDelegate>(platform::sharedFrom(this)));
    bgScrollView_->setAccessibilityIdentifier("guide.gender.strip");
    addSubview(bgScrollView_);
    // The strip takes the height left between title and Next, which is known after layout and not
    // before. The figures are sized from it.
    bgScrollView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(self);
        make.top().equalTo(titleLabel_->mas_bottom()).offset(40 * a);
        make.bottom().equalTo(nextButton_->mas_top()).offset(-40 * a);
    });
    contentView_ = std::make_shared<platform::View>();
    bgScrollView_->addSubview(contentView_);
    // Half a strip wider than the strip itself, so the offset runs from 0 to half the width. For a
    // strip of 375 the content is 562.5 wide and the offset ends at 187.5, which are the two
    // resting places chooseGender uses.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(bgScrollView_.get());
        make.height().equalTo(bgScrollView_.get());
        make.width().equalTo(bgScrollView_.get()).multipliedBy(1.5);
    });

    layoutIfNeeded();
    // The figures come 0.05 s later; the weak reference lets the page go in the meantime.
    platform::DispatchQueue::main().after(0.05, [weak] {
        if (auto page = std::static_pointer_cast<VeskGuideGenderView>(weak.lock())) page->setGenderViewItem();
    });

    platform::NotificationCenter::defaultCenter().addObserver<VeskGuideGenderView>(
        platform::sharedFrom(this), "SyncDone", nullptr,
        [](VeskGuideGenderView& page, const platform::Notification&) { page.syncDone(); });

    animateViews = {titleLabel_, bgScrollView_, nextButton_, exsitView_};
    VeskGuideBaseView::setContentUI();
}

void VeskGuideGenderView::setGenderViewItem() {
    // The strip's bounds are read next, so pending layout has to be finished first.
    layoutIfNeeded();
    const double a = VeskScreen::aspect375();
    const double W = bgScrollView_->bounds().width(), H = bgScrollView_->bounds().height();
    const double k = static_cast<double>(45.0f / 98.0f);
    // k turns a figure's height into its width. The width is half the strip or what the height
    // allows, whichever is less, and dividing by k gives the height back. With W 375 and a 1, H
    // 400 allows 340 * k = 156.1, so the image is 340 high; H 600 would allow 248, so 187.5 wins
    // and the image is 408.3 high.
    const double imageHeight = std::min(0.5 * W, (H - 15 * a - 25 - 20) * k) / k;
    const double itemHeight = 15 * a + imageHeight + 25;
    const double itemY = (H - itemHeight) * 0.5;
    auto weak = std::static_pointer_cast<VeskGuideGenderView>(platform::weakFrom(this).lock());
    std::weak_ptr<VeskGuideGenderView> page = weak;

    // A repeated call replaces the figures instead of stacking new ones over them.
    if (manView_) manView_->removeFromSuperview();
    if (womanView_) womanView_->removeFromSuperview();
    manView_ = WVGenderSelectAnimationView::make(platform::Rect{0.25 * W, itemY, 0.5 * W, itemHeight},
                                                             imageHeight);
    manView_->setIsMale(true);
    manView_->setAccessibilityIdentifier("guide.gender.man");
    contentView_->addSubview(manView_);
    // The leading edge is set after addSubview, since in right to left it depends on the
    // superview's width. There the man lands at 0.75 W from the left and the woman at 0.25 W,
    // which is why chooseGender mirrors its offsets.
    VeskFrame::setLeading(*manView_, 0.25 * W);
    VeskFrame::setCenterY(*manView_, H * 0.5);

    womanView_ = WVGenderSelectAnimationView::make(platform::Rect{0.75 * W, itemY, 0.5 * W, itemHeight},
                                                               imageHeight);
    womanView_->setIsMale(false);
    womanView_->setAccessibilityIdentifier("guide.gender.woman");
    VeskFrame::setCenterY(*womanView_, H * 0.5);
    contentView_->addSubview(womanView_);
    VeskFrame::setLeading(*womanView_, 0.75 * W);

    // The figures belong to the page and hold these handlers, so the page is captured weakly here
    // too.
    manView_->genderSelectedHandler = [page] {
        if (auto p = page.lock()) p->manSelectWithAnimated(true);
    };
    womanView_->genderSelectedHandler = [page] {
        if (auto p = page.lock()) p->womanSelectWithAnimated(true);
    };
    // Both figures start unselected, without animation, before a stored choice is put back.
    manView_->endWithAnimated(false);
    womanView_->endWithAnimated(false);

    // Restoring takes the same path as a tap, but the gender equals the stored one, so
    // selectGenderWith returns early and the profile is kept.
    switch (VeskDataManager::getUserGender()) {
        case 1:
            manSelectWithAnimated(false);
            break;
        case 2:
            womanSelectWithAnimated(false);
            break;
        default:
            nextButton_->setEnabled(false);
            // A quarter of the width puts the man in the left half and the woman in the right: at
            // 375 the offset is 93.75, and left to right the figures start at 93.75 and 281.25 in
            // the content.
            bgScrollView_->setContentOffset({0.25 * VeskScreen::width(), 0});
            break;
    }
}

void VeskGuideGenderView::selectGenderWith(int64_t gender) {
    // Taps and drags can report the same gender again and again; without this return each report
    // would drop the profile.
    if (gender == VeskDataManager::getUserGender()) return;
    // Dropped before the new gender is stored, so that the gender is not lost with the old
    // profile.
    dropUserProfileTables();
    VeskDataManager::updateUserGender(gender);
}

void VeskGuideGenderView::manSelectWithAnimated(bool animated) { chooseGender(1, animated); }

void VeskGuideGenderView::womanSelectWithAnimated(bool animated) { chooseGender(2, animated); }

// The one place where a choice takes effect; 1 is the man and 2 the woman.
void VeskGuideGenderView::chooseGender(int64_t gender, bool animated) {
    selectGenderWith(gender);
    nextButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    nextButton_->setEnabled(true);
    const bool man = gender == 1;
    // The figures are missing until the delayed setGenderViewItem has run, and a drag can arrive
    // before that. The gender is stored all the same, and the figures then restore it.
    if (manView_ && womanView_) {
        auto& chosen = man ? manView_ : womanView_;
        auto& other = man ? womanView_ : manView_;
        chosen->beginWithAnimated(animated);
        other->endWithAnimated(animated);
    }
    // The chosen figure in the middle: the strip's start or its end, mirrored in right to left.
    const double half = 0.5 * bgScrollView_->bounds().width();
    // Left to right, the man is at offset 0 and the woman at half the width; right to left it is
    // the other way round. For a strip of 375, the man in right to left gives true != true, so the
    // offset is 187.5.
    const bool atStart = man != RBInternationalHandler::isNeedRTL();
    const platform::Point offset{atStart ? 0 : half, 0};
    auto strip = bgScrollView_;
    platform::View::animateWithDuration(animated ? 0.3 : 0, [strip, offset] { strip->setContentOffset(offset); });
}

// Next is disabled while no gender is stored, so there is no check here. Both events are sent
// before the delegate moves on.
void VeskGuideGenderView::nextAction() {
    const int64_t gender = VeskDataManager::getUserGender();
    const platform::Dict info{{"gender", gender}, {"hasGuideGender", VeskDataManager::hasGuideUserGender()}};
    VeskEventTracker::current()->addTestEventTracker("gender_next", platform::Json::toText(info));
    VeskDataManager::addTrackerWithEventName("guide_gender_next", VeskDataManager::getUserGenderDataSignWith(gender));
    if (auto d = delegate_.lock()) d->next();
}

void VeskGuideGenderView::continueWithExsitAccount() {
    auto weak = std::weak_ptr<VeskGuideGenderView>(
        std::static_pointer_cast<VeskGuideGenderView>(platform::weakFrom(this).lock()));
    VeskGuideAccountSync::current()->presentSignIn(VeskViewHierarchy::viewController(*this), [weak](bool isCloseBtnClicked) {
        if (auto page = weak.lock()) page->signInClosed(isCloseBtnClicked);
    });
}

void VeskGuideGenderView::signInClosed(bool isCloseBtnClicked) {
    // Tested before the close button, so a sheet closed by its button after a finished restore
    // still goes on with the account.
    if (VeskDataManager::hasGuideComplete() && VeskGuideAccountSync::current()->SyncSuccess()) {
        if (auto d = delegate_.lock()) d->continueWithExsitAccount();
        return;
    }
    // Closed without a result: the row stays for another try.
    if (isCloseBtnClicked) return;
    auto weak = std::weak_ptr<VeskGuideGenderView>(
        std::static_pointer_cast<VeskGuideGenderView>(platform::weakFrom(this).lock()));
    // The row is hidden in a later turn of the main queue, after the sheet's callback has
    // returned.
    platform::DispatchQueue::main().async([weak] {
        if (auto page = weak.lock()) page->hideExsitAccountEntrance();
    });
}

void VeskGuideGenderView::syncDone() {
    if (auto controller = VeskViewHierarchy::viewController(*this)) controller->dismissViewControllerAnimated(true);
    auto sync = VeskGuideAccountSync::current();
    sync->hideHUB();
    // The presented screen and the overlay are gone by now; this flag holds back the toast alone.
    if (sync->hideSyncToast()) return;
    // Read now, so the toast reports this sync even if another starts before the block runs. The
    // top controller, by contrast, is looked up inside the block, after the dismissal has been
    // asked for.
    const bool success = sync->SyncSuccess();
    platform::DispatchQueue::main().async([success] {
        VeskWorkoutLibApi::share().showToast(localizedText(success ? "sync_success_toast" : "sync_failed"),
                                             success ? 0 : 2, currentTopViewController());
    });
}

void VeskGuideGenderView::hideExsitAccountEntrance() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    exsitView_->setHidden(true);
    // Hiding alone would leave the row's space. Remaking drops the old constraints, so the edges
    // are given again, now with height 0 and a gap of 15; Next moves down by the freed height and
    // the strip grows with it.
    exsitView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nextButton_->mas_bottom()).offset(15);
        make.left().equalTo(self);
        make.right().equalTo(self).priority(900);
        make.bottom().equalTo(self).offset(-VeskScreen::bottomSafeHeight()).priority(900);
        make.height().equalTo(0);
    });
}

void VeskGuideGenderView::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (&scrollView != bgScrollView_.get()) return;
    // The finger's movement counts, not the strip's offset, because chooseGender moves the offset
    // too. Such movements end at the tracking test in dragWithTranslation.
    const double x = bgScrollView_->panGestureRecognizer()->translationInView(this).x;
    dragWithTranslation(x, bgScrollView_->isTracking(), bgScrollView_->isDecelerating());
}

void VeskGuideGenderView::dragWithTranslation(double x, bool tracking, bool decelerating) {
    if (!tracking || decelerating) return;
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // A finger moving right pulls in the figure on the left. Left to right, 12 chooses the man and
    // -12 the woman, and right to left the reverse; exactly 5 or -5 chooses nothing.
    if (x > 5) chooseGender(rtl ? 2 : 1, true);
    else if (x < -5) chooseGender(rtl ? 1 : 2, true);
}
