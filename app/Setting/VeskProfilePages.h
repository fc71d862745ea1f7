#pragma once
// The profile's pages that change an answer of the questionnaire, each hosting the questionnaire's own view
// for it in its profile mode (type 1) under a back-title bar: VeskGoalViewController (the goal; its view
// stores the goal with the goal's default overall rest time and posts "guideNext", on which the page below is
// reloaded and this page pops), VeskFocusPartViewController (the focus areas; the view's next does the same)
// and VeskRMSettingViewController (the benchmark lift).
//
// The 1RM page: type 1 from the profile (Update saves; with "update all workouts" the built-in plans are
// regenerated behind the progress page, the settings-update time stamped first; without it only the time is
// stamped so that the plans' pages mark them for an update; "kWorkoutEdited" follows either way), type 2
// from a plan's page (Next asks what becomes of the plans; the chosen option is sent, the lift stored,
// "kHealthUnitUpdateNotification" posted and the option handed to saveTypeBlock). The keyboard manager is on
// while it shows. Back stores nothing on any of the three pages (the 1RM page still reloads the profile).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Guide/VeskGuideProtocol.h"
#include "app/Guide/View/VeskGuideGoalView.h"
#include "app/Guide/View/VeskGuideRMConfigView.h"
#include "app/Guide/View/VeskSelectFocusPartView.h"
#include "app/Tool/VeskBackTitleNavigationView.h"
#include "app/plans/VeskTrainChangeAlertController.h"
#include "app/shell/VeskBaseViewController.h"

namespace platform {
struct Notification;
}

// What the three pages share: the bar titled with a key, a body filling the rest, back pops.
class VeskProfileAnswerPage : public VeskBaseViewController, public VeskBackTitleNavigationViewDelegate {
public:
    uint64_t type() const { return type_; }
    void setType(uint64_t type) { type_ = type; }
    void back() override;
    const std::shared_ptr<VeskBackTitleNavigationView>& navigationView() const { return navigationView_; }

    // The page directly below on the stack reloaded when it shows the profile (VeskReloadDataDelegate).
    void reloadProfile();

protected:
    // The bar and the body under it.
    void buildWith(const char* titleKey, const platform::ViewPtr& body);
    // reloadProfile, then pop.
    void finish();

    uint64_t type_ = 1;

private:
    std::shared_ptr<VeskBackTitleNavigationView> navigationView_;
};

class VeskGoalViewController : public VeskProfileAnswerPage {
public:
    ~VeskGoalViewController() override;
    std::string className() const override { return "VeskGoalViewController"; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void next(const platform::Notification& notification);
    const std::shared_ptr<VeskGuideGoalView>& goalView() const { return goalView_; }

private:
    std::shared_ptr<VeskGuideGoalView> goalView_;
};

class VeskFocusPartViewController : public VeskProfileAnswerPage, public VeskSelectFocusPartViewDelegate {
public:
    std::string className() const override { return "VeskFocusPartViewController"; }
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void next() override;
    const std::shared_ptr<VeskSelectFocusPartView>& partView() const { return partView_; }

private:
    std::shared_ptr<VeskSelectFocusPartView> partView_;
};

class VeskRMSettingViewController : public VeskProfileAnswerPage,
                                    public VeskGuideRMConfigViewDelegate,
                                    public VeskEquipmentAlertControllerDelegate {
public:
    static constexpr const char* kWorkoutEdited = "kWorkoutEdited";
    static constexpr const char* kHealthUnitUpdateNotification = "kHealthUnitUpdateNotification";

    std::string className() const override { return "VeskRMSettingViewController"; }
    // Type 2: the chosen plan option (0 this plan, 1 all plans, 2 the profile only); may be left unset.
    std::function<void(int64_t)> saveTypeBlock;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void back() override;

    // VeskGuideRMConfigViewDelegate
    void next() override;
    void explainRM() override;
    bool respondsToUpdateWithIsAll() const override { return true; }
    void updateWithIsAll(bool isAll) override;
    // VeskEquipmentAlertControllerDelegate
    void saveWithType(int64_t type) override;

    const std::shared_ptr<VeskGuideRMConfigView>& rmConfigView() const { return rmConfigView_; }

private:
    std::shared_ptr<VeskGuideRMConfigView> rmConfigView_;
};
