#pragma once
// ImageView: shows an image (the platform's UIImageView): the image, or the highlighted image while
// highlighted, placed by the view's content mode (the layer's contents). Template images are painted in the
// tint colour; images marked for right-to-left are mirrored in a right-to-left view. With animationImages
// and startAnimating it shows the frames in turn on the run loop's clock, animationDuration for the whole
// sequence (a thirtieth of a second per frame when 0), animationRepeatCount times (0: until stopped), and
// shows the image again when it stops.
//
// Takes no touches by default. Its intrinsic size is the image's size in points.
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace platform {

class ImageView : public View {
public:
    explicit ImageView(const Rect& frame = Rect());
    explicit ImageView(Image::Ptr image);
    ~ImageView() override;
    std::string className() const override { return "UIImageView"; }

    const Image::Ptr& image() const { return image_; }
    void setImage(Image::Ptr image);
    const Image::Ptr& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(Image::Ptr image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    // The colour template images are painted in (the system blue unless set).
    Color tintColor() const { return tintColor_.value_or(kDefaultTint); }
    void setTintColor(std::optional<Color> color);
    // Darkens the shown image (a custom button's pressed look).
    bool isDimmed() const { return dimmed_; }
    void setDimmed(bool dimmed);

    // ---- Frame animation ----
    const std::vector<Image::Ptr>& animationImages() const { return animationImages_; }
    void setAnimationImages(std::vector<Image::Ptr> images);
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    int64_t animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int64_t count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return timer_ != nullptr; }
    // The frame on show while animating.
    size_t currentAnimationFrame() const { return frame_; }

    // The image on show now (a frame, the highlighted image or the image, before tinting).
    Image::Ptr shownImage() const;

    Size intrinsicContentSize() const override;
    Size sizeThatFits(Size size) const override;
    void didMoveToWindow() override;

    static inline const Color kDefaultTint = Color::fromRGB24(0x007AFF);

private:
    void refresh();
    void advanceFrame();

    Image::Ptr image_;
    Image::Ptr highlightedImage_;
    bool highlighted_ = false;
    bool dimmed_ = false;
    std::optional<Color> tintColor_;
    std::vector<Image::Ptr> animationImages_;
    double animationDuration_ = 0;
    int64_t animationRepeatCount_ = 0;
    std::shared_ptr<Timer> timer_;
    size_t frame_ = 0;
    int64_t rounds_ = 0;
    bool wasRightToLeft_ = false;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

}  // namespace platform
