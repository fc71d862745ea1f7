#pragma once
// VeskTrainFinishResultView: the white summary block of a finished workout under the finish page's header
// (and on a stored workout's detail page): the workout's name over two or three values with their labels,
// the volume, the duration and the start's day and time, spread across the width, and a hairline under them.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Train/Finish/VeskTrainFinishWorkoutResultItemView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainFinishResultView : public platform::View {
public:
    VeskTrainFinishResultView();
    std::string className() const override { return "VeskTrainFinishResultView"; }

    const std::string& workoutName() const { return workoutName_; }
    void setWorkoutName(std::string name);

    // volume in the user's weight unit, duration and start in milliseconds; without the volume two items.
    void configWithTotalWeight(double totalWeight, int64_t duration, int64_t time, bool isShowWeight);
    // The value and label texts of the items, in order.
    static std::vector<std::pair<std::string, std::string>> itemTexts(double totalWeight, int64_t duration,
                                                                      int64_t time, bool isShowWeight);
    // The height the block needs for a title (measured a little larger than it is drawn).
    static double heightForViewWithTitle(const std::string& title);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::vector<std::shared_ptr<VeskTrainFinishWorkoutResultItemView>>& items() const { return items_; }
    void layoutSubviews() override;

private:
    std::string workoutName_;
    platform::ViewPtr bgView_, resutlContainerView_, lineView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::vector<std::shared_ptr<VeskTrainFinishWorkoutResultItemView>> items_;
};
