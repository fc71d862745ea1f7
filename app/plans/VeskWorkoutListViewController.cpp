/*
 * Runs the training tab: a list of the built-in plans, one table section per plan, with a card for
 * an unfinished workout over its lower end. createData reads the plans and hands new rows to
 * lessons_ on the main thread, and the table's callbacks answer from that list. Notifications
 * about changed data come back through reloadData, which repeats the read and then reloads the
 * table. Separately, checkWoroutAwayStatus keeps the workout card and the list's bottom inset in
 * step. Work put off until later holds the screen weakly and does nothing once it is gone.
 */
#include "app/plans/VeskWorkoutListViewController.h"

#include "app/Tool/VeskColor.h"
#include "app/Train/Pause/VeskPauseCardHosting.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskWorkoutDetailViewController.h"
#include "app/plans/VeskWorkoutListCell.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/CoreEvent.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ProgressHud.h"

using platform::ConstraintMaker;

namespace {

// Registration in setContent and the dequeue in viewForFooterInSection have to use the same
// identifier.
const char* const kFooterIdentifier = "UITableViewHeaderFooterView";
// Shared by the table and its footers, so that the gaps between cards blend into the background.
const char* const kListBackground = "#F2F2F4";

}  // namespace

std::shared_ptr<VeskWorkoutListViewController> VeskWorkoutListViewController::self() {
    return platform::sharedFrom(this);
}

// Observers come first, so a change announced after the first read is not missed. The HUD change
// that createData queues runs only after this method returns, when setContent has already put the
// list in place.
void VeskWorkoutListViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    setNotification();
    createData();
    setContent();
    showGDPRIfNeed();
}

void VeskWorkoutListViewController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    // Repeated at every appearance, because a workout may have been started or finished while
    // another screen was in front.
    checkWoroutAwayStatus();
}

void VeskWorkoutListViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("tr_home_show", std::nullopt);
    platform::CoreEvent::sendCoreEvent("tr_home_show");
}

void VeskWorkoutListViewController::setNotification() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto me = self();
    using T = VeskWorkoutListViewController;
    center.addObserver<T>(me, &T::workoutAway, "kWorkoutAwayStatusChanged");
    center.addObserver<T>(me, &T::reloadData, "kWorkoutEdited");
    center.addObserver<T>(me, &T::reloadData, "SyncDone");
    // The second way to the tracking pre-prompt, beside the branch of showGDPRIfNeed where no form
    // was shown.
    center.addObserver<T>(me, "wvads_gdpr_hidden", nullptr, [](T& screen, const platform::Notification&) {
        // The rating page posts it on the main queue.
        screen.showATT();
    });
    center.addObserver<T>(me, &T::customExerciseChanged, "kCustomExerciseChanged");
    center.addObserver<T>(me, &T::reloadData, "kGenerateDataFinishedAfterGuide");
}

// The plans are read on the calling thread, while lessons_ changes hands on the main one, where
// the table reads it.
void VeskWorkoutListViewController::createData() {
    std::vector<VeskWorkoutModel> plans = VeskDataManager::getInsideWorkouts();
    const size_t defaults = VeskDataManager::getDefaultWorkoutTypes().size();
    // Fewer stored plans than plan types means that some are still to be made. With 13 types, 9
    // plans show the HUD and 13 take it away.
    changeHudStateWithIsShow(plans.size() < defaults);
    // Held through a shared pointer so that the block below can move the list out instead of
    // copying it.
    auto rows = std::make_shared<std::vector<std::shared_ptr<VeskWorkoutListModel>>>();
    rows->reserve(plans.size());
    for (auto& plan : plans) {
        // Each plan gets one shared object, and the detail screen later receives that same object
        // from the row.
        rows->push_back(std::make_shared<VeskWorkoutListModel>(std::make_shared<VeskWorkoutModel>(std::move(plan))));
    }
    std::weak_ptr<VeskWorkoutListViewController> weak = self();
    platform::runOnMain([weak, rows] {
        if (auto screen = weak.lock()) screen->lessons_ = std::move(*rows);
    });
}

