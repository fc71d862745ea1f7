/*
 * Lays out the whole page at load with the list hidden and the button disabled, then fills it once
 * the summary comes back from the background. viewDidLoad starts that work, and its main-queue
 * block stores summary_ before calling configView, which reveals the list, reloads it and starts
 * the confetti and the delayed rating check. The table callbacks read summary_ and nothing else,
 * one section per finished exercise, so they answer with no sections until then. Scrolling feeds
 * back into the constraints of the result block. Leaving runs from finishAction to
 * finishActionDone, with the dialog in between if the workout changed.
 */
#include "app/Train/Finish/VeskTrainFinishViewController.h"

#include <cmath>
#include <limits>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Finish/VeskWorkoutFinishCell.h"
#include "app/Train/Finish/VeskWorkoutUpdateAlertController.h"
#include "app/data/VeskDataManager.h"
#include "app/rating/VeskSettingStarRateViewController.h"
#include "app/rating/WVStarRateTool.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using platform::ConstraintMaker;

namespace {

const char* const kBackground = "#F2F2F4";
const char* const kFinishAccent = "#354AD8";
const char* const kCellIdentifier = "VeskWorkoutFinishCell";
const char* const kHeaderIdentifier = "UITableViewHeaderFooterView";
// Points by which the content rises over the header's lower edge. setContentUI and
// changeResultViewPositionWithOffsetY must use the same value, or the result block would jump at
// the first scroll callback.
constexpr double kOverlap = 47;
// The smallest positive normal double, about 2.2e-308: a height above zero that still takes no
// visible space.
constexpr double kNoHeight = std::numeric_limits<double>::min();

}  // namespace

// Needs the page to be owned by a shared_ptr already, so it cannot serve in a constructor.
std::shared_ptr<VeskTrainFinishViewController> VeskTrainFinishViewController::self() {
    return platform::sharedFrom(this);
}

// ---- Life cycle

void VeskTrainFinishViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    // Runs before the spinner starts because it creates spinner_. It also measures the record's
    // name, so the record has to be set before the page loads.
    setContentUI();
    spinner_->startAnimating();

    // The summary is built from copies, so the logger's objects are never read off the main thread.
    auto record = std::make_shared<VeskWorkoutRecordModel>(workoutRecord_);
    // A page without a workout gets an empty model, so dealData can take a reference in either
    // case.
    auto workout = workout_ ? workout_->copy() : std::make_shared<VeskWorkoutModel>();
    const uint32_t random = platform::Random::random32();
    // The strong reference keeps the page alive until the summary has been delivered, even if it
    // leaves the stack meanwhile.
    auto me = self();
    platform::DispatchQueue::global().async([me, record, workout, random] {
        // The shared pointer carries the result between queues without copying its contents, and
        // lets the inner block move them out although its captures are const.
        auto summary = std::make_shared<Summary>(dealData(*record, *workout, random));
        platform::DispatchQueue::main().async([me, summary] {
            me->summary_ = std::move(*summary);
            platform::NotificationCenter::defaultCenter().post(kRecordChanged);
            me->spinner_->stopAnimating();
            me->configView();
        });
    });
}

void VeskTrainFinishViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    std::optional<std::string> parameter;
    // Just a workout with isInside set sends a parameter: its collected id and the count of its
    // records not marked deleted, joined by a bar. With three such records it ends in "|3". Other
    // workouts send the event with no parameter.
    if (workout_ && workout_->isInside()) {
        const int64_t finished = VeskDataManager::sharedInstance().globalHelper().count<VeskWorkoutRecordModel>(
            platform::Dict{{"templateId", workout_->workoutId}, {"isDeleted", 0}});
        parameter = platform::format("%@|%ld", {VeskDataManager::getDataCollectWorkoutId(workout_->workoutId),
                                                std::to_string(finished)});
    }
    VeskDataManager::addTrackerWithEventName("fin_show", parameter);
}

