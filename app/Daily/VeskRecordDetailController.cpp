/*
 * Shows one stored workout as a summary above a list of exercise cards, with buttons to do it
 * again or save it as a new plan, and a menu that deletes it. Loading builds the views hidden,
 * computes the rows on a background queue and, back on the main queue, stores them and lets
 * configView reveal everything. The again button leads to doItAgain, which starts, resumes or
 * first asks about another unfinished workout; these paths meet in goLoggerVCWithWorkout. They
 * share one plan, made from the record when first needed.
 */
#include "app/Daily/VeskRecordDetailController.h"

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/Train/Finish/VeskWorkoutFinishCell.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/plans/VeskSaveNewWorkoutController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"

using platform::ConstraintMaker;

namespace {
const char* const kBackground = "#F2F2F4";
const char* const kAccent = "#354AD8";
const char* const kCellIdentifier = "VeskWorkoutFinishCell";
}  // namespace

// Does nothing when the opener has no navigation stack. The record and opener are set before the
// push, because viewDidLoad copies the record for its background step and may build the plan from
// it.
void VeskRecordDetailController::showRecordDetail(platform::ViewController& from, const VeskWorkoutRecordModel& record,
                                                  const std::string& opener) {
    auto stack = from.navigationController();
    if (!stack) return;
    auto detail = platform::ViewController::make<VeskRecordDetailController>();
    detail->setRecord(record);
    detail->setFrom(opener);
    detail->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(detail, true);
}

std::shared_ptr<VeskRecordDetailController> VeskRecordDetailController::self() { return platform::sharedFrom(this); }

const std::shared_ptr<VeskWorkoutModel>& VeskRecordDetailController::workout() {
    // Made at first need and kept, so the check against the unfinished workout and the start of
    // the logger use the same plan object. If no plan came out, the next call tries again.
    if (!workout_) workout_ = VeskDataManager::createNewWorkoutModelWithWorkoutRecord(record_);
    return workout_;
}

// Matches the unfinished record's templateId with the workoutId of the plan made from this record.
// The plan comes last in the checks, so with nothing unfinished it isn't built just for this
// answer.
bool VeskRecordDetailController::isOnGoingFromThisRecord() {
    if (!VeskDataManager::isHaveOnGoingWorkout()) return false;
    const auto onGoing = VeskDataManager::getWorkoutRecordOnGoing();
    return onGoing && workout() && onGoing->templateId == workout()->workoutId;
}

// ---- Life cycle

void VeskRecordDetailController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    setContentUI();
    // Covers the wait for the rows; the list and both buttons stay hidden until configView.
    platform::ProgressHud::showHUDAddedTo(view(), true);

    // The step works on its own copy of the record and hands its rows over whole.
    auto record = std::make_shared<VeskWorkoutRecordModel>(record_);
    std::weak_ptr<VeskRecordDetailController> weak = self();
    // dealData reads the store and may save to it, so it stays off the main queue. Only a weak
    // pointer to the screen travels along: a screen closed meanwhile can be released, and its rows
    // are dropped while a corrected total is still saved.
    platform::DispatchQueue::global().async([weak, record] {
        auto rows = std::make_shared<RecordRows>(dealData(*record));
        platform::DispatchQueue::main().async([weak, rows, record] {
            auto screen = weak.lock();
            if (!screen) return;
            screen->rows_ = std::move(*rows);
            // dealData may have corrected these totals on its copy. Without taking them over,
            // record_ would hand the old volume to the save sheet.
            screen->record_.totalSIWeight = record->totalSIWeight;
            screen->record_.totalBSWeight = record->totalBSWeight;
            platform::ProgressHud::hideHUDForView(screen->view(), true);
            screen->configView();
        });
    });
}

// Sent at each appearance, so coming back from a pushed logger sends it again.
void VeskRecordDetailController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("daily_detail_show", from_);
}

