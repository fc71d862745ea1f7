/*
 * Shows the user's own plans as a list of cards, or the empty panel when there are none. The rows
 * come from workouts(), which fills workouts_ on first use; reloadData drops them and lets
 * reloadView read them again and choose between list and panel. The pause card runs on a separate
 * path: checkWoroutAwayStatus shows or hides it on each appearance and on a notification, then
 * fits the list's inset and the add button to its height. Both start buttons end in addAction,
 * which opens the editor on a new plan.
 */
#include "app/plans/VeskCustomWorkoutListController.h"

#include "app/Tool/VeskColor.h"
#include "app/Train/Pause/VeskPauseCardHosting.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskWorkoutDetailViewController.h"
#include "app/plans/VeskWorkoutEditViewController.h"
#include "app/plans/VeskWorkoutListCell.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// The list, the pause card, the empty panel and the add button all measure their bottom from this
// height, so they move together. A bar of 49 over a safe strip of 34 gives 83.
double aboveTabBar() { return VeskScreen::tabbarHeight() + VeskScreen::bottomSafeHeight(); }

}  // namespace

std::shared_ptr<VeskCustomWorkoutListController> VeskCustomWorkoutListController::self() {
    return platform::sharedFrom(this);
}

void VeskCustomWorkoutListController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    setNotification();
    // Has to come before reloadView, which uses the list, the empty panel and the add button
    // without a null test.
    setContentUI();
    reloadView();
}

void VeskCustomWorkoutListController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    // Asked again on each appearance, since a workout can be started or ended while another screen
    // is in front.
    checkWoroutAwayStatus();
}

void VeskCustomWorkoutListController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("custom_show", std::nullopt);
}

void VeskCustomWorkoutListController::setNotification() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto me = self();
    using T = VeskCustomWorkoutListController;
    // Three of the names lead straight to reloadData. The workout status touches only the pause
    // card, and a changed exercise is filtered by its payload first.
    center.addObserver<T>(me, &T::reloadData, "kWorkoutEdited");
    center.addObserver<T>(me, &T::workoutAway, "kWorkoutAwayStatusChanged");
    center.addObserver<T>(me, &T::reloadData, "SyncDone");
    center.addObserver<T>(me, &T::customExerciseChanged, "kCustomExerciseChanged");
    center.addObserver<T>(me, &T::reloadData, "kHealthUnitUpdateNotification");
}

const VeskCustomWorkoutListController::Workouts& VeskCustomWorkoutListController::workouts() {
    // An unset workouts_ means not read yet, while an empty list means read and no plans found, so
    // an empty result is not fetched again on each call. The returned reference points into
    // workouts_ and must not be kept across a reload.
    if (!workouts_) {
        Workouts rows;
        for (auto& plan : VeskDataManager::getCustomWorkouts()) {
            rows.push_back(std::make_shared<VeskWorkoutListModel>(std::make_shared<VeskWorkoutModel>(std::move(plan))));
        }
        workouts_ = std::move(rows);
    }
    return *workouts_;
}

void VeskCustomWorkoutListController::setContentUI() {
    const platform::ViewPtr& root = view();
    navigationView_ = std::make_shared<VeskTrainNavigationView>();
    navigationView_->configWithTitle(localizedText("custom"), nullptr);
    navigationView_->setAccessibilityIdentifier("tab.header");
    navigationView_->titleLabel()->setAccessibilityIdentifier("tab.title");
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });

    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    listView_->setRowHeight(platform::TableView::kAutomaticDimension);
    listView_->setShowsHorizontalScrollIndicator(false);
    listView_->setAccessibilityIdentifier("custom.list");
    VeskWorkoutListCell::registerIn(*listView_);
    // An empty header 10 high sets the first card off from the navigation bar, by the same
    // distance as the empty panel below.
    listView_->setTableHeaderView(std::make_shared<platform::View>(platform::Rect{0, 0, VeskScreen::width(), 10}));
    auto me = self();
    listView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    listView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    root->addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().right().equalTo(*root);
        make.bottom().equalTo(*root).offset(-aboveTabBar());
    });

    emptyView_ = VeskCustomWorkoutEmptyView::make();
    // The screen owns the panel and the button, so their handlers hold it weakly to avoid a cycle.
    std::weak_ptr<VeskCustomWorkoutListController> weak = me;
    emptyView_->setStartBlock([weak] {
        if (auto screen = weak.lock()) screen->addAction();
    });
    root->addSubview(emptyView_);
    emptyView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom()).offset(10);
        make.left().equalTo(*root).offset(15);
        make.right().equalTo(*root).offset(-15);
        make.bottom().equalTo(*root).offset(-(aboveTabBar() + 25));
    });

    addButton_ = std::make_shared<VeskImageTitleButton>();
    addButton_->setNormalTitle(localizedText("explore_tag_new"));
    addButton_->setNormalTitleColor(platform::Color::whiteColor());
    addButton_->setTitleFont(veskFontOf(13, 16));
    platform::Image::Ptr plus = imageNamed("icon_plan_plus");
    addButton_->setNormalImage(plus ? plus->tinted(platform::Color::whiteColor()) : nullptr);
    addButton_->configWithImageDirection(1, {18, 18}, 5);
    addButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    // Half of the height of 44 that checkWoroutAwayStatus gives the button, which makes its ends
    // round.
    addButton_->layer().setCornerRadius(22);
    addButton_->setAccessibilityIdentifier("custom.add");
    addButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto screen = weak.lock()) screen->addAction();
        },
        platform::kControlEventTouchUpInside);
    // No constraints are set here: the button's place depends on the pause card's height, so
    // checkWoroutAwayStatus sets them once that is known.
    root->addSubview(addButton_);

    // Added last, so the card lies above the list and the empty panel where they overlap.
    const platform::ViewPtr& card = pauseCardView();
    root->addSubview(card);
    card->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*root);
        make.bottom().equalTo(*root).offset(-aboveTabBar());
    });
}

