// The plan editor: building the screen, the working copy and its change rule, the keyboard, renaming, saving
// and leaving.
#include "app/plans/VeskWorkoutEditViewController.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskKeyboardChange.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardView.h"
#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskWorkoutNameInputController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/TextCase.h"
#include "platform/services/CoreEvent.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"

using platform::ConstraintMaker;

namespace {

// One colour for the navigation bar, the strip behind the list's top and the Save button.
const char* const kEditAccent = "#354AD8";

}  // namespace

VeskWorkoutEditViewController::VeskWorkoutEditViewController() = default;

// The observers hold the editor only weakly, so registering them never keeps it alive. Their
// tokens still have to be given back here to end the registrations.
VeskWorkoutEditViewController::~VeskWorkoutEditViewController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : observers_) center.removeObserver(token);
}

// Returns null and pushes nothing when the opener has no navigation stack or no plan is given. The
// plan and the flag are set before the push because viewDidLoad works from the plan through
// dealData.
std::shared_ptr<VeskWorkoutEditViewController> VeskWorkoutEditViewController::pushWithWorkout(
    platform::ViewController& from, const std::shared_ptr<VeskWorkoutModel>& workout, bool isCreateNewWorkout) {
    auto stack = from.navigationController();
    if (!stack || !workout) return nullptr;
    auto editor = platform::ViewController::make<VeskWorkoutEditViewController>();
    editor->workout = workout;
    editor->isCreateNewWorkout = isCreateNewWorkout;
    editor->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(editor, true);
    return editor;
}

// ---- Life cycle ----

void VeskWorkoutEditViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    setIsStatusLight(true);
    setNeedsStatusBarAppearanceUpdate();
    setNotifications();
    // The views must exist before dealData, which fills the navigation bar and reloads the list.
    // checkEditStatus comes last because it needs the working copy and gives Save its first real
    // constraints.
    setContentUI();
    dealData();
    checkEditStatus();
}

void VeskWorkoutEditViewController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    // The screen moves its own content over the keypad.
    auto& keyboard = platform::KeyboardManager::sharedManager();
    // The keyboard manager is one object shared by the app, so its settings are applied at each
    // appearance and not just once at load.
    keyboard.setEnable(false);
    keyboard.setShouldResignOnTouchOutside(false);
    keyboard.setEnableAutoToolbar(false);
}

void VeskWorkoutEditViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("workout_edit_show", std::nullopt);
    platform::CoreEvent::sendCoreEvent("workout_edit_show");
}

void VeskWorkoutEditViewController::viewWillLayoutSubviews() {
    VeskBaseViewController::viewWillLayoutSubviews();
    if (!listBgView_) return;
    // The radius depends on whether the plan has exercises, so it is worked out at each layout
    // pass. checkEditStatus asks for a new pass, which brings the corners up to date after the
    // first exercise is added or the last one removed.
    listBgView_->layer().setCornerRadius(exerciseCount() > 0 ? 12 : 27.5);
    listBgView_->layer().setMaskedCorners(platform::kCornerTopLeft | platform::kCornerTopRight);
}

// Returning false keeps the gesture from leaving by itself. backAction has already popped the
// screen or put up its question.
bool VeskWorkoutEditViewController::backGestureShouldRespond() {
    backAction();
    return false;
}