// Builds the fixed frame of the screen. The order matters, since constraints refer to views made
// earlier: the again button stands on the save button, and the list is held between the navigation
// bar and the again button.
void VeskRecordDetailController::setContentUI() {
    const auto& root = view();
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    std::weak_ptr<VeskRecordDetailController> weak = self();

    navigationView_ = std::make_shared<VeskRecordDetailNavigationView>();
    // The screen owns this view and the view owns its blocks, so a strong pointer here would form
    // a cycle and keep the screen alive.
    navigationView_->backBlock = [weak] {
        if (auto screen = weak.lock())
            if (auto stack = screen->navigationController()) stack->popViewControllerAnimated(true);
    };
    navigationView_->menuBlock = [weak] {
        if (auto screen = weak.lock()) screen->showMenu();
    };
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(rootItem);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });

    // Not added to the root view: configView makes it the header of the list, so it scrolls with
    // the cards.
    resultView_ = std::make_shared<VeskTrainFinishResultView>();
    resultView_->setAccessibilityIdentifier("recordDetail.result");

    saveBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    saveBtn_->setTitle(platform::text::uppercase(localizedText("save_as")), platform::kControlStateNormal);
    saveBtn_->setTitleColor(platform::Color::blackColor(), platform::kControlStateNormal);
    saveBtn_->titleLabel()->setFont(veskFontOf(13, 18));
    saveBtn_->setBackgroundColor(platform::Color::whiteColor());
    saveBtn_->layer().setCornerRadius(10);
    saveBtn_->setHidden(true);
    saveBtn_->setAccessibilityIdentifier("recordDetail.save");
    saveBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto screen = weak.lock()) screen->saveAction();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(saveBtn_);
    saveBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(rootItem).offset(20);
        make.right().equalTo(rootItem).offset(-20);
        make.height().equalTo(50);
        // Counted up from the safe area: 20 of margin, 50 for this button, a gap of 10, 50 for the
        // again button and another gap of 10, so the list ends 140 points above it.
        make.bottom().equalTo(rootItem).offset(-(20 + VeskScreen::bottomSafeHeight()));
    });

    againBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // The plan is made now only when an unfinished workout may be this record's.
    const char* againKey = isOnGoingFromThisRecord() ? "action_continue" : "rp_end_restart_1";
    // The title is chosen once, at load; doItAgain looks at the unfinished workout afresh when the
    // button is tapped.
    againBtn_->setTitle(platform::text::uppercase(localizedText(againKey)), platform::kControlStateNormal);
    againBtn_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    againBtn_->titleLabel()->setFont(veskFontOf(13, 18));
    againBtn_->setBackgroundColor(colorWithHexString(kAccent));
    againBtn_->layer().setCornerRadius(10);
    againBtn_->setHidden(true);
    againBtn_->setAccessibilityIdentifier("recordDetail.again");
    againBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto screen = weak.lock()) screen->againAction();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(againBtn_);
    againBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().height().equalTo(saveBtn_.get());
        make.bottom().equalTo(saveBtn_->mas_top()).offset(-10);
    });

    contentView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    contentView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(self()));
    contentView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(self()));
    contentView_->setShowsVerticalScrollIndicator(false);
    contentView_->setBackgroundColor(colorWithHexString(kBackground));
    // Rows are measured from their content; 250 is just the estimate used for rows not laid out
    // yet.
    contentView_->setEstimatedRowHeight(250);
    contentView_->setRowHeight(platform::TableView::kAutomaticDimension);
    contentView_->setContentInset(platform::EdgeInsets(10, 0, 10, 0));
    contentView_->registerCellFactory(kCellIdentifier, [] {
        return VeskBaseTableViewCell::create<VeskWorkoutFinishCell>(platform::TableViewCellStyle::Default, kCellIdentifier);
    });
    contentView_->setHidden(true);
    contentView_->setAccessibilityIdentifier("recordDetail.list");
    root->addSubview(contentView_);
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().right().equalTo(rootItem);
        make.bottom().equalTo(againBtn_->mas_top()).offset(-10);
    });
}

// Called once rows_ and the totals of record_ are in place, since the summary and the table both
// read them. Must run on the main queue.
void VeskRecordDetailController::configView() {
    ready_ = true;
    contentView_->setHidden(false);
    againBtn_->setHidden(false);
    saveBtn_->setHidden(false);
    // The flag goes in inverted: the last argument is true as soon as one exercise isn't of a
    // bodyweight type.
    resultView_->configWithTotalWeight(rows_.totalWeight, record_.duration, record_.startTime,
                                       !rows_.isPureBodyweightAction);
    const std::string name = record_.showName();
    resultView_->setWorkoutName(name);
    // The summary has no constraints here, so its frame gives the header its height. That height
    // depends on the workout's name, so the frame is set before the view becomes the table's
    // header.
    resultView_->setFrame(platform::Rect(0, 0, VeskScreen::width(), VeskTrainFinishResultView::heightForViewWithTitle(name)));
    contentView_->setTableHeaderView(resultView_);
    contentView_->reloadData();
}

// ---- Table

int64_t VeskRecordDetailController::numberOfSectionsInTableView(platform::TableView&) {
    // Each exercise is a section of its own with a single row, which lets the section footers set
    // the gap after each card. Before the rows arrive there are no sections.
    return static_cast<int64_t>(rows_.finishedActions.size());
}

int64_t VeskRecordDetailController::numberOfRowsInSection(platform::TableView&, int64_t) { return 1; }

