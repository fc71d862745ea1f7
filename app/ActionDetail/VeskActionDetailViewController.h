#pragma once
// VeskActionDetailViewController: the sheet that shows one exercise over the current screen: a white card
// sliding up from the bottom over a dimmed screen, with the instructions and the records of the exercise
// side by side in a horizontal pager under a two-tab strip. The instructions page leads (on the right in
// right-to-left); opened from a workout record the sheet starts on the records page.
//
// The opener sets the inputs and presents the sheet; its source code (pageSoureType) decides the first page,
// whether the pages can be switched, the card's height, the chooser's add or replace action and the word
// sent with the sheet's events:
//   0 workout detail (also the superset page, which sets none), 1 logger, 2 chooser adding, 3 chooser
//   replacing, 4 exercises tab, 5 workout record detail, 6 plan editor.
// In the chooser (2 and 3) the strip is collapsed, the pager stays on the instructions and the card is 44
// points shorter. The sheet sends "instruction_show" or "records_show" once when it opens and on every tap
// on the tab not selected, never for a swipe; the strip follows every scroll. A tap on the dimmed screen
// closes the sheet; the add and replace callbacks run only after it has gone. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class VeskActionDetailModel;
class VeskActionExplainController;
class VeskActionRecordViewController;
class VeskInstructionTabView;

class VeskActionDetailViewController : public VeskCustomPresentBaseViewController,
                                       public platform::ScrollViewDelegate {
public:
    std::string className() const override { return "VeskActionDetailViewController"; }

    // ---- Inputs, set before presentation
    const std::shared_ptr<VeskActionDetailModel>& action() const { return action_; }
    void setAction(std::shared_ptr<VeskActionDetailModel> action) { action_ = std::move(action); }
    uint64_t pageSoureType() const { return pageSoureType_; }
    void setPageSoureType(uint64_t type) { pageSoureType_ = type; }
    // The repetitions the instructions page shows for an exercise counted per side (the logger's).
    int64_t actionReps() const { return actionReps_; }
    void setActionReps(int64_t reps) { actionReps_ = reps; }
    bool isCanAddOrReplace() const { return isCanAddOrReplace_; }
    void setIsCanAddOrReplace(bool can) { isCanAddOrReplace_ = can; }
    // Run after the sheet has gone, on the instructions page's Add (source 2) or Replace (source 3).
    std::function<void()> addBlock;
    std::function<void()> replaceBlock;

    // The card's height for a source: the screen less the navigation bar, less it twice in the chooser.
    static double cardHeightFor(uint64_t pageSoureType);
    // Whether a source opens on the records page, and whether its pages can be switched.
    static bool opensOnRecords(uint64_t pageSoureType);
    static bool isPaged(uint64_t pageSoureType);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    void bgClicked();
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    // The two pages, made on first access.
    const std::shared_ptr<VeskActionExplainController>& instructionVC();
    const std::shared_ptr<VeskActionRecordViewController>& recordVC();

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }
    const std::shared_ptr<VeskInstructionTabView>& tabView() const { return tabView_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }

private:
    void setContentUI();
    // The pager's offset of a page (0 instructions, 1 records), mirrored in right-to-left.
    double offsetOfPage(int64_t page) const;
    void showPage(int64_t page);
    void track(const char* eventName) const;

    std::shared_ptr<VeskActionDetailModel> action_;
    uint64_t pageSoureType_ = 0;
    int64_t actionReps_ = 0;
    bool isCanAddOrReplace_ = false;

    std::shared_ptr<platform::Control> bgView_;
    std::shared_ptr<platform::View> containerView_;
    std::shared_ptr<VeskInstructionTabView> tabView_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<VeskActionExplainController> instructionVC_;
    std::shared_ptr<VeskActionRecordViewController> recordVC_;
};
