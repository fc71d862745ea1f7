/*
 * Builds and fills the page of one plan and sends the user on to the logger. viewDidLoad creates
 * the views once, and configView derives everything shown from lesson, leaving showActions,
 * isNeedUpdate, isSamePlanOnGoing_ and finishedCount_ behind for the table callbacks, the trackers
 * and the bottom bar. A notification leads to reloadView, which reads the row on the global queue,
 * swaps lesson on the main queue and runs configView again. The table has one section per entry in
 * showActions, so spacing and superset joining are done with footer heights. start compares the
 * unfinished workout with lesson to choose between opening the logger and asking first.
 */
#include "app/plans/VeskWorkoutDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Guide/VeskGuideBenchmarkModel.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/plans/VeskWorkoutExerciseCell.h"
#include "app/plans/VeskWorkoutEditViewController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"

using platform::ConstraintMaker;

namespace {

// Also the fallback title colour when a plan's colour index lies outside the palette.
const char* const kDetailAccent = "#354AD8";
// Shared by all footers and by the section headers that carry no content.
const char* const kDetailFooterIdentifier = "UITableViewHeaderFooterView";
// A section without a header or footer still asks for a positive height.
constexpr double kNoHeight = 0.01;

// Finished workouts point at their plan through templateId, and deleted ones stay in the table
// with a flag. The count and the lifted weight both use this filter, so the two numbers on the use
// line cover the same records.
platform::DatabaseWhere finishedOf(int64_t workoutId) {
    return platform::Dict{{"templateId", workoutId}, {"isDeleted", 0}};
}

std::string englishDate(int64_t orderTimeMs) {
    // The division is done on integers, so milliseconds are dropped before the conversion:
    // 1700000000999 becomes 1700000000.
    return VeskDate::enStringWithFormat(platform::Date{static_cast<double>(orderTimeMs / 1000)}, "MMM d, yyyy");
}

}  // namespace

// ---- Texts

std::string VeskWorkoutDetailViewController::useLineText(const VeskWorkoutModel& plan, int64_t finishedCount,
                                                         double liftedWeight) {
    // Tested before isInside, which would return an empty line for any five-by-five plan that also
    // counts as inside.
    if (isFiveByFive(plan.workoutId)) {
        if (finishedCount <= 0) return "";
        return platform::format("%@ %@", {localizedText("last_time"), englishDate(plan.orderTime)});
    }
    if (plan.isInside()) return "";
    // Both must be zero for the creation date to show. A count of 0 with some weight falls through
    // to the finished text.
    if (finishedCount == 0 && liftedWeight == 0) {
        return platform::format("%@: %@", {localizedText("created"), englishDate(plan.orderTime)});
    }
    // Only exactly 1 takes the singular text; 0 uses the plural one, as 2 and above do.
    std::string text = finishedCount == 1 ? platform::formatRuntime(localizedText("x_time_finished"), {"1"})
                                          : platform::formatRuntime(localizedText("x_times_finished"),
                                                                    {std::to_string(finishedCount)});
    // An exact comparison with zero works because liftedWeightOf starts its sum at 0 and returns
    // just that when there are no records.
    if (liftedWeight != 0) {
        const std::string weight = platform::format(
            "%@ %@", {getFloatNumStringWithFloat(liftedWeight), VeskDataManager::currentWeightUnitStr()});
        text += platform::format(" | %@", {platform::formatRuntime(localizedText("x_weight_lifted"), {weight})});
    }
    return text;
}

// Converts first, rounds to a whole number, estimates, then rounds the estimate down. A lift of
// 225 pounds shown in kilograms is about 102.06, so the estimate is made from 102; an estimate of
// 118.9 would be shown as 118.
std::string VeskWorkoutDetailViewController::rmText(double liftPounds, int64_t liftReps, int64_t weightUnit,
                                                    bool rightToLeft) {
    double weight = liftPounds;
    if (weightUnit == 1) weight /= VeskDefaultWeight::kPoundsPerKilogram;
    // Rounding comes after the conversion, so the estimate starts from a whole number in the unit
    // that is displayed. Halves go away from zero: 102.5 becomes 103.
    weight = platform::numbers::roundHalfAwayFromZero(weight);
    const double rm = std::floor(VeskDataManager::getRMWithLiftWeight(weight, static_cast<double>(liftReps)));
    const std::string unit = VeskDataManager::getWeightUnitStrWith(weightUnit);
    return rightToLeft ? platform::format("%@ %.0f", {unit, rm}) : platform::format("%.0f %@", {rm, unit});
}

