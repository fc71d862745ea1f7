#pragma once
// VeskInstructionTabView: the two tabs at the top of the exercise detail sheet, instructions and all records,
// with a blue bar under the selected one. The tabs never switch by themselves: a tap on the tab that is not
// selected only asks the host (its callback) to move its pager there, and the host tells the view which page
// shows through changeSelectWithIndex as the pager moves. Its natural height is 53.5 points.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class VeskInstructionTabView : public platform::View {
public:
    static constexpr double kNaturalHeight = 53.5;
    static constexpr double kIndicatorDuration = 0.2;

    explicit VeskInstructionTabView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskInstructionTabView"; }

    std::function<void()> instructionBlock;
    std::function<void()> recordBlock;

    void instructionAction();
    void recordAction();
    // 0 the instructions, 1 the records; other values change nothing.
    void changeSelectWithIndex(int64_t index);
    void instructionBtnSelect();
    void recordBtnSelect();

    const std::shared_ptr<platform::Button>& instructionBtn() const { return instructionBtn_; }
    const std::shared_ptr<platform::Button>& recordBtn() const { return recordBtn_; }
    const std::shared_ptr<platform::View>& verticalLineView() const { return verticalLineView_; }
    const std::shared_ptr<platform::View>& horizontalLineView() const { return horizontalLineView_; }

private:
    void setContentUI();
    void select(bool instructions);
    void placeIndicator(platform::View& under);

    std::shared_ptr<platform::Button> instructionBtn_;
    std::shared_ptr<platform::Button> recordBtn_;
    std::shared_ptr<platform::View> verticalLineView_;
    std::shared_ptr<platform::View> horizontalLineView_;
};