// Can be called repeatedly with the same value: a visible HUD is not stacked, and hiding without
// one does nothing.
void VeskWorkoutListViewController::changeHudStateWithIsShow(bool isShow) {
    std::weak_ptr<VeskWorkoutListViewController> weak = self();
    platform::DispatchQueue::main().async([weak, isShow] {
        auto screen = weak.lock();
        if (!screen) return;
        const platform::ViewPtr& view = screen->view();
        auto shown = platform::ProgressHud::HUDForView(view);
        // A HUD that is already fading out counts as gone. A show request that arrives during the
        // fade therefore puts up a new one instead of relying on the one about to vanish.
        if (shown && shown->isHiding()) shown = nullptr;
        if (isShow) {
            if (shown) return;
            auto hud = platform::ProgressHud::showHUDAddedTo(view, true);
            hud->setRemoveFromSuperViewOnHide(true);
            // The cards beneath stay usable while the plans are made.
            hud->setUserInteractionEnabled(false);
            hud->setAccessibilityIdentifier("training.hud");
        } else if (shown) {
            platform::ProgressHud::hideHUDForView(view, true);
        }
    });
}

void VeskWorkoutListViewController::setContent() {
    const platform::ViewPtr& root = view();
    navigationView_ = std::make_shared<VeskTrainNavigationView>();
    navigationView_->configWithTitle(localizedText("training"), nullptr);
    navigationView_->setAccessibilityIdentifier("tab.header");
    navigationView_->titleLabel()->setAccessibilityIdentifier("tab.title");
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });

    // In the grouped style the footers scroll along with their sections instead of sticking to the
    // edge.
    contentView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    contentView_->setBackgroundColor(colorWithHexString(kListBackground));
    contentView_->setEstimatedRowHeight(200);
    // The height comes from the card's own constraints; the 200 above is only the estimate used
    // before a card is measured.
    contentView_->setRowHeight(platform::TableView::kAutomaticDimension);
    contentView_->setShowsVerticalScrollIndicator(false);
    contentView_->setAccessibilityIdentifier("training.list");
    // Has to precede the first request for a card, since cardForRow dequeues by this registration.
    VeskWorkoutListCell::registerIn(*contentView_);
    contentView_->registerHeaderFooterClass<platform::TableViewHeaderFooterView>(kFooterIdentifier);
    // An empty strip, 10 high, that keeps the first card off the navigation bar.
    contentView_->setTableHeaderView(std::make_shared<platform::View>(platform::Rect{0, 0, VeskScreen::width(), 10}));
    auto me = self();
    contentView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    contentView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    root->addSubview(contentView_);
    const double aboveTabBar = VeskScreen::tabbarHeight() + VeskScreen::bottomSafeHeight();
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().right().equalTo(*root);
        make.bottom().equalTo(*root).offset(-aboveTabBar);
    });

    const platform::ViewPtr& card = pauseCardView();
    // Added after the list, so it is drawn over it. Only its sides and bottom are fixed; its
    // content sets the height, which checkWoroutAwayStatus reads back.
    root->addSubview(card);
    card->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*root);
        make.bottom().equalTo(*root).offset(-aboveTabBar);
    });
}

// Made at the first request and hidden until checkWoroutAwayStatus decides, so callers need not
// care which of them comes first.
const platform::ViewPtr& VeskWorkoutListViewController::pauseCardView() {
    if (!pauseCardView_) {
        pauseCardView_ = makePauseCardView();
        pauseCardView_->setHidden(true);
    }
    return pauseCardView_;
}

platform::ViewPtr VeskWorkoutListViewController::makePauseCardView() {
    // The screen owns the card and the card keeps this callback; a strong capture would close a
    // cycle and keep both alive.
    std::weak_ptr<VeskWorkoutListViewController> weak = self();
    return VeskPauseCardHosting::makeCard(
        [weak] {
            if (auto screen = weak.lock()) screen->continueOnGoingWorkout();
        },
        "training.pauseCard");
}

void VeskWorkoutListViewController::reloadPauseCard() { VeskPauseCardHosting::reloadCard(pauseCardView()); }

void VeskWorkoutListViewController::continueOnGoingWorkout() { VeskPauseCardHosting::continueOnGoingWorkout(*this); }