// Joins four fields with bars, where the second is "tr" for an inside plan and "cu" for the rest.
// A custom plan finished four times therefore gives code|cu|profile|4.
std::string VeskWorkoutDetailViewController::eventParameter(const VeskWorkoutModel& plan, int64_t finishedCount) {
    return platform::format("%@|%@|%@|%ld", {VeskDataManager::getDataCollectWorkoutId(plan.workoutId),
                                             std::string(plan.isInside() ? "tr" : "cu"),
                                             VeskDataManager::getDataCollectUserProfile(), finishedCount});
}

int64_t VeskWorkoutDetailViewController::finishedCountOf(int64_t workoutId) {
    // The store does the counting, so no record is loaded for it.
    return VeskDataManager::sharedInstance().globalHelper().count<VeskWorkoutRecordModel>(finishedOf(workoutId));
}

double VeskWorkoutDetailViewController::liftedWeightOf(int64_t workoutId) {
    // The volumes need the workouts' keys only.
    static const std::vector<std::string> keys{"timeStamp"};
    // Only timeStamp is requested, so these records serve as keys for the volume lookup and should
    // not be read for other fields.
    const auto records = VeskDataManager::sharedInstance().globalHelper().searchColumns<VeskWorkoutRecordModel>(
        keys, finishedOf(workoutId));
    // One volume per workout is added up; with no finished workout the loop does not run and the
    // result is 0.
    double sum = 0;
    for (double volume : VeskDataManager::getTotalWeightWithWorkoutRecords(records)) sum += volume;
    return sum;
}

// ---- Opening

void VeskWorkoutDetailViewController::pushWithLesson(platform::ViewController& from,
                                                     const std::shared_ptr<VeskWorkoutModel>& lesson) {
    auto stack = from.navigationController();
    // Without a navigation stack or a plan nothing is pushed and the caller gets no signal.
    if (!stack || !lesson) return;
    auto page = platform::ViewController::make<VeskWorkoutDetailViewController>();
    // Assigned before the push because viewDidLoad reads it for the status bar style and for the
    // first fill.
    page->lesson = lesson;
    page->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(page, true);
}

// Gives the shared pointer needed to register this page as delegate, data source and observer, and
// to make the weak pointers that blocks capture.
std::shared_ptr<VeskWorkoutDetailViewController> VeskWorkoutDetailViewController::self() {
    return platform::sharedFrom(this);
}

// ---- Life cycle

void VeskWorkoutDetailViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    // Any plan that is not inside gets the light status style, and so does a page without a plan.
    setIsStatusLight(!(lesson && lesson->isInside()));
    // Observers can be added before the views exist because reloadView touches the views only from
    // a later main-queue block, after this method has returned.
    setNotification();
    setContentUI();
    // Must follow setContentUI, since configView uses the views created there without checking
    // them.
    configView();
}

void VeskWorkoutDetailViewController::viewWillLayoutSubviews() {
    VeskBaseViewController::viewWillLayoutSubviews();
    // A layout pass may come before setContentUI has made the view.
    if (!listBgView_) return;
    listBgView_->layer().setCornerRadius(12);
    // Only the top corners are rounded, so the lower edge of the list background stays straight.
    listBgView_->layer().setMaskedCorners(platform::kCornerTopLeft | platform::kCornerTopRight);
}

void VeskWorkoutDetailViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    // Sent on each appearance, so returning from a pushed screen reports again. The count is the
    // one from the last configView, not a new read.
    if (lesson) VeskDataManager::addTrackerWithEventName("workout_show", eventParameter(*lesson, finishedCount_));
}

void VeskWorkoutDetailViewController::setNotification() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto me = self();
    using T = VeskWorkoutDetailViewController;
    // One handler serves all three names, because each change is answered by the same full refill.
    for (const char* name : {"kWorkoutEdited", "kWorkoutAwayStatusChanged", "kHealthUnitUpdateNotification"}) {
        center.addObserver<T>(me, &T::observed, name);
    }
}

void VeskWorkoutDetailViewController::observed(const platform::Notification&) { reloadView(); }

