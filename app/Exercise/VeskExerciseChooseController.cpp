/*
 * Runs a bottom card for choosing exercises, either several to add or one to replace another.
 * Search text and filter choice feed reloadView, which filters on a global queue and brings the
 * rows back to the main queue for the list view. Rows marked in the list or on the detail sheet
 * are collected in selectActions_, which also drives the bar at the bottom. The answer leaves as
 * copies through addExerciseBlock or replaceExerciseBlock, called as the completion of the
 * dismissal. Callbacks given to views and sheets hold the controller weakly and do nothing once it
 * is gone.
 */
#include "app/Exercise/VeskExerciseChooseController.h"

#include <algorithm>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Exercise/VeskExerciseFilterViewController.h"
#include "app/Exercise/View/VeskEquipmentSearchInputView.h"
#include "app/Exercise/View/VeskExerciseSelectedView.h"
#include "app/Exercise/View/VeskExercisesView.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskKeyboardChange.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/KeyboardManager.h"

using platform::ConstraintMaker;

namespace {

// Leaves just the status bar uncovered: a screen 800 high with a bar of 44 gives a card of 756.
double contentHeight() { return VeskScreen::height() - VeskScreen::statusBarHeight(); }

// Hands out a separate action object, so the receiver does not hold the one the list row uses. A
// null row or a row without an action gives null, which callers have to check.
std::shared_ptr<VeskActionDetailModel> copyOf(const VeskExerciseListModelPtr& model) {
    if (!model || !model->action()) return nullptr;
    return std::make_shared<VeskActionDetailModel>(*model->action());
}

}  // namespace

// The center keeps block observers until they are removed by token, so without this loop it would
// go on calling them after the controller is gone.
VeskExerciseChooseController::~VeskExerciseChooseController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const auto& token : keyboardObservers_) center.removeObserver(token);
}

// The order matters: the keyboard handlers lay out selectedView_ and a reload ends in
// exercisesView_, so both views have to exist before either is started.
void VeskExerciseChooseController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clearColor());
    selectActions_.clear();
    setContentUI();
    setNotifications();
    reloadView();
}

void VeskExerciseChooseController::viewWillAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewWillAppear(animated);
    // The manager is a shared object, so the value is set at each appearance. With it off, a touch
    // outside the search field does not end editing; close() does that itself.
    platform::KeyboardManager::sharedManager().setShouldResignOnTouchOutside(false);
}

void VeskExerciseChooseController::viewDidAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewDidAppear(animated);
    // Any `from` other than 0 counts as "Edit", and a type that is neither add nor replace records
    // nothing.
    const std::string word = from == 0 ? "log" : "Edit";
    if (type == kTypeAdd) VeskDataManager::addTrackerWithEventName("addexercise_show", word);
    if (type == kTypeReplace) VeskDataManager::addTrackerWithEventName("replaceexercise_show", word);
}

void VeskExerciseChooseController::viewWillLayoutSubviews() {
    VeskCustomPresentBaseViewController::viewWillLayoutSubviews();
    VeskAppearance::layer_roundingCorners(*contentView_, platform::kCornerTopLeft | platform::kCornerTopRight,
                                          {22, 22});
}

