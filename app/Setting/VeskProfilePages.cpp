/*
 * Hosts a questionnaire view as a page of its own and leaves once the answer is given. A page
 * creates its view in viewDidLoad and passes it to buildWith, which sets it under the title bar.
 * The view then reports through its delegate, or for the goal through a notification, and the page
 * ends in finish. The type has to be set before the view loads, because the focus and lift pages
 * hand it on in viewDidLoad. The lift page has longer paths of its own, through a progress page or
 * a sheet of plan options.
 */
#include "app/Setting/VeskProfilePages.h"

#include "app/Guide/VeskGuideRMExplainController.h"
#include "app/Setting/VeskSettingMyProfileViewController.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskReloadDataDelegate.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/plans/VeskRegenerateProcessController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"

using platform::ConstraintMaker;

// ---- Shared

void VeskProfileAnswerPage::buildWith(const char* titleKey, const platform::ViewPtr& body) {
    // The page draws its own bar, so the navigation controller's bar is hidden. Call this once
    // from viewDidLoad, with the body already created.
    setIsNavigationBarHide(true);
    const auto& root = view();
    root->setBackgroundColor(platform::Color::whiteColor());
    navigationView_ = std::make_shared<VeskBackTitleNavigationView>();
    navigationView_->setDelegate(std::static_pointer_cast<VeskBackTitleNavigationViewDelegate>(platform::sharedFrom(this)));
    navigationView_->backButton()->setAccessibilityIdentifier("profilePage.back");
    navigationView_->configWithTitle(localizedText(titleKey));
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });
    // The bar is already in the root here. The body's top is tied to the bar's bottom, and a
    // constraint between two views needs them to share an ancestor.
    root->addSubview(body);
    body->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().right().bottom().equalTo(*root);
    });
}

void VeskProfileAnswerPage::back() {
    // Without a navigation controller the call does nothing.
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}

void VeskProfileAnswerPage::reloadProfile() { reloadControllerBelow(*this); }

void VeskProfileAnswerPage::finish() {
    // The reload comes before the pop, while this page is still on the stack and the page below
    // can be found from it.
    reloadProfile();
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}

// ---- Goal

VeskGoalViewController::~VeskGoalViewController() { platform::NotificationCenter::defaultCenter().removeObserver(*this); }

void VeskGoalViewController::viewDidLoad() {
    VeskProfileAnswerPage::viewDidLoad();
    // The goal view has no delegate here; its choice arrives as "guideNext" and is routed to next,
    // which finishes the page. The destructor takes the observer out again.
    platform::NotificationCenter::defaultCenter().addObserver<VeskGoalViewController>(
        platform::sharedFrom(this), &VeskGoalViewController::next, "guideNext");
    goalView_ = VeskGuideGoalView::make();
    buildWith("goal", goalView_);
}

void VeskGoalViewController::viewWillAppear(bool animated) {
    VeskProfileAnswerPage::viewWillAppear(animated);
    // Configured at every appearance rather than once at load, so the view takes the current type
    // and plays its animation again when the page comes back. goalView_ exists by now because
    // viewDidLoad runs first.
    goalView_->configWithType(type_);
    goalView_->startAnimation();
}

void VeskGoalViewController::viewDidAppear(bool animated) {
    VeskProfileAnswerPage::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("profile_goal_show", std::nullopt);
}

void VeskGoalViewController::next(const platform::Notification&) { finish(); }

// ---- Focus areas

void VeskFocusPartViewController::viewDidLoad() {
    VeskProfileAnswerPage::viewDidLoad();
    partView_ = VeskSelectFocusPartView::make();
    partView_->setDelegate(std::static_pointer_cast<VeskSelectFocusPartViewDelegate>(platform::sharedFrom(this)));
    partView_->configWithType(type_);
    buildWith("focus_area", partView_);
}

void VeskFocusPartViewController::viewDidAppear(bool animated) {
    VeskProfileAnswerPage::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("profile_area_show", std::nullopt);
}

void VeskFocusPartViewController::next() { finish(); }

// ---- Benchmark lift

void VeskRMSettingViewController::viewDidLoad() {
    VeskProfileAnswerPage::viewDidLoad();
    rmConfigView_ = VeskGuideRMConfigView::make();
    rmConfigView_->setDelegate(std::static_pointer_cast<VeskGuideRMConfigViewDelegate>(platform::sharedFrom(this)));
    rmConfigView_->configWithType(type_);
    buildWith("my_1rm", rmConfigView_);
}