void VeskWorkoutEditViewController::setNotifications() {
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Registers a handler that gets the living editor as its argument and is skipped once the
    // editor is gone. The token goes into observers_ for the destructor.
    auto on = [&](const char* name,
                  std::function<void(VeskWorkoutEditViewController&, const platform::Notification&)> f) {
        observers_.push_back(center.addObserver(name, [weak, f](const platform::Notification& n) {
            if (auto self = weak.lock()) f(*self, n);
        }));
    };
    // An edited set can make the copy differ from the stored plan or match it again, so Save is
    // judged anew on each such event.
    on(VeskWorkoutActionSetItemView::kActionSetEdited,
       [](VeskWorkoutEditViewController& s, const platform::Notification&) { s.checkEditStatus(); });
    on(platform::UIKeyboardWillShowNotification,
       [](VeskWorkoutEditViewController& s, const platform::Notification& n) { s.keyboadWillShow(n); });
    on(platform::UIKeyboardWillHideNotification,
       [](VeskWorkoutEditViewController& s, const platform::Notification& n) { s.keyboardWillHide(n); });
    // Hiding is handled in two steps: the "will" event moves the layout along with the keyboard,
    // and the "did" event lets the last edited card save its sets.
    on(platform::UIKeyboardDidHideNotification,
       [](VeskWorkoutEditViewController& s, const platform::Notification&) { s.keyboardHide(); });
    on(platform::UITextFieldTextDidBeginEditingNotification,
       [](VeskWorkoutEditViewController& s, const platform::Notification& n) { s.tfBeginEdit(n); });
}

void VeskWorkoutEditViewController::setContentUI() {
    const auto& root = view();
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    const platform::Color accent = colorWithHexString(kEditAccent);

    navigationView_ = std::make_shared<VeskWorkoutEditNavigationView>();
    navigationView_->setBackgroundColor(accent);
    navigationView_->setAccessibilityIdentifier("edit.bar");
    // The editor owns this view and the view owns the closure, so a strong pointer here would form
    // a cycle and neither would be freed. The other closures below capture weakly for the same
    // reason.
    navigationView_->backBlock = [weak] {
        if (auto self = weak.lock()) self->backAction();
    };
    navigationView_->editBlock = [weak] {
        if (auto self = weak.lock()) self->goNameEditVC();
    };

    containerView_ = std::make_shared<platform::View>();
    // Accent strip behind the upper edge of the list. It reaches 30 points below the list's top,
    // so the accent colour shows outside the rounded corners of listBgView_.
    bgPartView_ = std::make_shared<platform::View>();
    bgPartView_->setBackgroundColor(accent);

    tipLabel_ = std::make_shared<platform::Label>();
    tipLabel_->setText(localizedText("please_add_first_exercise"));
    tipLabel_->setTextColor(platform::Color::whiteColor());
    tipLabel_->setFont(veskFontOf(10, 15));
    tipLabel_->setTextAlignment(platform::TextAlignment::Center);
    tipLabel_->setAccessibilityIdentifier("edit.tip");

    listView_ = std::make_shared<platform::DragReorderTableView>(platform::Rect(), platform::TableViewStyle::Grouped);
    listView_->setBackgroundColor(platform::Color::clearColor());
    listView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    listView_->setShowsVerticalScrollIndicator(true);
    // Zero turns height estimates off in a UIKit style table, so content size and offsets come
    // from the real row heights. avoidKeyboard computes a scroll offset that depends on them.
    listView_->setEstimatedRowHeight(0);
    listView_->setSectionHeaderTopPadding(0);
    listView_->setEdgeScrollTriggerRange(65);
    listView_->setHapticFeedbackEnabled(true);
    listView_->setAccessibilityIdentifier("edit.list");
    // The table itself is clear, so this view supplies the visible background. Its corners are set
    // in viewWillLayoutSubviews.
    listBgView_ = std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), 400));
    listBgView_->setBackgroundColor(root->backgroundColor());
    listView_->setBackgroundView(listBgView_);
    listView_->setTableHeaderView(
        std::make_shared<platform::View>(platform::Rect(0, 0, VeskScreen::width(), platform::TableView::kSmallestHeight)));
    installListAdapter();
    footerView_ = std::make_shared<VeskWorkoutAddTableFooterView>(platform::Rect(0, 0, VeskScreen::width(), kFooterHeight));
    footerView_->setAddBlock([weak] {
        if (auto self = weak.lock()) self->addExerciseAction();
    });
    listView_->setTableFooterView(footerView_);
    // The open menu follows its card.
    offsetObservation_ = listView_->contentOffsetProperty().observe([weak](const platform::Point&, const platform::Point&) {
        auto self = weak.lock();
        // menuVC_ can still be set when the menu is not on screen, so only a menu that is being
        // presented is placed again.
        if (self && self->menuVC_ && self->menuVC_->presentingViewController()) self->reloadMenuVCWithIndex(self->showMenuIndex_);
    });

    saveButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    saveButton_->setTitle(platform::text::uppercase(localizedText("save")), platform::kControlStateNormal);
    saveButton_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    setTitleFont(*saveButton_, veskFontOf(13, 18));
    saveButton_->setBackgroundColor(accent);
    saveButton_->layer().setCornerRadius(10);
    saveButton_->layer().setMasksToBounds(true);
    saveButton_->setAccessibilityIdentifier("edit.save");
    saveButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->saveAction();
        },
        platform::kControlEventTouchUpInside);

    // The order of adding is the drawing order: the bar lies over the container, and inside the
    // container the accent strip lies behind the tip, the list and Save.
    root->addSubview(containerView_);
    root->addSubview(navigationView_);
    containerView_->addSubview(bgPartView_);
    containerView_->addSubview(tipLabel_);
    containerView_->addSubview(listView_);
    containerView_->addSubview(saveButton_);
    auto* box = static_cast<platform::LayoutItem*>(containerView_.get());

    navigationView_->mas_makeConstraints(
        [&](ConstraintMaker& make) { make.top().leading().trailing().equalTo(rootItem); });
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.leading().trailing().bottom().equalTo(rootItem);
    });
    bgPartView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().trailing().equalTo(box);
        make.bottom().equalTo(listView_->mas_top()).offset(30);
    });
    tipLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(box);
        make.top().equalTo(box);
        make.height().equalTo(0);
    });
    // The list gets no bottom edge here. Save's top is tied to it in checkEditStatus, so the
    // list's height follows from where Save stands.
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(tipLabel_->mas_bottom()).offset(10);
        make.leading().trailing().equalTo(box);
    });
    // Save's own constraints (and with them the list's bottom) come from checkEditStatus.
}

