#pragma once
// VeskEquipmentSelectController: the full screen on which the user marks the equipment they have. Type 1 is
// opened from the profile page, type 2 from a plan's page with saveTypeBlock. Five tabs over a paged row of
// list pages (tab 0 at the leading end, so at the right in right-to-left), the strip of chosen items and the
// main button, in type 1 with the "update all workouts" check under it.
//
// Every offered item is one shared object for all pages and the strip, so a mark made on one page shows on
// every page listing it; the strip keeps the stored order, then the newly marked items in the order marked.
// Stored ids that are not offered (bodyweight among them) are dropped when the screen loads. Nothing is
// stored before the save; back discards the marks.
//
// Saving, type 1: the ids and the not-default flag are stored, the settings-change time stamped (on the main
// thread: the profile is written there); with the check, the progress page shows and every built-in plan but
// the five-by-five ones is regenerated on the global queue, "kWorkoutEdited" following on the main queue, and
// the page's end reloads the page below and pops; without it, "kWorkoutEdited" is posted, the page below
// reloaded and the screen popped. Type 2: the plan-change sheet asks first; its answer sends
// "workout_equipment_save", stores, hands the answer to saveTypeBlock once and pops; a cancel stores nothing.
//
// Ids: "equipmentSelect.back", "equipmentSelect.pages", "equipmentSelect.next", "equipmentSelect.updateAll".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/VeskEquipmentTabModel.h"
#include "app/Exercise/View/VeskEquipmentCategoriesView.h"
#include "app/Exercise/View/VeskEquipmentListController.h"
#include "app/Tool/VeskBackTitleNavigationView.h"
#include "app/Tool/VeskImageTitleButton.h"
#include "app/plans/VeskEquipmentSelectedView.h"
#include "app/plans/VeskTrainChangeAlertController.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

class VeskEquipmentSelectController : public VeskBaseViewController,
                                      public VeskBackTitleNavigationViewDelegate,
                                      public VeskEquipmentCategoriesViewDelegate,
                                      public VeskEquipmentSelectedViewDelegate,
                                      public VeskEquipmentAlertControllerDelegate,
                                      public platform::ScrollViewDelegate {
public:
    static constexpr int64_t kTabCount = 5;

    ~VeskEquipmentSelectController() override;
    std::string className() const override { return "VeskEquipmentSelectController"; }

    // 1 profile, 2 workout; set before the screen loads.
    uint64_t type = 1;
    // Type 2: the plan-change option (0 this plan, 1 all plans, 2 the profile only), after the choice was stored.
    std::function<void(int64_t)> saveTypeBlock;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // The page at offset k × width shows tab k, or tab 4 − k in right-to-left; the same mirror maps back.
    static int64_t pageOfTab(int64_t tab);
    bool equipmentIsInlistWithIndex(int64_t tab, const VeskEquipmentModel& equipment) const;
    void showSelectEquipment(const VeskEquipmentModelPtr& equipment);
    void equipmentSelectedChanged(const platform::Notification& notification);
    void nextAction();
    void chooseAction();

    // Delegates
    void back() override;
    void didSelectAtIndex(int64_t index) override;
    void didSelectEquipment(const VeskEquipmentModelPtr& equipment) override;
    void saveWithType(int64_t type) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    const VeskEquipmentModels& equipments() const { return equipments_; }
    const VeskEquipmentModels& selectEquipments() const { return selectEquipments_; }
    const std::vector<VeskEquipmentTabModelPtr>& tabModels() const { return tabModels_; }
    std::shared_ptr<VeskEquipmentListController> listVC(int64_t tab) const;
    bool isScroll() const { return isScroll_; }
    const std::shared_ptr<VeskBackTitleNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<VeskEquipmentCategoriesView>& tabView() const { return tabView_; }
    const std::shared_ptr<platform::ScrollView>& containerView() const { return containerView_; }
    const std::shared_ptr<VeskEquipmentSelectedView>& selectedView() const { return selectedView_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<VeskImageTitleButton>& chooseButton() const { return chooseButton_; }

private:
    void createData();
    void setContentUI();
    void configWithType();
    void storeSelection();
    void pop();
    int64_t visibleTab() const;
    void scrollToTab(int64_t tab);

    VeskEquipmentModels equipments_;
    VeskEquipmentModels selectEquipments_;
    std::vector<VeskEquipmentTabModelPtr> tabModels_;
    std::map<std::string, std::shared_ptr<VeskEquipmentListController>> listVCDic_;
    bool isScroll_ = false;

    std::shared_ptr<VeskBackTitleNavigationView> navigationView_;
    std::shared_ptr<VeskEquipmentCategoriesView> tabView_;
    platform::ViewPtr lineView_;
    std::shared_ptr<platform::ScrollView> containerView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<VeskEquipmentSelectedView> selectedView_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<VeskImageTitleButton> chooseButton_;
    std::shared_ptr<platform::MakerConstraint> nextBottom_;
};
