/*
 * Fills the report tab from the stored workouts and lets the user repeat, continue, copy or delete
 * one of them. A refresh pass reads the records on the global queue, reportFigures turns them into
 * texts and day figures, the totals go straight into the card's relays and the rest crosses to the
 * main queue for showFigures. Notices start the same pass again, so deleting a record only changes
 * the store and posts a notice. The record whose menu was opened last is the state shared by
 * showRecordMenu, didSelectWithMenu and sure.
 */
#include "app/Daily/VeskReportViewController.h"

#include <cmath>

#include "app/Daily/VeskHistoryViewController.h"
#include "app/Daily/VeskRecordDetailController.h"
#include "app/Setting/Picker/YRWeightPickerVC.h"
#include "app/Tool/VeskViewSnapshot.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/Train/Pause/VeskPauseCardHosting.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "app/plans/VeskSaveNewWorkoutController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

using platform::ConstraintMaker;

// Whole seconds first, then the nearest minute, with halves going up. 89,999 ms is cut to 89 s, or
// 1.48 minutes, and gives "1"; 90,000 ms is exactly 1.5 and gives "2"; anything under 30 s gives
// "0".
std::string VeskReportViewController::minutesText(int64_t milliseconds) {
    return platform::format("%.0f", {std::round(static_cast<double>(milliseconds / 1000) / 60.0)});
}

// Touches no view, so refreshData can run it off the main thread. The unit comes in as a parameter
// and selects which stored volume is summed; the durations are added in milliseconds and rounded
// once at the end, so short workouts are not lost one by one.
VeskReportViewController::ReportFigures VeskReportViewController::reportFigures(Records records, int64_t weightUnit) {
    ReportFigures figures;
    figures.countText = std::to_string(records.size());
    figures.week = VeskReportWeekView::weekFigures(records);
    figures.latestDay = VeskReportHistoryView::recordsOfLatestDay(records);
    const bool kilograms = weightUnit == VeskDefaultWeight::kKilograms;
    int64_t totalMs = 0;
    double volume = 0;
    Records unkept;
    for (const auto& record : records) {
        totalMs += record.duration;
        // Only the column of the current unit counts. With kilograms chosen, a record holding 0 in
        // totalSIWeight and 500 in totalBSWeight is treated as having no kept volume; the 500 is
        // not converted. A workout whose volume really is zero takes the same path and has its
        // sets read in each pass.
        const double kept = kilograms ? record.totalSIWeight : record.totalBSWeight;
        if (kept > 0) {
            volume += kept;
        } else {
            unkept.push_back(record);
        }
    }
    // The records without a kept volume are summed from their sets in one read.
    if (!unkept.empty()) {
        for (double v : VeskDataManager::getTotalWeightWithWorkoutRecords(unkept)) volume += v;
    }
    figures.minutesText = minutesText(totalMs);
    figures.volumeText = getShortNumStringWith(volume);
    // The move has to stay last: the count, the week, the latest day and the sums above are all
    // taken from records, which is left without its content here.
    figures.records = std::move(records);
    return figures;
}

std::shared_ptr<VeskReportViewController> VeskReportViewController::self() { return platform::sharedFrom(this); }

void VeskReportViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    // The views come first because refreshData dereferences the totals card, and a notice may call
    // it as soon as the observers are in place.
    setContentUI();
    addObservers();
    refreshData();
}

void VeskReportViewController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    platform::NotificationCenter::defaultCenter().post("ShowLatestWeekTrainTimes");
    // Brings the card up to date on each appearance, since a workout may have been left or
    // finished on a screen that lay above this one.
    refreshPauseCard();
}

void VeskReportViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    // Sent on each appearance, so coming back from a pushed screen counts as another showing.
    VeskDataManager::addTrackerWithEventName("daily_home_show", std::nullopt);
}