// ---- The working copy ----

void VeskWorkoutEditViewController::dealData() {
    // With no plan given, the editor works on a new empty one, so the code below can rely on
    // workout being set.
    if (!workout) workout = std::make_shared<VeskWorkoutModel>();
    for (const auto& e : workout->exercises()) {
        if (!e) continue;
        e->isOpening = false;
        e->isFocus = false;
        for (const auto& set : e->roundList) {
            if (!set) continue;
            // The ids are written before the copy is made, so both plans start with the same
            // values and this step cannot by itself look like a change to save.
            set->workoutId = workout->workoutId;
            set->actionId = e->actionId;
        }
    }
    workoutCopy_ = workout->copy();
    // Opening and focus were cleared above for all exercises, so exactly one card starts open and
    // focused. An empty plan has no first exercise and skips this.
    if (auto first = exerciseAt(0)) {
        first->isOpening = true;
        first->isFocus = true;
    }
    // The flag is true for the same plans that goNameEditVC allows to be renamed, those that are
    // not isInside.
    navigationView_->configWithTitle(workoutCopy_->showTitle(), !workoutCopy_->isInside());
    listView_->reloadData();
}

// An emptied plan never counts as a change, even though it differs from the stored one: Save folds
// away and backAction leaves without asking.
bool VeskWorkoutEditViewController::hasChangesToSave() const {
    return workoutCopy_ && workout && exerciseCount() > 0 && !workoutCopy_->isEqual(*workout);
}