// Creates the views, adds them all to the root and only then constrains them, since the
// constraints refer to sibling views. Nothing here depends on the plan; configView supplies that.
void VeskWorkoutDetailViewController::setContentUI() {
    const platform::ViewPtr& root = view();
    auto me = self();

    navigationView_ = std::make_shared<VeskTrainLessonDetailNavigationView>();
    navigationView_->setDelegate(std::static_pointer_cast<VeskTrainLessonDetailNavigationViewDelegate>(me));
    navigationView_->setAccessibilityIdentifier("detail.bar");
    titleView_ = std::make_shared<VeskTrainLessonTitleView>();
    titleView_->setAccessibilityIdentifier("detail.header");
    partBgView_ = std::make_shared<platform::View>();
    bottomView_ = std::make_shared<VeskTrainLessonDetailBottomView>();
    bottomView_->setDelegate(std::static_pointer_cast<VeskTrainLessonDetailBottomViewDelegate>(me));
    bottomView_->setAccessibilityIdentifier("detail.bottom");

    contentView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    // Keeps the table itself transparent, so that partBgView_ can show through beside the rounded
    // corners of listBgView_.
    contentView_->setBackgroundColor(platform::Color::clearColor());
    contentView_->setShowsVerticalScrollIndicator(false);
    contentView_->setEstimatedRowHeight(92);
    contentView_->setRowHeight(platform::TableView::kAutomaticDimension);
    contentView_->setAccessibilityIdentifier("detail.list");
    listBgView_ = std::make_shared<platform::View>(platform::Rect{0, 0, VeskScreen::width(), 400});
    listBgView_->setBackgroundColor(root->backgroundColor());
    contentView_->setBackgroundView(listBgView_);
    // cellForRowAtIndexPath casts the dequeued cell to this type and uses the result directly, so
    // the factory and the identifier have to stay in step with it.
    contentView_->registerCellFactory(VeskWorkoutExerciseCell::kReuseIdentifier, [] {
        return VeskBaseTableViewCell::create<VeskWorkoutExerciseCell>(platform::TableViewCellStyle::Default,
                                                                      VeskWorkoutExerciseCell::kReuseIdentifier);
    });
    contentView_->registerHeaderFooterClass<platform::TableViewHeaderFooterView>(kDetailFooterIdentifier);
    contentView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    contentView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));

    // The order sets the stacking: partBgView_ goes in first and lies under the list, while the
    // title and both bars lie above it.
    for (const auto& piece :
         std::vector<platform::ViewPtr>{partBgView_, contentView_, titleView_, navigationView_, bottomView_}) {
        root->addSubview(piece);
    }
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });
    // No height is given here, so the title view's own content decides it, and the list below
    // starts wherever the title ends.
    titleView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().right().equalTo(*root);
    });
    // A strip of 100 points behind the top of the list. It supplies the colour seen in the cut-out
    // corners, which is the accent for custom plans and clear for inside ones.
    partBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleView_->mas_bottom());
        make.left().right().equalTo(*root);
        make.height().equalTo(100);
    });
    bottomView_->mas_makeConstraints([&](ConstraintMaker& make) { make.left().right().bottom().equalTo(*root); });
    // Tied to the title above and the bottom bar below, so the list takes up whatever those two
    // leave.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleView_->mas_bottom());
        make.left().right().equalTo(*root);
        make.bottom().equalTo(bottomView_->mas_top());
    });
}

// Creates the view on the first call and returns the same instance afterwards. configView asks for
// it only for plans with a profile.
const std::shared_ptr<VeskTrainLessonProfileHeaderView>& VeskWorkoutDetailViewController::headerView() {
    if (!headerView_) {
        headerView_ = std::make_shared<VeskTrainLessonProfileHeaderView>(
            platform::Rect{0, 0, VeskScreen::width(), VeskTrainLessonProfileHeaderView::heightForView()});
        headerView_->setDelegate(std::static_pointer_cast<VeskTrainLessonProfileHeaderViewDelegate>(self()));
        headerView_->setAccessibilityIdentifier("detail.profile");
    }
    return headerView_;
}

const std::shared_ptr<VeskTrainLessonDetailSectionHeaderView>& VeskWorkoutDetailViewController::sectionHeaderView() {
    if (!sectionHeaderView_) {
        sectionHeaderView_ = std::make_shared<VeskTrainLessonDetailSectionHeaderView>();
        // The page owns the header and the header owns the block, so a strong pointer here would
        // form a cycle and keep the page alive after it is popped.
        std::weak_ptr<VeskWorkoutDetailViewController> weak = self();
        sectionHeaderView_->updateBlock = [weak] {
            if (auto page = weak.lock()) page->updateWorkout();
        };
        sectionHeaderView_->setAccessibilityIdentifier("detail.section");
    }
    return sectionHeaderView_;
}