void VeskReportViewController::setContentUI() {
    const platform::ViewPtr& root = view();
    navigationView_ = std::make_shared<VeskTrainNavigationView>();
    navigationView_->configWithTitle(localizedText("report"), nullptr);
    navigationView_->setAccessibilityIdentifier("tab.header");
    bgview_ = std::make_shared<platform::ScrollView>();
    bgview_->setShowsVerticalScrollIndicator(false);
    bgview_->setAccessibilityIdentifier("report.scroll");
    contentView_ = std::make_shared<platform::View>();
    resultView_ = std::make_shared<VeskReportTotalResultView>();
    weekView_ = std::make_shared<VeskReportWeekView>();
    frequencyView_ = std::make_shared<VeskTrainingFrequencyView>();
    historyView_ = std::make_shared<VeskReportHistoryView>();
    // The board is made at full screen width with height 0; the height it has after that is read
    // from its frame for the constraint further down.
    weightBoard_ = VeskDailyBoardView::make<VeskDailyWeightBoardView>({0, 0, VeskScreen::width(), 0});
    weightBoard_->setAccessibilityIdentifier("report.weightBoard");
    root->addSubview(navigationView_);
    root->addSubview(bgview_);
    bgview_->addSubview(contentView_);
    contentView_->addSubview(resultView_);
    contentView_->addSubview(weekView_);
    contentView_->addSubview(frequencyView_);
    contentView_->addSubview(historyView_);
    contentView_->addSubview(weightBoard_);

    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });
    // The view reaches under the top, left and right edges, not under the tab bar: the column ends above it,
    // so its last card scrolls into sight.
    setEdgesForExtendedLayout(11);
    const double tabBar = VeskScreen::tabbarHeight() + VeskScreen::bottomSafeHeight();
    bgview_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().right().equalTo(*root);
        make.bottom().equalTo(*root).offset(-tabBar);
    });
    auto* scroll = static_cast<platform::LayoutItem*>(bgview_.get());
    auto* column = static_cast<platform::LayoutItem*>(contentView_.get());
    // The edges define the scrollable content and the width is tied to the scroll view itself, so
    // the column scrolls only vertically. Its height is not set anywhere: it comes from the chain
    // of cards below, each hung from the bottom of the one before.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(bgview_->contentLayoutGuide());
        make.width().equalTo(scroll);
    });
    resultView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(column);
    });
    weekView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(resultView_->mas_bottom());
        make.left().right().equalTo(column);
    });
    frequencyView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(weekView_->mas_bottom());
        make.left().right().equalTo(column);
    });
    historyView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(frequencyView_->mas_bottom());
        make.left().right().equalTo(column);
    });
    weightBoard_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(historyView_->mas_bottom());
        make.left().right().equalTo(column);
        // The frame's height is read once, as a plain number. If the board changes its height
        // later, this constraint does not follow.
        make.height().equalTo(weightBoard_->frame().height());
        // Closes the chain from the column's top to its bottom, with 20 points of air under the
        // last card. Without it the scroll view could not work out its content height. A card
        // added below the board must take over this constraint.
        make.bottom().equalTo(column).offset(-20);
    });

    // The cards' callbacks hold the screen weakly.
    std::weak_ptr<VeskReportViewController> weak = self();
    weightBoard_->setDelegate(std::static_pointer_cast<VeskDailyWeightBoardViewDelegate>(self()));
    historyView_->recordMenuClosure = [weak](const VeskWorkoutRecordModel& record, const platform::Rect& anchor) {
        // The work runs in a later turn of the main queue, when the references passed in may no
        // longer be valid, so the record and the anchor are captured as copies.
        platform::DispatchQueue::main().async([weak, record, anchor] {
            if (auto screen = weak.lock()) screen->showRecordMenu(record, anchor);
        });
    };
    // A recent workout opens in its detail.
    historyView_->recordTapedClosure = [weak](const VeskWorkoutRecordModel& record) {
        platform::DispatchQueue::main().async([weak, record] {
            if (auto screen = weak.lock()) VeskRecordDetailController::showRecordDetail(*screen, record, "daily");
        });
    };
    // The totals, this week and "view all" open the whole history, each naming itself.
    auto history = [weak](const char* opener) {
        return [weak, opener] {
            if (auto screen = weak.lock()) VeskHistoryViewController::showHistory(*screen, std::string(opener));
        };
    };
    resultView_->tapClosure = history("total");
    weekView_->tapClosure = history("this_week");
    historyView_->seeAllClosure = history("see all");

    pauseCardView_ = VeskPauseCardHosting::makeCard(
        [weak] {
            if (auto screen = weak.lock()) VeskPauseCardHosting::continueOnGoingWorkout(*screen);
        },
        "report.pauseCard");
    // Added to the root after the scroll view, so the card floats over the column and does not
    // scroll with it. It sits directly above the tab bar, using the same offset as the scroll
    // view's bottom edge.
    root->addSubview(pauseCardView_);
    pauseCardView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*root);
        make.bottom().equalTo(*root).offset(-tabBar);
    });
}

