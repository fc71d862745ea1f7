#include "platform/ui/ToastView.h"

#include "platform/foundation/Timer.h"

namespace platform {

ToastView::ToastView(const Rect& frame) : View(frame) {
    setTag(kTag);
    background_ = std::make_shared<ShapeLayer>();
    background_->setFillColor(Color::whiteColor());
    background_->setShadowColor(Color::white(0, 0.3));
    background_->setShadowOffset(Size(0, 0));
    background_->setShadowOpacity(0.3);
    layer().insertSublayerAt(background_, 0);
}

std::shared_ptr<ToastView> ToastView::find(const std::shared_ptr<Window>& window) {
    if (!window) return nullptr;
    return std::dynamic_pointer_cast<ToastView>(window->viewWithTag(kTag));
}

void ToastView::layoutSubviews() {
    View::layoutSubviews();
    Path path = Path::roundedRect(bounds(), kCornerBottomLeft | kCornerBottomRight, Size(kCornerRadius, kCornerRadius));
    background_->setFrame(bounds());
    background_->setPath(path);
    background_->setShadowPath(path);
}

void ToastView::presentInWindow(const std::shared_ptr<Window>& window, std::function<void()> done) {
    Rect f = frame();
    f.origin.y = -f.size.height;
    setFrame(f);
    window->addSubview(sharedFrom(this));
    layoutIfNeeded();

    auto weak = weakFrom(this);
    auto slide = [weak](double y) {
        return [weak, y] {
            if (auto self = weak.lock()) {
                Rect r = self->frame();
                r.origin.y = y;
                self->setFrame(r);
            }
        };
    };
    double height = f.size.height;
    View::animateWithDuration(kSlideDuration, slide(0), [weak, slide, height, done](bool) {
        Timer::scheduled(kHoldDuration, false, [weak, slide, height, done](Timer&) {
            if (!weak.lock()) return;
            View::animateWithDuration(kSlideDuration, slide(-height), [weak, done](bool) {
                if (auto self = weak.lock()) self->removeFromSuperview();
                if (done) done();
            });
        });
    });
}

}  // namespace platform
