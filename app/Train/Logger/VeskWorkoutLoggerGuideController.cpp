/*
 * Plays a nine-step tutorial over a made-up exercise card, where a tap anywhere on the content
 * moves to the next step. Each step disables the content control, runs its chain of animations
 * through animate, and ends in finishStep, which records the step number and lets taps in again.
 * The tap handler picks the next step from that number. The last step shows a closing view that
 * either dismisses the controller or resets the card and starts over.
 */
#include "app/Train/Logger/VeskWorkoutLoggerGuideController.h"

#include <string>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::Color;
using platform::ConstraintMaker;

namespace {

constexpr double kRowTop = 18;
constexpr double kRowStep = 66;  // a row of 58 and a gap of 8
constexpr double kRowHeight = 58;
// Length in seconds of the plain fades, and also of the pause in the seventh step.
constexpr double kFade = 0.4;
// Used by the two steps that tick a single row and move the pointer down.
constexpr double kRowDone = 0.6;
// The third row, which the editing steps change.
constexpr size_t kEditedRow = 2;

// The localized text is a template whose placeholder takes a progress such as "2/5".
std::string localizedProgress(const std::string& progress) {
    return platform::formatRuntime(localizedText("x_done"), {progress});
}

}  // namespace

// ---- Building ----

size_t VeskWorkoutLoggerGuideController::sampleRowCount() { return VeskScreen::height() > 667 ? 5 : 3; }

// Handlers stored in views that this controller owns capture this weak pointer. A strong one would
// close a cycle and keep the controller alive for good.
std::weak_ptr<VeskWorkoutLoggerGuideController> VeskWorkoutLoggerGuideController::weakSelf() {
    return platform::sharedFrom(this);
}

// Works before and after the view is loaded: an early image waits in bgImage_ until viewDidLoad
// builds the image view with it.
void VeskWorkoutLoggerGuideController::setBgImage(platform::Image::Ptr image) {
    bgImage_ = std::move(image);
    if (bgImageView_) bgImageView_->setImage(bgImage_);
}

// The order of addSubview is the stacking order: the picture, the dimming layer, then the content.
// Inside the content the card must be built before the bottom bar, and the closing view comes last
// so that it covers both.
void VeskWorkoutLoggerGuideController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(std::nullopt);
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());

    bgImageView_ = std::make_shared<platform::ImageView>(bgImage_);
    root->addSubview(bgImageView_);
    bgImageView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(Color::blackColor());
    // Starts clear; startGuide fades it to kDimmedAlpha.
    bgView_->setAlpha(0);
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    auto weak = weakSelf();
    contentView_ = std::make_shared<VeskTrainGuideContentControl>();
    // Stays disabled until the first step has finished, so a tap during the opening animation does
    // not advance the guide.
    contentView_->setEnabled(false);
    contentView_->setAccessibilityIdentifier("loggerGuide.content");
    contentView_->addTarget(
        [weak](platform::Control& sender, const platform::Event*) {
            if (auto self = weak.lock()) self->nextStepActionWithSender(sender);
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(contentView_);
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());

    skipButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*skipButton_, localizedText("skip_guide"));
    setNormalTitleColor(*skipButton_, Color::whiteColor());
    setTitleFont(*skipButton_, veskFontOf(13, 16));
    skipButton_->setAccessibilityIdentifier("loggerGuide.skip");
    skipButton_->addTarget(
        [weak](platform::Control& sender, const platform::Event*) {
            if (auto self = weak.lock()) self->skipActionWithSender(sender);
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(skipButton_);
    skipButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(VeskScreen::statusBarHeight());
        make.trailing().equalTo(content).offset(-15);
        make.height().equalTo(44);
    });

    buildCard();
    buildBottomBar();

    completeView_ = std::make_shared<VeskTrainGuideCompleteView>();
    completeView_->setAlpha(0);
    completeView_->setGoBlock([weak] {
        if (auto self = weak.lock()) self->go();
    });
    completeView_->setAgainBlock([weak] {
        if (auto self = weak.lock()) self->again();
    });
    contentView_->addSubview(completeView_);
    completeView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(content); });
}

