#pragma once
// VeskInputKeyboardView: the numeric keypad that stands in for the system keyboard under the set rows' weight,
// repetitions and time fields and the plate calculator's weight field.
//
// Seventeen keys in a fixed grid (digits, "00", point, delete, hide, next, plate calculator and effort), each
// a plain button exempt from the repeat guard and tagged 1000 + its position in dataSource. Every press hands
// the key's model to clickBlock; the keypad applies no input rule of its own. The owner picks which of "00",
// plate and effort fills the bottom-left slot, whether the point key shows, and whether the next key reads
// "next" or "done". Keys are laid out from the top-leading corner, so the grid mirrors right to left.
//
// Key width a = (W − 50) / 4 and height h = a × 51 / 81.5 on a screen W points wide; gaps and margins 10;
// the next key spans rows 2 and 3.
#include <functional>
#include <memory>
#include <vector>

#include "app/Train/Logger/View/VeskInputKeyboardShowModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class VeskInputKeyboardView : public platform::View {
public:
    static constexpr int64_t kKeyTagBase = 1000;
    using ClickBlock = std::function<void(const VeskInputKeyboardShowModel& key)>;

    explicit VeskInputKeyboardView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskInputKeyboardView"; }

    // 4 × h + 40 + 20 + the bottom safe-area inset.
    static double heightForView();
    // The key size on the main screen.
    static double keyWidth();
    static double keyHeight();

    // The 17 keys: the digits 0 to 9, then "00", point, delete, hide, next, plate and effort.
    const std::vector<std::shared_ptr<VeskInputKeyboardShowModel>>& dataSource() const { return dataSource_; }

    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::Button>& pointButton() const { return pointButton_; }
    const std::shared_ptr<platform::Button>& plateButton() const { return plateButton_; }
    const std::shared_ptr<platform::Button>& rpeButton() const { return rpeButton_; }
    const std::shared_ptr<platform::Button>& doubleZeroBtn() const { return doubleZeroBtn_; }

    // YES keeps the top corners square; NO (the default) rounds them with radius 12.
    bool isTopRectCorner() const { return isTopRectCorner_; }
    void setIsTopRectCorner(bool square);
    const ClickBlock& clickBlock() const { return clickBlock_; }
    void setClickBlock(ClickBlock block) { clickBlock_ = std::move(block); }

    // The next key reads "done", or "next" again.
    void changeNextButton();
    void resetNextButton();
    void changePointButtonIsShow(bool show);
    // Shows that key in the bottom-left slot and hides the other two.
    void showDoubleZeroButton();
    void showPlateButton();
    void showRPEButton();

    // The key model at position tag − 1000 goes to clickBlock, when one is set.
    void btnClickAction(platform::Button& sender);

    void layoutSubviews() override;

private:
    struct Slot {
        int row = 0;
        int column = 0;
        int rows = 1;
    };
    static Slot slotOf(size_t position);
    void showInSharedSlot(const std::shared_ptr<platform::Button>& shown);

    std::vector<std::shared_ptr<VeskInputKeyboardShowModel>> dataSource_;
    std::vector<std::shared_ptr<platform::Button>> buttons_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::Button> pointButton_;
    std::shared_ptr<platform::Button> plateButton_;
    std::shared_ptr<platform::Button> rpeButton_;
    std::shared_ptr<platform::Button> doubleZeroBtn_;
    bool isTopRectCorner_ = false;
    ClickBlock clickBlock_;
};
