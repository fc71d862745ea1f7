#pragma once
// ActivityIndicatorView: the spinning wheel of twelve spokes (the platform's UIActivityIndicatorView), large
// (37 points) or medium (20 points), in its colour. startAnimating shows it and turns the wheel a spoke every
// twelfth of a second on the run loop's clock; stopAnimating stops it and, with hidesWhenStopped (the
// default), hides it.
#include <memory>
#include <optional>

#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

namespace platform {

// The platform's raw values (the later large and medium, and the older white-large, white and grey styles).
enum class ActivityIndicatorViewStyle : int64_t { WhiteLarge = 0, White = 1, Gray = 2, Medium = 100, Large = 101 };

class ActivityIndicatorView : public View {
public:
    static constexpr int kSpokes = 12;

    explicit ActivityIndicatorView(ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::Medium);
    ~ActivityIndicatorView() override;
    std::string className() const override { return "UIActivityIndicatorView"; }

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    Color color() const;
    void setColor(std::optional<Color> color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_ != nullptr; }
    // The spoke drawn darkest now.
    int leadingSpoke() const { return step_; }

    double side() const;
    Size intrinsicContentSize() const override { return {side(), side()}; }
    Size sizeThatFits(Size) const override { return {side(), side()}; }
    void drawRect(Painter& painter, const Rect& rect) override;

private:
    ActivityIndicatorViewStyle style_;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    std::shared_ptr<Timer> timer_;
    int step_ = 0;
};

}  // namespace platform