// Builds the sample card from the top down. The card has no height of its own: the header, the
// rows and the add button form a chain from its top to its bottom, and that chain sets the height.
void VeskWorkoutLoggerGuideController::buildCard() {
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    listView_ = std::make_shared<platform::View>();
    listView_->setBackgroundColor(Color::whiteColor());
    VeskAppearance::setCornerRadius(*listView_, 16);
    // The card is only a picture of the logger. With its interaction off, a tap on it falls
    // through to contentView_ and counts as a tap for the next step.
    listView_->setUserInteractionEnabled(false);
    listView_->setAccessibilityIdentifier("loggerGuide.card");
    contentView_->addSubview(listView_);
    auto* card = listView_.get();
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(VeskScreen::statusBarAndNavigationBarHeight() + 10);
        make.left().right().equalTo(content);
    });

    headerView_ = std::make_shared<VeskTrainGuideHeaderView>();
    listView_->addSubview(headerView_);
    headerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(15);
        make.left().right().equalTo(card);
    });

    // Three rows on screens up to 667 high, five on taller ones. The steps use rows 0 to 2 by
    // index, so the count must not drop below three.
    size_t rows = sampleRowCount();
    for (size_t i = 0; i < rows; ++i) {
        auto row = std::make_shared<VeskTrainGuideItemView>();
        row->indexLabel()->setText(platform::format("%d", {static_cast<int>(i + 1)}));
        row->weightValueLabel()->setText("20");
        row->repsValueLabel()->setText("5");
        row->changeStateWithIsSelected(false);
        listView_->addSubview(row);
        row->mas_makeConstraints([&](ConstraintMaker& make) {
            // Row tops lie 18, 84 and 150 below the header for the first three rows; each row is
            // 58 high, which leaves 8 between them.
            make.top().equalTo(headerView_->mas_bottom()).offset(kRowTop + kRowStep * static_cast<double>(i));
            make.left().right().equalTo(card);
            make.height().equalTo(kRowHeight);
        });
        itemViews_.push_back(row);
    }
    setCount(platform::format("0/%ld", {static_cast<long>(rows)}));

    addView_ = std::make_shared<VeskImageTitleButton>();
    addView_->setBackgroundColor(colorWithHexString("#F4F4F4"));
    VeskAppearance::setCornerRadius(*addView_, 16);
    addView_->setNormalTitle(localizedText("add_a_set"));
    addView_->setNormalTitleColor(Color::blackColor());
    addView_->setTitleFont(veskFontOf(10, 16));
    addView_->setNormalImage(imageNamed("ic_add"));
    addView_->configWithImageDirection(1, {12, 12}, 6);
    listView_->addSubview(addView_);
    addView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Hangs on the last row, so the rows must exist by now.
        make.top().equalTo(itemViews_.back()->mas_bottom()).offset(8);
        make.left().equalTo(card).offset(15);
        make.right().equalTo(card).offset(-15);
        // Closes the vertical chain; without it the card's height would be undetermined.
        make.bottom().equalTo(card).offset(-15);
        make.height().equalTo(kRowHeight);
    });

    auto pointer = imageNamed("icon_plan_select");
    // The pointer sits at the card's leading edge, which is on the right in right to left layouts,
    // so the picture is mirrored to keep facing the row.
    if (RBInternationalHandler::isNeedRTL()) pointer = VeskImage::flipHorizontal(pointer);
    signImageView_ = std::make_shared<platform::ImageView>(pointer);
    signImageView_->setAccessibilityIdentifier("loggerGuide.pointer");
    contentView_->addSubview(signImageView_);
    pointAtRow(0);

    // The one tip view serves all the steps. It gets its text and constraints from placeTip, so it
    // starts transparent and unplaced.
    tipView_ = std::make_shared<VeskTrainGuideTipView>();
    tipView_->setUserInteractionEnabled(false);
    tipView_->setAlpha(0);
    tipView_->setAccessibilityIdentifier("loggerGuide.tip");
    contentView_->addSubview(tipView_);
}