std::shared_ptr<platform::TableViewCell> VeskRecordDetailController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskWorkoutFinishCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath));
    const auto section = static_cast<size_t>(indexPath.section);
    // A section beyond the rows gets the dequeued cell as it is, instead of an access past the
    // end.
    if (section >= rows_.finishedActions.size()) return cell;
    const auto& row = rows_.finishedActions[section];
    cell->configWithItem(row);
    cell->setIndex(indexPath.section);
    std::weak_ptr<VeskRecordDetailController> weak = self();
    // The block keeps the id by value, so it depends neither on the row object nor on the section
    // the cell stands in.
    const int64_t actionId = row->actionId;
    cell->setNameClickedBlock([weak, actionId] {
        if (auto screen = weak.lock()) screen->showActionExplainWithActionId(actionId);
    });
    // An empty batch update makes the table ask for its row heights again without reloading the
    // cells, so the card can grow or shrink in place. It waits for the next main queue turn, when
    // the cell's own handling of the tap is over.
    cell->setExpandBtnClickedBlock([weak](bool) {
        platform::DispatchQueue::main().async([weak] {
            if (auto screen = weak.lock()) screen->contentView_->performBatchUpdates({});
        });
    });
    return cell;
}

std::optional<double> VeskRecordDetailController::heightForRowAtIndexPath(platform::TableView&,
                                                                          const platform::IndexPath&) {
    return platform::TableView::kAutomaticDimension;
}

platform::ViewPtr VeskRecordDetailController::viewForHeaderInSection(platform::TableView&, int64_t) {
    return std::make_shared<platform::View>();
}

std::optional<double> VeskRecordDetailController::heightForHeaderInSection(platform::TableView&, int64_t) {
    // A grouped table adds header space of its own unless a height is given, so the smallest one
    // closes the gap above each card.
    return platform::TableView::kSmallestHeight;
}

platform::ViewPtr VeskRecordDetailController::viewForFooterInSection(platform::TableView&, int64_t) {
    return std::make_shared<platform::View>();
}

// Leaves 10 points after a card that stands alone or ends a superset. With A and B as a superset
// and C alone, A gets the smallest height, while B and C get 10 each.
std::optional<double> VeskRecordDetailController::heightForFooterInSection(platform::TableView&, int64_t section) {
    const auto index = static_cast<size_t>(section);
    if (index >= rows_.finishedActions.size()) return platform::TableView::kSmallestHeight;
    const auto& row = *rows_.finishedActions[index];
    // The cards of one superset touch.
    return !row.inSuperset || row.isSupersetFoot ? 10 : platform::TableView::kSmallestHeight;
}

// ---- Menu and deletion

void VeskRecordDetailController::showMenu() {
    // The menu controller is made at the first tap and reused; later taps only present it and set
    // its items again.
    if (!menuVC_) {
        menuVC_ = platform::ViewController::make<VeskMenuViewController>();
        menuVC_->setDelegate(std::static_pointer_cast<VeskMenuControllerDelegate>(self()));
    }
    presentViewController(menuVC_, true);
    // Anchored on the more button where it stands, at the trailing edge in either direction.
    const auto& button = *navigationView_->menuBtn();
    // The null target view gives the button's rectangle in window coordinates, which don't depend
    // on this screen's own view tree.
    menuVC_->reloadWithItems({VeskMenuModel(VeskMenuModel::kDelete)}, button.convertRectToView(button.bounds(), nullptr));
}

void VeskRecordDetailController::didSelectWithMenu(const VeskMenuModel& menu) {
    if (menu.type == VeskMenuModel::kDelete) confirmDelete();
}

// Asks first; "no" just closes the alert. On "yes" the record is deleted, the change is announced
// and the screen leaves the stack, in that order.
void VeskRecordDetailController::confirmDelete() {
    auto alert = platform::AlertController::make(localizedText("delete_this_workout"), std::nullopt,
                                                 platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::make(localizedText("no"), platform::AlertActionStyle::Cancel));
    std::weak_ptr<VeskRecordDetailController> weak = self();
    alert->addAction(platform::AlertAction::make(
        localizedText("yes"), platform::AlertActionStyle::Default, [weak](platform::AlertAction&) {
            auto screen = weak.lock();
            if (!screen) return;
            // The deletion gets a local copy, so record_ stays unchanged while the screen is still
            // visible.
            VeskWorkoutRecordModel record = screen->record_;
            VeskDataManager::deleteWorkoutRecord(record);
            // Posted after the deletion, so that a listener reading the store again, such as the
            // history list, no longer finds the record.
            platform::NotificationCenter::defaultCenter().post("kRecordChanged");
            if (auto stack = screen->navigationController()) stack->popViewControllerAnimated(true);
        }));
    presentViewController(alert, true);
}

// ---- Doing it again