void VeskExerciseChooseController::setNotifications() {
    std::weak_ptr<VeskExerciseChooseController> weak = platform::weakFrom(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    keyboardObservers_.push_back(
        center.addObserver(platform::UIKeyboardWillShowNotification, [weak](const platform::Notification& n) {
            const VeskKeyboardChange change = keyboardChangeOf(n);
            if (auto self = weak.lock())
                self->keyboardWillShow(change.height, change.duration, change.animationOptions());
        }));
    keyboardObservers_.push_back(
        center.addObserver(platform::UIKeyboardWillHideNotification, [weak](const platform::Notification& n) {
            const VeskKeyboardChange change = keyboardChangeOf(n);
            if (auto self = weak.lock()) self->keyboardWillHide(change.duration, change.animationOptions());
        }));
}

// Builds the card from top to bottom: title and close button, search field, list, selection bar.
// The title and the list's mode are taken from `type` here, so the host has to set it before the
// view loads; any type but replace gets the add title.
void VeskExerciseChooseController::setContentUI() {
    const auto& root = view();
    std::weak_ptr<VeskExerciseChooseController> weak = platform::weakFrom(this);
    bgView_ = addBackdrop("chooser.backdrop", [weak] {
        if (auto self = weak.lock()) self->bgClicked();
    });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(colorWithHexString("#F2F2F4"));
    contentView_->setAccessibilityIdentifier("chooser.card");
    root->addSubview(contentView_);
    setBottomCard(bgView_, contentView_, contentHeight());
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setText(type == kTypeReplace ? localizedText("vesk_replace_with") : localizedText("add_exercises"));
    titleLabel_->setAccessibilityIdentifier("chooser.title");
    contentView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(20);
        make.leading().equalTo(card).offset(15);
    });

    cancelButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    cancelButton_->setImage(imageNamed("icon_general_close"), platform::kControlStateNormal);
    cancelButton_->setAccessibilityIdentifier("chooser.close");
    cancelButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->cancelAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(cancelButton_);
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(titleLabel_.get());
        make.trailing().equalTo(card).offset(-15);
        make.width().height().equalTo(24);
    });

    searchInputView_ = VeskEquipmentSearchInputView::create();
    searchInputView_->configWithCloseBtnIsShow(false);
    searchInputView_->inputBlock = [weak](const std::string& text) {
        auto self = weak.lock();
        if (!self) return;
        // Each call starts its own filter run without waiting for the previous one; reloadView
        // sorts out which result counts.
        self->keywords_ = text;
        self->reloadView();
    };
    contentView_->addSubview(searchInputView_);
    searchInputView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom());
        make.left().right().equalTo(card);
        make.height().equalTo(VeskEquipmentSearchInputView::kHeight);
    });

    exercisesView_ = VeskExercisesView::create();
    exercisesView_->type = type;
    exercisesView_->setAccessibilityIdentifier("chooser.list");
    exercisesView_->filterBlock = [weak] {
        if (auto self = weak.lock()) self->showFilter();
    };
    exercisesView_->clearBlock = [weak] {
        if (auto self = weak.lock()) self->clearFilter();
    };
    exercisesView_->showExplainBlock = [weak](const VeskExerciseListModelPtr& model) {
        if (auto self = weak.lock()) self->showExplainWithModel(model);
    };
    exercisesView_->selectBlock = [weak](const VeskExerciseListModelPtr& model) {
        if (auto self = weak.lock()) self->selectWithModel(model);
    };
    exercisesView_->replaceBlock = [weak](const VeskExerciseListModelPtr& model) {
        if (auto self = weak.lock()) self->replaceExercise(model);
    };
    exercisesView_->closeFilterBlock = [weak](const VeskExerciseFilterSelectedModel& chip) {
        if (auto self = weak.lock()) self->closeFilterWith(chip);
    };
    // With no row picked the bar is hidden, so the list itself has to keep its last row clear of
    // the bottom safe area. selectWithModel changes this inset once the bar shows.
    exercisesView_->changeListBottomInsetWith(VeskScreen::bottomSafeHeight());
    contentView_->addSubview(exercisesView_);

    selectedView_ = VeskExerciseSelectedView::create();
    selectedView_->setHidden(true);
    selectedView_->selectBlock = [weak](const VeskExerciseListModelPtr& model) {
        if (auto self = weak.lock()) self->selectViewSelectWithModel(model);
    };
    selectedView_->addBlock = [weak] {
        if (auto self = weak.lock()) self->addExercises();
    };
    contentView_->addSubview(selectedView_);

    // The list's bottom is tied to the bar's top, so selectedView_ has to be in the card before
    // these constraints are made. The list then gives way whenever the bar grows or moves, with no
    // change to its own constraints.
    exercisesView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(searchInputView_->mas_bottom());
        make.left().right().equalTo(card);
        make.bottom().equalTo(selectedView_->mas_top());
    });
    layoutSelectedView();
}

