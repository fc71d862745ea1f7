#pragma once
// VeskWorkoutExerciseCardFooterView: the strip under the set being edited that offers the sets the exercise
// was lately done with, as chips under "Recently used". A tap on a chip fills the set with its weight and
// repetitions (or time); a second tap on the chosen chip clears them; a chip that already equals the set only
// becomes the chosen one. The chosen chip is remembered across reconfigurations and shows chosen only while
// the set still holds its values.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Train/Logger/View/VeskWorkoutExerciseCardFooterViewDataModel.h"
#include "app/data/VeskActionSetModel.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskWorkoutExerciseCardFooterView : public platform::View {
public:
    using Model = VeskWorkoutExerciseCardFooterViewDataModel;
    using UseRecentDataClosure = std::function<void(int64_t reps, double weight)>;

    explicit VeskWorkoutExerciseCardFooterView(const platform::Rect& frame = platform::Rect());
    ~VeskWorkoutExerciseCardFooterView() override;
    std::string className() const override { return "VeskWorkoutExerciseCardFooterView"; }

    static double heightForFooter() { return 81; }

    // Rebuilds the chips from the exercise's stored recent sets against the set being edited.
    void configWith(const std::shared_ptr<VeskActionSetModel>& set);
    void setUseRecentDataClosure(UseRecentDataClosure closure) { useRecentDataClosure_ = std::move(closure); }

    // A tap on chip i.
    void didSelectItemAtIndex(int64_t index);

    const std::vector<std::shared_ptr<Model>>& dataSource() const { return dataSource_; }
    const std::optional<int64_t>& currentSelectIndex() const { return currentSelectIndex_; }
    const std::shared_ptr<Model>& currentSelectData() const { return currentSelectData_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::CollectionView>& listView() const { return listView_; }

    void layoutSubviews() override;

private:
    class ListAdapter;
    void setContentUI();
    void showFirstChip();
    // Marks chip i selected or not, remembering it, and refreshes its text and cell.
    void selectItem(int64_t index, bool isSelected);

    UseRecentDataClosure useRecentDataClosure_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::CollectionView> listView_;
    std::vector<std::shared_ptr<Model>> dataSource_;
    std::optional<int64_t> currentSelectIndex_;
    std::shared_ptr<Model> currentSelectData_;
    std::shared_ptr<ListAdapter> adapter_;
};