// Needs buildCard to have run: the menu hangs from the header's more image, and the area of the
// closing label starts at the card's bottom. Everything here starts transparent, or in the menu's
// case with no height, until its step shows it.
void VeskWorkoutLoggerGuideController::buildBottomBar() {
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());

    allButton_ = std::make_shared<VeskImageTitleButton>();
    allButton_->setUserInteractionEnabled(false);
    allButton_->setBackgroundColor(Color::whiteColor());
    VeskAppearance::setCornerRadius(*allButton_, 10);
    allButton_->setAlpha(0);
    allButton_->setNormalTitle(localizedText("exe_all"));
    allButton_->setNormalTitleColor(Color::blackColor());
    allButton_->setTitleFont(veskFontOf(13, 10));
    allButton_->setAdjustsFontSizeToFitWidth(true);
    allButton_->setNormalImage(imageNamed("icon_plan_check"));
    allButton_->configWithImageDirection(0, {20, 20}, 3);
    allButton_->setAccessibilityIdentifier("loggerGuide.all");

    logNextSetLabel_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*logNextSetLabel_, platform::text::uppercase(localizedText("log_next_set")));
    setNormalTitleColor(*logNextSetLabel_, Color::whiteColor());
    setTitleFont(*logNextSetLabel_, veskFontOf(13, 18));
    logNextSetLabel_->titleLabel()->setTextAlignment(platform::TextAlignment::Center);
    logNextSetLabel_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    logNextSetLabel_->titleLabel()->setBaselineAdjustment(platform::BaselineAdjustment::AlignCenters);
    rtl_setContentEdgeInsets(*logNextSetLabel_, platform::EdgeInsets{0, 10, 0, 10});
    logNextSetLabel_->setBackgroundColor(colorWithHexString("#354AD8"));
    VeskAppearance::setCornerRadius(*logNextSetLabel_, 10);
    logNextSetLabel_->setAlpha(0);
    logNextSetLabel_->setUserInteractionEnabled(false);
    logNextSetLabel_->setAccessibilityIdentifier("loggerGuide.logNext");
    // Added before the constraints of allButton_, which refer to it; both views need a common
    // ancestor by then.
    contentView_->addSubview(logNextSetLabel_);

    menuView_ = std::make_shared<VeskTrainGuideMenuView>();
    // The closed menu has height 0, and without clipping its items would still be drawn below it.
    menuView_->setClipsToBounds(true);
    menuView_->setUserInteractionEnabled(false);
    menuView_->setAccessibilityIdentifier("loggerGuide.menu");
    contentView_->addSubview(menuView_);
    anchorMenu(false);

    contentView_->addSubview(allButton_);
    allButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(content).offset(15);
        make.centerY().equalTo(logNextSetLabel_.get());
        make.width().height().equalTo(50);
    });
    // The two buttons place each other: this one takes its leading edge from the square button,
    // which takes its vertical centre from this one. On a screen 375 wide the square spans 15 to
    // 65 and this one 75 to 360, so it is 285 wide.
    logNextSetLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(allButton_->mas_trailing()).offset(10);
        make.trailing().equalTo(content).offset(-15);
        make.bottom().equalTo(content).offset(-(10 + VeskScreen::bottomSafeHeight()));
        make.height().equalTo(50);
    });

    // Fills the space between the card and the bottom of the screen so that the label can be
    // centred in it. It takes no touches: the label looks like a button, but the tap is handled by
    // contentView_ like that of the other steps.
    gotBgView_ = std::make_shared<platform::View>();
    gotBgView_->setUserInteractionEnabled(false);
    gotBgView_->setAlpha(0);
    contentView_->addSubview(gotBgView_);
    gotBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(listView_->mas_bottom());
        make.bottom().left().right().equalTo(content);
    });
    gotLabel_ = std::make_shared<platform::Label>();
    gotLabel_->setText(localizedText("achievement_btn"));
    gotLabel_->setTextColor(Color::blackColor());
    gotLabel_->setFont(veskFontOf(13, 22));
    gotLabel_->setTextAlignment(platform::TextAlignment::Center);
    gotLabel_->setBackgroundColor(Color::whiteColor());
    // Half of the height of 46, which gives fully round ends.
    VeskAppearance::setCornerRadius(*gotLabel_, 23);
    gotLabel_->setAccessibilityIdentifier("loggerGuide.gotIt");
    gotBgView_->addSubview(gotLabel_);
    gotLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.center().equalTo(gotBgView_.get());
        make.height().equalTo(46);
        make.width().equalTo(215 * VeskScreen::aspect375());
    });
}

