/*
 * Shows an exercise count and, for some plans, a note with an update button. The static functions
 * compute the header's height without a view, so a list can ask for it beforehand; their sums
 * repeat the offsets used in the constraints, and the two have to be changed together.
 * setContentUI places what stays fixed, and configWithCount places the note and its icon, which
 * depend on the plan's state.
 */
#include "app/plans/VeskTrainLessonDetailSectionHeaderView.h"

#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

const char* const kSectionAccent = "#354AD8";

// Shared by the labels and the measuring code, so that the computed sizes belong to the fonts
// really shown.
platform::FontPtr sectionTitleFont() { return veskFontOf(13, 20); }
platform::FontPtr noteFont() { return veskFontOf(10, 14); }
platform::FontPtr buttonFont() { return veskFontOf(13, 14); }

// Measures by line fragments, so text that wraps within the box counts with all its lines and not
// as a single one.
platform::Rect measured(const std::string& text, const platform::FontPtr& font, platform::Size box) {
    platform::TextAttributes attributes;
    attributes.font = font;
    return platform::AttributedString(text, attributes).boundingRect(box, platform::kStringDrawingUsesLineFragmentOrigin);
}

// The button shows only for a plan that can be made anew and that the user has not edited.
bool showsButton(bool isEditByUser, bool isCanUpdate) { return isCanUpdate && !isEditByUser; }

}  // namespace

// Counts below 2, zero included, give the fixed singular text; from 2 on the number is put into
// the plural format.
std::string VeskTrainLessonDetailSectionHeaderView::titleText(int64_t count) {
    if (count < 2) return platform::text::capitalized(localizedText("one_exercise"));
    return platform::text::capitalized(platform::formatRuntime(localizedText("x_exercises"), {std::to_string(count)}));
}

// The user's own edit takes precedence over a possible update. The result is a text key, and null
// means that there is no note.
const char* VeskTrainLessonDetailSectionHeaderView::noteKey(bool isEditByUser, bool isCanUpdate) {
    if (isEditByUser) return "edited_by_myself";
    if (isCanUpdate) return "based_on_earlier_profile";
    return nullptr;
}

// Follows the row from edge to edge: margin, info icon with its gap, note, gap of 10, rotate icon,
// gap of 5, button, margin. On a 390-point screen with a button text 40 wide, a plan with the
// button leaves 390 - 18 - 17 - 10 - 13 - 5 - 41 - 18 = 268. An edited plan gets 285: it drops the
// info icon, but the hidden button still takes its place in the layout.
double VeskTrainLessonDetailSectionHeaderView::getSubTitleWidthIsEditByUser(bool isEditByUser, bool isCanUpdate) {
    if (!isEditByUser && !isCanUpdate) return 0;
    const double button = measured(localizedText("update"), buttonFont(), {200, 30}).size.width;
    const double infoIcon = showsButton(isEditByUser, isCanUpdate) ? 13 + 4 : 0;
    return VeskScreen::width() - 18 - infoIcon - 10 - 13 - 5 - (button + 1) - 18;
}

// Adds the title line, the 22 points above it and the 10 below; a note adds its wrapped height, 1
// point of slack and the gap of 4. With a title line of 24 and a note of 17 that is 24 + 22 + 22 +
// 10 = 78, and 56 without a note.
double VeskTrainLessonDetailSectionHeaderView::heightForViewWithIsEditByUser(bool isEditByUser, bool isCanUpdate) {
    const double title = sectionTitleFont()->lineHeight();
    const char* key = noteKey(isEditByUser, isCanUpdate);
    if (!key) return title + 22 + 10;
    const double width = getSubTitleWidthIsEditByUser(isEditByUser, isCanUpdate);
    // The width must be the one configWithCount gives the label, or the text would wrap
    // differently here. The huge box height leaves the number of lines unlimited.
    const double note = measured(localizedText(key), noteFont(), {width, 1e7}).size.height;
    return title + 22 + (note + 1 + 4) + 10;
}

VeskTrainLessonDetailSectionHeaderView::VeskTrainLessonDetailSectionHeaderView(const platform::Rect& frame)
    : platform::View(frame) {
    setContentUI();
}

