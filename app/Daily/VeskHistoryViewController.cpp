/*
 * Lists the finished workouts by week under a calendar and carries out the menu of a record:
 * restart, continue, save as a new workout or delete. Loading replaces the grouped records at once
 * and queues the header and table update on the main queue. Taps in the cells come back through
 * closures to this screen, which opens the detail or stores the record for the menu. The menu's
 * later steps, including the alerts, read that stored record, so it must be set before the menu is
 * shown. Deleting reaches the list again through the "kRecordChanged" notice, which runs the same
 * refresh as the first load.
 */
#include "app/Daily/VeskHistoryViewController.h"

#include "app/Daily/VeskRecordDetailController.h"
#include "app/Daily/Views/VeskHistoryCell.h"
#include "app/Daily/Views/VeskHistoryHeaderView.h"
#include "app/Daily/Views/VeskHistorySectionHeaderView.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/plans/VeskSaveNewWorkoutController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"

using platform::ConstraintMaker;

namespace {
constexpr const char* kCellId = "VeskHistoryCell";
constexpr const char* kHeaderId = "VeskHistorySectionHeaderView";
// Height the header adds to the calendar: the calendar starts 20 below the top, which leaves 15
// under it.
constexpr double kHeaderMargin = 35;
}  // namespace

VeskHistoryViewController::~VeskHistoryViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(*this);
}

// Does nothing when the calling screen is not inside a navigation controller. The opener is kept
// for the tracking event sent on appearance.
void VeskHistoryViewController::showHistory(platform::ViewController& from, const std::optional<std::string>& opener) {
    auto stack = from.navigationController();
    if (!stack) return;
    auto history = platform::ViewController::make<VeskHistoryViewController>();
    history->setFrom(opener);
    history->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(history, true);
}

// Typed shared pointer to this screen. Callbacks that outlive a call hold a weak copy of it, so
// that they do not keep the screen alive.
std::shared_ptr<VeskHistoryViewController> VeskHistoryViewController::self() { return platform::sharedFrom(this); }

// ---- Life cycle

void VeskHistoryViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    // The views must exist before the refresh, because its queued block uses the table without a
    // null check.
    setupSubviews();
    refreshData();
    // The main queue is named here because the handler reloads data and then touches views.
    platform::NotificationCenter::defaultCenter().addObserver<VeskHistoryViewController>(
        self(), "kRecordChanged", nullptr,
        [](VeskHistoryViewController& screen, const platform::Notification&) { screen.refreshData(); },
        &platform::DispatchQueue::main());
}

void VeskHistoryViewController::setupSubviews() {
    auto me = self();
    tableView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    tableView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    tableView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    tableView_->setBackgroundColor(platform::Color::clearColor());
    tableView_->setShowsVerticalScrollIndicator(false);
    // The estimate serves for rows not yet measured; the real height comes from the constraints
    // inside the cell.
    tableView_->setEstimatedRowHeight(90);
    tableView_->setRowHeight(platform::TableView::kAutomaticDimension);
    tableView_->setAccessibilityIdentifier("history.list");
    tableView_->registerCellFactory(kCellId, [] { return VeskBaseTableViewCell::create<VeskHistoryCell>(kCellId); });
    tableView_->registerHeaderFooterClass<VeskHistorySectionHeaderView>(kHeaderId);

    navigationView_ = std::make_shared<VeskBackTitleNavigationView>();
    navigationView_->setDelegate(std::static_pointer_cast<VeskBackTitleNavigationViewDelegate>(me));
    navigationView_->configWithTitle(localizedText("history"));
    navigationView_->backButton()->setAccessibilityIdentifier("history.back");

    auto* root = static_cast<platform::LayoutItem*>(view().get());
    view()->addSubview(tableView_);
    // Added after the table so that the bar lies above it. Both views must be in the root before
    // the constraints below tie them to it and to each other.
    view()->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });
    tableView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().bottom().right().equalTo(root);
    });
}

void VeskHistoryViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    // Sent at each appearance, so coming back from a pushed screen counts again.
    VeskDataManager::addTrackerWithEventName("daily_history_show", from_);
}

void VeskHistoryViewController::gotBanner() {
    VeskBaseViewController::gotBanner();
    // The bottom inset lets the last rows scroll clear of the banner. The check covers a call made
    // before the table is built.
    if (tableView_) tableView_->setContentInset(platform::EdgeInsets(0, 0, kBannerRoom, 0));
}

void VeskHistoryViewController::back() {
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}

// ---- Data