// Safe to call at any time after the views and the copy exist, and a no-op before that. It reads
// the keyboard and naming flags and the keyboard height, so callers set those first. Both branches
// remake all of Save's constraints, because the list's bottom edge hangs on them.
void VeskWorkoutEditViewController::checkEditStatus() {
    if (!saveButton_ || !workoutCopy_) return;
    auto* box = static_cast<platform::LayoutItem*>(containerView_.get());
    const bool keyboard = isKeyboardOn_;
    const double safe = VeskScreen::bottomSafeHeight();
    if (hasChangesToSave()) {
        // The keyboard height replaces the safe area and is not added to it. With a keyboard of
        // 300, Save ends 15 + 300 = 315 points above the container's bottom; without one and a
        // safe area of 34, it ends at 49. While the name is edited the keyboard belongs to the
        // name sheet, so Save stays down.
        const double lift = keyboard && !isEditingName_ ? keyboardHeight_ : safe;
        saveButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(box).offset(20);
            make.trailing().equalTo(box).offset(-20);
            make.height().equalTo(kSaveButtonHeight);
            make.top().equalTo(listView_->mas_bottom()).offset(20);
            make.bottom().equalTo(box).offset(-(kSaveButtonBottom + lift));
        });
        listView_->setContentInset(platform::EdgeInsets{0, 0, 0, 0});
    } else {
        // Save shrinks to height 0 directly under the list, so the list runs down to the
        // container's bottom or to the top of the keyboard.
        saveButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.leading().equalTo(box).offset(20);
            make.trailing().equalTo(box).offset(-20);
            make.height().equalTo(0);
            make.top().equalTo(listView_->mas_bottom());
            make.bottom().equalTo(box).offset(keyboard ? -keyboardHeight_ : 0);
        });
        // With Save folded away the list reaches under the bottom safe area, and the inset lets
        // the last card and the footer scroll clear of it.
        listView_->setContentInset(platform::EdgeInsets{0, 0, safe, 0});
    }
    const bool empty = exerciseCount() == 0;
    const auto& font = tipLabel_->font();
    const double line = font ? font->lineHeight() : 18;
    // For an empty plan and a line height of 18, the list starts at 10 + 18 + 14 = 42 points. With
    // exercises the tip takes no room and the list starts at 10.
    tipLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(box);
        make.top().equalTo(box).offset(empty ? 10 : 0);
        make.height().equalTo(empty ? line : 0);
    });
    // An update, not a remake: only the offset changes, and a remake would drop the list's leading
    // and trailing edges.
    listView_->mas_updateConstraints(
        [&](ConstraintMaker& make) { make.top().equalTo(tipLabel_->mas_bottom()).offset(empty ? 14 : 10); });
    tipLabel_->setHidden(!empty);
    view()->setNeedsLayout();
}

// ---- The keyboard ----

void VeskWorkoutEditViewController::keyboadWillShow(const platform::Notification& n) {
    const auto change = keyboardChangeOf(n);
    // The height and the flag must be in place before the animation block runs, as checkEditStatus
    // reads both.
    keyboardHeight_ = change.height;
    isKeyboardOn_ = true;
    platform::View::animateWithDuration(change.duration, 0, change.animationOptions(), [this] {
        checkEditStatus();
        // Laying out inside the block is what animates the constraint change; otherwise the frames
        // would jump at the next layout pass.
        view()->layoutIfNeeded();
    });
    // With a known field, the scroll step waits 0.1 seconds for the new layout to be under way.
    // Without one there is nothing to bring into view, and scrolling is just locked for 0.2
    // seconds.
    if (editView_.lock()) {
        onMainAfter(0.1, [](VeskWorkoutEditViewController& self) { self.avoidKeyboard(); });
        return;
    }
    listView_->setScrollEnabled(false);
    onMainAfter(0.2, [](VeskWorkoutEditViewController& self) { self.listView_->setScrollEnabled(true); });
}