void VeskTrainFinishViewController::setContentUI() {
    const auto& root = view();
    root->setBackgroundColor(colorWithHexString(kBackground));
    auto me = self();

    headerView_ = std::make_shared<VeskTrainFinishHeaderView>();
    root->addSubview(headerView_);
    headerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().left().right().equalTo(*root); });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::clearColor());
    root->addSubview(contentView_);
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(headerView_->mas_bottom()).offset(-kOverlap);
        make.leading().bottom().trailing().equalTo(*root);
    });

    // Measured once from the name and kept: the list's top offset and both versions of the result
    // block's constraints use this height, so they stay in step.
    resultHeight_ = VeskTrainFinishResultView::heightForViewWithTitle(workoutRecord_.showName());

    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    listView_->setShowsVerticalScrollIndicator(false);
    listView_->setBounces(false);
    listView_->setBackgroundColor(colorWithHexString(kBackground));
    // Room for the button floating over the list: its gap to the bottom, its height of 50 and 10
    // points of air. With a bottom safe height of 34 the inset is 109, while the button's top edge
    // lies 99 above the bottom.
    listView_->setContentInset({0, 0, VeskScreen::bottomSafeHeight() + 15 + 50 + 10, 0});
    listView_->setHidden(true);
    listView_->setAccessibilityIdentifier("finish.list");
    listView_->registerCellFactory(kCellIdentifier, [] {
        return VeskBaseTableViewCell::create<VeskWorkoutFinishCell>(platform::TableViewCellStyle::Default, kCellIdentifier);
    });
    listView_->registerHeaderFooterClass<platform::TableViewHeaderFooterView>(kHeaderIdentifier);
    listView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    listView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    contentView_->addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*contentView_).offset(resultHeight_);
        make.leading().bottom().trailing().equalTo(*contentView_);
    });

    // White backing with rounded top corners, added before resultView_ so that it lies behind it.
    // Its top is pinned to the content and its bottom to the result block, so it stretches when
    // the block moves down and leaves no gap above it.
    spaceBgView_ = std::make_shared<platform::View>();
    spaceBgView_->setBackgroundColor(platform::Color::whiteColor());
    spaceBgView_->layer().setCornerRadius(12);
    spaceBgView_->layer().setMaskedCorners(platform::kCornerTopLeft | platform::kCornerTopRight);
    contentView_->addSubview(spaceBgView_);

    resultView_ = std::make_shared<VeskTrainFinishResultView>();
    resultView_->setAccessibilityIdentifier("finish.result");
    contentView_->addSubview(resultView_);
    resultView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().trailing().equalTo(*contentView_);
        make.height().equalTo(resultHeight_);
    });
    // Made after resultView_ has joined contentView_, since the bottom edge is tied to that view.
    spaceBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().trailing().equalTo(*contentView_);
        make.bottom().equalTo(resultView_->mas_bottom());
    });

    finishButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    finishButton_->setTitle(platform::text::uppercase(localizedText("finish_button")), platform::kControlStateNormal);
    finishButton_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    finishButton_->titleLabel()->setFont(veskFontOf(13, 18));
    finishButton_->setBackgroundColor(colorWithHexString(kFinishAccent));
    finishButton_->layer().setCornerRadius(10);
    // Stays disabled until configView, so the page cannot be left by the button while the summary
    // is being built.
    finishButton_->setEnabled(false);
    finishButton_->setAccessibilityIdentifier("finish.button");
    // The page owns the button and the button keeps this handler; a strong capture would close a
    // cycle and the page would never be freed.
    std::weak_ptr<VeskTrainFinishViewController> weak = me;
    finishButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto page = weak.lock()) page->finishAction();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(finishButton_);
    finishButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().equalTo(*root).offset(-(VeskScreen::bottomSafeHeight() + 15));
        make.leading().equalTo(*root).offset(20);
        make.trailing().equalTo(*root).offset(-20);
        make.height().equalTo(50);
    });

    spinner_ = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorViewStyle::Large);
    spinner_->setColor(platform::Color::grayColor());
    spinner_->setAccessibilityIdentifier("finish.spinner");
    contentView_->addSubview(spinner_);
    spinner_->mas_makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(*contentView_); });
}

// Expects summary_ to be filled and runs on the main queue. The reload must follow the assignment
// of summary_, as the section count comes from it.
void VeskTrainFinishViewController::configView() {
    ready_ = true;
    finishButton_->setEnabled(true);
    listView_->setHidden(false);
    resultView_->configWithTotalWeight(summary_.totalWeight, workoutRecord_.duration, workoutRecord_.startTime,
                                       !summary_.isPureBodyWeightActions);
    resultView_->setWorkoutName(workoutRecord_.showName());
    listView_->reloadData();
    headerView_->setTitle(summary_.headerTitle);
    headerView_->setDes(summary_.headerDes);
    headerView_->showAnimation();
    showCongratulation();
    playCheer();
    // The strong capture holds the page for the half second, so the check runs even if the user
    // has left by then.
    auto me = self();
    platform::DispatchQueue::main().after(kScoreDelay, [me] { me->showScoreView(); });
}

// ---- Rating

void VeskTrainFinishViewController::showScoreView() {
    // Passes no condition, unlike the count in viewDidAppear, which asks for one template and
    // records not marked deleted.
    const int64_t count = VeskDataManager::sharedInstance().globalHelper().count<VeskWorkoutRecordModel>();
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // The rating state starts afresh, so the first finished workout always asks.
    if (count == 1) WVStarRateTool::resetRateStatus();
    // Exact matches, not thresholds: a count of 4 or 11 asks nothing, and a milestone passed
    // without asking is not made up for later.
    const bool moment = count == 1 || count == 3 || count == 5 || count == 10;
    if (moment && defaults.boolForKey(kRateAgain)) showScoreVC();
}

