/*
 * Creates the bubble's views once and shapes them anew for each tip. After construction the arrow
 * has no picture, and the arrow, bubble and subtitle have no constraints, so the view is laid out
 * only once showWithIndicatorDirection has run. That call can be repeated with another text or
 * direction, because it remakes constraints instead of adding to them. The computed width is put
 * on the subtitle alone and reaches the bubble, and through it the whole view, by way of the
 * margins.
 */
#include "app/Train/Logger/View/VeskTrainGuideTipView.h"

#include <algorithm>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Train/Logger/View/VeskTrainGuideText.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
// Less than required, so these links give way, instead of conflicting, when a size imposed from
// outside disagrees with the content.
constexpr double kSoftPriority = 900;
constexpr double kTipMargin = 15;
const char* const kYellow = "#FFC600";
}  // namespace

VeskTrainGuideTipView::VeskTrainGuideTipView(const platform::Rect& frame) : platform::View(frame) { setContentUI(); }

void VeskTrainGuideTipView::setContentUI() {
    indicatorImageView_ = std::make_shared<platform::ImageView>();
    addSubview(indicatorImageView_);

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(colorWithHexString(kYellow));
    VeskAppearance::setCornerRadius(*bgView_, 12);
    addSubview(bgView_);

    titleLabel_ = VeskTrainGuideText::label(13, 18, platform::Color::blackColor(), 0);
    titleLabel_->setAccessibilityIdentifier("loggerGuide.tip.title");
    bgView_->addSubview(titleLabel_);
    subTitleLabel_ = VeskTrainGuideText::label(10, 14, platform::Color::blackColor(), 0);
    subTitleLabel_->setAccessibilityIdentifier("loggerGuide.tip.subtitle");
    bgView_->addSubview(subTitleLabel_);

    auto* bubble = bgView_.get();
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(bubble).offset(12);
        make.left().equalTo(bubble).offset(kTipMargin);
        make.right().equalTo(bubble).offset(-kTipMargin).priority(kSoftPriority);
    });
}

double VeskTrainGuideTipView::widthForViewWithTitle(const std::optional<std::string>& title, double maxWidth) const {
    // Measured in the title label's own font; the two must be changed together. No title counts as
    // 0 wide.
    double titleWidth = title ? textAutoWidthWithHeight(*title, 20, veskFontOf(13, 18)) : 0;
    double content = titleWidth + 1;
    // With a maximum of 300, a title 350 wide needs 381, so the content is cut to 270 and the
    // title wraps.
    if (titleWidth + 1 + 2 * kTipMargin > maxWidth) content = maxWidth - 2 * kTipMargin;
    // The floor is applied after the cap, so it wins over a small maximum. On a 375-point screen
    // it is 210: a title 100 wide gives a bubble of 240, and the capped 270 above gives 300.
    return std::max(content, 0.56 * VeskScreen::width()) + 2 * kTipMargin;
}

void VeskTrainGuideTipView::showWithIndicatorDirection(int64_t direction, double indicatorX,
                                                       const std::optional<std::string>& title,
                                                       const std::string& subTitle, double maxWidth) {
    direction_ = direction;
    titleLabel_->setText(title.value_or(""));
    subTitleLabel_->setText(subTitle);

    auto* bubble = bgView_.get();
    // Replaces the constraints from setContentUI or from the previous tip; adding to them would
    // leave two different top offsets in force.
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        // Without a title the empty label takes no height, so the subtitle starts at 9 + 6 = 15. A
        // title that is present but empty still gets 12.
        make.top().equalTo(bubble).offset(title ? 12 : 9);
        make.left().equalTo(bubble).offset(kTipMargin);
        make.right().equalTo(bubble).offset(-kTipMargin).priority(kSoftPriority);
    });
    double width = widthForViewWithTitle(title, maxWidth);
    subTitleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(6);
        make.left().equalTo(bubble).offset(kTipMargin);
        make.right().equalTo(bubble).offset(-kTipMargin).priority(kSoftPriority);
        // Closes the vertical chain, so the bubble's height follows the wrapped texts.
        make.bottom().equalTo(bubble).offset(-kTipMargin).priority(kSoftPriority);
        // Required, unlike the right margins: a 240-point bubble gives the subtitle 210 points to
        // wrap in.
        make.width().equalTo(width - 2 * kTipMargin);
    });

    auto* self = static_cast<platform::LayoutItem*>(this);
    auto arrow = imageNamed("icon_tip_arrow");
    if (arrow) arrow = arrow->tinted(colorWithHexString(kYellow));
    // Any direction other than 2 takes the upward layout.
    if (direction == 2) {
        indicatorImageView_->setImage(VeskImage::rotate(arrow, 1));
        indicatorImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
            // From top to bottom the view is the bubble, then the arrow, whose bottom edge is the
            // view's own. The total height is therefore the bubble's plus 12.
            make.top().equalTo(bgView_->mas_bottom()).priority(kSoftPriority);
            make.leading().equalTo(self).offset(indicatorX);
            make.bottom().equalTo(self);
            make.width().equalTo(kArrowWidth);
            make.height().equalTo(kArrowHeight);
        });
        // The bubble gets no bottom link here. Its constraints must be remade as well, or those of
        // an earlier upward tip would still tie it to the view's bottom, where the arrow now
        // stands.
        bgView_->mas_remakeConstraints([&](ConstraintMaker& make) { make.top().left().right().equalTo(self); });
    } else {
        indicatorImageView_->setImage(arrow);
        indicatorImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(self).priority(kSoftPriority);
            make.leading().equalTo(self).offset(indicatorX);
            make.width().equalTo(kArrowWidth);
            make.height().equalTo(kArrowHeight);
        });
        bgView_->mas_remakeConstraints([&](ConstraintMaker& make) {
            // Here the bubble hangs from the arrow and runs to the view's bottom, so the arrow
            // needs no bottom link.
            make.top().equalTo(indicatorImageView_->mas_bottom());
            make.left().bottom().right().equalTo(self);
        });
    }
}
