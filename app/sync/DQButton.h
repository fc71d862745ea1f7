#pragma once
// DQButton: a button that calls one block, with itself, when the control events it was made for fire.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"

class DQButton : public platform::Button {
public:
    using Block = std::function<void(DQButton& button)>;

    DQButton() = default;
    // initWithBlock:for: the block, kept, for the control events.
    static std::shared_ptr<DQButton> initWithBlock(Block block, uint64_t events);
    std::string className() const override { return "DQButton"; }

    const Block& caBlock() const { return caBlock_; }

private:
    Block caBlock_;
};