void VeskRMSettingViewController::viewWillAppear(bool animated) {
    VeskProfileAnswerPage::viewWillAppear(animated);
    // The keyboard manager is shared by the whole app, so the page turns it on when it appears and
    // off again in viewWillDisappear; otherwise the setting would outlive the page.
    auto& keyboard = platform::KeyboardManager::sharedManager();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setEnableAutoToolbar(false);
}

void VeskRMSettingViewController::viewDidAppear(bool animated) {
    VeskProfileAnswerPage::viewDidAppear(animated);
    // Type 2 is logged as a workout event and every other type as a profile event.
    VeskDataManager::addTrackerWithEventName(type_ == 2 ? "workout_rm_show" : "profile_rm_show", std::nullopt);
}

void VeskRMSettingViewController::viewWillDisappear(bool animated) {
    VeskProfileAnswerPage::viewWillDisappear(animated);
    platform::KeyboardManager::sharedManager().setEnable(false);
}

void VeskRMSettingViewController::back() { finish(); }

void VeskRMSettingViewController::explainRM() {
    presentViewController(platform::ViewController::make<VeskGuideRMExplainController>(), true);
}

void VeskRMSettingViewController::updateWithIsAll(bool isAll) {
    VeskDataManager::addTrackerWithEventName("profile_rm_update", std::nullopt);
    // The blocks below hold the page weakly, because they run later and the page may be gone by
    // then. The time stamp and the notification do not depend on it.
    std::weak_ptr<VeskRMSettingViewController> weak = platform::sharedFrom(this);
    if (!isAll) {
        VeskDataManager::setUserUpdateSettingTime(VeskDate::nowTimeinterval());
        // Posted on the next turn of the main queue, after the stamp is stored, so observers of
        // "kWorkoutEdited" already find the new settings time. The page finishes after the post.
        platform::DispatchQueue::main().async([weak] {
            platform::NotificationCenter::defaultCenter().post(kWorkoutEdited);
            if (auto page = weak.lock()) page->finish();
        });
        return;
    }
    auto progress = platform::ViewController::make<VeskRegenerateProcessController>();
    progress->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    // The progress page decides when it is done; this page then finishes on the main queue. The
    // block can be called from another thread, since it does no interface work before the hop.
    progress->setProcessFinishedBlock([weak] {
        platform::DispatchQueue::main().async([weak] {
            if (auto page = weak.lock()) page->finish();
        });
    });
    presentViewController(progress, true, [] {
        // The stamp comes first, so that the regenerated plans are up to date against it; on the main thread,
        // where the profile row is read and written.
        VeskDataManager::setUserUpdateSettingTime(VeskDate::nowTimeinterval());
        // Regenerating runs on a background queue so that the progress page can keep drawing. The
        // notification goes back to the main queue and is posted after the regeneration has
        // returned, so observers read the new workouts.
        platform::DispatchQueue::global().async([] {
            VeskDataManager::regenerateAllWorkouts();
            platform::DispatchQueue::main().async([] { platform::NotificationCenter::defaultCenter().post(kWorkoutEdited); });
        });
    });
}

void VeskRMSettingViewController::next() {
    // The plan question belongs to type 2; for other types next does nothing, and saving goes
    // through updateWithIsAll.
    if (type_ != 2) return;
    auto sheet = platform::ViewController::make<VeskTrainChangeAlertController>();
    // The sheet gets a weak reference to this page and answers through saveWithType.
    sheet->setDelegate(platform::WeakRef<VeskEquipmentAlertControllerDelegate>(
        std::static_pointer_cast<VeskEquipmentAlertControllerDelegate>(platform::sharedFrom(this))));
    presentViewController(sheet, true);
}

void VeskRMSettingViewController::saveWithType(int64_t type) {
    if (type_ == 2) {
        // The logged value is the option plus one: option 0 is sent as "1" and option 2 as "3". An
        // option outside 0 to 2 is sent as an empty string, which also keeps the index inside the
        // array.
        const char* values[] = {"1", "2", "3"};
        VeskDataManager::addTrackerWithEventName("workout_rm_save", type >= 0 && type <= 2 ? values[type] : "");
    }
    // The lift is stored before the notification and the callback, so whoever reacts to either
    // reads the new value. The callback is optional and gets the option as it came, without the
    // plus one used for logging.
    rmConfigView_->saveData();
    platform::NotificationCenter::defaultCenter().post(kHealthUnitUpdateNotification);
    if (saveTypeBlock) saveTypeBlock(type);
    // Pops directly instead of through finish, so the page below is not reloaded from here; it
    // learns of the change from the notification or from saveTypeBlock.
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}