void VeskRecordDetailController::againAction() {
    // Both events go out before doItAgain decides what happens, so a tap that ends in the question
    // about another workout is reported too.
    VeskDataManager::addTrackerWithEventName("daily_again_click", std::nullopt);
    // Counts the stored records of the same template that aren't marked deleted, which includes
    // this one if it is still stored.
    const int64_t count = VeskDataManager::sharedInstance().globalHelper().count<VeskWorkoutRecordModel>(
        platform::Dict{{"templateId", record_.templateId}, {"isDeleted", 0}});
    // The opener "history" is shortened to "hs", another opener is sent unchanged and a missing
    // one as an empty text. From the history with three records, the event reads as workout id,
    // "hs", user profile and 3, joined by "|".
    const std::string source = from_ == std::optional<std::string>("history") ? "hs" : from_.value_or("");
    VeskDataManager::addTrackerWithEventName("workout_start", VeskDataManager::getDataCollectWorkoutId(record_.templateId) +
                                                                  "|" + source + "|" +
                                                                  VeskDataManager::getDataCollectUserProfile() + "|" +
                                                                  std::to_string(count));
    doItAgain();
}

// Three cases: with nothing unfinished the logger opens on this record's plan at once; an
// unfinished workout of the same plan is resumed without a question; an unfinished one of another
// plan is named in an alert, and the logger then opens only through sure.
void VeskRecordDetailController::doItAgain() {
    if (!VeskDataManager::isHaveOnGoingWorkout()) {
        goLoggerVCWithWorkout(workout());
        return;
    }
    if (isOnGoingFromThisRecord()) {
        // The unfinished workout goes on from its working copy; a record kept without one starts afresh
        // from this record, which the logger then binds to the kept record.
        const bool kept =
            !platform::UserDefaults::standardUserDefaults().objectForKey(VeskDataManager::kUserWorkoutOnGoing).isNull();
        goLoggerVCWithWorkout(kept ? VeskDataManager::getWorkoutOnGoing() : workout());
        return;
    }
    const auto onGoing = VeskDataManager::getWorkoutRecordOnGoing();
    // The unfinished record may be missing although a workout is reported as unfinished; the alert
    // then gets an empty name.
    presentWorkoutOnAlert(onGoing ? onGoing->showName() : "");
}

// Called when the user agrees to give up the unfinished workout. Its working copy and its record
// are both cleared before the logger opens, so the new workout doesn't meet the old state, and the
// notification follows the clearing so that listeners read the new status.
void VeskRecordDetailController::sure() {
    VeskDataManager::clearWorkoutOnGoing();
    VeskDataManager::clearWorkoutRecordOnGoing();
    platform::NotificationCenter::defaultCenter().post("kWorkoutAwayStatusChanged");
    goLoggerVCWithWorkout(workout());
}

// The common way into the logger. The plan is set before the push, so the logger has it by the
// time its view loads; without a plan or a navigation stack no logger is shown.
void VeskRecordDetailController::goLoggerVCWithWorkout(const std::shared_ptr<VeskWorkoutModel>& plan) {
    if (!plan) return;
    auto logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
    logger->setLesson(plan);
    logger->setIsTemp(true);
    logger->setHidesBottomBarWhenPushed(true);
    if (auto stack = navigationController()) stack->pushViewController(logger, true);
}

// ---- Saving as a new plan

void VeskRecordDetailController::saveAction() {
    VeskDataManager::addTrackerWithEventName("daily_saveas_click", std::nullopt);
    // The callback captures nothing of this screen, so the toast doesn't depend on it still being
    // there. The top controller is looked up a turn later, when the toast is shown, rather than at
    // the moment of saving.
    presentSaveNewWorkout(record_, [] {
        platform::DispatchQueue::main().async([] {
            VeskWorkoutLibApi::share().showToast(localizedText("tip_save_as_new_workout"), 0, currentTopViewController());
        });
    });
}

// ---- Hand-overs

void VeskRecordDetailController::showActionExplainWithActionId(int64_t actionId) {
    auto sheet = platform::ViewController::make<VeskActionDetailViewController>();
    sheet->setAction(VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(actionId)));
    sheet->setPageSoureType(5);
    presentViewController(sheet, true);
}

// Passes this screen as the delegate, which is how the user's confirmation comes back to sure.
void VeskRecordDetailController::presentWorkoutOnAlert(const std::string& workoutName) {
    VeskWorkoutOnAlertController::presentOver(*this, std::static_pointer_cast<VeskWorkoutOnAlertControllerDelegate>(self()),
                                              workoutName);
}

void VeskRecordDetailController::presentSaveNewWorkout(const VeskWorkoutRecordModel& record,
                                                       std::function<void()> onSaved) {
    VeskSaveNewWorkoutController::presentOver(*this, record, std::move(onSaved));
}
