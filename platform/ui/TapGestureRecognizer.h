#pragma once
// TapGestureRecognizer: one or more quick taps (the platform's UITapGestureRecognizer), recognised when the
// last tap lifts, at the place of the taps.
//
// A tap fails when a finger moves more than kAllowableMovement from where it came down, when more fingers
// than required come down, or (counting taps) when the next tap does not come within kMaximumTapInterval of
// the last one lifting, or comes down more than kMaximumTapDistance from the first.
#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace platform {

class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kAllowableMovement = 10;
    static constexpr double kMaximumTapInterval = 0.35;
    static constexpr double kMaximumTapDistance = 45;

    using GestureRecognizer::GestureRecognizer;
    std::string className() const override { return "UITapGestureRecognizer"; }

    int64_t numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int64_t taps) { tapsRequired_ = taps < 1 ? 1 : taps; }
    int64_t numberOfTouchesRequired() const { return touchesRequired_; }
    void setNumberOfTouchesRequired(int64_t touches) { touchesRequired_ = touches < 1 ? 1 : touches; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void reset() override;

private:
    int64_t tapsRequired_ = 1;
    int64_t touchesRequired_ = 1;
    int64_t taps_ = 0;
    size_t fingersDown_ = 0;
    Point tapStart_;
    Point firstTapStart_;
};

}  // namespace platform
