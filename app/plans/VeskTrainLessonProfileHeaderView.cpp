/*
 * Builds the whole card once, in the constructor, and afterwards only swaps texts in labels that
 * already exist. The fonts and lineHeightOf feed both heightForView and the height constraints, so
 * the height a page reserves agrees with what the lines take up. Both halves come from the same
 * two lambdas, one making the tappable control and one filling it, and the right half and the
 * divider copy their top and bottom from the left control. A tap climbs from the control through
 * its superviews to the header and goes on from there to the delegate.
 */
#include "app/plans/VeskTrainLessonProfileHeaderView.h"

#include <algorithm>
#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

platform::FontPtr titleFont() { return veskFontOf(13, 20); }
platform::FontPtr smallTitleFont() { return veskFontOf(10, 15); }
platform::FontPtr valueFont() { return veskFontOf(12, 18); }

// A line of the font as the app language's script lays it out: the font's own line height, or more where
// the script comes from a taller fallback face (Arabic). Measured on a text of the string table, never on
// the texts shown, so the header's height follows the fonts and the language alone.
double lineHeightOf(const platform::FontPtr& font) {
    // The 1000-point width keeps the short word on one line, so the measurement is that of a
    // single line. The larger value is rounded up to whole points: a line height of 23.4 against a
    // measured 24.2 gives 25.
    return std::ceil(std::max(font->lineHeight(), textAutoHeightWithWidth(localizedText("profile"), 1000, font)));
}

// The alignment is read when the label is made, so a later change of language does not turn labels
// that already exist.
std::shared_ptr<platform::Label> label(const platform::FontPtr& font, const platform::Color& color) {
    auto made = std::make_shared<platform::Label>();
    made->setFont(font);
    made->setTextColor(color);
    made->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                : platform::TextAlignment::Left);
    return made;
}

std::shared_ptr<platform::MarqueeLabel> marquee(const platform::FontPtr& font, const platform::Color& color) {
    auto made = std::make_shared<platform::MarqueeLabel>();
    made->setFont(font);
    made->setTextColor(color);
    const bool rtl = RBInternationalHandler::isNeedRTL();
    made->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    // The scroll direction goes with the alignment, so the two must be switched together.
    made->setScrollDirection(rtl ? platform::MarqueeScrollDirection::Right : platform::MarqueeScrollDirection::Left);
    made->observeApplicationNotifications();
    return made;
}

}  // namespace

double VeskTrainLessonProfileHeaderView::heightForView() {
    // The terms run from top to bottom: title line, the container's 20-point inset, the 10-point
    // gap above the halves, small title, 3, value and the lower inset. Lines of 24, 18 and 22
    // points give 24 + 20 + 10 + 18 + 3 + 22 + 20 = 117. No constraint sets the 3: it is what
    // remains between the small title, held to the control's top, and the value, held to its
    // bottom, so a taller frame widens that gap.
    return lineHeightOf(titleFont()) + 20 + 10 + lineHeightOf(smallTitleFont()) + 3 + lineHeightOf(valueFont()) + 20;
}

VeskTrainLessonProfileHeaderView::VeskTrainLessonProfileHeaderView(const platform::Rect& frame)
    : platform::View(frame) {
    setContentUI();
}