// ---- Filling

void VeskWorkoutDetailViewController::configView() {
    if (!lesson || !isViewLoaded()) return;
    const VeskWorkoutModel& plan = *lesson;
    // The table takes its section count from this list, so the reloadData at the end has to follow
    // every rebuild of it.
    showActions.clear();
    for (const auto& entry : plan.exercises()) showActions.push_back(entry->copy());

    // The record is read only when the flag says a workout is unfinished; otherwise onGoing stays
    // empty and no plan matches.
    const auto onGoing =
        VeskDataManager::isHaveOnGoingWorkout() ? VeskDataManager::getWorkoutRecordOnGoing() : std::nullopt;
    isSamePlanOnGoing_ = onGoing && onGoing->templateId == plan.workoutId;
    // Strictly earlier: a plan made at the same moment as the settings change is not offered an
    // update.
    isNeedUpdate = plan.regeneratedTime < VeskDataManager::getUserUpdateSettingTime();
    const bool fiveByFive = isFiveByFive(plan.workoutId);
    const bool inside = plan.isInside();
    partBgView_->setBackgroundColor(inside ? platform::Color::clearColor() : colorWithHexString(kDetailAccent));

    // The first flag is true for every plan that is not inside. An inside plan needs an edit by
    // the user or, unless it is five-by-five, a nonzero regeneratedTime; an untouched one gets
    // false.
    navigationView_->configWithShowMore(plan.editedByUser || (!fiveByFive && plan.regeneratedTime != 0) || !inside,
                                        fiveByFive, inside);

    // Kept in a field because the show and start events report it later.
    finishedCount_ = finishedCountOf(plan.workoutId);
    // useLineText prints a weight only for plans that are not inside, so the record read is
    // skipped for the others.
    const double lifted = inside ? 0 : liftedWeightOf(plan.workoutId);
    const std::string useLine = useLineText(plan, finishedCount_, lifted);

    const std::string title =
        fiveByFive ? platform::text::capitalized(plan.showTitle()) : platform::text::uppercase(plan.showTitle());
    const std::string badge = fiveByFive ? "5×5" : platform::text::uppercase(abbreviatedName(plan.showTitle()));
    platform::Image::Ptr image = inside ? plan.getIconImage() : nullptr;
    // Other inside plans do not have their title font set here.
    if (fiveByFive) {
        titleView_->setTitleFont(veskFontOf(13, 22));
    } else if (!inside) {
        titleView_->setTitleFont(veskFontOf(13, 24));
    }
    const auto colors = VeskDataManager::getColors();
    // The stored index is checked at both ends before use. With a palette of 8 colours, 7 picks
    // the last one, while 8 or -1 gives the accent.
    const platform::Color color = plan.color >= 0 && plan.color < static_cast<int64_t>(colors.size())
                                      ? colorWithHexString(colors[static_cast<size_t>(plan.color)])
                                      : colorWithHexString(kDetailAccent);
    titleView_->configWithTitle(title, useLine, image, color, badge, inside);

    // The second flag holds only for a plan with a profile header that is not the unfinished
    // workout.
    bottomView_->configWithIsOnGoing(isSamePlanOnGoing_, fiveByFive ? false : inside && !isSamePlanOnGoing_);

    if (isBuiltInWithProfile(plan)) {
        contentView_->setTableHeaderView(headerView());
        configEquipmentShow();
        config1RMShowName();
        config1RMShowValue();
    } else {
        // Clears the table header for plans without a profile.
        contentView_->setTableHeaderView(nullptr);
    }
    contentView_->reloadData();
}

void VeskWorkoutDetailViewController::configEquipmentShow() {
    auto selected = VeskDataManager::getUserSelectEquipmentIds();
    auto full = VeskDataManager::getFullEquipmentIds();
    // Vector comparison depends on order, so both lists are sorted first: 3, 1 and 1, 3 then count
    // as the same choice. They are local copies, so the stored order is untouched.
    std::sort(selected.begin(), selected.end());
    std::sort(full.begin(), full.end());
    // The default text needs both the default setting and a selection equal to the full set;
    // otherwise the number of selected items is shown.
    const std::string text =
        VeskDataManager::getUserIsUsingDefaultEquipment() && selected == full
            ? localizedText("default_text")
            : platform::formatRuntime(localizedText("x_selected"),
                                      {std::to_string(VeskDataManager::getUserSelectEquipments().size())});
    headerView()->configEquipmentShowWithValue(text);
}