// ---- Presentation ----

void VeskWorkoutLoggerGuideController::beforeAnimation() {
    // Parks the content just outside the trailing edge. It has a fixed width here because its
    // edges no longer follow the root's. The layout is forced at once so that afterAnimation has a
    // real starting position to move from.
    const auto& root = view();
    bgView_->setAlpha(0);
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    contentView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(rootItem);
        make.width().equalTo(VeskScreen::width());
        make.leading().equalTo(root->mas_trailing());
    });
    root->layoutIfNeeded();
}

void VeskWorkoutLoggerGuideController::afterAnimation() {
    // Puts the content back over the whole root; laying out immediately lets the move be part of
    // an animation that surrounds this call.
    const auto& root = view();
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    contentView_->mas_remakeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });
    root->layoutIfNeeded();
}

// Touches only the dimming layer and leaves the content's constraints as they are.
void VeskWorkoutLoggerGuideController::dismissAnimation() { bgView_->setAlpha(0); }

// ---- Helpers of the steps ----

void VeskWorkoutLoggerGuideController::animate(double duration, std::function<void()> changes,
                                               std::function<void()> then) {
    // Runs changes, then calls then no sooner than duration after the start. If a block of 0.4
    // seconds changes nothing and completes after 0.01, the remaining 0.39 is waited out on the
    // main queue. With animations switched off there is no wait. Many of the callbacks passed in
    // capture a bare this, so the weak pointer is checked before then runs, both directly after
    // the animation and after the wait.
    double start = platform::Clock::monotonicNow();
    auto weak = weakSelf();
    platform::View::animateWithDuration(duration, changes, [weak, start, duration, then](bool) {
        if (!weak.lock()) return;
        double left = duration - (platform::Clock::monotonicNow() - start);
        // A block that changed nothing ends at once; the step still takes its time.
        if (left > 1e-6 && platform::View::areAnimationsEnabled())
            platform::DispatchQueue::main().after(left, [weak, then] {
                if (weak.lock()) then();
            });
        else
            then();
    });
}

// The single place where a step ends. The number is that of the step now on screen, and it is set
// before taps are let in, so the next tap already sees it.
void VeskWorkoutLoggerGuideController::finishStep(int64_t step) {
    stepIndex_ = step;
    contentView_->setEnabled(true);
}

// Expects placeTip to have been called. The layout is settled before the animation starts, so the
// tip appears in its new place and only its alpha changes, where it would otherwise slide over
// from the last step's position.
void VeskWorkoutLoggerGuideController::fadeInTip(int64_t step) {
    contentView_->layoutIfNeeded();
    animate(
        kFade, [this] { tipView_->setAlpha(1); }, [this, step] { finishStep(step); });
}

void VeskWorkoutLoggerGuideController::setCount(const std::string& progress) {
    headerView_->countLabel()->setText(localizedProgress(progress));
}

// Closed, the menu has height 0; open, its items decide. The trailing edge also shifts by 8, from
// 13 to 5 inside the content. Since this only changes constraints, a caller that wants the menu to
// unfold must follow it with layoutIfNeeded inside an animation block.
void VeskWorkoutLoggerGuideController::anchorMenu(bool open) {
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    auto* more = headerView_->moreImageView().get();
    menuView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(more->mas_bottom()).offset(5);
        // Open, the menu takes the height of its items.
        make.trailing().equalTo(content).offset(open ? -5 : -13);
        if (open)
            make.height().greaterThanOrEqualTo(0);
        else
            make.height().equalTo(0);
    });
}

// The row must be a valid index into itemViews_. Like anchorMenu this only changes constraints, so
// the pointer slides when the layout is forced inside an animation block and jumps when it is not.
void VeskWorkoutLoggerGuideController::pointAtRow(size_t row) {
    auto* card = listView_.get();
    auto* target = itemViews_[row].get();
    signImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(card);
        make.centerY().equalTo(target);
        make.width().equalTo(10);
        make.height().equalTo(21);
    });
}

// Callers measure the width before showing a tip, because the arrow's position has to be handed
// over together with the text.
double VeskWorkoutLoggerGuideController::bubbleWidth(const std::optional<std::string>& title, double maxWidth) const {
    return tipView_->widthForViewWithTitle(title, maxWidth);
}

