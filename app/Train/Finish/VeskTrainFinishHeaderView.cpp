/*
 * Builds a header that sets its own height: the constructor ties the labels into one vertical
 * chain from top to bottom, so a large line that wraps pushes the bottom edge down. The text
 * setters fill labels that already exist and can be called again at any time. The picture hangs
 * beside the chain and takes its height, then its width, from it. Starting the pulse is a separate
 * call that touches just the picture.
 */
#include "app/Train/Finish/VeskTrainFinishHeaderView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ViewAnimation.h"

using platform::ConstraintMaker;

VeskTrainFinishHeaderView::VeskTrainFinishHeaderView() {
    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(colorWithHexString("#354AD8"));
    // Added first, so it lies behind the picture and both labels.
    addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*this); });

    // Mirrored for right-to-left languages, because the picture is pinned to the trailing edge,
    // which changes sides there.
    auto picture = imageNamed("img_plan_success");
    if (picture && RBInternationalHandler::isNeedRTL()) picture = picture->withHorizontallyFlippedOrientation();
    picImageView_ = std::make_shared<platform::ImageView>(picture);
    // A low resistance to squeezing lets the constraints below, not the image's own height, decide
    // how tall the picture is.
    picImageView_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Vertical);
    picImageView_->setAccessibilityIdentifier("finish.header.picture");
    addSubview(picImageView_);

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(10, 18));
    titleLabel_->setTextColor(platform::Color::whiteColor());
    titleLabel_->setAccessibilityIdentifier("finish.header.title");
    addSubview(titleLabel_);

    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(13, 28));
    desLabel_->setTextColor(platform::Color::whiteColor());
    desLabel_->setNumberOfLines(0);
    desLabel_->setContentHuggingPriority(750, platform::LayoutAxis::Vertical);
    desLabel_->setAccessibilityIdentifier("finish.header.count");
    addSubview(desLabel_);

    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*this).offset(VeskScreen::statusBarHeight() + 9.5);
        make.leading().equalTo(*this).offset(20);
        make.trailing().equalTo(*this).offset(-20);
        make.height().equalTo(32);
    });
    // Closes the chain that gives the header its height: status bar + 9.5 + 32 + 3 + the label's
    // height + 76, so a label 34 high gives status bar + 154.5.
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(3);
        make.leading().equalTo(*titleLabel_);
        make.width().equalTo(210 * VeskScreen::aspect375());
        make.bottom().equalTo(*this).offset(-76);
    });
    picImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*this).offset(6.5);
        make.trailing().equalTo(*this);
        // Lands on the header's own bottom edge, since the label ends 76 above it. The width then
        // follows the height: 245 high gives 192 wide.
        make.bottom().equalTo(desLabel_->mas_bottom()).offset(76).priority(800);
        make.width().equalTo(picImageView_->mas_height()).multipliedBy(192.0 / 245.0);
    });
}

void VeskTrainFinishHeaderView::setTitle(std::string title) {
    title_ = std::move(title);
    titleLabel_->setText(title_);
}

void VeskTrainFinishHeaderView::setDes(std::string des) {
    des_ = std::move(des);
    platform::TextAttributes attributes;
    // Reuses the font set in the constructor, so the size is kept in one place.
    attributes.font = desLabel_->font();
    attributes.foregroundColor = platform::Color::whiteColor();
    attributes.paragraphStyle = platform::ParagraphStyle::make();
    attributes.paragraphStyle->lineSpacing = 2;
    desLabel_->setAttributedText(platform::AttributedString(des_, attributes));
    desLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                    : platform::TextAlignment::Left);
}

void VeskTrainFinishHeaderView::showAnimation() {
    // Held weakly, so a repeating animation does not keep the picture alive after the header is
    // gone.
    std::weak_ptr<platform::ImageView> weak = picImageView_;
    platform::View::animateWithDuration(
        1.0, 0.1, platform::kViewAnimationOptionRepeat | platform::kViewAnimationOptionAutoreverse,
        [weak] {
            if (auto picture = weak.lock()) {
                picture->setTransform(platform::AffineTransform::makeScale(1.25, 1.25));
                picture->setAlpha(0.7);
            }
        },
        [weak](bool) {
            if (auto picture = weak.lock()) {
                // Back to the unscaled, opaque state, or the picture would stay enlarged and faded
                // once the animation ends.
                picture->setTransform(platform::AffineTransform());
                picture->setAlpha(1);
            }
        });
}
