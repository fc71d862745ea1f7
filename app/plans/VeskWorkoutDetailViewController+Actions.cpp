// The detail page's own actions: the more menu and what it asks, regeneration behind the progress page, the
// two settings of the profile header with the answer of how the plans follow, the editor and the
// five-by-five explanation.
#include "app/Setting/VeskProfilePages.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskEquipmentSelectController.h"
#include "app/plans/VeskRegenerateProcessController.h"
#include "app/plans/VeskTrainExplainViewController.h"
#include "app/plans/VeskWorkoutDetailViewController.h"
#include "app/plans/VeskWorkoutEditViewController.h"
#include "app/plans/VeskWorkoutNameInputController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

namespace {

// Takes no arguments and returns nothing, so it can be handed on as it is, both as a finished
// block and as a task for the main queue.
void postDetailWorkoutEdited() { platform::NotificationCenter::defaultCenter().post("kWorkoutEdited"); }

}  // namespace

// ---- The more menu

std::vector<int64_t> VeskWorkoutDetailViewController::menuTypesFor(const VeskWorkoutModel& plan) {
    // A built-in plan can only be reset, while a custom one can be renamed or deleted. The order
    // here is the order in which the items reach the menu.
    if (plan.isInside()) return {VeskMenuModel::kResetToDefault};
    return {VeskMenuModel::kRename, VeskMenuModel::kDelete};
}

void VeskWorkoutDetailViewController::more() {
    if (!lesson) return;
    menuVC_ = platform::ViewController::make<VeskMenuViewController>();
    menuVC_->setDelegate(std::static_pointer_cast<VeskMenuControllerDelegate>(self()));
    presentViewController(menuVC_, true);
    std::vector<VeskMenuModel> items;
    for (int64_t type : menuTypesFor(*lesson)) items.emplace_back(type);
    // The rectangle is 44 points square, just under the status bar, and ends 5 points from the
    // right edge: on a 375-point screen it runs from 326 to 370.
    menuVC_->reloadWithItems(std::move(items),
                             platform::Rect(VeskScreen::width() - 49, VeskScreen::statusBarHeight(), 44, 44));
}

// Reset and delete replace or remove the user's data, so they go through a question first. Rename
// opens its sheet directly, and an unknown type does nothing.
void VeskWorkoutDetailViewController::didSelectWithMenu(const VeskMenuModel& menu) {
    switch (menu.type) {
        case VeskMenuModel::kDelete:
            askThenRun("delete_this_workout", std::nullopt, &VeskWorkoutDetailViewController::deleteWorkout);
            break;
        case VeskMenuModel::kResetToDefault:
            askThenRun("reset_this_workout", std::string("reset_this_workout_des"),
                       &VeskWorkoutDetailViewController::resetData);
            break;
        case VeskMenuModel::kRename:
            changeWorkoutName();
            break;
        default:
            break;
    }
}

void VeskWorkoutDetailViewController::askThenRun(const std::string& titleKey,
                                                 const std::optional<std::string>& messageKey,
                                                 void (VeskWorkoutDetailViewController::*action)()) {
    // Both arguments are string table keys, and no message key gives an alert without a message.
    // The action is a method pointer that runs only on "yes".
    auto alert = platform::AlertController::make(
        localizedText(titleKey), messageKey ? std::optional<std::string>(localizedText(*messageKey)) : std::nullopt,
        platform::AlertControllerStyle::Alert);
    std::weak_ptr<VeskWorkoutDetailViewController> weak = self();
    alert->addAction(platform::AlertAction::make(localizedText("no"), platform::AlertActionStyle::Cancel));
    alert->addAction(platform::AlertAction::make(localizedText("yes"), platform::AlertActionStyle::Default,
                                                 [weak, action](platform::AlertAction&) {
                                                     // The alert holds the page weakly, so it doesn't
                                                     // keep it alive; if the page has gone by the time of
                                                     // the answer, nothing runs.
                                                     if (auto page = weak.lock()) ((*page).*action)();
                                                 }));
    presentViewController(alert, true);
}

void VeskWorkoutDetailViewController::deleteWorkout() {
    // Checked again, since time passes between opening the menu and answering the question.
    if (!lesson) return;
    VeskDataManager::deleteCustomWorkoutWithWorkoutId(lesson->workoutId);
    // The notice goes out after the deletion, so that listeners who reload find the plan gone, and
    // before the page leaves the stack.
    postDetailWorkoutEdited();
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}

// Unlike after a deletion the plan still exists, so the page stays open and only the notice is
// posted.
void VeskWorkoutDetailViewController::resetData() {
    if (!lesson) return;
    VeskDataManager::resetWorkoutWithWorkoutId(lesson->workoutId);
    postDetailWorkoutEdited();
}

void VeskWorkoutDetailViewController::changeWorkoutName() {
    if (!lesson) return;
    auto sheet = platform::ViewController::make<VeskWorkoutNameInputController>();
    sheet->workoutName = lesson->showTitle();
    std::weak_ptr<VeskWorkoutDetailViewController> weak = self();
    sheet->saveNameBlock = [weak](const std::string& name) {
        auto page = weak.lock();
        // The plan is looked up when the name is saved, not when the sheet opens, so the id is
        // that of the plan the page holds by then.
        if (!page || !page->lesson) return;
        VeskDataManager::changeCustomWorkoutNameWithWorkoutId(page->lesson->workoutId, name);
        postDetailWorkoutEdited();
    };
    presentViewController(sheet, true);
}