// Made on first use and hidden until checkWoroutAwayStatus finds a workout under way. Code that
// reads pauseCardView_ directly relies on an earlier call of this method.
const platform::ViewPtr& VeskCustomWorkoutListController::pauseCardView() {
    if (!pauseCardView_) {
        pauseCardView_ = makePauseCardView();
        pauseCardView_->setHidden(true);
    }
    return pauseCardView_;
}

platform::ViewPtr VeskCustomWorkoutListController::makePauseCardView() {
    std::weak_ptr<VeskCustomWorkoutListController> weak = self();
    return VeskPauseCardHosting::makeCard(
        [weak] {
            if (auto screen = weak.lock()) screen->continueOnGoingWorkout();
        },
        "custom.pauseCard");
}

void VeskCustomWorkoutListController::reloadPauseCard() { VeskPauseCardHosting::reloadCard(pauseCardView()); }

void VeskCustomWorkoutListController::continueOnGoingWorkout() { VeskPauseCardHosting::continueOnGoingWorkout(*this); }

void VeskCustomWorkoutListController::reloadView() {
    // This call also reads the plans if reloadData has just dropped them, so the three views below
    // follow the new count.
    const bool empty = workouts().empty();
    emptyView_->setHidden(!empty);
    addButton_->setHidden(empty);
    listView_->setHidden(empty);
    std::weak_ptr<VeskCustomWorkoutListController> weak = self();
    // The views switch at once, but the table reloads in a later turn of the main queue. It then
    // asks workouts() for its rows, so it shows what is held at that time; a screen that is gone
    // by then is skipped.
    platform::DispatchQueue::main().async([weak] {
        if (auto screen = weak.lock()) screen->listView_->reloadData();
    });
}

void VeskCustomWorkoutListController::checkWoroutAwayStatus() {
    const bool onGoing = VeskDataManager::isHaveOnGoingWorkout();
    const platform::ViewPtr& card = pauseCardView();
    // Set before the delayed block is queued, because the block takes the hidden state as the sign
    // of whether the card needs room.
    card->setHidden(!onGoing);
    reloadPauseCard();
    std::weak_ptr<VeskCustomWorkoutListController> weak = self();
    // The wait gives the refreshed card time to settle before it is measured. The status may
    // change meanwhile, so the block reads the card's state itself instead of using onGoing.
    platform::DispatchQueue::main().after(0.1, [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        const platform::ViewPtr& root = screen->view();
        // Forces pending layout through first; otherwise the frame read next could still hold the
        // old height.
        root->layoutIfNeeded();
        // A hidden view keeps its frame, so its height must be counted as 0 explicitly.
        const double cardHeight = screen->pauseCardView_->isHidden() ? 0 : screen->pauseCardView_->frame().height();
        platform::EdgeInsets insets;
        // 64 is the button's height of 44 plus its gap of 20, so the last card can scroll clear of
        // the button. With a card 80 high the inset is 144 and the button sits 100 above the tab
        // bar; with no card they are 64 and 20.
        insets.bottom = 64 + cardHeight;
        screen->listView_->setContentInset(insets);
        // Remade rather than added to, since this runs on each appearance and old offsets would
        // conflict with the new ones.
        screen->addButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.trailing().equalTo(*root).offset(-15);
            make.bottom().equalTo(*root).offset(-(aboveTabBar() + 20 + cardHeight));
            make.height().equalTo(44);
            make.width().equalTo(130);
        });
    });
}

