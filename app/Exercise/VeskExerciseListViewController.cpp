/*
 * Runs the exercises tab: a header that gives way to a search bar, the list, the add button and
 * the card of a paused workout. The keyword and the chosen areas and equipment are the shared
 * state; the search, filter and chip callbacks change it and then call reloadView(), which fetches
 * matching rows and passes them on with the chips. reloadData() also drops the cached rows, for
 * when the exercises themselves have changed. The views must exist before the first reload, and
 * checkWoroutAwayStatus() later fits list and button to the card.
 */
#include "app/Exercise/VeskExerciseListViewController.h"

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Exercise/Custom/VeskExerciseCreateController.h"
#include "app/Exercise/VeskExerciseFilterViewController.h"
#include "app/Exercise/View/VeskEquipmentSearchInputView.h"
#include "app/Exercise/View/VeskExercisesView.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTrainNavigationView.h"
#include "app/Train/Pause/VeskPauseCardHosting.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"

using platform::ConstraintMaker;

namespace {

// The height kept free at the bottom, shared by the list, the card and the button so that they
// stay aligned. A bar of 49 over a safe area of 34 would give 83, putting the button's lower edge
// 103 above the screen's bottom.
double aboveTabBar() { return VeskScreen::tabbarHeight() + VeskScreen::bottomSafeHeight(); }

}  // namespace

VeskExerciseListViewController::~VeskExerciseListViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(*this);
}

void VeskExerciseListViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    // The order matters: reloadView() uses the list view built here, and the notification handlers
    // use the views too, so they are registered last.
    setContentUI();
    reloadView();
    setNotifications();
}

void VeskExerciseListViewController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    // The keyboard manager is shared, so its settings are applied again at each appearance and not
    // just once in viewDidLoad().
    auto& keyboard = platform::KeyboardManager::sharedManager();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setEnableAutoToolbar(false);
    // Brings the card up to date at each appearance; the first time, it also replaces the button's
    // starting position with one that allows for the card.
    checkWoroutAwayStatus();
}

void VeskExerciseListViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("exercise_home_show", std::nullopt);
}

void VeskExerciseListViewController::viewWillDisappear(bool animated) {
    VeskBaseViewController::viewWillDisappear(animated);
    // Only the enabling is taken back; the other two settings keep the values given in
    // viewWillAppear().
    platform::KeyboardManager::sharedManager().setEnable(false);
}

void VeskExerciseListViewController::setNotifications() {
    auto& center = platform::NotificationCenter::defaultCenter();
    auto me = platform::sharedFrom(this);
    using T = VeskExerciseListViewController;
    for (const char* name : {"kCustomExerciseChanged", "SyncDone", "RecentExerciseChange"}) {
        // These events mean the exercises or their recent order may have changed, so the cached
        // rows must go and reloadView() alone would not do. The handler receives the screen as an
        // argument and captures nothing, so it adds no owning reference.
        center.addObserver<T>(me, name, nullptr, [](T& screen, const platform::Notification&) { screen.reloadData(); });
    }
    center.addObserver<T>(me, "kWorkoutAwayStatusChanged", nullptr,
                          [](T& screen, const platform::Notification&) { screen.checkWoroutAwayStatus(); });
}

