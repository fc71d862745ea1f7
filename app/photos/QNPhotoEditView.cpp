/*
 * Builds the panel that shows a taken photo and offers to retake or use it. The factory stores the
 * photo and two callbacks, and the photo reaches the image view only when the panel is about to
 * enter a superview. A button tap climbs the superview chain to the panel, which runs the matching
 * callback and does not remove itself. The full-screen flag and the optional bar centre are stored
 * and applied at the next layout.
 */
#include "app/photos/QNPhotoEditView.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/TextCase.h"

using platform::Rect;

// Either callback may be empty, in which case its button does nothing.
std::shared_ptr<QNPhotoEditView> QNPhotoEditView::photoEditViewWithPhoto(platform::Image::Ptr photo,
                                                                         std::function<void()> rephotographBlock,
                                                                         std::function<void()> employPhotoBlock) {
    auto view = std::make_shared<QNPhotoEditView>();
    view->photo_ = std::move(photo);
    view->rephotographBlock_ = std::move(rephotographBlock);
    view->employPhotoBlock_ = std::move(employPhotoBlock);
    return view;
}

QNPhotoEditView::QNPhotoEditView() {
    setBackgroundColor(platform::Color::clearColor());
    setAccessibilityIdentifier("camera.review");
    photoView_ = std::make_shared<platform::ImageView>();
    photoView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    // Aspect fill scales the photo until it covers the view, so one dimension can overhang;
    // clipping cuts that part off.
    photoView_->setClipsToBounds(true);
    addSubview(photoView_);
    toolView_ = std::make_shared<platform::View>();
    toolView_->setBackgroundColor(platform::Color::clearColor());
    addSubview(toolView_);
    // Makes a tap handler that holds just the method pointer and finds the panel from the tapped
    // button, so the buttons keep no reference to the panel that owns them.
    auto handler = [](void (QNPhotoEditView::*action)()) {
        return [action](platform::Button& sender) {
            for (auto view = sender.superview(); view; view = view->superview())
                if (auto panel = std::dynamic_pointer_cast<QNPhotoEditView>(view)) {
                    ((*panel).*action)();
                    return;
                }
        };
    };
    rephotographButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    rephotographButton_->setImage(imageNamed("camera_cancel"), platform::kControlStateNormal);
    rephotographButton_->sizeToFit();
    rephotographButton_->setAccessibilityIdentifier("camera.retake");
    addTargetEventforControlEvents(*rephotographButton_, platform::kControlEventTouchUpInside,
                                   handler(&QNPhotoEditView::rephotograph));
    toolView_->addSubview(rephotographButton_);
    employPhotoButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    employPhotoButton_->setFrame(Rect(0, 0, 131, 58));
    employPhotoButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    // Half the height of 58, which makes the ends fully round.
    employPhotoButton_->layer().setCornerRadius(29);
    employPhotoButton_->setAccessibilityIdentifier("camera.use");
    addTargetEventforControlEvents(*employPhotoButton_, platform::kControlEventTouchUpInside,
                                   handler(&QNPhotoEditView::employPhoto));
    toolView_->addSubview(employPhotoButton_);
    // Leaves 8 points at each side, so 115 for the text. The frame is in the button's coordinates,
    // so the label moves with the button and layout need not touch it.
    employLab_ = std::make_shared<platform::Label>(Rect(8, 0, 131 - 16, 58));
    employLab_->setTextColor(platform::Color::whiteColor());
    employLab_->setTextAlignment(platform::TextAlignment::Center);
    employLab_->setFont(veskFontOf(12, 21));
    employLab_->setAdjustsFontSizeToFitWidth(true);
    // The label covers most of the button and must not take the taps meant for it.
    employLab_->setUserInteractionEnabled(false);
    employPhotoButton_->addSubview(employLab_);
    // Comes last because it writes to employLab_; it also gives the label its first text.
    setIsFullscreen(false);
}

void QNPhotoEditView::setToolViewCenterY(double centerY) {
    toolViewCenterY_ = centerY;
    setNeedsLayout();
}

void QNPhotoEditView::setIsFullscreen(bool fullscreen) {
    isFullscreen_ = fullscreen;
    employLab_->setText(platform::text::uppercase(localizedText(fullscreen ? "done" : "share")));
    setNeedsLayout();
}

void QNPhotoEditView::layoutSubviews() {
    platform::View::layoutSubviews();
    const platform::Size size = bounds().size;
    photoView_->setFrame(bounds());
    // The bar is 70 high, so a centre of 700 gives a top of 665; without a centre, a height of 812
    // gives 742.
    double top = toolViewCenterY_ > 0 ? toolViewCenterY_ - 35 : size.height - 70;
    // The lift applies to a given centre as well: 665 becomes 631, and 742 becomes 708.
    if (isFullscreen_ && VeskScreen::bottomSafeHeight() > 0) top -= 34;
    toolView_->setFrame(Rect(0, top, size.width, 70));
    // The size found by sizeToFit() in the constructor is kept; just the origin changes here.
    const platform::Size retake = rephotographButton_->frame().size;
    // Retake sits at the left in full screen and at the right otherwise. With a width of 375 and a
    // 44-point button, x is 24 or 307.
    const double x = isFullscreen_ ? 24 : size.width - 24 - retake.width;
    rephotographButton_->setFrame(Rect(x, (70 - retake.height) / 2, retake.width, retake.height));
    // Levelled on the retake button's centre, so that frame has to be set first: a centre of 35
    // gives y 6.
    employPhotoButton_->setFrame(Rect((size.width - 131) / 2, rephotographButton_->frame().center().y - 29, 131, 58));
}

void QNPhotoEditView::willMoveToSuperview(platform::View* superview) {
    platform::View::willMoveToSuperview(superview);
    // A null superview means the panel is being removed, and the image is then left as it is.
    if (superview) photoView_->setImage(photo_);
}

void QNPhotoEditView::rephotograph() {
    // Calling an empty std::function throws, hence the test.
    if (rephotographBlock_) rephotographBlock_();
}

void QNPhotoEditView::employPhoto() {
    if (employPhotoBlock_) employPhotoBlock_();
}