// Places the bar from two inputs, keyboardHeight_ (0 means hidden) and the height the bar asks for
// in that state. With a keyboard of 300 the bar's bottom sits 300 above the card's bottom; without
// one it sits on it. Constraints are remade rather than added, since this runs after each
// selection change and keyboard move and old ones would conflict.
void VeskExerciseChooseController::layoutSelectedView() {
    const bool keyboardShown = keyboardHeight_ != 0;
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());
    selectedView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(card);
        make.bottom().equalTo(card).offset(-keyboardHeight_);
        make.height().equalTo(selectedView_->heightForView(keyboardShown));
    });
    selectedView_->resetLayout(keyboardShown);
}

// Stores the filter only; the list keeps its old rows until the caller runs reloadView.
void VeskExerciseChooseController::setSelection(std::optional<Parts> parts, std::optional<Equipments> equipments) {
    selectedPartModels_ = std::move(parts);
    selectedEquipments_ = std::move(equipments);
}

// Filters at once on the calling thread with the current filter and search text. Unlike
// shownActions_, the result does not lag behind a reload still in progress.
std::vector<VeskExerciseListModelPtr> VeskExerciseChooseController::actions() const {
    auto rows = dataController_->actionsWithBodyParts(VeskExerciseFilterSelection::partTexts(selectedPartModels_),
                                                      VeskExerciseFilterSelection::equipmentTexts(selectedEquipments_),
                                                      keywords_.value_or(""));
    return rows ? *rows : std::vector<VeskExerciseListModelPtr>{};
}

// A row without an action never matches, and outside replace mode replaceActionId is not looked
// at.
bool VeskExerciseChooseController::isReplacing(const VeskExerciseListModel& model) const {
    return type == kTypeReplace && model.action() && model.action()->ID == replaceActionId;
}

void VeskExerciseChooseController::reloadView() {
    // Numbers this run so that overtaken ones can be told apart: if runs 5 and 6 are started and 5
    // finishes last, it finds reloadGeneration_ at 6 and drops its rows.
    const uint64_t generation = ++reloadGeneration_;
    // All the worker needs is copied out here, on the caller's thread. It therefore reads none of
    // this controller's fields while the user goes on typing or changing the filter, and it does
    // not keep the controller alive.
    auto controller = dataController_;
    auto parts = VeskExerciseFilterSelection::partTexts(selectedPartModels_);
    auto items = VeskExerciseFilterSelection::equipmentTexts(selectedEquipments_);
    std::string keywords = keywords_.value_or("");
    std::weak_ptr<VeskExerciseChooseController> weak = platform::weakFrom(this);
    runFiltering([controller, parts, items, keywords, generation, weak] {
        auto rows = controller->actionsWithBodyParts(parts, items, keywords);
        std::vector<VeskExerciseListModelPtr> result = rows ? *rows : std::vector<VeskExerciseListModelPtr>{};
        // Both the generation check and the view update happen on the main queue, where the
        // counter is also raised by user actions, so the counter needs no lock.
        platform::DispatchQueue::main().async([weak, generation, result = std::move(result)]() mutable {
            auto self = weak.lock();
            // A later reload is on its way: its result is the one to show.
            if (!self || generation != self->reloadGeneration_) return;
            self->applyActions(std::move(result));
        });
    });
}

// Decides only where the filtering runs; the work posts its own result to the main queue.
void VeskExerciseChooseController::runFiltering(std::function<void()> work) {
    platform::DispatchQueue::global().async(std::move(work));
}

void VeskExerciseChooseController::applyActions(std::vector<VeskExerciseListModelPtr> rows) {
    // The mark is set before the rows reach the list view, so the first configuration already
    // shows which exercise is being replaced. Only the first matching row is marked, and none if
    // the filter has left that exercise out.
    if (type == kTypeReplace) {
        auto replaced =
            std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row && isReplacing(*row); });
        if (replaced != rows.end()) (*replaced)->setIsBeReplacing(true);
    }
    shownActions_ = std::move(rows);
    exercisesView_->configWithModels(shownActions_,
                                     VeskExerciseFilterSelection::chips(selectedPartModels_, selectedEquipments_),
                                     keywords_.value_or(""));
}

