#include "app/sync/DQButton.h"

std::shared_ptr<DQButton> DQButton::initWithBlock(Block block, uint64_t events) {
    auto button = std::make_shared<DQButton>();
    button->caBlock_ = std::move(block);
    // The button owns its action, so the action holds nothing of the button but the sender it is given.
    button->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            auto& self = static_cast<DQButton&>(sender);
            if (self.caBlock_) {
                auto block = self.caBlock_;
                block(self);
            }
        },
        events);
    return button;
}