void VeskWorkoutDetailViewController::config1RMShowName() {
    headerView()->configRMShowWithName(
        VeskGuideBenchmarkModel::initWithType(VeskDataManager::getUserSelectBenchmark()).name);
}

// Collects the user's lift, repetitions, unit and text direction here, so that rmText works purely
// from the values passed to it for these four.
void VeskWorkoutDetailViewController::config1RMShowValue() {
    headerView()->configRMShowWithValue(rmText(VeskDataManager::getUserLiftWeight(), VeskDataManager::getUserLiftReps(),
                                               VeskDataManager::getUserWeightUnit(),
                                               RBInternationalHandler::isNeedRTL()));
}

void VeskWorkoutDetailViewController::reloadView() {
    if (!lesson) return;
    // Copied out before leaving the main queue, because lesson may be replaced there while the
    // read is running.
    const int64_t workoutId = lesson->workoutId;
    // A weak pointer lets the page go away during the read; the result is then dropped.
    std::weak_ptr<VeskWorkoutDetailViewController> weak = self();
    platform::DispatchQueue::global().async([weak, workoutId] {
        auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(
            platform::Dict{{"workoutId", workoutId}});
        // Shared ownership lets the plan travel from the global-queue block into the main-queue
        // block without another copy of its contents.
        auto fresh = row ? std::make_shared<VeskWorkoutModel>(std::move(*row)) : nullptr;
        // Both the swap of lesson and the refill happen on the main queue, where the rest of the
        // page uses them.
        platform::DispatchQueue::main().async([weak, fresh] {
            auto page = weak.lock();
            if (!page) return;
            // A plan the store no longer has keeps showing as it was.
            if (fresh) page->lesson = fresh;
            // Runs even when no row was found, since the unfinished workout, the settings or the
            // unit may have changed as well.
            page->configView();
        });
    });
}

// ---- Starting

void VeskWorkoutDetailViewController::start() {
    if (!lesson) return;
    // Sent before the outcome is known, so a start that the user then declines at the question is
    // reported too.
    VeskDataManager::addTrackerWithEventName("workout_start", eventParameter(*lesson, finishedCount_));
    if (!VeskDataManager::isHaveOnGoingWorkout()) {
        goLoggerVCWithWorkout(lesson);
        return;
    }
    const auto onGoing = VeskDataManager::getWorkoutRecordOnGoing();
    if (onGoing && onGoing->templateId == lesson->workoutId) {
        // The record may exist without a stored working copy. In that case the page's own plan is
        // passed, and the logger opens as a new start.
        const bool kept =
            !platform::UserDefaults::standardUserDefaults().objectForKey(VeskDataManager::kUserWorkoutOnGoing).isNull();
        goLoggerVCWithWorkout(kept ? VeskDataManager::getWorkoutOnGoing() : lesson);
        return;
    }
    // The flag can be set while no record is returned; the question then appears with an empty
    // name.
    presentWorkoutOnAlert(onGoing ? onGoing->showName() : "");
}

// Both stored parts are cleared before the post, so that observers, this page among them, no
// longer find an unfinished workout when they read the state.
void VeskWorkoutDetailViewController::sure() {
    VeskDataManager::clearWorkoutOnGoing();
    VeskDataManager::clearWorkoutRecordOnGoing();
    platform::NotificationCenter::defaultCenter().post("kWorkoutAwayStatusChanged");
    // Passing lesson itself makes goLoggerVCWithWorkout open the logger as a new start.
    goLoggerVCWithWorkout(lesson);
}

void VeskWorkoutDetailViewController::goLoggerVCWithWorkout(const std::shared_ptr<VeskWorkoutModel>& workout) {
    // Covers both a page without a plan and a working copy that came back null; no logger is
    // opened then.
    if (!workout) return;
    // Object identity decides, not workoutId: a working copy of the same plan has the same id but
    // is another object, and so counts as continuing.
    openLogger(workout, workout != lesson);
}

void VeskWorkoutDetailViewController::openLogger(const std::shared_ptr<VeskWorkoutModel>& workout, bool isContinue) {
    auto logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
    logger->setLesson(workout);
    logger->setIsContinue(isContinue);
    if (auto stack = navigationController()) stack->pushViewController(logger, true);
}

void VeskWorkoutDetailViewController::presentWorkoutOnAlert(const std::string& workoutName) {
    VeskWorkoutOnAlertController::presentOver(*this, std::static_pointer_cast<VeskWorkoutOnAlertControllerDelegate>(self()),
                                              workoutName);
}