void VeskTrainLessonDetailSectionHeaderView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const platform::TextAlignment side =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(sectionTitleFont());
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(side);
    titleLabel_->setAccessibilityIdentifier("detail.section.title");
    addSubview(titleLabel_);

    leftImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_general_info"));
    addSubview(leftImageView_);

    subTitleLabel_ = std::make_shared<platform::Label>();
    subTitleLabel_->setFont(noteFont());
    subTitleLabel_->setTextColor(colorWithHexString("#444444"));
    subTitleLabel_->setNumberOfLines(0);
    subTitleLabel_->setTextAlignment(side);
    subTitleLabel_->setAccessibilityIdentifier("detail.section.note");
    // Lets the note give way sideways, so a long text wraps instead of pushing against the icon
    // and the button.
    subTitleLabel_->setContentCompressionResistancePriority(platform::LayoutPriority::DefaultLow,
                                                            platform::LayoutAxis::Horizontal);
    addSubview(subTitleLabel_);

    auto rotate = imageNamed("icon_general_rotate");
    rightImageView_ =
        std::make_shared<platform::ImageView>(rotate ? rotate->tinted(colorWithHexString(kSectionAccent)) : nullptr);
    addSubview(rightImageView_);

    updateBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*updateBtn_, localizedText("update"));
    setNormalTitleColor(*updateBtn_, colorWithHexString(kSectionAccent));
    updateBtn_->titleLabel()->setFont(buttonFont());
    updateBtn_->setAccessibilityIdentifier("detail.section.update");
    // Finds the header through the button's superview, so the handler captures nothing and makes
    // no ownership cycle. An unset updateBlock leaves the tap without effect.
    updateBtn_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            auto header = std::dynamic_pointer_cast<VeskTrainLessonDetailSectionHeaderView>(sender.superview());
            if (header && header->updateBlock) header->updateBlock();
        },
        platform::kControlEventTouchUpInside);
    addSubview(updateBtn_);

    // All subviews are added by now, which matters because these constraints refer to one another
    // across the row.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(22);
        make.leading().equalTo(self).offset(18);
        make.trailing().lessThanOrEqualTo(self).offset(-18);
        make.height().equalTo(std::ceil(sectionTitleFont()->lineHeight()));
    });
    updateBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-18);
        make.centerY().equalTo(subTitleLabel_->mas_centerY());
    });
    // The row is built from the trailing edge inwards: button, then this icon 5 points before it,
    // then the note's limit. The button takes its height position from the note and passes it on
    // to the icon.
    rightImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(updateBtn_->mas_leading()).offset(-5);
        make.centerY().equalTo(updateBtn_->mas_centerY());
        make.size().equalTo(platform::Size{13, 13});
    });
}

// Can be called again for another state: text, visibility and the varying constraints are all set
// anew for every combination of flags.
void VeskTrainLessonDetailSectionHeaderView::configWithCount(int64_t count, bool isEditByUser, bool isCanUpdate) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    titleLabel_->setText(titleText(count));
    const char* key = noteKey(isEditByUser, isCanUpdate);
    subTitleLabel_->setText(key ? localizedText(key) : "");
    subTitleLabel_->setHidden(!key);
    const bool button = showsButton(isEditByUser, isCanUpdate);
    updateBtn_->setHidden(!button);
    rightImageView_->setHidden(!button);
    leftImageView_->setHidden(!button);

    // Without the button the icon and its gap both shrink to zero, so the note starts exactly
    // under the title. With it they take 13 + 4 = 17 points, the same amount that
    // getSubTitleWidthIsEditByUser subtracts.
    leftImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.centerY().equalTo(subTitleLabel_->mas_centerY());
        make.leading().equalTo(titleLabel_->mas_leading());
        make.trailing().equalTo(subTitleLabel_->mas_leading()).offset(button ? -4 : 0);
        make.size().equalTo(button ? platform::Size{13, 13} : platform::Size{0, 0});
    });
    const double width = getSubTitleWidthIsEditByUser(isEditByUser, isCanUpdate);
    // The limit before the rotate icon is required, while width and bottom have a lower priority.
    // If the header is given a different width or height than computed, those two yield rather
    // than conflict with it.
    subTitleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(4);
        make.trailing().lessThanOrEqualTo(rightImageView_->mas_leading()).offset(-10);
        make.bottom().equalTo(self).offset(-10).priority(platform::LayoutPriority::DefaultHigh);
        make.width().equalTo(width).priority(platform::LayoutPriority::DefaultHigh);
    });
}
