#pragma once
// The frequency dial: an image of four sectors, each painted in exactly one colour. A touch chooses the
// sector by the colour of the pixel under it, read back from the dial's layer rendered into a one-pixel
// bitmap: only an exact sector colour counts (edges, gaps and the background choose nothing, nor does a
// pixel less than 1% opaque). A touch on another sector than the chosen one makes it the chosen one, tells
// the delegate and is taken; a touch on the chosen sector or on no sector passes to the views behind.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/graphics/Color.h"
#include "platform/ui/ImageView.h"

class VeskDashboardImageViewDelegate {
public:
    virtual ~VeskDashboardImageViewDelegate() = default;
    virtual void dashboardImageViewDidSelectIndex(int64_t index) = 0;
};

class VeskDashboardImageView : public platform::ImageView {
public:
    explicit VeskDashboardImageView(const platform::Rect& frame = platform::Rect());
    explicit VeskDashboardImageView(platform::Image::Ptr image);
    std::string className() const override { return "VeskDashboardImageView"; }

    void setDelegate(std::weak_ptr<VeskDashboardImageViewDelegate> delegate) { delegate_ = std::move(delegate); }
    int64_t selectIndex() const { return selectIndex_; }
    void setSelectIndex(int64_t index) { selectIndex_ = index; }
    // The sector colours, 0 to 3.
    static const std::array<platform::Color, 4>& colors();

    // The colour drawn at a point of the dial; none when no bitmap could be made.
    std::optional<platform::Color> colorOfPoint(platform::Point point) const;
    bool pointInside(platform::Point point, const platform::Event* event) const override;

private:
    std::weak_ptr<VeskDashboardImageViewDelegate> delegate_;
    // Chosen while a touch is hit-tested, which asks a const view.
    mutable int64_t selectIndex_ = 0;
};
