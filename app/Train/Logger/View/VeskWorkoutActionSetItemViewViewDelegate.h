#pragma once
// What a set row tells its host (the card's set cell), in this order of declaration. Field types: 0 weight,
// 1 repetitions, 2 time. Every operation does nothing unless the host overrides it.
#include <cstdint>
#include <optional>
#include <string>

class VeskWorkoutActionSetItemViewViewDelegate {
public:
    virtual ~VeskWorkoutActionSetItemViewViewDelegate() = default;

    // The set was ticked (YES) or unticked (NO); the host keeps it in the set's isFinished. An attempt to
    // tick a set with a missing value reports NO.
    virtual void selectActionWithIsSelect(bool isSelect) { (void)isSelect; }
    // A field began editing; isLastSetInput: it is the row's last field (repetitions for set types 0 and 2,
    // time for 1 and 3).
    virtual void inputBeginEditWithType(int64_t type, bool isLastSetInput) {
        (void)type;
        (void)isLastSetInput;
    }
    virtual void inputEndEditWithType(int64_t type) { (void)type; }
    // A field's value changed through the keypad (or a key typed on a keyboard).
    virtual void inputchangedWithType(int64_t type, const std::string& text) {
        (void)type;
        (void)text;
    }
    // The next key left the row's last field: the host moves the focus on to the next set.
    virtual void inputActiveNext() {}
    // The plate key was pressed, with the weight field's text.
    virtual void showPlateCalculatorBoardWithWeight(const std::string& weight) { (void)weight; }
    // The effort key was pressed, with the set's effort value.
    virtual void showRPEBoardWithRPE(const std::optional<std::string>& rpe) { (void)rpe; }
};