// ---- Regeneration

void VeskWorkoutDetailViewController::regenerateBehindProgress(std::function<void()> work,
                                                               std::function<void()> finished) {
    // Shows the progress page and runs the work on a background queue, leaving the main queue free
    // for the page. The finished block belongs to the progress page and does not wait for the
    // work, so it must not count on the new exercises being there.
    auto progress = platform::ViewController::make<VeskRegenerateProcessController>();
    progress->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    if (finished) progress->setProcessFinishedBlock(std::move(finished));
    // Neither closure captures the detail page, so the work and its notice go on even if that page
    // is closed. Whatever the work needs must be captured by the caller.
    presentViewController(progress, true, [work = std::move(work)] {
        platform::DispatchQueue::global().async([work] {
            work();
            // The page and the lists learn of the new exercises when the work is done, also when it outlasts
            // the progress page's ring.
            platform::DispatchQueue::main().async(postDetailWorkoutEdited);
        });
    });
}

// The tracked way in: it records the click and then does what goRegenerateVC does. Calling
// goRegenerateVC directly records nothing.
void VeskWorkoutDetailViewController::regenerate() {
    if (!lesson) return;
    VeskDataManager::addTrackerWithEventName("workout_regenerate_click",
                                             VeskDataManager::getDataCollectWorkoutId(lesson->workoutId));
    goRegenerateVC();
}

void VeskWorkoutDetailViewController::goRegenerateVC() {
    if (!lesson) return;
    // The background work gets its own copy of the plan, so it does not share the page's object
    // across threads.
    auto plan = lesson->copy();
    // The finished block is empty because the notice already follows the work itself.
    regenerateBehindProgress([plan] { VeskDataManager::regenerateWorkout(*plan); }, [] {});
}

void VeskWorkoutDetailViewController::updateWorkout() { regenerateWorkoutContentWithIsGlobal(false); }

// Regenerates all plans or just this one. Only the single plan needs a copy, as the global call
// takes no plan.
void VeskWorkoutDetailViewController::regenerateWorkoutContentWithIsGlobal(bool isGlobal) {
    if (!lesson) return;
    std::function<void()> work;
    if (isGlobal) {
        work = [] { VeskDataManager::regenerateAllWorkouts(); };
    } else {
        auto plan = lesson->copy();
        work = [plan] { VeskDataManager::regenerateWorkout(*plan); };
    }
    // Here the notice is also the finished block, so it is posted twice: by the progress page and
    // again after the work. Listeners must cope with the repeat.
    regenerateBehindProgress(std::move(work), postDetailWorkoutEdited);
}

// ---- The profile header's settings

void VeskWorkoutDetailViewController::leftEdit() {
    // The page is pushed, not presented, so without a navigation controller there is nothing to
    // do.
    auto stack = navigationController();
    if (!stack) return;
    auto page = platform::ViewController::make<VeskEquipmentSelectController>();
    page->type = 2;
    std::weak_ptr<VeskWorkoutDetailViewController> weak = self();
    page->saveTypeBlock = [weak](int64_t type) {
        // The two flags tell dealChangedResultWithType which setting changed: the first stands for
        // the equipment, the second for the repetition maximum.
        if (auto detail = weak.lock()) detail->dealChangedResultWithType(type, true, false);
    };
    stack->pushViewController(page, true);
}

void VeskWorkoutDetailViewController::rightEdit() {
    auto stack = navigationController();
    if (!stack) return;
    auto page = platform::ViewController::make<VeskRMSettingViewController>();
    page->setType(2);
    std::weak_ptr<VeskWorkoutDetailViewController> weak = self();
    // Mirrors leftEdit with the flags swapped, again holding the detail page weakly, because the
    // pushed page may outlast it.
    page->saveTypeBlock = [weak](int64_t type) {
        if (auto detail = weak.lock()) detail->dealChangedResultWithType(type, false, true);
    };
    stack->pushViewController(page, true);
}

// Acts on the answer given after a setting changed: 2 regenerates nothing and refreshes what this
// page shows, 1 regenerates all plans, 0 only this one. The flags matter for 2 alone. The time of
// the change is stored first, whatever the answer, so it is in place before a regeneration starts.
void VeskWorkoutDetailViewController::dealChangedResultWithType(int64_t type, bool isByEquipment, bool isByRM) {
    VeskDataManager::setUserUpdateSettingTime(VeskDate::nowTimeinterval());
    if (type == 2) {
        if (isByRM) {
            config1RMShowName();
            config1RMShowValue();
        }
        if (isByEquipment) configView();
    } else if (type == 1) {
        regenerateWorkoutContentWithIsGlobal(true);
    } else if (type == 0) {
        regenerateWorkoutContentWithIsGlobal(false);
    }
    // Posted for each answer without waiting for a regeneration. After answer 1 this notice
    // therefore comes ahead of those tied to the progress page and the finished work.
    postDetailWorkoutEdited();
}

// ---- Editing and the explanation

void VeskWorkoutDetailViewController::edit() {
    // The editor is given the page's own plan object, not a copy as in regeneration.
    if (lesson) VeskWorkoutEditViewController::pushWithWorkout(*this, lesson, false);
}

// The explanation does not depend on the plan, so it opens without one too.
void VeskWorkoutDetailViewController::explain() {
    auto page = platform::ViewController::make<VeskTrainExplainViewController>();
    page->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    presentViewController(page, true);
}
