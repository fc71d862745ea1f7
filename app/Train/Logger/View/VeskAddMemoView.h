#pragma once
// VeskAddMemoView: the memo strip under the sets of an exercise card in the logger.
//
// A memo shows in grey, folded to three lines with a more-or-less control when longer (display mode); a tap
// on it turns the strip into a text field that grows with its text, with a placeholder, a clear cross and a
// done bar (editing). Every keystroke writes the text into the exercise entry, which the logger keeps and
// stores with the workout. A memo holds at most 300 UTF-16 units: longer input is cut at the last whole
// character and a warning toast says so.
//
// The strip keeps the entry's cached heights, by which the card sizes it, and tells the card (callback) and
// the logger ("kMemoTextFiledChangedHeightNotifi" with {"height"}, on each keystroke) when its height changes.
#include <functional>
#include <memory>
#include <string>

#include "app/Train/Logger/View/VeskExpandAnimationLab.h"
#include "app/data/VeskActionModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

class VeskAddMemoView : public platform::View, public platform::TextViewDelegate {
public:
    using HeightChangedBlock = std::function<void(double height)>;
    static constexpr const char* kMemoTextFiledChangedHeightNotifi = "kMemoTextFiledChangedHeightNotifi";
    static constexpr double kAnimationDuration = 0.5;

    explicit VeskAddMemoView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskAddMemoView"; }

    // The strip's least height.
    static double heightForHeader() { return 38; }

    // The card sets the memo text first and the entry second; setting the entry refreshes the display.
    void setMemoContentStr(std::string text) { memoContentStr_ = std::move(text); }
    const std::string& memoContentStr() const { return memoContentStr_; }
    void setActionModel(std::shared_ptr<VeskActionModel> model);
    const std::shared_ptr<VeskActionModel>& actionModel() const { return actionModel_; }
    void setMemoViewHeightChangedBlock(HeightChangedBlock block) { memoViewHeightChangedBlock_ = std::move(block); }
    void setMemoTextViewShouldBeginEditingBlock(std::function<void()> block) {
        memoTextViewShouldBeginEditingBlock_ = std::move(block);
    }

    void tapClick();
    void clearBtnClick();
    void textViewDidChange(platform::TextView& view) override;
    void textViewDidEndEditing(platform::TextView& view) override;

    int64_t maxWords() const { return maxWords_; }
    bool isEditing() const { return isEditing_; }
    double textViewHeight() const { return textViewHeight_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Button>& clearBtn() const { return clearBtn_; }
    const std::shared_ptr<platform::Label>& placeHolderLab() const { return placeHolderLab_; }
    const std::shared_ptr<VeskExpandAnimationLab>& memoLab() const { return memoLab_; }

    // The memo as the folding label shows it: textFont, line spacing 3, black at alpha 0.5.
    platform::AttributedString styledText(const std::string& text) const;

    void didMoveToWindow() override;

private:
    void setContentUI();
    void wireSelf();
    void refreshDisplay();
    // V: which of the field, the label, the placeholder and the cross show.
    void applyVisibility();
    // U(e): the entry's heights from the folding label.
    void updateHeights(bool editing);
    void animateTextViewHeight();

    int64_t maxWords_ = 300;
    platform::FontPtr textFont_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Button> clearBtn_;
    std::shared_ptr<platform::Label> placeHolderLab_;
    std::shared_ptr<VeskExpandAnimationLab> memoLab_;
    std::string memoContentStr_;
    double textViewHeight_ = 36;
    std::shared_ptr<VeskActionModel> actionModel_;
    HeightChangedBlock memoViewHeightChangedBlock_;
    std::function<void()> memoTextViewShouldBeginEditingBlock_;
    bool isEditing_ = false;
    bool wired_ = false;
};