// Works in two steps: the card is refreshed at once, and the room it takes from the column is set
// 0.1 seconds later. The delayed step asks again whether a workout is unfinished, so it follows
// the state at that moment and not the one at the call.
void VeskReportViewController::refreshPauseCard() {
    VeskPauseCardHosting::refreshCard(pauseCardView_);
    // Once the card has its height, the column can be scrolled above it.
    std::weak_ptr<VeskReportViewController> weak = self();
    platform::DispatchQueue::main().after(0.1, [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        const bool shown = VeskDataManager::isHaveOnGoingWorkout();
        // Forces the pending layout, because the card's height is read from its frame on the next
        // line and would otherwise still be the old one.
        if (shown) screen->view()->layoutIfNeeded();
        // The inset is at the bottom only. With a card 80 points high the column can be scrolled
        // 80 points further, so the weight board clears the card; without an unfinished workout
        // the inset goes back to 0.
        screen->bgview_->setContentInset({0, 0, shown ? screen->pauseCardView_->frame().height() : 0, 0});
    });
}

void VeskReportViewController::addObservers() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto me = self();
    using T = VeskReportViewController;
    // Each of these notices starts a whole new pass, as refreshData works out no partial changes.
    // A new notice that changes the records or the weight unit only has to be added to this list.
    for (const char* name : {"kRefreshReportVC", "kRecordChanged", "SyncDone", "kHealthUnitUpdateNotification"})
        center.addObserver<T>(me, name, nullptr, [](T& screen, const platform::Notification&) { screen.refreshData(); });
    // The card's views are touched on the main thread, whichever thread posts.
    std::weak_ptr<T> weak = me;
    center.addObserver<T>(me, "kWorkoutAwayStatusChanged", nullptr, [weak](T&, const platform::Notification&) {
        platform::runOnMain([weak] {
            if (auto screen = weak.lock()) screen->refreshPauseCard();
        });
    });
}

// Only the relays are copied into the pass, not the card, so the totals can be delivered from the
// global queue while the other cards wait for the main one. The totals may therefore change
// slightly earlier than the week and the history.
void VeskReportViewController::refreshData() {
    // The pass takes the totals card's relays (safe from any thread) and the screen weakly; it touches no view.
    std::weak_ptr<VeskReportViewController> weak = self();
    const auto& card = *resultView_;
    platform::DispatchQueue::global().async([weak, totalCount = card.totalCount, duration = card.duration,
                                             weight = card.weight, workouts = card.workouts] {
        // Spares the store reads when the screen is already gone. The lock is not held, so the
        // screen may still be released during the pass; that is why the main-queue step locks
        // again.
        if (!weak.lock()) return;
        // Shared ownership lets the main-queue block use the figures after this block has ended,
        // without copying the record list.
        auto figures = std::make_shared<ReportFigures>(
            reportFigures(VeskDataManager::getWorkoutRecords(), VeskDataManager::getUserWeightUnit()));
        totalCount.accept(figures->countText);
        duration.accept(figures->minutesText);
        weight.accept(figures->volumeText);
        workouts.accept(figures->records);
        platform::DispatchQueue::main().async([weak, figures] {
            if (auto screen = weak.lock()) screen->showFigures(*figures);
        });
    });
}

// Runs on the main queue, after the pass. The figures are only handed over here, while the
// frequency view and the weight board load their own data.
void VeskReportViewController::showFigures(const ReportFigures& figures) {
    weekView_->setTodayDurationText(figures.week.todayText);
    weekView_->setWeekAverageText(figures.week.averageText);
    weekView_->configWeekDays(figures.week.days);
    // The range is given outright, so each refresh puts the frequency view back to this week.
    frequencyView_->reloadWithRange(VeskTrainingFrequencyRangeThisWeek);
    historyView_->configWithRecords(figures.latestDay);
    weightBoard_->workoutDataUpdate();
}

void VeskReportViewController::dailyBoardView(VeskDailyWeightBoardView&, platform::Button&) {
    VeskDataManager::addTrackerWithEventName("daily_weight_click", std::nullopt);
    // The stored weight is in pounds whatever unit is shown, so it is divided only when kilograms
    // are chosen: 220 pounds is offered as roughly 100, with one decimal place.
    const double pounds = VeskDataManager::getUserWeight();
    const bool kilograms = VeskDataManager::getUserWeightUnit() == 1;
    auto picker = platform::ViewController::make<YRWeightPickerVC>();
    picker->weightValue = platform::format("%.1f", {kilograms ? pounds / YRWeightPickerVC::kPoundsPerKilogram : pounds});
    picker->setPickerTitle(localizedText("current_weight"));
    picker->pickerSelectionKey = "current_weight";
    picker->delegate = std::static_pointer_cast<YRBasePickerVCDelegate>(self());
    // The screen stands still under the sheet.
    if (pickerCover_) pickerCover_->removeFromSuperview();
    pickerCover_ = std::make_shared<platform::ImageView>(VeskViewSnapshot::vesk_toImage(*view()));
    pickerCover_->setFrame(view()->bounds());
    pickerCover_->setAccessibilityIdentifier("report.pickerCover");
    view()->addSubview(pickerCover_);
    // The tab bar controller presents the sheet when there is one; otherwise the screen does it
    // itself.
    if (auto tabs = tabBarController())
        tabs->presentViewController(picker, true);
    else
        presentViewController(picker, true);
}