// Opens the filter sheet with the current filter and search text. A new choice comes back only
// through selectBlock, which replaces both parts of the filter together before reloading.
void VeskExerciseChooseController::showFilter() {
    auto sheet = platform::ViewController::make<VeskExerciseFilterViewController>();
    sheet->type = type;
    sheet->searchKeywords = keywords_.value_or("");
    sheet->selectParts = selectedPartModels_;
    sheet->selectEquipments = selectedEquipments_;
    std::weak_ptr<VeskExerciseChooseController> weak = platform::weakFrom(this);
    sheet->selectBlock = [weak](std::optional<Parts> parts, std::optional<Equipments> items) {
        auto self = weak.lock();
        if (!self) return;
        self->setSelection(std::move(parts), std::move(items));
        self->reloadView();
    };
    presentViewController(sheet, true);
}

// Drops body parts and equipment but keeps the search text, which goes on narrowing the list.
void VeskExerciseChooseController::clearFilter() {
    selectedPartModels_.reset();
    selectedEquipments_.reset();
    reloadView();
}

void VeskExerciseChooseController::closeFilterWith(const VeskExerciseFilterSelectedModel& chip) {
    VeskExerciseFilterSelection::removeChip(chip, selectedPartModels_, selectedEquipments_);
    reloadView();
}

// Brings selectActions_ in line with the row's own mark, so the caller has to set isSelected
// first. Rows are compared by pointer, and the checks make repeated calls harmless: a marked row
// reported twice is listed once, and an unmarked row not in the list changes nothing. New rows go
// at the end, which keeps the order of picking.
void VeskExerciseChooseController::selectWithModel(const VeskExerciseListModelPtr& model) {
    if (!model) return;
    auto found = std::find(selectActions_.begin(), selectActions_.end(), model);
    if (model->isSelected() && found == selectActions_.end()) selectActions_.push_back(model);
    if (!model->isSelected() && found != selectActions_.end()) selectActions_.erase(found);

    selectedView_->setHidden(selectActions_.empty());
    if (!selectActions_.empty())
        selectedView_->configWithModels(selectActions_);
    else
        selectedView_->configWithModels({});
    // Follows configWithModels, so the bar is asked for its height when it already has the new
    // rows.
    layoutSelectedView();
    exercisesView_->changeListBottomInsetWith(selectActions_.empty() ? VeskScreen::bottomSafeHeight() : 20);
}

// Shows the details of a copy of the row's action, while the callbacks capture the row itself,
// because selection works on the list's own objects. In add mode the button is off for a row
// already picked; otherwise it is off for the exercise being replaced.
void VeskExerciseChooseController::showExplainWithModel(const VeskExerciseListModelPtr& model) {
    auto action = copyOf(model);
    // copyOf gives null for a null row too, which is why the code below can dereference model
    // without another check.
    if (!action) return;
    auto sheet = platform::ViewController::make<VeskActionDetailViewController>();
    sheet->setAction(action);
    std::weak_ptr<VeskExerciseChooseController> weak = platform::weakFrom(this);
    if (type == kTypeAdd) {
        sheet->setPageSoureType(2);
        sheet->setIsCanAddOrReplace(std::find(selectActions_.begin(), selectActions_.end(), model) ==
                                    selectActions_.end());
        sheet->addBlock = [weak, model] {
            auto self = weak.lock();
            if (!self) return;
            // The mark has to come before selectWithModel, which reads it to decide between adding
            // and removing. The detail sheet bypasses the list, so the row is also redrawn there,
            // on a later turn of the main queue.
            model->setIsSelected(true);
            std::weak_ptr<VeskExerciseChooseController> again = self;
            platform::DispatchQueue::main().async([again, model] {
                if (auto chooser = again.lock()) chooser->exercisesView_->reloadListWith(model);
            });
            self->selectWithModel(model);
        };
    } else {
        sheet->setPageSoureType(3);
        sheet->setIsCanAddOrReplace(!isReplacing(*model));
        sheet->replaceBlock = [weak, model] {
            if (auto self = weak.lock()) self->replaceExercise(model);
        };
    }
    presentViewController(sheet, true);
}

// closing_ lets the first request through and drops later ones together with their `done`, so two
// quick taps cannot give two answers. Nothing in this file sets it back, so a controller closes
// once.
void VeskExerciseChooseController::close(std::function<void()> done) {
    if (closing_) return;
    closing_ = true;
    view()->endEditing(true);
    dismissViewControllerAnimated(true, std::move(done));
}