// Direction 0 is passed for tips that lie under their target and 2 for tips above it; arrowX is
// counted from the tip's own leading edge. The constraints are remade, not added to, since those
// of the previous step would conflict with the new ones.
void VeskWorkoutLoggerGuideController::placeTip(int64_t direction, double arrowX,
                                                const std::optional<std::string>& title, const std::string& subTitle,
                                                double maxWidth, const platform::LayoutItem::MakerBlock& anchor) {
    tipView_->showWithIndicatorDirection(direction, arrowX, title, subTitle, maxWidth);
    tipView_->mas_remakeConstraints(anchor);
}

// Gives the arrow position that centres it on a field, for a tip whose trailing edge is 15 inside
// the screen. With a width of 375, a tip of 300 and a field at 200 that is 60 wide, the tip starts
// at 60 and the field's centre is at 200 + 15 + 30 = 245, which is 185 into the tip; less 12 the
// result is 173. Leading distances are used, so the sum also holds when the layout is mirrored.
double VeskWorkoutLoggerGuideController::arrowOverField(const platform::View& field, double bubble) const {
    double width = VeskScreen::width();
    return VeskFrame::leading(field) + 15 + bubble - (width - 15) + VeskFrame::width(field) / 2 - 12;
}

// With keepWeightInside the tip is also made to reach back at least to the weight field, so that
// an arrow over that field has a tip to sit on. Priority 800 is below required, so this rule gives
// way if it cannot be met together with the others.
void VeskWorkoutLoggerGuideController::anchorTipUnderRow3(bool keepWeightInside) {
    const auto& row = itemViews_[kEditedRow];
    tipView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(row->mas_bottom());
        make.trailing().equalTo(row->bgView()->mas_trailing());
        if (keepWeightInside) make.leading().lessThanOrEqualTo(row->weightValueLabel()->mas_leading()).priority(800);
    });
}

// The sixth and seventh steps share this text and differ in the arrow. It leaves the constraints
// alone; both callers follow it with anchorTipUnderRow3.
void VeskWorkoutLoggerGuideController::showEditTip(double arrowX) {
    tipView_->showWithIndicatorDirection(0, arrowX, localizedText("edit_your_plan"),
                                         localizedText("tip_edit_your_plan"), VeskScreen::width() - 30);
}

// ---- The steps ----

void VeskWorkoutLoggerGuideController::startGuide() {
    // Called for its effect: it makes sure the view is loaded, as the views used below are created
    // in viewDidLoad.
    view();
    double width = VeskScreen::width();
    std::string title = localizedText("hello");
    double bubble = bubbleWidth(title, width - 30);
    auto* card = listView_.get();
    // Half the tip's width less 12 centres the arrow: a tip of 200 gets 88.
    placeTip(0, bubble / 2 - 12, title, localizedText("example_logger"), width - 30, [&](ConstraintMaker& make) {
        make.top().equalTo(card->mas_bottom()).offset(10);
        make.centerX().equalTo(card);
    });
    contentView_->layoutIfNeeded();
    // Dims first, then shows the tip, so step 1 is ready after about 0.8 seconds. After again the
    // layer is already dimmed and this block changes nothing; animate then still waits its 0.4
    // seconds.
    animate(
        kFade, [this] { bgView_->setAlpha(kDimmedAlpha); }, [this] { fadeInTip(1); });
}

// The old tip is faded out before it is given new text and a new place, so the user does not see
// it jump.
void VeskWorkoutLoggerGuideController::secondGuide() {
    contentView_->setEnabled(false);
    contentView_->layoutIfNeeded();
    animate(
        kFade, [this] { tipView_->setAlpha(0); },
        [this] {
            std::string title = localizedText("log_next_set");
            // The tip may be as wide as the button it explains, which reads the button's laid-out
            // frame; the layout forced at the start of the step makes sure there is one.
            double maxWidth = VeskFrame::width(*logNextSetLabel_);
            double bubble = bubbleWidth(title, maxWidth);
            auto* bar = logNextSetLabel_.get();
            placeTip(2, bubble / 2 - 12, title, localizedText("tip_log_next_set"), maxWidth,
                     [&](ConstraintMaker& make) {
                         make.bottom().equalTo(bar->mas_top()).offset(-10);
                         make.centerX().equalTo(bar);
                     });
            // Places the tip while it is still transparent; the block below then fades it in
            // together with the button.
            contentView_->layoutIfNeeded();
            animate(
                kFade,
                [this] {
                    logNextSetLabel_->setAlpha(1);
                    tipView_->setAlpha(1);
                },
                [this] { finishStep(2); });
        });
}

