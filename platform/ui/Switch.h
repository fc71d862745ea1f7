#pragma once
// Switch: an on/off control, 51 × 31 points whatever frame it is given (the platform's UISwitch). A tap
// toggles it; a drag leaves it on the side the finger ends on. Either sends value-changed when the value
// changed; setOn by code sends nothing. Its rounded track takes onTintColor when on, and its white thumb
// (a subview) sits at the side of its value; a change by touch or setOn(on, true) slides the thumb and
// fades the track over kAnimationDuration.
#include <optional>

#include "platform/ui/Control.h"

namespace platform {

class Switch : public Control {
public:
    static constexpr Size kSize{51, 31};
    static constexpr double kAnimationDuration = 0.25;

    explicit Switch(const Rect& frame = Rect());
    std::string className() const override { return "UISwitch"; }

    bool isOn() const { return on_; }
    void setOn(bool on) { setOn(on, false); }
    void setOn(bool on, bool animated);
    Color onTintColor() const { return onTint_.value_or(kDefaultOnTint); }
    void setOnTintColor(std::optional<Color> color);
    Color thumbTintColor() const { return thumbTint_.value_or(Color::whiteColor()); }
    void setThumbTintColor(std::optional<Color> color);

    // Where the thumb sits for the value, in the bounds.
    Rect thumbRect() const;
    const ViewPtr& thumbView() const { return thumb_; }

    bool beginTrackingWithTouch(const Touch& touch, const Event* event) override;
    bool continueTrackingWithTouch(const Touch& touch, const Event* event) override;
    void endTrackingWithTouch(const Touch* touch, const Event* event) override;
    void setEnabled(bool enabled) override;
    Size intrinsicContentSize() const override { return kSize; }
    Size sizeThatFits(Size) const override { return kSize; }

    static inline const Color kDefaultOnTint = Color::fromRGB24(0x34C759);

private:
    void applyLook();

    ViewPtr thumb_;
    bool on_ = false;
    bool dragged_ = false;
    double downX_ = 0;
    std::optional<Color> onTint_;
    std::optional<Color> thumbTint_;
};

}  // namespace platform