void VeskHistoryViewController::loadData() {
    const int64_t firstWeekday = VeskDataManager::getFirstDayOfWeek();
    // The same first weekday goes to the date helper and to the grouping, so that both cut the
    // weeks at the same day.
    VeskDate::setFirstWeekDayNum(firstWeekday);
    records_ = VeskHistoryWeeks::groupByWeek(VeskDataManager::getWorkoutRecords(), firstWeekday);
    // A fresh object drops whatever the old one held for the previous records.
    headerTexts_.emplace();
}

void VeskHistoryViewController::refreshData() {
    loadData();
    std::weak_ptr<VeskHistoryViewController> weak = self();
    // The views follow in a later turn of the main queue. The weak pointer makes the block a no-op
    // if the screen has gone by then.
    platform::DispatchQueue::main().async([weak] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->setupHeaderView();
        screen->gotBanner();
        screen->tableView_->reloadData();
    });
}

void VeskHistoryViewController::setupHeaderView() {
    // The calendar is made once and moved from header to header, so a refresh does not reset its
    // state.
    if (!calendar_) {
        calendar_ = VeskHistoryHeaderView::getCalendarWith(platform::Clock::now(),
                                                           std::static_pointer_cast<ZQCalendarDelegate>(self()));
    }
    // A calendar 300 high gives a header of 335.
    const double height = calendar_->bounds().height() + kHeaderMargin;
    auto header = std::make_shared<VeskHistoryHeaderView>(platform::Rect(0, 0, VeskScreen::width(), height));
    calendar_->removeFromSuperview();
    calendar_->setFrame(platform::Rect({0, 20}, calendar_->bounds().size));
    header->addSubview(calendar_);
    header->setAccessibilityIdentifier("history.header");
    // A new header is assigned rather than the old one resized, so that the table takes over the
    // new height and moves its rows.
    tableView_->setTableHeaderView(header);
}

// ---- Calendar

void VeskHistoryViewController::didChangeMonth(platform::Date) {}

void VeskHistoryViewController::shortCalendar() {
    if (!tableView_ || !calendar_) return;
    auto header = tableView_->tableHeaderView();
    // Rebuilds the header when the calendar's height no longer matches. With a header of 335 and a
    // calendar now 120 high, 335 - 35 = 300 differs from 120, and the new header is 155 high.
    // Equal heights leave the header alone.
    if (header && header->bounds().height() - kHeaderMargin != calendar_->bounds().height()) setupHeaderView();
}

// The height comparison works in both directions, so growing needs no code of its own.
void VeskHistoryViewController::longCalendar() { shortCalendar(); }

// ---- Table

int64_t VeskHistoryViewController::numberOfSectionsInTableView(platform::TableView&) {
    // One section for each week group; the rows are the records of that week.
    return static_cast<int64_t>(records_.size());
}

int64_t VeskHistoryViewController::numberOfRowsInSection(platform::TableView&, int64_t section) {
    if (section < 0 || section >= static_cast<int64_t>(records_.size())) return 0;
    return static_cast<int64_t>(records_[static_cast<size_t>(section)].size());
}

std::shared_ptr<platform::TableViewCell> VeskHistoryViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<VeskHistoryCell>(tableView.dequeueReusableCellWithIdentifier(kCellId, indexPath));
    const auto& week = records_.at(static_cast<size_t>(indexPath.section));
    const auto& record = week.at(static_cast<size_t>(indexPath.row));
    // The flag marks the last record of the week: in a week of three, row 2 gives 2 + 1 == 3.
    cell->config(record, indexPath.row + 1 == static_cast<int64_t>(week.size()));
    std::weak_ptr<VeskHistoryViewController> weak = self();
    // Cells are reused, so both closures are set again for the row at hand. They hold the screen
    // weakly, because the screen owns the table and the table its cells. The record is copied into
    // the queued block, since the reference is good only during the call.
    cell->recordTapedClosure = [weak](const VeskWorkoutRecordModel& tapped) {
        platform::DispatchQueue::main().async([weak, tapped] {
            if (auto screen = weak.lock()) screen->openRecordDetail(tapped);
        });
    };
    cell->recordMenuClosure = [weak](const VeskWorkoutRecordModel& tapped, const platform::Rect& anchor) {
        platform::DispatchQueue::main().async([weak, tapped, anchor] {
            if (auto screen = weak.lock()) screen->showRecordMenu(tapped, anchor);
        });
    };
    return cell;
}

std::optional<double> VeskHistoryViewController::heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
    return platform::TableView::kAutomaticDimension;
}