// The chosen value is not used here: the board is asked to update itself. The cover stays for
// another 0.1 seconds, so the board changes behind the still picture, and the weak reference lets
// the screen close in the meantime.
void VeskReportViewController::customPickerSelectedValue(YRBasePickerVC&, const std::string&) {
    weightBoard_->workoutDataUpdate();
    std::weak_ptr<VeskReportViewController> weak = self();
    platform::DispatchQueue::main().after(0.1, [weak] {
        auto screen = weak.lock();
        if (!screen || !screen->pickerCover_) return;
        screen->pickerCover_->removeFromSuperview();
        screen->pickerCover_.reset();
    });
}

// Nothing has changed on a cancel, so the cover goes at once, without the delay used after a
// choice.
void VeskReportViewController::customPickerCancleEvent(YRBasePickerVC&) {
    if (!pickerCover_) return;
    pickerCover_->removeFromSuperview();
    pickerCover_.reset();
}

// The match is by plan, not by record. If the unfinished workout has templateId 7, each record
// with templateId 7 offers "continue", and a record with templateId 8 offers "restart". The order
// returned is the order in which the items are handed to the menu.
std::vector<int64_t> VeskReportViewController::menuTypesForRecord(const VeskWorkoutRecordModel& record) {
    bool sameUnfinished = false;
    if (VeskDataManager::isHaveOnGoingWorkout()) {
        const auto onGoing = VeskDataManager::getWorkoutRecordOnGoing();
        sameUnfinished = onGoing && onGoing->templateId == record.templateId;
    }
    return {sameUnfinished ? VeskMenuModel::kContinue : VeskMenuModel::kRestart, VeskMenuModel::kSaveAsNewWorkout,
            VeskMenuModel::kDelete};
}

void VeskReportViewController::showRecordMenu(const VeskWorkoutRecordModel& record, const platform::Rect& anchor) {
    // The menu's callback names only the chosen item, so the record is remembered here. It stays
    // set after the choice, because sure needs it once the alert about another unfinished workout
    // is confirmed.
    menuOnWorkoutRecord_ = record;
    std::vector<VeskMenuModel> items;
    for (int64_t type : menuTypesForRecord(record)) items.emplace_back(type);
    // The menu controller is made at the first opening and reused, so its items and anchor are
    // handed over anew each time.
    if (!menuVC_) {
        menuVC_ = platform::ViewController::make<VeskMenuViewController>();
        menuVC_->setDelegate(std::static_pointer_cast<VeskMenuControllerDelegate>(self()));
    }
    presentViewController(menuVC_, true);
    menuVC_->reloadWithItems(std::move(items), anchor);
}

// The event's value has four parts joined by "|": the workout id, "daily" as the source, the user
// profile and the number of this plan's records not marked as deleted. With three such records it
// ends in "|3".
void VeskReportViewController::sendWorkoutStart(const VeskWorkoutRecordModel& record) {
    const int64_t rows = VeskDataManager::sharedInstance().globalHelper().count<VeskWorkoutRecordModel>(
        platform::Dict{{"templateId", record.templateId}, {"isDeleted", 0}});
    VeskDataManager::addTrackerWithEventName("workout_start", VeskDataManager::getDataCollectWorkoutId(record.templateId) +
                                                                  "|daily|" + VeskDataManager::getDataCollectUserProfile() +
                                                                  "|" + std::to_string(rows));
}

