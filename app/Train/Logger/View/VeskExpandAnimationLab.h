#pragma once
// VeskExpandAnimationLab: a memo shown folded to three lines (ending with an ellipsis) with a "more" control
// under it when it runs longer; a tap on the control opens the whole text in 0.3 s and turns it into "less".
//
// Texts are measured for the block's frame width at the time they are set, so the owner makes the block with
// its final width. The owner gives the block its height: the text height, plus 20 for the control's row when
// the text is longer than three lines; at every toggle the block tells it the new text height.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Train/Logger/View/VeskExpandControl.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskExpandAnimationLab : public platform::View {
public:
    using HeightChangedBlock = std::function<void(double height)>;
    static constexpr double kToggleDuration = 0.3;
    static constexpr double kRowHeight = 20;

    explicit VeskExpandAnimationLab(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskExpandAnimationLab"; }

    // The results of measuring a text for a width: heights of three lines and of the whole text.
    struct Measure {
        bool isGreaterThanThreeLines = false;
        double foldHeight = 18;
        double expandHeight = 18;
    };
    static Measure measure(const platform::AttributedString& text, double width);

    // Measures the text for the present width and lays the block out; nothing for an absent text.
    void setAttributedText(std::optional<platform::AttributedString> text);
    const std::optional<platform::AttributedString>& attributedText() const { return attributedText_; }
    // The state a newly set long text is shown in.
    bool isExpand() const { return isExpand_; }
    void setIsExpand(bool expand) { isExpand_ = expand; }
    void setMemoViewHeightChangedBlock(HeightChangedBlock block) { memoViewHeightChangedBlock_ = std::move(block); }

    // The control's action: folds or unfolds.
    void expandBtnClick();

    bool isGreaterThanThreeLines() const { return isGreaterThanThreeLines_; }
    double foldHeight() const { return foldHeight_; }
    double expandHeight() const { return expandHeight_; }
    const std::shared_ptr<platform::Label>& foldMemoLab() const { return foldMemoLab_; }
    const std::shared_ptr<platform::Label>& expandMemoLab() const { return expandMemoLab_; }
    const std::shared_ptr<platform::View>& animaitionView() const { return animaitionView_; }
    const std::shared_ptr<VeskExpandControl>& expandBtn() const { return expandBtn_; }

private:
    void setContentUI();
    void remakeFoldLabel(double height, double priority);
    void setRowTop(double top);

    HeightChangedBlock memoViewHeightChangedBlock_;
    std::shared_ptr<platform::Label> foldMemoLab_;
    std::shared_ptr<platform::Label> expandMemoLab_;
    std::shared_ptr<platform::View> animaitionView_;
    bool isGreaterThanThreeLines_ = false;
    double foldHeight_ = 0;
    double expandHeight_ = 0;
    bool isExpand_ = false;
    std::optional<platform::AttributedString> attributedText_;
    std::shared_ptr<VeskExpandControl> expandBtn_;
};