void VeskTrainFinishViewController::showScoreVC() {
    auto page = platform::ViewController::make<VeskSettingStarRateViewController>();
    page->setModalPresentationStyle(platform::ModalPresentationStyle::OverFullScreen);
    // What the page presents may sit on its stack.
    auto presented = presentedViewController();
    if (auto stack = navigationController(); !presented && stack) presented = stack->presentedViewController();
    if (presented) presented->presentViewController(page, true);
    else presentViewController(page, false);
}

void VeskTrainFinishViewController::playCheer() {}

// ---- Leaving

void VeskTrainFinishViewController::finishAction() {
    if (isWorkoutChanged_)
        presentWorkoutUpdateAlert();
    else
        finishActionDone();
    // Sent on both paths, so it records the tap and not the departure: with the dialog open the
    // user may still be on the page.
    VeskDataManager::addTrackerWithEventName("fin_click_finish", std::nullopt);
}

void VeskTrainFinishViewController::presentWorkoutUpdateAlert() {
    auto dialog = platform::ViewController::make<VeskWorkoutUpdateAlertController>();
    dialog->setOriginalWorkout(originalWorkout_);
    dialog->setWorkout(workout_);
    // The page holds the dialog while presenting it, so the dialog's closure refers back weakly.
    std::weak_ptr<VeskTrainFinishViewController> weak = platform::weakFrom(this);
    dialog->setDoneClosure([weak] {
        if (auto page = weak.lock()) page->finishActionDone();
    });
    presentViewController(dialog, true);
}

// Deferred to a later turn of the main queue, so the tap or dialog callback that called it returns
// first. The notification goes out before the pop, and without a navigation controller it is the
// sole effect.
void VeskTrainFinishViewController::finishActionDone() {
    auto me = self();
    platform::DispatchQueue::main().async([me] {
        platform::NotificationCenter::defaultCenter().post(kGoToHistory);
        if (auto navigation = me->navigationController()) navigation->popToRootViewControllerAnimated(false);
    });
}

// ---- Confetti

void VeskTrainFinishViewController::showCongratulation() {
    // The view is taken off screen later but the pointer is never cleared, so a second call does
    // nothing.
    if (backgroundView_) return;
    const platform::Rect bounds = VeskScreen::width() > 0 ? platform::Rect(0, 0, VeskScreen::width(), VeskScreen::height())
                                                          : platform::Rect();
    backgroundView_ = std::make_shared<platform::View>(bounds);
    backgroundView_->setBackgroundColor(platform::Color::clearColor());
    // The confetti covers the whole screen, so it must let touches through to the list and the
    // button.
    backgroundView_->setUserInteractionEnabled(false);
    backgroundView_->setAccessibilityIdentifier("finish.confetti");
    view()->addSubview(backgroundView_);

    emitterLayer_ = platform::EmitterLayer::make();
    emitterLayer_->emitterPosition = {bounds.size.width / 2, 0};
    emitterLayer_->emitterSize = {bounds.size.width, 0};
    emitterLayer_->emitterMode = platform::EmitterLayer::Mode::Outline;
    emitterLayer_->emitterShape = platform::EmitterLayer::Shape::Line;
    emitterLayer_->renderMode = platform::EmitterLayer::RenderMode::Additive;
    // Gives a seed from 1 to 100, so the burst varies between visits: a random value of 250
    // becomes 51.
    emitterLayer_->setSeed(platform::Random::random32() % 100 + 1);

    struct Piece {
        const char* name;
        platform::Image::Ptr image;
    };
    const double scale = VeskScreen::scale();
    auto paper = [scale](int red, int green, int blue) {
        return platform::GeneratedImage::solidColor(platform::Color::rgb(red / 255.0, green / 255.0, blue / 255.0),
                                                    {13, 17}, scale);
    };
    const Piece pieces[] = {{"red", paper(255, 0, 139)},
                            {"yellow", paper(251, 197, 13)},
                            {"blue", paper(50, 170, 207)},
                            {"star", imageNamed("success_star")}};
    std::vector<std::shared_ptr<platform::EmitterCell>> cells;
    auto group = platform::AnimationGroup::animation();
    for (const auto& piece : pieces) {
        auto cell = platform::EmitterCell::emitterCell();
        cell->name = piece.name;
        cell->contents = piece.image;
        cell->scale = 0.6;
        cell->scaleRange = 0.6;
        // Longer than the four seconds the view stays, so pieces still in flight vanish with the
        // view and do not die out one by one.
        cell->lifetime = 20;
        cell->redSpeed = 0.1;
        cell->velocity = 400;
        cell->velocityRange = 200;
        cell->emissionLongitude = M_PI;
        cell->emissionRange = M_PI / 2;
        cell->scaleSpeed = -0.05;
        cell->spin = 2 * M_PI;
        cell->spinRange = 2 * M_PI;
        cells.push_back(cell);

        // The path finds its cell by name, as in "emitterCells.red.birthRate", so it has to match
        // cell->name. The rate falls linearly from 30 to 0 in half a second and stands at 15 after
        // 0.25 seconds, which makes a burst and not a steady rain.
        auto burst = platform::BasicAnimation::animationWithKeyPath(std::string("emitterCells.") + piece.name + ".birthRate");
        burst->fromValue = 30.0;
        burst->toValue = 0.0;
        burst->duration = 0.5;
        burst->timingFunction = platform::MediaTimingFunction::named(platform::MediaTimingFunction::Name::Linear);
        group->animations.push_back(burst);
    }
    emitterLayer_->setEmitterCells(std::move(cells));
    backgroundView_->layer().addSublayer(emitterLayer_);
    emitterLayer_->addAnimation(group, kConfettiAnimationKey);

    auto me = self();
    platform::DispatchQueue::main().after(kConfettiDuration, [me] { me->backgroundView_->removeFromSuperview(); });
}