void VeskTrainLessonProfileHeaderView::setContentUI() {
    const platform::Color grey = colorWithHexString("#444444");
    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    bgView_->layer().setCornerRadius(12);
    bgView_->setClipsToBounds(true);
    addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*this); });

    containerView_ = std::make_shared<platform::View>();
    bgView_->addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(*bgView_);
        make.top().equalTo(*bgView_).offset(20);
        make.bottom().equalTo(*bgView_).offset(-20);
    });

    titleLabel_ = label(titleFont(), platform::Color::blackColor());
    titleLabel_->setText(platform::text::capitalized(localizedText("profile")));
    containerView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*containerView_);
        make.leading().equalTo(*containerView_).offset(18);
        make.height().equalTo(lineHeightOf(titleFont()));
    });

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#979797").withAlphaComponent(0.2));
    containerView_->addSubview(lineView_);

    // Makes one half's control. The callback is a pointer to a delegate method, so the same code
    // serves both halves and still reaches the delegate's override.
    auto half = [&](const char* id, void (VeskTrainLessonProfileHeaderViewDelegate::*edit)()) {
        auto control = std::make_shared<platform::Control>();
        control->setAccessibilityIdentifier(id);
        // The handler captures only the method pointer and finds the header by walking up from the
        // tapped control, past the container and the background. The control therefore holds no
        // reference back to the view that owns it.
        control->addTarget(
            [edit](platform::Control& sender, const platform::Event*) {
                for (auto view = sender.superview(); view; view = view->superview()) {
                    if (auto header = std::dynamic_pointer_cast<VeskTrainLessonProfileHeaderView>(view)) {
                        // The delegate is held weakly, so with none set, or one already gone, the
                        // tap does nothing. The walk ends at the first header either way.
                        if (auto d = header->delegate()) ((*d).*edit)();
                        return;
                    }
                }
            },
            platform::kControlEventTouchUpInside);
        containerView_->addSubview(control);
        return control;
    };
    leftBgControl_ = half("detail.profile.equipment", &VeskTrainLessonProfileHeaderViewDelegate::leftEdit);
    rightBgControl_ = half("detail.profile.rm", &VeskTrainLessonProfileHeaderViewDelegate::rightEdit);

    leftBgControl_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(10);
        make.leading().equalTo(titleLabel_->mas_leading());
        // An upper limit, not a fixed edge: the control may be narrower than its half, but must
        // stop 18 points before the divider.
        make.trailing().lessThanOrEqualTo(lineView_->mas_leading()).offset(-18);
        make.bottom().equalTo(*containerView_);
    });
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(*containerView_);
        // One device pixel: a third of a point at scale 3, half a point at scale 2.
        make.width().equalTo(1.0 / VeskScreen::scale());
        make.top().bottom().equalTo(*leftBgControl_);
    });
    rightBgControl_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(*leftBgControl_);
        make.leading().equalTo(lineView_->mas_trailing()).offset(18);
        make.trailing().lessThanOrEqualTo(*containerView_).offset(-18);
    });

    // Fills one half. The four view parameters are references to the header's members, so this
    // lambda both creates the views and stores them.
    auto fill = [&](const std::shared_ptr<platform::Control>& control, std::shared_ptr<platform::Label>& title,
                    std::shared_ptr<platform::MarqueeLabel>& shown, std::shared_ptr<platform::Label>& value,
                    std::shared_ptr<platform::ImageView>& pencil) {
        title = label(smallTitleFont(), grey);
        title->setHidden(true);
        shown = marquee(smallTitleFont(), grey);
        // Touches pass through the scrolling title, the value and the pencil to the control below,
        // which alone has the tap handler.
        shown->setUserInteractionEnabled(false);
        value = label(valueFont(), platform::Color::blackColor());
        value->setUserInteractionEnabled(false);
        auto image = imageNamed("icon_general_edit_a");
        // Without the image the pencil view stays empty, but still takes its 15 by 15 points from
        // the constraints below.
        pencil = std::make_shared<platform::ImageView>(image ? image->tinted(colorWithHexString("#B2B2B2")) : nullptr);
        pencil->setUserInteractionEnabled(false);
        for (const auto& view : std::vector<platform::ViewPtr>{title, shown, value, pencil}) control->addSubview(view);
        // Each line keeps the height the header's height is made of.
        title->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().leading().equalTo(*control);
            make.trailing().lessThanOrEqualTo(*control);
            make.height().equalTo(lineHeightOf(smallTitleFont()));
        });
        // Only height and leading edge are set here. The vertical place differs between the halves
        // and is added once both are filled.
        value->mas_makeConstraints(
            [&](ConstraintMaker& make) { make.height().equalTo(lineHeightOf(valueFont())); });
        // The shown title takes its hidden twin's frame at every layout.
        shown->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*title); });
        value->mas_makeConstraints([&](ConstraintMaker& make) { make.leading().equalTo(*control); });
        pencil->mas_makeConstraints([&](ConstraintMaker& make) {
            // The pencil hangs on the value's trailing edge, so it moves along when a longer or
            // shorter value is set.
            make.leading().equalTo(value->mas_trailing()).offset(5);
            make.centerY().equalTo(value->mas_centerY());
            make.size().equalTo(platform::Size{15, 15});
            make.trailing().lessThanOrEqualTo(*control);
        });
    };
    // The left half is filled first, because the right value is aligned to the left one further
    // down.
    fill(leftBgControl_, leftTitleLabel_, leftShowTitleLabel_, leftContentLabel_, leftImageView_);
    fill(rightBgControl_, rightTitleLabel_, rightShowTitleLabel_, rightContentLabel_, rightImageView_);
    leftContentLabel_->setAccessibilityIdentifier("detail.profile.equipment.value");
    rightContentLabel_->setAccessibilityIdentifier("detail.profile.rm.value");
    // This holds the left value to the bottom of its control; the right value then takes its
    // centre line, which keeps both values and their pencils level.
    leftContentLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(*leftBgControl_); });
    rightContentLabel_->mas_makeConstraints(
        [&](ConstraintMaker& make) { make.centerY().equalTo(leftContentLabel_->mas_centerY()); });

    leftTitleLabel_->setText(localizedText("equipment"));
    // The hidden and the shown title must carry the same text, since the hidden one's text decides
    // the frame in which the other is drawn. The left title is final here, while the right one
    // stays without text until configRMShowWithName.
    leftShowTitleLabel_->setText(leftTitleLabel_->text());
}

void VeskTrainLessonProfileHeaderView::configEquipmentShowWithValue(const std::string& value) {
    leftContentLabel_->setText(value);
}

void VeskTrainLessonProfileHeaderView::configRMShowWithName(const std::string& name) {
    auto english = RBInternationalHandler::enbundle();
    // Without an English bundle the key itself serves as the format.
    const std::string format = english ? english->localizedStringForKey("onerm_xx") : "onerm_xx";
    const std::string text = platform::formatRuntime(format, {name});
    // Both twins are set together, for the same reason as on the left: changing just one would
    // leave the frame and the shown text apart.
    rightTitleLabel_->setText(text);
    rightShowTitleLabel_->setText(text);
}

void VeskTrainLessonProfileHeaderView::configRMShowWithValue(const std::string& value) {
    rightContentLabel_->setText(value);
}
