#pragma once
// One key of the set rows' keypad: its code, the title it shows (and the digit a digit key stands for), and
// the image of an icon key. The keypad hands the pressed key's model to its owner.
#include <cstdint>
#include <string>

#include "platform/foundation/Object.h"

class VeskInputKeyboardShowModel : public platform::Object {
public:
    // Key codes.
    static constexpr int64_t kDigit = 0;
    static constexpr int64_t kDoubleZero = 1;
    static constexpr int64_t kPoint = 2;
    static constexpr int64_t kDelete = 3;
    static constexpr int64_t kHide = 4;
    static constexpr int64_t kNext = 5;
    static constexpr int64_t kPlate = 6;
    static constexpr int64_t kRPE = 7;

    VeskInputKeyboardShowModel() = default;
    VeskInputKeyboardShowModel(int64_t type, std::string showValue, std::string iconName = {})
        : showValue(std::move(showValue)), iconName(std::move(iconName)), type(type) {}
    std::string className() const override { return "VeskInputKeyboardShowModel"; }

    std::string showValue;
    std::string iconName;
    int64_t type = kDigit;
};