void VeskExerciseChooseController::replaceExercise(const VeskExerciseListModelPtr& model) {
    // Checking closing_ here as well as in close() keeps a second tap from recording another
    // confirm event.
    if (!model || !model->action() || closing_) return;
    VeskDataManager::addTrackerWithEventName("replace_confirm_click", std::to_string(model->action()->ID));
    // The callback and the copied action are captured by value, so the completion does not depend
    // on the controller still being alive.
    auto block = replaceExerciseBlock;
    auto chosen = copyOf(model);
    close([block, chosen] {
        if (block) block(chosen);
    });
}

// Hands over copies in the order of picking and leaves out rows without an action. An empty
// selection does nothing, so the card stays open.
void VeskExerciseChooseController::addExercises() {
    if (closing_ || selectActions_.empty()) return;
    Chosen chosen;
    for (const auto& row : selectActions_)
        if (auto action = copyOf(row)) chosen.push_back(std::move(action));
    auto block = addExerciseBlock;
    close([block, chosen] {
        if (block) block(chosen);
    });
}

// Answers a tap on an exercise in the selection bar by scrolling the list to it. If the current
// filter leaves the row out, the body part and equipment filter is cleared first.
void VeskExerciseChooseController::selectViewSelectWithModel(const VeskExerciseListModelPtr& model) {
    std::weak_ptr<VeskExerciseChooseController> weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak, model] {
        auto self = weak.lock();
        if (!self) return;
        const auto rows = self->actions();
        if (std::find(rows.begin(), rows.end(), model) == rows.end()) self->clearFilter();
        std::weak_ptr<VeskExerciseChooseController> again = self;
        // clearFilter delivers its rows later through the main queue, so scrolling at once would
        // still meet the old list.
        platform::DispatchQueue::main().after(0.1, [again, model] {
            if (auto chooser = again.lock()) chooser->exercisesView_->scrollToModel(model);
        });
    });
}

// Asks for confirmation only when picks would be lost, that is in add mode with at least one row
// chosen. "No" has no handler and just closes the alert; "yes" closes the card without calling a
// callback.
void VeskExerciseChooseController::cancelAction() {
    if (type != kTypeAdd || selectActions_.empty()) {
        close(nullptr);
        return;
    }
    auto alert = platform::AlertController::make(localizedText("discard_unsave_change"), std::nullopt,
                                                 platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::make(platform::text::uppercase(localizedText("no")),
                                                 platform::AlertActionStyle::Cancel));
    std::weak_ptr<VeskExerciseChooseController> weak = platform::weakFrom(this);
    alert->addAction(platform::AlertAction::make(platform::text::uppercase(localizedText("yes")),
                                                 platform::AlertActionStyle::Default, [weak](platform::AlertAction&) {
                                                     if (auto self = weak.lock()) self->close(nullptr);
                                                 }));
    presentViewController(alert, true);
}

// Closes straight away, without the question cancelAction asks when rows are picked.
void VeskExerciseChooseController::bgClicked() { close(nullptr); }

// On screens narrower than 375 the bar stays where it is and keyboardHeight_ remains 0. Elsewhere
// the height is stored before the animation, because layoutSelectedView reads it, and
// layoutIfNeeded runs inside the block so that the constraint change moves along with the
// keyboard.
void VeskExerciseChooseController::keyboardWillShow(double height, double duration, uint64_t options) {
    if (VeskScreen::width() < 375) return;
    keyboardHeight_ = height;
    std::weak_ptr<VeskExerciseChooseController> weak = platform::weakFrom(this);
    platform::View::animateWithDuration(duration, 0, options, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->layoutSelectedView();
        self->view()->layoutIfNeeded();
    });
}

void VeskExerciseChooseController::keyboardWillHide(double duration, uint64_t options) {
    // Uses the same width limit as keyboardWillShow, so a narrow screen, where nothing was raised,
    // has nothing to lower.
    if (VeskScreen::width() < 375) return;
    keyboardHeight_ = 0;
    std::weak_ptr<VeskExerciseChooseController> weak = platform::weakFrom(this);
    platform::View::animateWithDuration(duration, 0, options, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->layoutSelectedView();
        self->view()->layoutIfNeeded();
    });
}
