/*
 * Lays out a sample exercise header in one line: an arrow, a round picture with a help badge, a
 * column of title and count, and a "more" icon. Views are created and added first and constrained
 * afterwards, since the constraints refer to neighbouring views. The check sign beside the count
 * is the one part that changes: anchorSign sets its constraints, once without animation during
 * setup and again from changeIsFinished inside an animation.
 */
#include "app/Train/Logger/View/VeskTrainGuideHeaderView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Train/Logger/View/VeskTrainGuideText.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

platform::Image::Ptr tintedImage(const char* name, const platform::Color& color) {
    auto image = imageNamed(name);
    // A missing image stays null and is not tinted, so the image view is then created with a null
    // image.
    return image ? image->tinted(color) : nullptr;
}

}  // namespace

VeskTrainGuideHeaderView::VeskTrainGuideHeaderView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskTrainGuideHeaderView::setContentUI() {
    auto black = platform::Color::blackColor();
    indicatorImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_general_arrowr_a"));
    indicatorImageView_->setAlpha(0.5);
    addSubview(indicatorImageView_);

    iconImageView_ = std::make_shared<platform::ImageView>(imageNamed("img_benchmark_press"));
    // The picture is kHeight wide and high, so a radius of half that makes it a circle.
    VeskAppearance::setCornerRadius(*iconImageView_, kHeight / 2);
    addSubview(iconImageView_);
    auto shade = std::make_shared<platform::View>();
    shade->setBackgroundColor(black.withAlphaComponent(0.05));
    // The shade is a child of the picture and is pinned to its edges, so it darkens just that. The
    // help badge is added to the header after the picture, so it is drawn above both.
    iconImageView_->addSubview(shade);

    askImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_general_help"));
    addSubview(askImageView_);

    moreImageView_ = std::make_shared<platform::ImageView>(tintedImage("icon_general_more", black));
    moreImageView_->setAccessibilityIdentifier("loggerGuide.header.more");
    addSubview(moreImageView_);

    columnView_ = std::make_shared<platform::View>();
    addSubview(columnView_);
    titleLabel_ = VeskTrainGuideText::label(12, 18, black);
    titleLabel_->setText(localizedText("example_exercise"));
    columnView_->addSubview(titleLabel_);
    countLabel_ = VeskTrainGuideText::label(10, 14, black);
    countLabel_->setAccessibilityIdentifier("loggerGuide.header.count");
    columnView_->addSubview(countLabel_);
    signImageView_ =
        std::make_shared<platform::ImageView>(tintedImage("icon_plan_check", colorWithHexString("#388E3C")));
    columnView_->addSubview(signImageView_);

    auto* self = static_cast<platform::LayoutItem*>(this);
    auto* column = columnView_.get();
    auto* icon = iconImageView_.get();
    indicatorImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(15);
        make.centerY().equalTo(self);
        make.width().height().equalTo(22);
    });
    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        make.leading().equalTo(indicatorImageView_->mas_trailing()).offset(15);
        make.width().height().equalTo(kHeight);
    });
    shade->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(icon); });
    askImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.bottom().trailing().equalTo(icon);
        make.width().height().equalTo(15);
    });
    moreImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-15);
        make.centerY().equalTo(self);
        make.width().height().equalTo(16);
    });
    // The column has no height of its own: the title is pinned to its top and the count to its
    // bottom with 4 points between, so the two labels set the height and the pair is centred as a
    // block.
    columnView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(iconImageView_->mas_trailing()).offset(15);
        make.trailing().equalTo(moreImageView_->mas_leading()).offset(-15);
        make.centerY().equalTo(self);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().left().right().equalTo(column); });
    countLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(4);
        make.trailing().equalTo(titleLabel_.get());
        make.bottom().equalTo(column);
    });
    // Has to come after the views are in place, because the sign is tied to the column and to the
    // count label. It also completes the count's horizontal position, which has no leading
    // constraint of its own.
    anchorSign(false);
}

void VeskTrainGuideHeaderView::anchorSign(bool finished) {
    double side = finished ? 15 : 0;
    auto* column = columnView_.get();
    // Remaking drops the earlier set first; adding to it would leave widths of 0 and 15 in
    // conflict. The sign links the column's leading edge to the count. Finished, the count starts
    // at 15 + 5 = 20 points from that edge; otherwise sign and gap are both 0 and it starts at the
    // edge itself.
    signImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(column);
        make.trailing().equalTo(countLabel_->mas_leading()).offset(finished ? -5 : 0);
        make.centerY().equalTo(countLabel_.get());
        make.width().height().equalTo(side);
    });
}

void VeskTrainGuideHeaderView::changeIsFinished(bool finished) {
    finished_ = finished;
    platform::View::animateWithDuration(0.2, [this, finished] {
        anchorSign(finished);
        // Forces the layout inside the animation block, so the new frames are reached over the 0.2
        // seconds. Without it the constraints would be applied in a later pass and the sign would
        // jump into place.
        layoutIfNeeded();
    });
}
