#pragma once
// WVStarRatingView: the row of five stars of the rating screen. The finger's last position decides: when a
// touch ends, the star under it (the row mirrored in right-to-left, clamped to the first and the fifth) is
// chosen, reported to the delegate when it changed, and the chosen stars bounce ("checkMarkStrokeAnim"),
// also when the finger ends on the star already chosen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class WVStarRatingView;

class WVStarRatingViewDelegate {
public:
    virtual ~WVStarRatingViewDelegate() = default;
    // The new index, 0 to 4 (one to five stars).
    virtual void starRatingView(WVStarRatingView& view, int64_t didStarRate) {
        (void)view;
        (void)didStarRate;
    }
};

class WVStarRatingView : public platform::View {
public:
    static constexpr const char* kBounceKey = "checkMarkStrokeAnim";
    static constexpr double kStarSide = 33;
    static constexpr double kStarLeft = 16;
    static constexpr double kStarStep = 52;

    explicit WVStarRatingView(const platform::Rect& frame);
    std::string className() const override { return "WVStarRatingView"; }

    // −1 for none, else 0 to 4.
    int64_t rating() const { return rating_; }
    // Stores the index (at most 4) and selects exactly the stars 0 to it.
    void setRating(int64_t rating);
    std::shared_ptr<WVStarRatingViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<WVStarRatingViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // A star button's action and a tap's: both choose like a lifted finger without the bounce. The buttons
    // take no touches and no tap is attached, so the end of a touch is the live input.
    void setStar(platform::Button& star);
    void tapStar(double x);

    const std::vector<std::shared_ptr<platform::Button>>& stars() const { return stars_; }

    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;
    void touchesMoved(const platform::TouchSet& touches, const platform::Event* event) override;
    void touchesEnded(const platform::TouchSet& touches, const platform::Event* event) override;

private:
    void choose(int64_t index);

    int64_t rating_ = -1;
    platform::WeakRef<WVStarRatingViewDelegate> delegate_;
    std::vector<std::shared_ptr<platform::Button>> stars_;
};
