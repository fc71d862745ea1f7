#pragma once
// A button that places its image and its title in frames of its own, whatever its content rectangle: an icon
// and a label set freely inside one button (the sign-in sheet's account buttons, the calendar's arrows).
#include <memory>

#include "platform/ui/Button.h"

class WVSignButton : public platform::Button {
public:
    explicit WVSignButton(const platform::Rect& frame = platform::Rect(),
                          platform::ButtonType type = platform::ButtonType::Custom);
    static std::shared_ptr<WVSignButton> buttonWithType(platform::ButtonType type) {
        return std::make_shared<WVSignButton>(platform::Rect(), type);
    }
    std::string className() const override { return "WVSignButton"; }

    // In the button's bounds.
    const platform::Rect& imageFrame() const { return imageFrame_; }
    void setImageFrame(const platform::Rect& frame);
    const platform::Rect& titleFrame() const { return titleFrame_; }
    void setTitleFrame(const platform::Rect& frame);

    platform::Rect imageRectForContentRect(const platform::Rect& contentRect) const override;
    platform::Rect titleRectForContentRect(const platform::Rect& contentRect) const override;

private:
    platform::Rect imageFrame_;
    platform::Rect titleFrame_;
};
