#pragma once
// VeskActionExplainController: the instructions page of an exercise's detail sheet, one vertical scroll area
// with the exercise's picture and video (or, for one of the user's own exercises, its photo or initials), its
// name and, from the logger, the each-side repetitions, the user's note, the focus area and equipment rows,
// the translation box and the preparation, execution steps and key tips. Done, or Close with Add or Replace
// in the chooser, floats over the bottom. One of the user's own exercises opened from the exercises tab shows
// its editable card over the whole page instead.
//
// The host sets the inputs before the view loads; the page is built and filled once, in viewDidLoad. Where
// the translation box is offered (an exercise of the catalogue in an app language other than English,
// German, French and Spanish) the instructions are the English ones, and the box swaps the three sections.
// Done and Close close the sheet; Add and Replace close it and, once it has gone, run their callback once.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class VeskActionDetailModel;
class VeskActionDesTranslateView;
class VeskActionImv;
class VeskCustomActionInstructionView;
class VeskInstructionCategoryView;
class VeskInstructionInputView;
class VeskInstructionPreparationView;
class VeskInstructionTextListView;

class VeskActionExplainController : public VeskBaseViewController {
public:
    static constexpr double kMediaHeight = 220;
    static constexpr double kNameImageSide = 90;

    std::string className() const override { return "VeskActionExplainController"; }

    // ---- Inputs, set before the view loads
    // The exercise; once the page is filled, the English entry where the translation box is used.
    const std::shared_ptr<VeskActionDetailModel>& action() const { return action_; }
    void setAction(std::shared_ptr<VeskActionDetailModel> action) { action_ = std::move(action); }
    uint64_t pageSoureType() const { return pageSoureType_; }
    void setPageSoureType(uint64_t type) { pageSoureType_ = type; }
    bool isCanAddOrReplace() const { return isCanAddOrReplace_; }
    void setIsCanAddOrReplace(bool can) { isCanAddOrReplace_ = can; }
    int64_t actionReps() const { return actionReps_; }
    void setActionReps(int64_t reps) { actionReps_ = reps; }
    std::function<void()> addBlock;
    std::function<void()> replaceBlock;

    void viewDidLoad() override;

    // Fill one instruction section; an empty text, or a list whose first text is empty, hides it.
    void configPreparationViewWith(const std::string& preparation, bool isRTL);
    void configExecutionViewWith(const std::vector<std::string>& executions, bool isRTL);
    void configTipViewWith(const std::vector<std::string>& tips, bool isRTL);

    // Whether the translation box is used (fixed when the page is filled).
    bool isNeedTranslate() const { return isNeedTranslate_; }

    void doneAction();
    void closeAction();
    void addOrReplace();

    // The each-side line's text ("" when the page shows none).
    static std::string repsTextFor(const VeskActionDetailModel& action, uint64_t pageSoureType, int64_t actionReps);
    // The equipment row's content: the equipment names, or the capitalised "bodyweight" for an exercise that
    // needs no main equipment.
    static std::string equipmentTextFor(const VeskActionDetailModel& action);

    // ---- Views
    const std::shared_ptr<platform::ScrollView>& containerView() const { return containerView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<VeskActionImv>& actionImv() const { return actionImv_; }
    const std::shared_ptr<platform::ImageView>& nameImageView() const { return nameImageView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& repsLabel() const { return repsLabel_; }
    const std::shared_ptr<VeskInstructionInputView>& explainInputView() const { return explainInputView_; }
    const std::shared_ptr<VeskInstructionCategoryView>& areaView() const { return areaView_; }
    const std::shared_ptr<VeskInstructionCategoryView>& equipmentView() const { return equipmentView_; }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }
    const std::shared_ptr<VeskActionDesTranslateView>& translateView() const { return translateView_; }
    const std::shared_ptr<VeskInstructionPreparationView>& preparationView() const { return preparationView_; }
    const std::shared_ptr<VeskInstructionTextListView>& executionView() const { return executionView_; }
    const std::shared_ptr<VeskInstructionTextListView>& tipsView() const { return tipsView_; }
    const std::shared_ptr<VeskCustomActionInstructionView>& customInstructionView() const {
        return customInstructionView_;
    }
    const std::shared_ptr<platform::Button>& doneButton() const { return doneButton_; }
    const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
    const std::shared_ptr<platform::Button>& actionBtn() const { return actionBtn_; }
    const std::shared_ptr<platform::View>& bottomActionView() const { return bottomActionView_; }

private:
    void setContentUI();
    void configView();
    bool isCustom() const;
    bool hasCover() const;
    bool offersAddOrReplace() const;
    platform::Image::Ptr nameImage() const;
    // Closes the sheet that hosts the page, then runs done.
    void dismissSheet(std::function<void()> done);

    std::shared_ptr<VeskActionDetailModel> action_;
    uint64_t pageSoureType_ = 0;
    bool isCanAddOrReplace_ = false;
    int64_t actionReps_ = 0;
    bool isNeedTranslate_ = false;
    // Set by the first Add or Replace: the sheet is on its way out and nothing runs a second time.
    bool isLeaving_ = false;

    std::shared_ptr<platform::ScrollView> containerView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<VeskActionImv> actionImv_;
    std::shared_ptr<platform::ImageView> nameImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> repsLabel_;
    std::shared_ptr<VeskInstructionInputView> explainInputView_;
    std::shared_ptr<VeskInstructionCategoryView> areaView_;
    std::shared_ptr<VeskInstructionCategoryView> equipmentView_;
    std::shared_ptr<platform::View> lineView_;
    std::shared_ptr<VeskActionDesTranslateView> translateView_;
    std::shared_ptr<VeskInstructionPreparationView> preparationView_;
    std::shared_ptr<VeskInstructionTextListView> executionView_;
    std::shared_ptr<VeskInstructionTextListView> tipsView_;
    std::shared_ptr<VeskCustomActionInstructionView> customInstructionView_;
    std::shared_ptr<platform::Button> doneButton_;
    std::shared_ptr<platform::Button> closeBtn_;
    std::shared_ptr<platform::Button> actionBtn_;
    std::shared_ptr<platform::View> bottomActionView_;
};