void VeskExerciseListViewController::setContentUI() {
    const platform::ViewPtr& root = view();
    // The screen owns the views and the views own these callbacks, so a strong capture would form
    // a cycle and keep the screen alive. Each callback locks the pointer and does nothing once the
    // screen has gone.
    std::weak_ptr<VeskExerciseListViewController> weak = platform::weakFrom(this);

    navigationView_ = std::make_shared<VeskTrainNavigationView>();
    navigationView_->configWithTitle(localizedText("km_exercise"), imageNamed("icon_general_search"));
    navigationView_->setAccessibilityIdentifier("tab.header");
    navigationView_->titleLabel()->setAccessibilityIdentifier("tab.title");
    navigationView_->rightItemView()->setAccessibilityIdentifier("exercises.search");
    navigationView_->setRightItemBlock([weak] {
        if (auto screen = weak.lock()) screen->changeInputViewStatusWithIsShow(true, true);
    });
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });

    searchInputView_ = VeskEquipmentSearchInputView::create();
    searchInputView_->configWithCloseBtnIsShow(true);
    searchInputView_->setAccessibilityIdentifier("exercises.searchBar");
    searchInputView_->inputBlock = [weak](const std::string& text) {
        auto screen = weak.lock();
        if (!screen) return;
        // The text is stored first because reloadView() reads the keyword from the screen, not
        // from an argument.
        screen->keywords_ = text;
        screen->reloadView();
    };
    searchInputView_->closeBlock = [weak] {
        auto screen = weak.lock();
        if (!screen) return;
        // Closing the search brings the header back and drops the keyword; the chosen areas and
        // equipment stay in force.
        screen->changeInputViewStatusWithIsShow(false, true);
        screen->clearInput();
    };
    root->addSubview(searchInputView_);
    searchInputView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*root).offset(VeskScreen::statusBarHeight());
        make.left().right().equalTo(*root);
        make.height().equalTo(VeskEquipmentSearchInputView::kHeight);
    });

    exercisesView_ = VeskExercisesView::create();
    exercisesView_->type = 0;
    exercisesView_->setAccessibilityIdentifier("exercises.list");
    exercisesView_->filterBlock = [weak] {
        if (auto screen = weak.lock()) screen->showFilter();
    };
    exercisesView_->clearBlock = [weak] {
        if (auto screen = weak.lock()) screen->clearFilter();
    };
    exercisesView_->showExplainBlock = [weak](const VeskExerciseListModelPtr& model) {
        if (auto screen = weak.lock()) screen->showExplainWithModel(model);
    };
    exercisesView_->closeFilterBlock = [weak](const VeskExerciseFilterSelectedModel& chip) {
        if (auto screen = weak.lock()) screen->closeFilterWith(chip);
    };
    root->addSubview(exercisesView_);
    // The header and the search bar must both be in the root view by now, since the list's top is
    // tied to one or the other.
    layoutList(false);

    addButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    addButton_->setBackgroundColor(platform::Color::blackColor());
    // Half of the 56 point side, which makes the button a circle. The insets of 16 below leave 56
    // - 32 = 24 points for the icon.
    addButton_->layer().setCornerRadius(28);
    platform::Image::Ptr plus = imageNamed("icon_plan_plus");
    addButton_->setImage(plus ? plus->tinted(platform::Color::whiteColor()) : nullptr, platform::kControlStateNormal);
    addButton_->setContentEdgeInsets(platform::EdgeInsets::all(16));
    addButton_->setAccessibilityIdentifier("exercises.add");
    addButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto screen = weak.lock()) screen->addAction();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(addButton_);
    addButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(*root).offset(-20);
        make.bottom().equalTo(*root).offset(-(aboveTabBar() + 20));
        make.width().height().equalTo(56);
    });

    // Added after the list and the button, so the card lies above them wherever they overlap.
    const platform::ViewPtr& card = pauseCardView();
    root->addSubview(card);
    card->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*root);
        make.bottom().equalTo(*root).offset(-aboveTabBar());
    });

    // Starts with the header showing; with show false, no editing begins.
    changeInputViewStatusWithIsShow(false, false);
}

const platform::ViewPtr& VeskExerciseListViewController::pauseCardView() {
    // Built on first request and then kept, so setContentUI() and checkWoroutAwayStatus() work on
    // the same card.
    if (!pauseCardView_) {
        std::weak_ptr<VeskExerciseListViewController> weak = platform::weakFrom(this);
        pauseCardView_ = VeskPauseCardHosting::makeCard(
            [weak] {
                if (auto screen = weak.lock()) screen->continueOnGoingWorkout();
            },
            "exercises.pauseCard");
    }
    return pauseCardView_;
}

void VeskExerciseListViewController::layoutList(bool searching) {
    const platform::ViewPtr& root = view();
    // Remaking drops the earlier constraints; merely adding new ones would tie the top to the
    // header and the search bar at once.
    exercisesView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (searching) {
            make.top().equalTo(searchInputView_->mas_bottom());
        } else {
            make.top().equalTo(navigationView_->mas_bottom()).offset(7);
        }
        make.left().right().equalTo(*root);
        make.bottom().equalTo(*root).offset(-aboveTabBar());
    });
}

void VeskExerciseListViewController::setSelection(std::optional<Parts> parts, std::optional<Equipments> equipments) {
    selectedPartModels_ = std::move(parts);
    selectedEquipments_ = std::move(equipments);
}

std::vector<VeskExerciseListModelPtr> VeskExerciseListViewController::actions() {
    // Reads the whole narrowing state at the time of the call; a missing keyword counts as an
    // empty one, and a null result becomes an empty list.
    auto rows = dataController_.actionsWithBodyParts(VeskExerciseFilterSelection::partTexts(selectedPartModels_),
                                                     VeskExerciseFilterSelection::equipmentTexts(selectedEquipments_),
                                                     keywords_.value_or(""));
    return rows ? *rows : std::vector<VeskExerciseListModelPtr>{};
}

std::vector<VeskExerciseFilterSelectedModel> VeskExerciseListViewController::filterChips() const {
    return VeskExerciseFilterSelection::chips(selectedPartModels_, selectedEquipments_);
}

void VeskExerciseListViewController::reloadView() {
    exercisesView_->configWithModels(actions(), filterChips(), keywords_.value_or(""));
}

void VeskExerciseListViewController::reloadData() {
    // All three caches are emptied before the reload, which could otherwise show rows built from
    // the old data. The keyword and the filter choice are kept, so the user's view stays narrowed
    // as before.
    VeskDataManager::clearCache();
    dataController_.setExercises(nullptr);
    dataController_.setListModels(nullptr);
    reloadView();
}

