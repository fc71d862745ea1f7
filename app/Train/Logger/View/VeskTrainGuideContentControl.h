#pragma once
// VeskTrainGuideContentControl: the full-screen control of the logger tutorial that every tap on the sample
// card reaches. Disabled, it takes no touches itself, but the buttons inside it (skip, the closing screen's)
// keep theirs, so the tutorial can be skipped while a step is still being shown.
#include <string>

#include "platform/ui/Control.h"

class VeskTrainGuideContentControl : public platform::Control {
public:
    using platform::Control::Control;
    std::string className() const override { return "VeskTrainGuideContentControl"; }

    platform::ViewPtr hitTest(platform::Point point, const platform::Event* event) override;
};