void VeskCustomWorkoutListController::reloadData(const platform::Notification&) {
    // Dropping comes first: with the old rows still held, workouts() would return them and
    // reloadView would show no change.
    dropWorkouts();
    reloadView();
}

void VeskCustomWorkoutListController::workoutAway(const platform::Notification&) { checkWoroutAwayStatus(); }

void VeskCustomWorkoutListController::customExerciseChanged(const platform::Notification& notification) {
    // A notification without an exercise model as its object is ignored, and the held rows stay.
    if (notification.objectAs<VeskCustomExerciseModel>()) reloadData(notification);
}

void VeskCustomWorkoutListController::addAction() {
    VeskDataManager::addTrackerWithEventName("custom_add", std::nullopt);
    createNewWorkout();
}

void VeskCustomWorkoutListController::createNewWorkout() { openWorkoutEditor(makeNewWorkout()); }

// Fills a plan with a free name, no exercises and a random colour. Nothing is stored here; the
// plan only goes to the editor.
std::shared_ptr<VeskWorkoutModel> VeskCustomWorkoutListController::makeNewWorkout() {
    auto workout = std::make_shared<VeskWorkoutModel>();
    workout->setTitle(newWorkoutName());
    workout->data = "";
    workout->setExercises({});
    const auto colors = VeskDataManager::getColors().size();
    // The remainder keeps the index within the colour list: with 10 colours, a random 23 gives 3.
    // The list must not be empty, as a remainder by zero is undefined.
    workout->color = static_cast<int64_t>(platform::Random::random32() % colors);
    return workout;
}

std::string VeskCustomWorkoutListController::newWorkoutName() {
    const std::string base = platform::text::capitalized(localizedText("new_training"));
    int64_t n = 1;
    std::string candidate = platform::format("%@ %ld", {base, n});
    // Takes the lowest free number, so gaps are filled: with 1 and 3 in use the new plan gets 2.
    // Each number tried costs one lookup, and the title is compared in the current language's
    // wording.
    while (VeskDataManager::isCustomWorkoutsHaveTitle(candidate)) {
        candidate = platform::format("%@ %ld", {base, ++n});
    }
    return candidate;
}

// ---- Table

int64_t VeskCustomWorkoutListController::numberOfSectionsInTableView(platform::TableView&) {
    // Each plan is a section of one row, so the section footers can serve as the gaps between
    // cards. The section number is therefore the index into workouts().
    return static_cast<int64_t>(workouts().size());
}

int64_t VeskCustomWorkoutListController::numberOfRowsInSection(platform::TableView&, int64_t) { return 1; }

std::shared_ptr<platform::TableViewCell> VeskCustomWorkoutListController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    // Relies on registerIn having been called on this table in setContentUI.
    return VeskWorkoutListCell::cardForRow(tableView, indexPath, workouts(), "custom.card");
}

std::optional<double> VeskCustomWorkoutListController::heightForRowAtIndexPath(platform::TableView&,
                                                                               const platform::IndexPath&) {
    return platform::TableView::kAutomaticDimension;
}

std::optional<double> VeskCustomWorkoutListController::heightForHeaderInSection(platform::TableView&, int64_t) {
    // Keeps the header as low as possible, so that the distance between two cards comes from the
    // footer's 14.
    return platform::TableView::kSmallestHeight;
}

std::optional<double> VeskCustomWorkoutListController::heightForFooterInSection(platform::TableView&, int64_t) {
    return 14;
}

platform::ViewPtr VeskCustomWorkoutListController::viewForHeaderInSection(platform::TableView&, int64_t) {
    return nullptr;
}

platform::ViewPtr VeskCustomWorkoutListController::viewForFooterInSection(platform::TableView&, int64_t) {
    return nullptr;
}

void VeskCustomWorkoutListController::didSelectRowAtIndexPath(platform::TableView&,
                                                              const platform::IndexPath& indexPath) {
    const Workouts& rows = workouts();
    // The table reloads later than the rows change, so a tap can carry a section that no longer
    // exists; it is ignored. With 3 plans, sections 0 to 2 pass.
    if (indexPath.section < 0 || indexPath.section >= static_cast<int64_t>(rows.size())) return;
    openWorkoutDetail(rows[static_cast<size_t>(indexPath.section)]->workout);
}

void VeskCustomWorkoutListController::openWorkoutEditor(const std::shared_ptr<VeskWorkoutModel>& workout) {
    VeskWorkoutEditViewController::pushWithWorkout(*this, workout, true);
}

void VeskCustomWorkoutListController::openWorkoutDetail(const std::shared_ptr<VeskWorkoutModel>& lesson) {
    VeskWorkoutDetailViewController::pushWithLesson(*this, lesson);
}