// Acts out the logging of the first set: the row is ticked, the count goes to "1/5" with five
// rows, the button of the last step fades and the pointer moves on. The tip for the second row
// follows when that is finished.
void VeskWorkoutLoggerGuideController::thirdGuide() {
    contentView_->setEnabled(false);
    size_t rows = itemViews_.size();
    animate(
        kRowDone,
        [this, rows] {
            itemViews_[0]->changeStateWithIsSelected(true);
            setCount(platform::format("1/%ld", {static_cast<long>(rows)}));
            tipView_->setAlpha(0);
            logNextSetLabel_->setAlpha(0);
            pointAtRow(1);
            // Inside the block on purpose: this is what turns the pointer's new constraints into a
            // visible slide.
            contentView_->layoutIfNeeded();
        },
        [this] {
            auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
            auto* row = itemViews_[1].get();
            placeTip(0, 20, localizedText("log_a_set"), localizedText("tip_log_a_set"), VeskScreen::width() - 30,
                     [&](ConstraintMaker& make) {
                         make.top().equalTo(row->mas_bottom());
                         make.leading().equalTo(content).offset(9);
                     });
            fadeInTip(3);
        });
}

// Ticks the second row in the same way, then points out the header's more image.
void VeskWorkoutLoggerGuideController::fouthGuide() {
    contentView_->setEnabled(false);
    size_t rows = itemViews_.size();
    animate(
        kRowDone,
        [this, rows] {
            itemViews_[1]->changeStateWithIsSelected(true);
            setCount(platform::format("2/%ld", {static_cast<long>(rows)}));
            tipView_->setAlpha(0);
            pointAtRow(2);
            contentView_->layoutIfNeeded();
        },
        [this] {
            double maxWidth = VeskScreen::width() - 20;
            std::string title = localizedText("today_guide_4_title");
            double bubble = bubbleWidth(title, maxWidth);
            auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
            auto* more = headerView_->moreImageView().get();
            // The tip ends near the screen's trailing edge, under the more image, so the arrow is
            // counted back from the tip's far end: a tip of 300 gets 268.
            placeTip(0, bubble - 32, title, localizedText("tip_more_actions"), maxWidth, [&](ConstraintMaker& make) {
                make.top().equalTo(more->mas_bottom()).offset(5);
                make.trailing().equalTo(content).offset(-4);
            });
            fadeInTip(4);
        });
}

void VeskWorkoutLoggerGuideController::fifthGuide() {
    contentView_->setEnabled(false);
    animate(
        kFade,
        [this] {
            // The layout call that follows runs in the same block, so the menu unfolds as the old
            // tip fades.
            anchorMenu(true);
            contentView_->layoutIfNeeded();
            tipView_->setAlpha(0);
        },
        [this] {
            double width = VeskScreen::width();
            auto* menu = menuView_.get();
            // There is no title here, so nothing is measured and the arrow scales with the screen:
            // a width of 375 gives 220 - 35 = 185.
            placeTip(0, 220.0 / 375.0 * width - 35, std::nullopt, localizedText("rest_timer_off_default_tip"),
                     width - 20, [&](ConstraintMaker& make) {
                         make.top().equalTo(menu->mas_bottom()).offset(5);
                         make.trailing().equalTo(menu);
                     });
            fadeInTip(5);
        });
}

