#pragma once
// A set row hosted in a headless window with the app's package and a fresh data manager: the host cell's part
// played by a recorder that keeps the tick in the set as the cell does, the notices the row posts counted, and
// keys pressed on the row's keypad or typed on the keyboard.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Train/Logger/View/VeskWorkoutActionSetItemView.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

class VeskSetRowFixture : public VeskAppUiFixture {
protected:
    // The host's side of the row: every call in order, as text.
    struct Host : VeskWorkoutActionSetItemViewViewDelegate {
        std::shared_ptr<VeskActionSetModel> set;
        std::vector<std::string> calls;
        std::vector<bool> selects;
        void selectActionWithIsSelect(bool isSelect) override;
        void inputBeginEditWithType(int64_t type, bool isLastSetInput) override;
        void inputEndEditWithType(int64_t type) override;
        void inputchangedWithType(int64_t type, const std::string& text) override;
        void inputActiveNext() override;
        void showPlateCalculatorBoardWithWeight(const std::string& weight) override;
        void showRPEBoardWithRPE(const std::optional<std::string>& rpe) override;
    };

    void SetUp() override;
    void TearDown() override;

    static std::shared_ptr<VeskActionSetModel> makeSet(double pounds, int64_t reps, int64_t actionId = 10030);
    static void setKilograms(bool kilograms);

    // A row in the window at the given top, configured and laid out.
    std::shared_ptr<VeskWorkoutActionSetItemView> makeRow(const std::shared_ptr<VeskActionSetModel>& set,
                                                          int64_t kind, int64_t setType, double top = 100,
                                                          int64_t index = 1);

    // Keys of the keypad: digits, 'D' double zero, '.' point, '<' delete, 'H' hide, 'N' next, 'P' plate,
    // 'R' effort.
    static void pressKeys(VeskWorkoutActionSetItemView& row, const std::string& keys);
    // The same characters typed on the keyboard ('<' is backspace, 'D' still the keypad's double zero).
    void typeKeys(VeskWorkoutActionSetItemView& row, const std::string& keys);
    static std::shared_ptr<platform::Button> key(VeskWorkoutActionSetItemView& row, char symbol);

    int64_t count(const std::string& notice) const;
    // The yes-or-no objects of "kWorkoutKeyboardNext" in order.
    const std::vector<bool>& keyboardNexts() const { return keyboardNexts_; }

    std::shared_ptr<Host> host_ = std::make_shared<Host>();
    std::vector<std::string> notices_;

private:
    std::vector<bool> keyboardNexts_;
    std::vector<platform::NotificationToken> tokens_;
};
