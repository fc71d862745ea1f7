#pragma once
// QNShutterButton: a drawn shutter: a white ring around a disc, red in video mode (1) and white otherwise.
// The disc fades while the button is held; in video mode a selected button shrinks its disc to a rounded
// square, as a recording's stop button.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"

class QNShutterButton : public platform::Button {
public:
    explicit QNShutterButton(uint64_t mode = 0);
    std::string className() const override { return "QNShutterButton"; }

    uint64_t shutterButtonMode() const { return shutterButtonMode_; }
    void setShutterButtonMode(uint64_t mode);
    const platform::LayerPtr& circleLayer() const { return circleLayer_; }

    void layoutSubviews() override;
    void drawRect(platform::Painter& painter, const platform::Rect& rect) override;
    void setHighlighted(bool highlighted) override;
    void setSelected(bool selected) override;

private:
    platform::Color discColour() const;

    uint64_t shutterButtonMode_ = 0;
    platform::LayerPtr circleLayer_;
};
