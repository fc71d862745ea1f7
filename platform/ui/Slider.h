#pragma once
// Slider: a value between minimumValue and maximumValue picked on a track (the platform's UISlider). A touch
// on the track moves the thumb there and a drag moves it along; a continuous slider sends value-changed at
// every change, another once at the lift. The minimum and maximum value images (24 × 24) sit at the track's
// ends; the track left of the thumb takes minimumTrackTintColor, the rest maximumTrackTintColor.
#include <optional>

#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"

namespace platform {

class Slider : public Control {
public:
    static constexpr double kThumbDiameter = 28;
    static constexpr double kTrackHeight = 4;
    static constexpr double kImageSide = 24;
    static constexpr double kImageGap = 8;

    explicit Slider(const Rect& frame = Rect());
    std::string className() const override { return "UISlider"; }

    double value() const { return value_; }
    // Kept within the range; sends nothing. Subclasses that stand for a setting follow it here.
    virtual void setValue(double value, bool animated = false);
    double minimumValue() const { return minimum_; }
    void setMinimumValue(double value);
    double maximumValue() const { return maximum_; }
    void setMaximumValue(double value);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    const Image::Ptr& minimumValueImage() const { return minimumImage_; }
    void setMinimumValueImage(Image::Ptr image);
    const Image::Ptr& maximumValueImage() const { return maximumImage_; }
    void setMaximumValueImage(Image::Ptr image);
    Color minimumTrackTintColor() const { return minimumTint_.value_or(Color::fromRGB24(0x007AFF)); }
    void setMinimumTrackTintColor(std::optional<Color> color);
    Color maximumTrackTintColor() const { return maximumTint_.value_or(Color::fromRGB24(0xE5E5EA)); }
    void setMaximumTrackTintColor(std::optional<Color> color);
    Color thumbTintColor() const { return thumbTint_.value_or(Color::whiteColor()); }
    void setThumbTintColor(std::optional<Color> color);

    // The parts in the bounds.
    Rect minimumValueImageRectForBounds(const Rect& bounds) const;
    Rect maximumValueImageRectForBounds(const Rect& bounds) const;
    Rect trackRectForBounds(const Rect& bounds) const;
    Rect thumbRectForBounds(const Rect& bounds, const Rect& trackRect, double value) const;

    bool beginTrackingWithTouch(const Touch& touch, const Event* event) override;
    bool continueTrackingWithTouch(const Touch& touch, const Event* event) override;
    void endTrackingWithTouch(const Touch* touch, const Event* event) override;
    void drawRect(Painter& painter, const Rect& rect) override;
    Size intrinsicContentSize() const override { return {kNoIntrinsicMetric, kThumbDiameter + 3}; }

private:
    void moveTo(const Touch& touch, const Event* event);

    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 1;
    bool continuous_ = true;
    bool changedWhileTracking_ = false;
    Image::Ptr minimumImage_;
    Image::Ptr maximumImage_;
    std::optional<Color> minimumTint_;
    std::optional<Color> maximumTint_;
    std::optional<Color> thumbTint_;
};

}  // namespace platform