// ---- The summary block follows a pull at the top

void VeskTrainFinishViewController::remakeResultView(double top) {
    const auto& root = view();
    resultView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(headerView_->mas_bottom()).offset(top);
        make.leading().trailing().equalTo(*root);
        make.height().equalTo(resultHeight_);
    });
}

void VeskTrainFinishViewController::changeResultViewPositionWithOffsetY(double offsetY) {
    // At offset 0 the top is -47, the resting place; at -20 it is -27, so the block moves down 20
    // points with the content. Positive offsets leave the last constraints untouched.
    if (offsetY <= 0) remakeResultView(-kOverlap - offsetY);
}

void VeskTrainFinishViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (resultView_) changeResultViewPositionWithOffsetY(scrollView.contentOffset().y);
}

// ---- Table

int64_t VeskTrainFinishViewController::numberOfSectionsInTableView(platform::TableView&) {
    // One section per exercise with a single row lets the header height serve as the gap between
    // cards; the section number is therefore the index into finishedActions.
    return static_cast<int64_t>(summary_.finishedActions.size());
}

int64_t VeskTrainFinishViewController::numberOfRowsInSection(platform::TableView&, int64_t) { return 1; }

std::shared_ptr<platform::TableViewCell> VeskTrainFinishViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskWorkoutFinishCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    const auto section = static_cast<size_t>(indexPath.section);
    if (section < summary_.finishedActions.size()) cell->configWithItem(summary_.finishedActions[section]);
    // The table owns its cells, so the block holds the table weakly.
    std::weak_ptr<platform::TableView> list = platform::weakFrom(&tableView);
    cell->setExpandBtnClickedBlock([list](bool) {
        // An empty batch makes the table ask for row heights again, so the card grows or shrinks
        // without being reloaded.
        if (auto table = list.lock()) table->performBatchUpdates({});
    });
    cell->setIsBoldRMText(true);
    cell->setIndex(indexPath.section);
    return cell;
}

std::optional<double> VeskTrainFinishViewController::heightForRowAtIndexPath(platform::TableView&,
                                                                             const platform::IndexPath&) {
    return platform::TableView::kAutomaticDimension;
}

std::optional<double> VeskTrainFinishViewController::heightForHeaderInSection(platform::TableView&, int64_t section) {
    if (section == 0) return kNoHeight;
    const auto index = static_cast<size_t>(section);
    if (index >= summary_.finishedActions.size()) return kNoHeight;
    const auto& row = *summary_.finishedActions[index];
    // Puts a gap before a standalone exercise or the head of a superset and none before its other
    // members, so a superset reads as one block. For a standalone exercise, a head, a member and
    // another standalone one the heights are none, 10, none and 10.
    return !row.inSuperset || row.isSupersetHead ? 10 : kNoHeight;
}

std::optional<double> VeskTrainFinishViewController::heightForFooterInSection(platform::TableView&, int64_t) {
    return kNoHeight;
}

platform::ViewPtr VeskTrainFinishViewController::viewForHeaderInSection(platform::TableView& tableView, int64_t) {
    auto header = tableView.dequeueReusableHeaderFooterViewWithIdentifier(kHeaderIdentifier);
    if (header) header->contentView()->setBackgroundColor(colorWithHexString(kBackground));
    return header;
}

platform::ViewPtr VeskTrainFinishViewController::viewForFooterInSection(platform::TableView&, int64_t) { return nullptr; }
