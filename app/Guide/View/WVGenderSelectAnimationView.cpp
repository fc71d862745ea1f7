/*
 * Lays out the item's four views once in the constructor, back to front: disc, figure, cover,
 * name, so the name is not whitened by the cover. Sizes derive from the image height and the
 * frame's width. A new item has no pictures or text until setIsMale, and is in neither look until
 * beginWithAnimated or endWithAnimated runs. Both go through applyLook, directly or inside an
 * animation block, so animated and immediate changes end in the same state.
 */
#include "app/Guide/View/WVGenderSelectAnimationView.h"

#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"

namespace {
double labelGap() { return VeskScreen::width() * 15 / 375; }
}  // namespace

WVGenderSelectAnimationView::WVGenderSelectAnimationView(const platform::Rect& frame, double imageHeight)
    : platform::View(frame), imageHeight_(imageHeight) {
    const double h = imageHeight, w = frame.width();
    const double figureWidth = h * 7 / 15;
    double discRatio = 1;
    // Without the image, or with one of zero height, the ratio stays 1 and nothing is divided by
    // zero.
    if (auto disc = imageNamed("img_bg_sel"); disc && disc->size().height > 0)
        discRatio = disc->size().width / disc->size().height;

    backgroundImageView_ = std::make_shared<platform::ImageView>();
    backgroundImageView_->setFrame({0, h * 74 / 675, figureWidth, figureWidth * discRatio});
    backgroundImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    backgroundImageView_->setAlpha(0);
    addSubview(backgroundImageView_);

    genderImageView_ = std::make_shared<platform::ImageView>();
    genderImageView_->setFrame({0, 0, figureWidth, h});
    genderImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    addSubview(genderImageView_);

    coverView_ = std::make_shared<platform::View>();
    coverView_->setFrame(bounds());
    coverView_->setBackgroundColor(platform::Color::whiteColor());
    coverView_->setAlpha(0);
    addSubview(coverView_);

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFrame({0, VeskFrame::bottom(*genderImageView_) + labelGap(), w, 32});
    nameLabel_->setFont(veskFontOf(12, 24));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setTextAlignment(platform::TextAlignment::Center);
    addSubview(nameLabel_);

    // The frames above start at x 0 and are centred here, once their widths are set. The cover
    // already fills the item.
    for (auto* view : {static_cast<platform::View*>(backgroundImageView_.get()),
                       static_cast<platform::View*>(genderImageView_.get()), static_cast<platform::View*>(nameLabel_.get())})
        VeskFrame::setCenterX(*view, w / 2);

}

std::shared_ptr<WVGenderSelectAnimationView> WVGenderSelectAnimationView::make(const platform::Rect& frame,
                                                                            double imageHeight) {
    auto item = std::make_shared<WVGenderSelectAnimationView>(frame, imageHeight);
    std::weak_ptr<WVGenderSelectAnimationView> weak = item;
    // The item owns its recogniser, so the closure holds it weakly; a strong pointer would form a
    // cycle. The handler is looked up at each tap, so it may be set or replaced after make().
    item->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& tap) {
        auto self = weak.lock();
        if (self && tap.state() == platform::GestureRecognizerState::Recognized && self->genderSelectedHandler)
            self->genderSelectedHandler();
    }));
    return item;
}

void WVGenderSelectAnimationView::setIsMale(bool isMale) {
    isMale_ = isMale;
    genderImageView_->setImage(imageNamed(isMale ? "img_gender_m" : "img_gender_f"));
    backgroundImageView_->setImage(imageNamed(isMale ? "img_bg_sel" : "img_guide_genderbg_f"));
    nameLabel_->setText(localizedText(isMale ? "male" : "female"));
}

void WVGenderSelectAnimationView::applyLook(bool chosen) {
    coverView_->setAlpha(chosen ? 0 : 0.5);
    // The transform is set outright, so repeated calls don't shrink the figure further. It has to
    // precede the name's placement below, which reads the figure's bottom: scaled about its
    // centre, a 300-point figure ends at 262.5.
    genderImageView_->setTransform(chosen ? platform::AffineTransform() : platform::AffineTransform::makeScale(0.75, 0.75));
    nameLabel_->setAlpha(chosen ? 1 : 0);
    VeskFrame::setTop(*nameLabel_, VeskFrame::bottom(*genderImageView_) + labelGap());
    backgroundImageView_->setAlpha(chosen ? 1 : 0);
}

void WVGenderSelectAnimationView::beginWithAnimated(bool animated) {
    if (!animated) return applyLook(true);
    // The block holds the item strongly, so it must already be owned by a shared_ptr, as make()
    // arranges.
    auto self = platform::sharedFrom(this);
    platform::View::animateWithDuration(0.6, [self] { self->applyLook(true); });
}

void WVGenderSelectAnimationView::endWithAnimated(bool animated) {
    if (!animated) return applyLook(false);
    auto self = platform::sharedFrom(this);
    platform::View::animateWithDuration(0.6, [self] { self->applyLook(false); });
}