void VeskExerciseListViewController::changeInputViewStatusWithIsShow(bool show, bool animate) {
    // Header and search bar swap at once, outside the animation; only the list's move to its new
    // top edge is animated.
    navigationView_->setHidden(show);
    searchInputView_->setHidden(!show);
    std::weak_ptr<VeskExerciseListViewController> weak = platform::weakFrom(this);
    platform::View::animateWithDuration(animate ? 0.2 : 0, [weak, show, animate] {
        auto screen = weak.lock();
        if (!screen) return;
        screen->layoutList(show);
        // Laying out inside the block is what makes the constraint change animate; without it the
        // list would jump at the next layout pass. The unanimated call leaves the work to that
        // pass.
        if (animate) screen->view()->layoutIfNeeded();
    });
    // Editing starts only once the bar has been unhidden.
    if (show) searchInputView_->beginEdit();
}

void VeskExerciseListViewController::clearInput() {
    // Clears the keyword alone, so the list returns to its letter groups, still narrowed by the
    // filter.
    keywords_.reset();
    reloadView();
}

void VeskExerciseListViewController::clearFilter() {
    selectedPartModels_.reset();
    selectedEquipments_.reset();
    reloadView();
}

void VeskExerciseListViewController::closeFilterWith(const VeskExerciseFilterSelectedModel& chip) {
    // Both halves of the choice are passed to be changed in place, so the reload after it already
    // sees the chip gone.
    VeskExerciseFilterSelection::removeChip(chip, selectedPartModels_, selectedEquipments_);
    reloadView();
}

void VeskExerciseListViewController::checkWoroutAwayStatus() {
    const bool onGoing = VeskPauseCardHosting::refreshCard(pauseCardView());
    auto self = platform::sharedFrom(this);
    // The screen stays alive until the layout step has run.
    platform::DispatchQueue::main().after(0.1, [self, onGoing] {
        const platform::ViewPtr& root = self->view();
        // The layout must be settled before the card's height is read, or the frame could still be
        // the one from before the refresh.
        root->layoutIfNeeded();
        const double cardHeight = onGoing ? self->pauseCardView_->frame().height() : 0;
        // The button reaches 20 + 56 = 76 points above the list's bottom edge, so 84 lets the last
        // row scroll 8 points clear of it. With a card 60 high the inset is 144 and the button's
        // top lies at 136.
        self->exercisesView_->changeListBottomInsetWith(84 + cardHeight);
        // Remaking replaces the previous position, so repeated calls do not pile up conflicting
        // offsets; for the same reason the trailing edge and the size have to be given again.
        self->addButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.bottom().equalTo(*root).offset(-(aboveTabBar() + 20 + cardHeight));
            make.trailing().equalTo(*root).offset(-20);
            make.width().height().equalTo(56);
        });
    });
}

void VeskExerciseListViewController::continueOnGoingWorkout() {
    // A tap that comes after the workout has gone opens nothing and hides the card.
    if (!VeskDataManager::isHaveOnGoingWorkout()) {
        checkWoroutAwayStatus();
        return;
    }
    VeskPauseCardHosting::continueOnGoingWorkout(*this);
}

void VeskExerciseListViewController::showFilter() {
    // The sheet works on its own copies of the choice, and only selectBlock writes back to the
    // screen, so cancelling leaves the list as it was.
    auto sheet = platform::ViewController::make<VeskExerciseFilterViewController>();
    sheet->type = 0;
    sheet->searchKeywords = keywords_.value_or("");
    sheet->selectParts = selectedPartModels_;
    sheet->selectEquipments = selectedEquipments_;
    std::weak_ptr<VeskExerciseListViewController> weak = platform::weakFrom(this);
    sheet->selectBlock = [weak](std::optional<Parts> parts, std::optional<Equipments> items) {
        auto screen = weak.lock();
        if (!screen) return;
        // Both halves are replaced together, and an absent half removes that restriction.
        screen->setSelection(std::move(parts), std::move(items));
        screen->reloadView();
    };
    presentViewController(sheet, true);
}

void VeskExerciseListViewController::showExplainWithModel(const VeskExerciseListModelPtr& model) {
    // Guards the dereference below: a row can exist without an action, and then nothing opens.
    if (!model || !model->action()) return;
    auto sheet = platform::ViewController::make<VeskActionDetailViewController>();
    // The row's action is const and shared with the list, so the detail screen gets a copy of its
    // own to work with.
    sheet->setAction(std::make_shared<VeskActionDetailModel>(*model->action()));
    sheet->setPageSoureType(4);
    presentViewController(sheet, true);
}

void VeskExerciseListViewController::addAction() {
    VeskDataManager::addTrackerWithEventName("exercise_new_click", std::nullopt);
    // Unlike showFilter(), this passes no callback; the list takes up changed exercises through
    // the notifications that run reloadData().
    presentViewController(platform::ViewController::make<VeskExerciseCreateController>(), true);
}