void VeskReportViewController::didSelectWithMenu(const VeskMenuModel& menu) {
    if (!menuOnWorkoutRecord_) return;
    // A copy, so the action keeps its record even if the remembered one is replaced by a later
    // opening of the menu.
    const VeskWorkoutRecordModel record = *menuOnWorkoutRecord_;
    switch (menu.type) {
        case VeskMenuModel::kRestart:
            // Sent on the choice itself, before doItAgain decides between starting, continuing and
            // asking, so the count in the event is taken before a new workout begins.
            sendWorkoutStart(record);
            doItAgain(record);
            break;
        case VeskMenuModel::kContinue:
            sendWorkoutStart(record);
            // The unfinished workout may have ended since the menu was built; pushLogger then gets
            // null and does nothing.
            pushLogger(VeskDataManager::getWorkoutOnGoing(), true);
            break;
        case VeskMenuModel::kSaveAsNewWorkout: {
            std::weak_ptr<VeskReportViewController> weak = self();
            presentSaveNewWorkout(record, [weak] {
                // Shows the toast from the main queue, in a later turn than the sheet's callback,
                // and drops it when the screen has gone by then.
                platform::DispatchQueue::main().async([weak] {
                    if (auto screen = weak.lock())
                        VeskWorkoutLibApi::share().showToast(localizedText("tip_save_as_new_workout"), 0, screen);
                });
            });
            break;
        }
        case VeskMenuModel::kDelete:
            deleteRecord(record);
            break;
        default:
            break;
    }
}

// Looks up the unfinished workout afresh instead of relying on the menu's items. If one of the
// same plan has appeared since, "restart" continues it, and no second workout is started over it.
void VeskReportViewController::doItAgain(const VeskWorkoutRecordModel& record) {
    const auto onGoing = VeskDataManager::getWorkoutRecordOnGoing();
    if (!onGoing) {
        pushLogger(VeskDataManager::createNewWorkoutModelWithWorkoutRecord(record), false);
    } else if (onGoing->templateId == record.templateId) {
        pushLogger(VeskDataManager::getWorkoutOnGoing(), true);
    } else {
        // An unfinished workout of another plan is never replaced without the user's consent.
        presentWorkoutOnAlert(onGoing->showName());
    }
}

void VeskReportViewController::presentWorkoutOnAlert(const std::string& workoutName) {
    VeskWorkoutOnAlertController::presentOver(
        *this, std::static_pointer_cast<VeskWorkoutOnAlertControllerDelegate>(self()), workoutName);
}

void VeskReportViewController::presentSaveNewWorkout(const VeskWorkoutRecordModel& record,
                                                     std::function<void()> onSaved) {
    VeskSaveNewWorkoutController::presentOver(*this, record, std::move(onSaved));
}

// Reached after the user agreed to give up the unfinished workout. The plan and its record are
// both cleared before the notice goes out, because refreshPauseCard reads the store and would
// still find the old workout. The new workout is then made from the record remembered by
// showRecordMenu.
void VeskReportViewController::sure() {
    if (!menuOnWorkoutRecord_) return;
    VeskDataManager::clearWorkoutOnGoing();
    VeskDataManager::clearWorkoutRecordOnGoing();
    platform::NotificationCenter::defaultCenter().post("kWorkoutAwayStatusChanged");
    pushLogger(VeskDataManager::createNewWorkoutModelWithWorkoutRecord(*menuOnWorkoutRecord_), false);
}

// The single way from this screen into the logger. A null lesson opens nothing, and isContinue
// tells the logger whether it resumes the unfinished workout or begins a new one.
void VeskReportViewController::pushLogger(const std::shared_ptr<VeskWorkoutModel>& lesson, bool isContinue) {
    if (!lesson) return;
    auto logger = platform::ViewController::make<VeskWorkoutLoggerViewController>();
    logger->setLesson(lesson);
    logger->setIsTemp(true);
    logger->setIsContinue(isContinue);
    // Has to be set before the push, as the navigation controller looks at it while pushing.
    logger->setHidesBottomBarWhenPushed(true);
    if (auto stack = navigationController()) stack->pushViewController(logger, true);
}

// Takes the record by value, because the answer comes long after the call has returned. "no" has
// no handler: it only closes the alert.
void VeskReportViewController::deleteRecord(VeskWorkoutRecordModel record) {
    auto alert = platform::AlertController::make(localizedText("delete_this_workout"), std::nullopt,
                                                 platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::make(localizedText("no"), platform::AlertActionStyle::Cancel));
    std::weak_ptr<VeskReportViewController> weak = self();
    alert->addAction(platform::AlertAction::make(
        localizedText("yes"), platform::AlertActionStyle::Default, [weak, record](platform::AlertAction&) mutable {
            // If the screen is gone when "yes" arrives, nothing is deleted and no notice is sent.
            if (!weak.lock()) return;
            // Comes before the notice, so the passes it starts read a store that no longer lists
            // the record.
            VeskDataManager::deleteWorkoutRecord(record);
            // Other open screens drop the record too; this screen's own pass comes from the notice.
            platform::NotificationCenter::defaultCenter().post("kRecordChanged");
        }));
    presentViewController(alert, true);
}