void VeskWorkoutEditViewController::avoidKeyboard() {
    listView_->setScrollEnabled(true);
    if (!editIndex_) return;
    const int64_t index = platform::numbers::integerValue(*editIndex_);
    auto e = exerciseAt(index);
    auto field = editView_.lock();
    if (!e || !field) return;
    const auto& root = view();
    // Room wanted under the field: 85 points when the exercise has recent set data, otherwise 10.
    const double reserve = VeskWorkoutActionCardView::recentSetDataCount(*e) > 0 ? 85 : 10;
    const double bottom = field->convertRectToView(field->bounds(), root.get()).maxY();
    // While Save is visible it takes 85 points: its height of 50, the gap of 20 above it and the
    // 15 below it, as laid out in checkEditStatus.
    const double saveRoom = saveButton_->frame().height() > 0 ? 85 : 0;
    // Free space between the field and Save or the keyboard. With a root height of 800, the
    // field's bottom at 500, a keyboard of 300 and Save visible, the result is -85, so the list
    // has to scroll.
    const double room = root->bounds().height() - bottom - keyboardHeight_ - saveRoom;
    if (reserve > room) {
        // Measured in the list's content coordinates. With the field's bottom at 900, a reserve of
        // 10 and a list height of 400, the offset becomes 510, which puts the field's bottom 10
        // points above the list's lower edge.
        const double inList = field->convertRectToView(field->bounds(), listView_.get()).maxY();
        listView_->setContentOffset(platform::Point{0, inList + reserve - listView_->bounds().height()}, true);
    }
    // The field is used once, so a later keyboard event without a newly begun field does not
    // scroll back to it.
    editView_.reset();
}

void VeskWorkoutEditViewController::keyboardWillHide(const platform::Notification& n) {
    const auto change = keyboardChangeOf(n);
    // keyboardHeight_ keeps its last value; this flag alone tells checkEditStatus to ignore it.
    isKeyboardOn_ = false;
    platform::View::animateWithDuration(change.duration, 0, change.animationOptions(), [this] {
        checkEditStatus();
        view()->layoutIfNeeded();
    });
}

void VeskWorkoutEditViewController::keyboardHide() {
    // Nothing is saved when no field was edited, the exercise is gone or no card is found for it.
    if (!lastEditIndex_) return;
    auto e = exerciseAt(platform::numbers::integerValue(*lastEditIndex_));
    if (!e) return;
    if (auto cell = getCellWithAction(*e)) cell->saveSetData();
}

void VeskWorkoutEditViewController::tfBeginEdit(const platform::Notification& n) {
    // Held weakly, so a field whose card has been dropped in the meantime is simply not found. A
    // notification whose object is not a view leaves the earlier field in place.
    if (auto field = std::dynamic_pointer_cast<platform::View>(n.object)) editView_ = field;
}

// ---- Renaming, saving, leaving ----

void VeskWorkoutEditViewController::goNameEditVC() {
    if (!workoutCopy_ || workoutCopy_->isInside()) return;
    // Set before the sheet opens, so that the sheet's keyboard does not lift Save on this screen.
    isEditingName_ = true;
    view()->endEditing(true);
    auto sheet = platform::ViewController::make<VeskWorkoutNameInputController>();
    sheet->workoutName = workoutCopy_->showTitle();
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    sheet->saveNameBlock = [weak](const std::string& name) {
        auto self = weak.lock();
        if (!self) return;
        self->isEditingName_ = false;
        // The new name goes to the working copy only, so it is discarded with the other edits if
        // the user leaves without saving.
        self->workoutCopy_->setTitle(name);
        self->navigationView_->configWithTitle(self->workoutCopy_->showTitle(), true);
        self->checkEditStatus();
    };
    // Covers a sheet closed without saving. A flag left set would keep Save down when the keyboard
    // next opens for a card.
    sheet->disappearBlock = [weak] {
        if (auto self = weak.lock()) self->isEditingName_ = false;
    };
    presentViewController(sheet, true);
}