void VeskWorkoutLoggerGuideController::sixthGuide() {
    contentView_->setEnabled(false);
    animate(
        kFade,
        [this] {
            // Folds the menu up again before the guide returns to the rows.
            anchorMenu(false);
            contentView_->layoutIfNeeded();
            tipView_->setAlpha(0);
        },
        [this] {
            // Over the weight field when the tip reaches past it; else near the tip's leading edge.
            const auto& row = itemViews_[kEditedRow];
            const auto& weight = *row->weightValueLabel();
            double bubble = bubbleWidth(localizedText("edit_your_plan"), VeskScreen::width() - 30);
            // Take a card 345 wide and a weight field at 100 that is 60 wide, which leaves 245
            // from the field to the card's end. On a screen of 375 a tip of 280 is longer than
            // that, so arrowOverField gives 100 + 15 + 280 - 360 + 30 - 12 = 53. A tip of 200
            // would be stretched back to the field's leading edge by the constraint set below, and
            // the arrow goes to 30 - 17 = 13.
            double arrowX = bubble > VeskFrame::width(*row->bgView()) - VeskFrame::leading(weight)
                                ? arrowOverField(weight, bubble)
                                : VeskFrame::width(weight) / 2 - 17;
            showEditTip(arrowX);
            anchorTipUnderRow3(true);
            fadeInTip(6);
        });
}

// Acts out an edit: the weight changes at once, the arrow moves to the repetitions, and those
// change when it has arrived. After a pause the tip leaves and returns above the button for all
// sets. Four stretches of 0.4 seconds pass before taps are let in again.
void VeskWorkoutLoggerGuideController::seventhGuide() {
    contentView_->setEnabled(false);
    const auto& row = itemViews_[kEditedRow];
    row->weightValueLabel()->setText("30");
    row->weightValueLabel()->setTextColor(Color::blackColor());
    animate(
        kFade,
        [this] {
            // The arrow moves over the repetitions field.
            const auto& edited = itemViews_[kEditedRow];
            double bubble = bubbleWidth(localizedText("edit_your_plan"), VeskScreen::width() - 30);
            showEditTip(arrowOverField(*edited->repsValueLabel(), bubble));
            anchorTipUnderRow3(false);
            contentView_->layoutIfNeeded();
        },
        [this] {
            const auto& edited = itemViews_[kEditedRow];
            edited->repsValueLabel()->setText("3");
            edited->repsValueLabel()->setTextColor(Color::blackColor());
            auto weak = weakSelf();
            // Holds the edited values on screen for a moment before the tip fades.
            platform::DispatchQueue::main().after(kFade, [weak] {
                auto self = weak.lock();
                if (!self) return;
                // From here on the callbacks hold the controller strongly, unlike those of the
                // other steps, so it lives until this chain has ended. The hold ends with the
                // callbacks and forms no lasting cycle.
                self->animate(
                    kFade, [self] { self->tipView_->setAlpha(0); },
                    [self] {
                        auto* all = self->allButton_.get();
                        // The tip starts at the button's leading edge, so a fixed arrow position
                        // will do and no width is measured.
                        self->placeTip(2, 17, localizedText("log_all_set"), localizedText("tip_log_all_set"),
                                       VeskScreen::width() - 30, [&](ConstraintMaker& make) {
                                           make.bottom().equalTo(all->mas_top()).offset(-10);
                                           make.leading().equalTo(all);
                                       });
                        self->contentView_->layoutIfNeeded();
                        self->animate(
                            kFade,
                            [self] {
                                self->tipView_->setAlpha(1);
                                self->allButton_->setAlpha(1);
                            },
                            [self] { self->finishStep(7); });
                    });
            });
        });
}

// Finishes the exercise in one go, as the button for all sets would.
void VeskWorkoutLoggerGuideController::eighthGuide() {
    contentView_->setEnabled(false);
    size_t rows = itemViews_.size();
    animate(
        0.2,
        [this, rows] {
            // Rows 0 and 1 were ticked by the third and fourth steps, so the loop starts at the
            // third row; the count then reads "5/5" or "3/3".
            for (size_t i = kEditedRow; i < rows; ++i) itemViews_[i]->changeStateWithIsSelected(true);
            setCount(platform::format("%ld/%ld", {static_cast<long>(rows), static_cast<long>(rows)}));
            headerView_->changeIsFinished(true);
            signImageView_->setAlpha(0);
            tipView_->setAlpha(0);
            allButton_->setAlpha(0);
        },
        [this] {
            // The label to tap appears only when the card has settled in its finished state.
            animate(
                kFade, [this] { gotBgView_->setAlpha(1); }, [this] { finishStep(8); });
        });
}

