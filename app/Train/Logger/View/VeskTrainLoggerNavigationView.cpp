/*
 * Builds the bar once, in the constructor: subviews first, then their constraints, then the touch
 * actions. Later calls only swap label texts or change the finish button's visibility and width,
 * the width going through the one constraint kept in finishCollapsed_. Touches travel the other
 * way: the actions of the three controls go through tell(), which locks the weak delegate and
 * drops the event if that is gone. The bar changes nothing by itself on a tap, so what it shows
 * depends on what its owner passes in.
 */
#include "app/Train/Logger/View/VeskTrainLoggerNavigationView.h"

#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Rounded up so that a fixed label height never cuts a line: 20.2 gives 21. A null font gives 0,
// which collapses that label's row.
double lineHeight(const platform::FontPtr& font) { return font ? std::ceil(font->lineHeight()) : 0; }

}  // namespace

VeskTrainLoggerNavigationView::VeskTrainLoggerNavigationView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskTrainLoggerNavigationView::setContentUI() {
    auto black = platform::Color::blackColor();
    auto* self = static_cast<platform::LayoutItem*>(this);

    backButton_ = std::make_shared<platform::Button>();
    auto back = imageNamed("icon_general_back");
    // The null check comes first because the flip is called on the image itself. Mirroring is
    // needed as the leading edge, where the button sits, is on the right in a right-to-left
    // layout.
    if (back && RBInternationalHandler::isNeedRTL()) back = back->imageFlippedForRightToLeftLayoutDirection();
    backButton_->setImage(back, platform::kControlStateNormal);
    // Inside the 44-point square set below, 10 on each side leaves 24 for the icon.
    backButton_->setContentEdgeInsets(platform::EdgeInsets::all(10));
    backButton_->setAccessibilityIdentifier("logger.back");
    addSubview(backButton_);

    containerView_ = std::make_shared<platform::Control>();
    containerView_->setAccessibilityIdentifier("logger.time");
    // A low resistance, under the finish button's 750, so a long title is shortened before the
    // button is squeezed.
    containerView_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
    addSubview(containerView_);

    auto titleFont = veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 16);
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(titleFont);
    titleLabel_->setTextColor(black);
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    // With interaction off, a touch on the text lands on the control around it, which reports the
    // time tap.
    titleLabel_->setUserInteractionEnabled(false);
    titleLabel_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
    titleLabel_->setAccessibilityIdentifier("logger.title");
    containerView_->addSubview(titleLabel_);

    auto timeFont = veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 24);
    timeLabel_ = std::make_shared<platform::Label>();
    timeLabel_->setFont(timeFont);
    timeLabel_->setTextColor(black);
    // Stands until the first changeTitleShowWithTimeStr call.
    timeLabel_->setText("00:00");
    timeLabel_->setUserInteractionEnabled(false);
    timeLabel_->setAccessibilityIdentifier("logger.clock");
    containerView_->addSubview(timeLabel_);

    editImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_general_edit_a"));
    editImageView_->setAlpha(0.4);
    containerView_->addSubview(editImageView_);

    finishButton_ = std::make_shared<platform::Button>();
    finishButton_->setBackgroundColor(black);
    finishButton_->setTitle(platform::text::uppercase(localizedText("finish_button")), platform::kControlStateNormal);
    finishButton_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    finishButton_->titleLabel()->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 14));
    // The two 13s are the horizontal insets. Their sum is the 26 added in
    // changeFinishButtonStateWithIsShow, so both places must change together.
    finishButton_->setContentEdgeInsets(platform::EdgeInsets{5, 13, 6, 13});
    finishButton_->setContentCompressionResistancePriority(750, platform::LayoutAxis::Horizontal);
    // The pill keeps the width of its title; the title block takes what is left.
    finishButton_->setContentHuggingPriority(751, platform::LayoutAxis::Horizontal);
    finishButton_->setClipsToBounds(true);
    // Matches the zero width given to the button below; changeFinishButtonStateWithIsShow changes
    // both together.
    finishButton_->setHidden(true);
    finishButton_->setAccessibilityIdentifier("logger.finish");
    addSubview(finishButton_);

    auto* container = containerView_.get();
    // Constraints start only after every view has been added, since two items need a common
    // ancestor before they can be tied to each other.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(VeskScreen::statusBarHeight());
        make.bottom().equalTo(self);
        make.leading().equalTo(backButton_->mas_trailing()).offset(2);
        // An upper limit, not an equality, so a short title leaves free space. With the button at
        // width 0 the block may reach 30 points from the trailing edge (20 + 10); with a width of
        // 80, 110 points.
        make.trailing().lessThanOrEqualTo(finishButton_->mas_leading()).offset(-10);
    });
    backButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(self).offset(2);
        make.centerY().equalTo(container);
        make.width().height().equalTo(44);
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().leading().trailing().equalTo(container);
        make.height().equalTo(lineHeight(titleFont));
    });
    timeLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom());
        // Tying the clock to the bottom closes the vertical chain that gives the bar its height: a
        // status bar of 44 with lines of 21 and 31 makes 96.
        make.leading().bottom().equalTo(container);
        make.height().equalTo(lineHeight(timeFont));
    });
    editImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(timeLabel_->mas_trailing()).offset(6);
        make.centerY().equalTo(timeLabel_.get());
        // Keeps the icon inside the tappable block, which is therefore at least as wide as the
        // clock plus 6 plus 18.
        make.trailing().lessThanOrEqualTo(container);
        make.width().height().equalTo(18);
    });
    finishButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-20);
        make.centerY().equalTo(container);
        // Kept because the width is later changed through its offset: 0 plus the offset is the
        // button's width.
        finishCollapsed_ = make.width().equalTo(0);
    });

    // The actions hold a plain pointer to the bar, which avoids an ownership cycle but means they
    // must not run after the bar is gone.
    backButton_->addTarget([this](platform::Control&, const platform::Event*) { tell([](auto& d) { d.back(); }); },
                           platform::kControlEventTouchUpInside);
    containerView_->addTarget([this](platform::Control&, const platform::Event*) { tell([](auto& d) { d.time(); }); },
                              platform::kControlEventTouchUpInside);
    finishButton_->addTarget([this](platform::Control&, const platform::Event*) { tell([](auto& d) { d.finish(); }); },
                             platform::kControlEventTouchUpInside);
}