bool VeskWorkoutEditViewController::saveAction() {
    // Editing is ended first, before the copy is read and stored.
    view()->endEditing(true);
    auto& copy = *workoutCopy_;
    // What the save stamps, put back when the store refuses the row.
    const bool oldEdited = copy.editedByUser;
    const int64_t oldUpdate = copy.updateTime, oldOrder = copy.orderTime, oldId = copy.workoutId;
    const std::string oldData = copy.data;

    // One timestamp serves as update time, order time and, for a new custom plan, as its id.
    const int64_t now = VeskDate::nowTimeinterval();
    copy.editedByUser = true;
    copy.updateTime = now;
    copy.orderTime = now;
    copy.setExercisesAndData(copy.exercises());
    const bool inside = copy.isInside();
    // An isInside plan or one stored before keeps its id.
    if (!inside && isCreateNewWorkout) copy.workoutId = now;
    // On failure the stamps are undone, so the copy compares with the stored plan as it did
    // before. isCreateNewWorkout is cleared only after a success, so a new plan gets a fresh id on
    // the next try.
    if (!copy.saveToDB()) {
        platform::Log::error("The edited plan " + std::to_string(copy.workoutId) + " could not be stored");
        copy.editedByUser = oldEdited;
        copy.updateTime = oldUpdate;
        copy.orderTime = oldOrder;
        copy.workoutId = oldId;
        copy.data = oldData;
        checkEditStatus();
        return false;
    }
    isCreateNewWorkout = false;
    if (inside)
        VeskDataManager::sortInsideWorkouts();
    else
        VeskDataManager::sortCustomWorkouts();
    updateRecentExercises();
    // The saved state becomes the new baseline, so hasChangesToSave turns false. It has to be a
    // separate copy: with a shared object, later edits would change both sides and never show as a
    // difference.
    workout = workoutCopy_->copy();
    checkEditStatus();
    // Posted after storing and sorting, so listeners find the plans already in their new order.
    platform::NotificationCenter::defaultCenter().post("kWorkoutEdited");
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
    return true;
}

void VeskWorkoutEditViewController::updateRecentExercises() {
    // If no exercise was added or replaced, the recent list stays as it is and no event is posted.
    if (addReplaceActions_.empty()) return;
    auto& data = VeskDataManager::sharedInstance();
    for (const auto& e : addReplaceActions_) {
        if (!e) continue;
        // An exercise whose id has no entry in the data manager is skipped.
        if (auto entry = data.getEnActionDetailModelWithID(std::to_string(e->actionId)))
            VeskDataManager::addUserRecentExercise(*entry);
    }
    // Posted in a later turn of the main queue, so its listeners do not run in the middle of
    // saveAction.
    platform::DispatchQueue::main().async(
        [] { platform::NotificationCenter::defaultCenter().post("RecentExerciseChange"); });
}

void VeskWorkoutEditViewController::backAction() {
    view()->endEditing(true);
    auto stack = navigationController();
    // Nothing to lose, so the screen closes at once.
    if (!hasChangesToSave()) {
        if (stack) stack->popViewControllerAnimated(true);
        return;
    }
    auto alert = platform::AlertController::make(localizedText("discard_unsave_change"), std::nullopt,
                                                 platform::AlertControllerStyle::Alert);
    std::weak_ptr<VeskWorkoutEditViewController> weak = platform::weakFrom(this);
    // "No" has no handler: the alert closes and the editor stays with its copy untouched.
    alert->addAction(platform::AlertAction::make(localizedText("no"), platform::AlertActionStyle::Cancel));
    alert->addAction(
        platform::AlertAction::make(localizedText("yes"), platform::AlertActionStyle::Default, [weak](platform::AlertAction&) {
            auto self = weak.lock();
            if (!self) return;
            // Discarding needs no undo of the exercises or the name, since those edits were made
            // on the working copy, which goes away with the editor.
            if (auto s = self->navigationController()) s->popViewControllerAnimated(true);
        }));
    presentViewController(alert, true);
}