void VeskWorkoutDetailViewController::showExerciseDetail(const std::shared_ptr<VeskActionModel>& exercise) {
    if (!exercise) return;
    auto sheet = platform::ViewController::make<VeskActionDetailViewController>();
    // The detail is looked up by actionId in its text form, so the sheet shows the general
    // exercise detail and not this plan's entry with its sets.
    sheet->setAction(VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(exercise->actionId)));
    sheet->setPageSoureType(0);
    presentViewController(sheet, true);
}

void VeskWorkoutDetailViewController::back() {
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}

// ---- Table

int64_t VeskWorkoutDetailViewController::numberOfSectionsInTableView(platform::TableView&) {
    // Each entry is a section of its own with a single row, which gives every entry a footer whose
    // height can be chosen separately.
    return static_cast<int64_t>(showActions.size());
}

int64_t VeskWorkoutDetailViewController::numberOfRowsInSection(platform::TableView&, int64_t) { return 1; }

std::shared_ptr<platform::TableViewCell> VeskWorkoutDetailViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<VeskWorkoutExerciseCell>(
        tableView.dequeueReusableCellWithIdentifier(VeskWorkoutExerciseCell::kReuseIdentifier, indexPath));
    // With an index outside showActions the cell is returned without being configured here.
    if (indexPath.section >= 0 && indexPath.section < static_cast<int64_t>(showActions.size())) {
        cell->configWithExercise(showActions[static_cast<size_t>(indexPath.section)]);
        cell->setAccessibilityIdentifier("detail.row." + std::to_string(indexPath.section));
    }
    return cell;
}

std::optional<double> VeskWorkoutDetailViewController::heightForRowAtIndexPath(platform::TableView&,
                                                                               const platform::IndexPath&) {
    return VeskWorkoutExerciseCell::heightForCell();
}

std::optional<double> VeskWorkoutDetailViewController::heightForHeaderInSection(platform::TableView&, int64_t section) {
    // viewForHeaderInSection tests the same condition; the two must change together, or the header
    // view and its height would no longer match. A plan without entries has no section 0 and so
    // shows no header.
    if (section == 0 && lesson && isBuiltInWithProfile(*lesson)) {
        return VeskTrainLessonDetailSectionHeaderView::heightForViewWithIsEditByUser(lesson->editedByUser,
                                                                                     isNeedUpdate);
    }
    return kNoHeight;
}

platform::ViewPtr VeskWorkoutDetailViewController::viewForHeaderInSection(platform::TableView& tableView,
                                                                          int64_t section) {
    if (section == 0 && lesson && isBuiltInWithProfile(*lesson)) {
        const auto& header = sectionHeaderView();
        // Configured at each request because the header view is reused, which keeps the count and
        // the update state in line with the last refill.
        header->configWithCount(static_cast<int64_t>(showActions.size()), lesson->editedByUser, isNeedUpdate);
        return header;
    }
    return tableView.dequeueReusableHeaderFooterViewWithIdentifier(kDetailFooterIdentifier);
}

std::optional<double> VeskWorkoutDetailViewController::heightForFooterInSection(platform::TableView&, int64_t section) {
    if (section < 0 || section >= static_cast<int64_t>(showActions.size())) return kNoHeight;
    const VeskActionModel& entry = *showActions[static_cast<size_t>(section)];
    // The gap of 10 follows a standalone entry or the last member of a superset. For a standalone
    // entry, a superset of two and another standalone entry the footers are 10, 0.01, 10, 10, so
    // the two members appear joined.
    return !entry.inSuperset || entry.isSupersetFoot ? 10 : kNoHeight;
}

platform::ViewPtr VeskWorkoutDetailViewController::viewForFooterInSection(platform::TableView& tableView, int64_t) {
    // The view is left blank, as the gap comes from the height alone.
    return tableView.dequeueReusableHeaderFooterViewWithIdentifier(kDetailFooterIdentifier);
}

void VeskWorkoutDetailViewController::didSelectRowAtIndexPath(platform::TableView&,
                                                              const platform::IndexPath& indexPath) {
    // The same bounds test as for the cells, so a tap with an index outside the list is ignored.
    if (indexPath.section >= 0 && indexPath.section < static_cast<int64_t>(showActions.size())) {
        showExerciseDetail(showActions[static_cast<size_t>(indexPath.section)]);
    }
}
