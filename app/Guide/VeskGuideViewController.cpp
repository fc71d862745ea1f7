#include "app/Guide/VeskGuideViewController.h"

#include "app/Guide/VeskGuideCompleteController.h"
#include "app/Guide/VeskGuideRMExplainController.h"
#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"

void VeskGuideViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    view()->setBackgroundColor(platform::Color::whiteColor());
    setContentUI();
    platform::NotificationCenter::defaultCenter().addObserver<VeskGuideViewController>(
        std::static_pointer_cast<VeskGuideViewController>(shared_from_this()), &VeskGuideViewController::jumpGuide,
        "jump_guide");
}

void VeskGuideViewController::setContentUI() {
    guideView_ = VeskGuideView::make();
    view()->addSubview(guideView_);
    guideView_->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(*view()); });
    guideView_->setDelegate(std::static_pointer_cast<VeskGuideViewController>(shared_from_this()));
}

void VeskGuideViewController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    auto& keyboard = platform::KeyboardManager::sharedManager();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setEnableAutoToolbar(false);
}

void VeskGuideViewController::viewWillDisappear(bool animated) {
    VeskBaseViewController::viewWillDisappear(animated);
    platform::KeyboardManager::sharedManager().setEnable(false);
}

void VeskGuideViewController::finishWithIsExsit(bool isExsit) {
    if (!isExsit) {
        goCompleteVC();
        return;
    }
    configData();
    platform::DispatchQueue::main().after(1.0, [] {
        if (auto delegate = AppDelegate::getDelegate()) delegate->setTabBarEntrance();
    });
}

void VeskGuideViewController::explainRM() {
    presentViewController(platform::ViewController::make<VeskGuideRMExplainController>(), true);
}

void VeskGuideViewController::goCompleteVC() {
    if (auto nav = navigationController())
        nav->pushViewController(platform::ViewController::make<VeskGuideCompleteController>(), true);
    VeskDataManager::setGlobalRestTimeEnable(false);
    VeskDataManager::setHasGuideComplete();
    VeskDataManager::saveFirstGuideSetting();
    configData();
}

void VeskGuideViewController::configData() {
    platform::DispatchQueue::global().async([] {
        VeskDataManager::generateWorkout();
        VeskDataManager::sortInsideWorkouts();
        VeskDataManager::unzipExerciseImage();
        platform::NotificationCenter::defaultCenter().post(kGenerateDataFinishedAfterGuide);
    });
}

void VeskGuideViewController::jumpGuide(const platform::Notification&) {
    VeskDataManager::updateUserGender(1);
    VeskDataManager::setUserSelectBodyParts({VeskUserBodyPartModel::initWithPart(8)});
    VeskDataManager::setUserHeight(175);
    VeskDataManager::setUserWeight(165.34669663875);  // 75 kg in pounds
    VeskDataManager::setUserTargetWeight(158.7328287732);  // 72 kg
    VeskDataManager::setUserSelectBenchmark(0);
    VeskDataManager::setUserLiftWeigth(66.1386786555);  // 30 kg
    VeskDataManager::setUserLiftReps(5);
    VeskDataManager::setUserSelectGoal(0);
    finishWithIsExsit(false);
}