platform::ViewPtr VeskHistoryViewController::viewForHeaderInSection(platform::TableView& tableView, int64_t section) {
    auto header = std::static_pointer_cast<VeskHistorySectionHeaderView>(
        tableView.dequeueReusableHeaderFooterViewWithIdentifier(kHeaderId));
    // An index outside the records gives the header back without new texts.
    if (!header || section < 0 || section >= static_cast<int64_t>(records_.size())) return header;
    if (!headerTexts_) headerTexts_.emplace();
    if (auto texts = headerTexts_->textsFor(records_[static_cast<size_t>(section)]))
        header->config(texts->week, texts->year, texts->count, texts->unit);
    return header;
}

std::optional<double> VeskHistoryViewController::heightForHeaderInSection(platform::TableView&, int64_t) {
    return platform::TableView::kAutomaticDimension;
}

platform::ViewPtr VeskHistoryViewController::viewForFooterInSection(platform::TableView&, int64_t) { return nullptr; }

std::optional<double> VeskHistoryViewController::heightForFooterInSection(platform::TableView&, int64_t) {
    // Together with the missing footer view, this keeps the grouped style from putting its default
    // gap between the weeks.
    return platform::TableView::kSmallestHeight;
}

// ---- The record's menu

void VeskHistoryViewController::showRecordMenu(const VeskWorkoutRecordModel& record, const platform::Rect& anchor) {
    // Kept as a copy because the choice arrives after this call has returned, when the cell may
    // already show another record.
    menuOnWorkoutRecord_ = record;
    bool sameOnGoing = false;
    if (VeskDataManager::isHaveOnGoingWorkout()) {
        const auto onGoing = VeskDataManager::getWorkoutRecordOnGoing();
        // "Continue" replaces "restart" only when the workout in progress comes from the same
        // template as this record. If its record cannot be read, the menu offers "restart".
        sameOnGoing = onGoing && onGoing->templateId == record.templateId;
    }
    std::vector<VeskMenuModel> items{VeskMenuModel(sameOnGoing ? VeskMenuModel::kContinue : VeskMenuModel::kRestart),
                                     VeskMenuModel(VeskMenuModel::kSaveAsNewWorkout), VeskMenuModel(VeskMenuModel::kDelete)};
    // One menu controller serves all openings, so the items and the anchor are handed over anew
    // each time.
    if (!menuVC_) {
        menuVC_ = platform::ViewController::make<VeskMenuViewController>();
        menuVC_->setDelegate(std::static_pointer_cast<VeskMenuControllerDelegate>(self()));
    }
    presentViewController(menuVC_, true);
    menuVC_->reloadWithItems(std::move(items), anchor);
}

// The choices that act on a record return quietly when none is stored. Restart and continue report
// the start before they open anything.
void VeskHistoryViewController::didSelectWithMenu(const VeskMenuModel& menu) {
    switch (menu.type) {
        case VeskMenuModel::kRestart:
            if (!menuOnWorkoutRecord_) return;
            sendWorkoutStart(*menuOnWorkoutRecord_);
            restartWorkout();
            return;
        case VeskMenuModel::kContinue:
            if (!menuOnWorkoutRecord_) return;
            sendWorkoutStart(*menuOnWorkoutRecord_);
            // A null working copy is allowed here; openLogger then does nothing.
            openLogger(VeskDataManager::getWorkoutOnGoing());
            return;
        case VeskMenuModel::kSaveAsNewWorkout: {
            if (!menuOnWorkoutRecord_) return;
            std::weak_ptr<VeskHistoryViewController> weak = self();
            // The callback hops to the main queue before it shows the toast, and shows none if
            // this screen has been released.
            presentSaveNewWorkout(*menuOnWorkoutRecord_, [weak] {
                platform::DispatchQueue::main().async([weak] {
                    if (auto screen = weak.lock())
                        VeskWorkoutLibApi::share().showToast(localizedText("tip_save_as_new_workout"), 0, screen);
                });
            });
            return;
        }
        case VeskMenuModel::kDelete:
            confirmDelete();
            return;
        default:
            return;
    }
}

