#include "platform/ui/ImageView.h"

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"

namespace platform {

ImageView::ImageView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

ImageView::ImageView(Image::Ptr image) : ImageView(Rect()) {
    if (image) setFrame({{0, 0}, image->size()});
    setImage(std::move(image));
}

ImageView::~ImageView() {
    if (timer_) timer_->invalidate();
}

void ImageView::setImage(Image::Ptr image) {
    image_ = std::move(image);
    refresh();
    invalidateIntrinsicContentSize();
}

void ImageView::setHighlightedImage(Image::Ptr image) {
    highlightedImage_ = std::move(image);
    refresh();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    refresh();
}

void ImageView::setTintColor(std::optional<Color> color) {
    tintColor_ = color;
    refresh();
}

void ImageView::setDimmed(bool dimmed) {
    dimmed_ = dimmed;
    refresh();
}

Image::Ptr ImageView::shownImage() const {
    if (timer_ && frame_ < animationImages_.size()) return animationImages_[frame_];
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

void ImageView::refresh() {
    Image::Ptr shown = shownImage();
    if (shown && shown->renderingMode() == ImageRenderingMode::AlwaysTemplate) shown = shown->tinted(tintColor());
    if (shown && shown->flipsForRightToLeftLayoutDirection() && isRightToLeft()) shown = shown->flippedHorizontally();
    if (shown && dimmed_) {
        // The image's own pixels darkened, its transparent parts kept.
        Image::Ptr source = shown;
        shown = ImageContext::draw(source->size(), false, source->scale(), [&](Painter& p) {
            Rect r({0, 0}, source->size());
            p.drawImage(*source, r);
            p.clipToMask(*source, r);
            p.setFillColor(Color::blackColor().withAlphaComponent(0.3));
            p.fillRect(r);
        });
    }
    wasRightToLeft_ = isRightToLeft();
    layer().setContents(shown);
}

void ImageView::didMoveToWindow() {
    if (isRightToLeft() != wasRightToLeft_) refresh();
}

void ImageView::setAnimationImages(std::vector<Image::Ptr> images) {
    bool was = isAnimating();
    stopAnimating();
    animationImages_ = std::move(images);
    if (was) startAnimating();
}

void ImageView::startAnimating() {
    if (animationImages_.empty() || timer_) return;
    double perFrame = animationDuration_ > 0 ? animationDuration_ / double(animationImages_.size()) : 1.0 / 30;
    frame_ = 0;
    rounds_ = 0;
    std::weak_ptr<ImageView> weak = std::static_pointer_cast<ImageView>(weak_from_this().lock());
    timer_ = Timer::make(perFrame, true, [weak](Timer&) {
        if (auto self = weak.lock()) self->advanceFrame();
    });
    RunLoop::main().addTimer(timer_, RunLoopMode::Common);
    refresh();
}

void ImageView::advanceFrame() {
    if (++frame_ >= animationImages_.size()) {
        frame_ = 0;
        if (animationRepeatCount_ > 0 && ++rounds_ >= animationRepeatCount_) {
            stopAnimating();
            return;
        }
    }
    refresh();
}

void ImageView::stopAnimating() {
    if (!timer_) return;
    timer_->invalidate();
    timer_.reset();
    frame_ = 0;
    refresh();
}

Size ImageView::intrinsicContentSize() const {
    if (!image_) return {kNoIntrinsicMetric, kNoIntrinsicMetric};
    return image_->size();
}

Size ImageView::sizeThatFits(Size) const { return image_ ? image_->size() : Size(); }

}  // namespace platform
