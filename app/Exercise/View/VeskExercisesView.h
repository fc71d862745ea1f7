#pragma once
// The exercise catalogue as a list block, hosted by the exercises tab (type 0) and the add-or-replace chooser
// (1 add, 2 replace): a filter bar (a capsule button titled with the number of rows shown, a clear button
// and the chips of the active filters) over the grouped list of rows. The host owns the search text, the
// filters and the rows; it filters the rows, configures the block with them and hears the user's actions
// through the callbacks, each optional. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/View/VeskExerciseFilterSelectedView.h"
#include "app/Exercise/View/VeskExerciseListView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskExercisesView : public platform::View, public VeskExerciseFilterSelectedViewDelegate {
public:
    using ModelBlock = VeskExerciseListView::ModelBlock;

    static std::shared_ptr<VeskExercisesView> create();
    std::string className() const override { return "VeskExercisesView"; }

    uint64_t type = 0;
    std::function<void()> filterBlock;
    std::function<void()> clearBlock;
    ModelBlock selectBlock;
    ModelBlock showExplainBlock;
    ModelBlock replaceBlock;
    std::function<void(const VeskExerciseFilterSelectedModel&)> closeFilterBlock;

    void configWithModels(const std::vector<VeskExerciseListModelPtr>& models,
                          const std::vector<VeskExerciseFilterSelectedModel>& filterSelectModels,
                          const std::string& keywords);
    // Shows the chip row (32 high, 10 below the filter button) when there are chips, else collapses it.
    void resetFilterSelectViewWith(const std::vector<VeskExerciseFilterSelectedModel>& filterSelectModels);
    void scrollToModel(const VeskExerciseListModelPtr& model) { listView_->scrollToModel(model); }
    void reloadListWith(const VeskExerciseListModelPtr& model) { listView_->reloadListWith(model); }
    void changeListBottomInsetWith(double bottom) { listView_->changeBottomInsetWith(bottom); }

    // VeskExerciseFilterSelectedViewDelegate
    void closeAt(const VeskExerciseFilterSelectedModel& model) override;
    void filterAction();
    void clearAction();

    const std::shared_ptr<platform::Control>& filterButton() const { return filterButton_; }
    const std::shared_ptr<platform::ImageView>& filterImageView() const { return filterImageView_; }
    const std::shared_ptr<platform::Label>& filterTitleLabel() const { return filterTitleLabel_; }
    const std::shared_ptr<platform::Button>& clearButton() const { return clearButton_; }
    const std::shared_ptr<VeskExerciseFilterSelectedView>& filterSelectView() const { return filterSelectView_; }
    const std::shared_ptr<VeskExerciseListView>& listView() const { return listView_; }

private:
    VeskExercisesView() = default;
    void setContentUI();

    std::shared_ptr<platform::Control> filterButton_;
    std::shared_ptr<platform::ImageView> filterImageView_;
    std::shared_ptr<platform::Label> filterTitleLabel_;
    std::shared_ptr<platform::Button> clearButton_;
    std::shared_ptr<VeskExerciseFilterSelectedView> filterSelectView_;
    std::shared_ptr<VeskExerciseListView> listView_;
};