void VeskHistoryViewController::confirmDelete() {
    auto alert = platform::AlertController::make(localizedText("delete_this_workout"), std::nullopt,
                                                 platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::make(localizedText("no"), platform::AlertActionStyle::Cancel));
    std::weak_ptr<VeskHistoryViewController> weak = self();
    // Nothing is deleted until this action runs. The stored record is checked again then, because
    // the alert answers later.
    alert->addAction(platform::AlertAction::make(localizedText("yes"), platform::AlertActionStyle::Default,
                                                 [weak](platform::AlertAction&) {
                                                     auto screen = weak.lock();
                                                     if (!screen || !screen->menuOnWorkoutRecord_) return;
                                                     // The deletion works on a copy, so it cannot alter
                                                     // the stored record.
                                                     auto record = *screen->menuOnWorkoutRecord_;
                                                     VeskDataManager::deleteWorkoutRecord(record);
                                                     // The report and this list reload on the notice.
                                                     platform::NotificationCenter::defaultCenter().post("kRecordChanged");
                                                 }));
    presentViewController(alert, true);
}

void VeskHistoryViewController::sendWorkoutStart(const VeskWorkoutRecordModel& record) {
    // Counts the records of the same template that are not marked deleted. The number ends the
    // event text, which reads id|hs|profile|3 for three such records.
    const int64_t count = VeskDataManager::sharedInstance().globalHelper().count<VeskWorkoutRecordModel>(
        platform::Dict{{"templateId", record.templateId}, {"isDeleted", 0}});
    VeskDataManager::addTrackerWithEventName("workout_start", VeskDataManager::getDataCollectWorkoutId(record.templateId) +
                                                                  "|hs|" + VeskDataManager::getDataCollectUserProfile() +
                                                                  "|" + std::to_string(count));
}

// Three outcomes: with no workout in progress a new one is made from the record; one from the same
// template is resumed; one from another template brings up the alert first, and nothing is
// replaced until sure() runs.
void VeskHistoryViewController::restartWorkout() {
    if (!menuOnWorkoutRecord_) return;
    const auto& record = *menuOnWorkoutRecord_;
    if (VeskDataManager::isHaveOnGoingWorkout()) {
        const auto onGoing = VeskDataManager::getWorkoutRecordOnGoing();
        if (!onGoing || onGoing->templateId != record.templateId) {
            // The name is empty when a workout is in progress but its record cannot be read.
            presentWorkoutOnAlert(onGoing ? onGoing->showName() : "");
            return;
        }
        // The unfinished workout of this plan goes on, from its working copy when one is kept.
        const bool kept =
            !platform::UserDefaults::standardUserDefaults().objectForKey(VeskDataManager::kUserWorkoutOnGoing).isNull();
        // Without a stored working copy the plan is made again from the history record.
        openLogger(kept ? VeskDataManager::getWorkoutOnGoing()
                        : VeskDataManager::createNewWorkoutModelWithWorkoutRecord(record));
        return;
    }
    openLogger(VeskDataManager::createNewWorkoutModelWithWorkoutRecord(record));
}

// Gives up the workout in progress and starts the stored record afresh. Both the working copy and
// its record are cleared before the notice goes out, so observers that look them up find the
// cleared state, and before the new workout is opened.
void VeskHistoryViewController::sure() {
    if (!menuOnWorkoutRecord_) return;
    VeskDataManager::clearWorkoutOnGoing();
    VeskDataManager::clearWorkoutRecordOnGoing();
    platform::NotificationCenter::defaultCenter().post("kWorkoutAwayStatusChanged");
    openLogger(VeskDataManager::createNewWorkoutModelWithWorkoutRecord(*menuOnWorkoutRecord_));
}

// ---- Hand-overs

void VeskHistoryViewController::openRecordDetail(const VeskWorkoutRecordModel& record) {
    VeskRecordDetailController::showRecordDetail(*this, record, "history");
}

// Shared end of restart, continue and sure(). A null plan opens nothing. The plan and the flags
// are set before the push, since the navigation controller reads the bottom-bar flag at that
// moment.
void VeskHistoryViewController::openLogger(const std::shared_ptr<VeskWorkoutModel>& plan) {
    if (!plan) return;
    auto logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
    logger->setLesson(plan);
    logger->setIsTemp(true);
    logger->setHidesBottomBarWhenPushed(true);
    if (auto stack = navigationController()) stack->pushViewController(logger, true);
}

void VeskHistoryViewController::presentWorkoutOnAlert(const std::string& workoutName) {
    // This screen is passed as the delegate, which is how the answer can come back to sure().
    VeskWorkoutOnAlertController::presentOver(*this, std::static_pointer_cast<VeskWorkoutOnAlertControllerDelegate>(self()),
                                              workoutName);
}

void VeskHistoryViewController::presentSaveNewWorkout(const VeskWorkoutRecordModel& record, std::function<void()> onSaved) {
    VeskSaveNewWorkoutController::presentOver(*this, record, std::move(onSaved));
}