// Swaps the label and the dimming for the closing view. Step 9 has no successor in the tap
// handler, so from here the guide goes on through the closing view's go and again.
void VeskWorkoutLoggerGuideController::ninthGuide() {
    contentView_->setEnabled(false);
    animate(
        kFade,
        [this] {
            gotBgView_->setAlpha(0);
            bgView_->setAlpha(0);
            completeView_->setAlpha(1);
        },
        [this] { finishStep(9); });
}

// ---- Taps and the end ----

void VeskWorkoutLoggerGuideController::nextStepActionWithSender(platform::Control&) {
    // stepIndex_ is the step already shown, so case 1 starts the second one. The values 0 (nothing
    // shown yet) and 9 (closing view) fall to default and a tap does nothing.
    switch (stepIndex_) {
        case 1:
            secondGuide();
            break;
        case 2:
            thirdGuide();
            break;
        case 3:
            fouthGuide();
            break;
        case 4:
            fifthGuide();
            break;
        case 5:
            sixthGuide();
            break;
        case 6:
            seventhGuide();
            break;
        case 7:
            eighthGuide();
            break;
        case 8:
            ninthGuide();
            break;
        default:
            break;
    }
}

void VeskWorkoutLoggerGuideController::skipActionWithSender(platform::Control&) {
    if (closing_) return;
    // The index changes only when a step has finished, so a skip while the fourth step is still
    // animating is reported as "3".
    VeskDataManager::addTrackerWithEventName("skipguide_click", std::to_string(stepIndex_));
    disappear();
}

void VeskWorkoutLoggerGuideController::go() {
    // going_ is separate from closing_ because disappear refuses to run once closing_ is set;
    // setting that one here would stop the dismissal below. It also keeps again from restarting
    // the guide during the fade.
    if (closing_ || going_) return;
    going_ = true;
    auto weak = weakSelf();
    platform::View::animateWithDuration(
        0.2, [this] { completeView_->setAlpha(0); },
        [weak](bool) {
            if (auto self = weak.lock()) self->disappear();
        });
}

void VeskWorkoutLoggerGuideController::again() {
    if (closing_ || going_) return;
    // Must come before resetState, which sets the index back to 0.
    VeskDataManager::addTrackerWithEventName("viewagain_click", std::to_string(stepIndex_));
    resetState();
    startGuide();
}

// Both ways out, skipping and finishing, end here, and closing_ lets just the first call through.
void VeskWorkoutLoggerGuideController::disappear() {
    if (closing_) return;
    closing_ = true;
    // The completion gets its own weak reference to the delegate and does not touch this, since
    // the controller may be gone by then. If the delegate is gone too, it does nothing.
    platform::WeakRef<VeskTrainGuideViewControllerDelegate> delegate = delegate_;
    dismissViewControllerAnimated(true, [delegate] {
        auto listener = delegate.lock();
        if (!listener) return;
        listener->skip();
        VeskDataManager::setHasShowLoggerGuide();
    });
}

void VeskWorkoutLoggerGuideController::resetState() {
    // Brings back the state viewDidLoad built, except for the dimming, which is set straight to
    // its full value as the closing view vanishes. Animations are off so that the user sees a
    // fresh card and not the steps running backwards.
    platform::View::performWithoutAnimation([this] {
        completeView_->setAlpha(0);
        bgView_->setAlpha(kDimmedAlpha);
        const auto& edited = itemViews_[kEditedRow];
        // The same values buildCard gives the rows; the seventh step had changed them to 30 and 3.
        edited->weightValueLabel()->setText("20");
        edited->repsValueLabel()->setText("5");
        for (const auto& row : itemViews_) row->changeStateWithIsSelected(false);
        setCount(platform::format("0/%ld", {static_cast<long>(itemViews_.size())}));
        headerView_->changeIsFinished(false);
        pointAtRow(0);
        signImageView_->setAlpha(1);
        // Applies the pointer's move while animations are still off.
        contentView_->layoutIfNeeded();
    });
    // The content control is still enabled from step 9, and startGuide does not disable it. Index
    // 0 is what makes taps have no effect until the first step has finished again.
    stepIndex_ = 0;
}
