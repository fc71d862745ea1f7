#pragma once
// VeskAutoResizeTextView: a text view whose natural height follows its content, never under minHeight.
#include <limits>
#include <string>

#include "platform/ui/TextView.h"

class VeskAutoResizeTextView : public platform::TextView {
public:
    explicit VeskAutoResizeTextView(const platform::Rect& frame = platform::Rect()) : platform::TextView(frame) {}
    std::string className() const override { return "VeskAutoResizeTextView"; }

    double maxHeight() const { return maxHeight_; }
    void setMaxHeight(double height) { maxHeight_ = height; }
    double minHeight() const { return minHeight_; }
    void setMinHeight(double height) { minHeight_ = height; }

    // (content width, the larger of the content height and minHeight); maxHeight is not consulted.
    platform::Size intrinsicContentSize() const override;

protected:
    // A new content size makes the natural size out of date.
    void contentChanged() override;

private:
    double maxHeight_ = std::numeric_limits<double>::max();
    double minHeight_ = 18;
};