// Shows or hides the card at once, but sets the list's inset a moment later, when the refreshed
// card can be measured.
void VeskWorkoutListViewController::checkWoroutAwayStatus() {
    const bool onGoing = VeskDataManager::isHaveOnGoingWorkout();
    const platform::ViewPtr& card = pauseCardView();
    card->setHidden(!onGoing);
    reloadPauseCard();
    std::weak_ptr<VeskWorkoutListViewController> weak = self();
    platform::DispatchQueue::main().after(0.1, [weak, onGoing] {
        auto screen = weak.lock();
        if (!screen || !screen->contentView_) return;
        platform::EdgeInsets insets;
        if (onGoing) {
            // Brings the card's frame up to date before its height is read. A card 80 high gives a
            // bottom inset of 80, so the last plan can be scrolled clear of it.
            screen->view()->layoutIfNeeded();
            insets.bottom = screen->pauseCardView_->frame().height();
        }
        // Also runs without an unfinished workout: the default insets then remove the space kept
        // for an earlier card.
        screen->contentView_->setContentInset(insets);
    });
}

void VeskWorkoutListViewController::workoutAway(const platform::Notification&) { checkWoroutAwayStatus(); }

void VeskWorkoutListViewController::reloadData(const platform::Notification&) {
    createData();
    std::weak_ptr<VeskWorkoutListViewController> weak = self();
    // Queued after createData has passed on its rows, so the reload asks for the new list. The
    // view check covers a notification that arrives before setContent has made the table.
    platform::DispatchQueue::main().async([weak] {
        auto screen = weak.lock();
        if (screen && screen->contentView_) screen->contentView_->reloadData();
    });
}

void VeskWorkoutListViewController::customExerciseChanged(const platform::Notification& notification) {
    // Reloads only when the notification carries a custom exercise; other posts under this name
    // are ignored.
    if (notification.objectAs<VeskCustomExerciseModel>()) reloadData(notification);
}

// ---- Table

int64_t VeskWorkoutListViewController::numberOfSectionsInTableView(platform::TableView&) {
    // One section per plan, each with a single row, lets the section footers serve as the gaps
    // between cards.
    return static_cast<int64_t>(lessons_.size());
}

int64_t VeskWorkoutListViewController::numberOfRowsInSection(platform::TableView&, int64_t) { return 1; }

std::shared_ptr<platform::TableViewCell> VeskWorkoutListViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    return VeskWorkoutListCell::cardForRow(tableView, indexPath, lessons_, "training.card");
}

std::optional<double> VeskWorkoutListViewController::heightForRowAtIndexPath(platform::TableView&,
                                                                             const platform::IndexPath&) {
    return platform::TableView::kAutomaticDimension;
}

std::optional<double> VeskWorkoutListViewController::heightForHeaderInSection(platform::TableView&, int64_t) {
    // Not 0, which a grouped table takes as a request for its default header height.
    return platform::TableView::kSmallestHeight;
}

std::optional<double> VeskWorkoutListViewController::heightForFooterInSection(platform::TableView&, int64_t) {
    return 14;
}

platform::ViewPtr VeskWorkoutListViewController::viewForHeaderInSection(platform::TableView&, int64_t) {
    return nullptr;
}

platform::ViewPtr VeskWorkoutListViewController::viewForFooterInSection(platform::TableView& tableView, int64_t) {
    auto footer = tableView.dequeueReusableHeaderFooterViewWithIdentifier(kFooterIdentifier);
    // Coloured at each use, whether the footer is new or reused.
    if (footer) footer->contentView()->setBackgroundColor(colorWithHexString(kListBackground));
    return footer;
}

void VeskWorkoutListViewController::didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
    // lessons_ is replaced before the table reloads, so a tap in between may name a section that
    // the new list no longer has.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int64_t>(lessons_.size())) return;
    const auto& workout = lessons_[static_cast<size_t>(indexPath.section)]->workout;
    openWorkoutDetail(workout);
    VeskDataManager::addTrackerWithEventName("tr_workout_click",
                                             VeskDataManager::getDataCollectWorkoutId(workout->workoutId));
}

void VeskWorkoutListViewController::openWorkoutDetail(const std::shared_ptr<VeskWorkoutModel>& lesson) {
    VeskWorkoutDetailViewController::pushWithLesson(*this, lesson);
}