void VeskTrainLoggerNavigationView::layoutSubviews() {
    platform::View::layoutSubviews();
    // Half the height gives round ends, for example 15 for a height of 30. The height comes from
    // layout, so the radius is set again on each pass.
    finishButton_->layer().setCornerRadius(finishButton_->bounds().height() / 2);
}

void VeskTrainLoggerNavigationView::configWithTitle(const std::string& title) { titleLabel_->setText(title); }

void VeskTrainLoggerNavigationView::changeTitleShowWithTimeStr(const std::string& time) { timeLabel_->setText(time); }

// Hiding alone would leave the button's width reserved, so the width is set along with it and the
// title block gains the room.
void VeskTrainLoggerNavigationView::changeFinishButtonStateWithIsShow(bool isShow) {
    finishButton_->setHidden(!isShow);
    // Shown, the pill is as wide as its title and insets (held so, as the title block gives way first).
    double width = 0;
    if (isShow) {
        auto title = finishButton_->titleForState(platform::kControlStateNormal).value_or("");
        // Rounding up keeps the title from being cut by a fraction of a point: a measured 51.3
        // becomes 52, and with the insets 78.
        width = std::ceil(textAutoWidthWithHeight(title, 20, finishButton_->titleLabel()->font())) + 26;
    }
    finishCollapsed_->offset(width);
    setNeedsLayout();
}
