#pragma once
// One row of the exercise lists: a white rounded card with the row's content and the controls of the list's
// type (0 library, 1 add, 2 replace):
//
//   0  the content alone; a tap on the row is the list's own selection
//   1  a selection circle before the content, and a detail hot spot over the thumbnail
//   2  a detail half (the content) and, after a thin divider, a replace half (icon and word)
//
// The views are built once, for the type of the first configuration (any other type builds nothing and the
// row stays empty), and every configuration resets what they show. Touches reach the host only through the
// two callbacks, which the host sets for every row.
#include <functional>
#include <memory>
#include <string>

#include "app/Exercise/View/VeskExerciseContentView.h"
#include "app/Exercise/VeskExerciseListModel.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"

class VeskExerciseTableCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskExerciseTableCell"; }

    // The row height follows the constraints.
    static double heightForCell();

    std::function<void()> showExplainBlock;
    std::function<void()> replaceBlock;

    void configWithModel(const VeskExerciseListModel& model, const std::string& keywords, uint64_t type,
                         bool isRecent);

    void leftAction();
    void rightAction();

    void layoutSubviews() override;

    // The type the views were built for; none before the first configuration with a type 0–2.
    std::optional<uint64_t> builtType() const { return builtType_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<VeskExerciseContentView>& containerView() const { return containerView_; }
    const std::shared_ptr<platform::Button>& selectButton() const { return selectButton_; }
    const std::shared_ptr<platform::View>& replaceContainerView() const { return replaceContainerView_; }
    const std::shared_ptr<platform::Label>& replaceLabel() const { return replaceLabel_; }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }
    const std::shared_ptr<platform::Control>& leftControl() const { return leftControl_; }
    const std::shared_ptr<platform::Control>& rightControl() const { return rightControl_; }

private:
    void setContentUIWithType(uint64_t type);

    std::optional<uint64_t> builtType_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<VeskExerciseContentView> containerView_;
    std::shared_ptr<platform::Button> selectButton_;
    std::shared_ptr<platform::View> replaceContainerView_;
    std::shared_ptr<platform::ImageView> replaceImageView_;
    std::shared_ptr<platform::Label> replaceLabel_;
    std::shared_ptr<platform::View> lineView_;
    std::shared_ptr<platform::Control> leftControl_;
    std::shared_ptr<platform::Control> rightControl_;
    bool layingOutContent_ = false;
};
