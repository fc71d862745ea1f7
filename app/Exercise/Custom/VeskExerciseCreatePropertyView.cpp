/*
 * Shows a form row whose value is picked elsewhere: the row only displays a choice and passes the
 * button's tap to chooseBlock. Whoever handles that block hands the result back through
 * configWithContent, which switches the label between placeholder and choice. The placeholder text
 * is stored in the row, so it has to be set before an empty choice is shown.
 */
#include "app/Exercise/Custom/VeskExerciseCreatePropertyView.h"

#include "app/Tool/VeskButton.h"
#include "app/Exercise/Custom/VeskCustomExerciseHeader.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskExerciseCreatePropertyView::VeskExerciseCreatePropertyView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskExerciseCreatePropertyView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    nameLabel_ = addFormRowTitle(*this);
    bgView_ = addFormRowBox(*this);

    contentLabel_ = std::make_shared<platform::Label>();
    contentLabel_->setFont(veskFontOf(12, 17));
    contentLabel_->setNumberOfLines(0);
    bgView_->addSubview(contentLabel_);

    const std::string chooseTitle = localizedText("choose_button");
    const auto chooseFont = veskFontOf(12, 16);
    chooseBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*chooseBtn_, chooseTitle);
    setNormalTitleColor(*chooseBtn_, colorWithHexString("#354AD8"));
    setTitleFont(*chooseBtn_, chooseFont);
    chooseBtn_->setAccessibilityIdentifier("property.choose");
    // As the row is found from the sender at tap time, the button keeps no reference to its owner.
    chooseBtn_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto row = sender.nearestAncestor<VeskExerciseCreatePropertyView>()) row->chooseAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(chooseBtn_);

    chooseBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-15);
        make.centerY().equalTo(bgView_.get());
        // The width is measured with the same title and font the button uses, plus 1 as slack for
        // rounding. The box takes what is left of the row, so a longer translation narrows the box
        // and not the title.
        make.width().equalTo(textAutoWidthWithHeight(chooseTitle, 100, chooseFont) + 1);
    });
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(10);
        make.leading().equalTo(nameLabel_.get());
        make.trailing().equalTo(chooseBtn_->mas_leading()).offset(-15);
        // 42 is a minimum. The label below keeps 11 above and below, which leaves 20 for text; a
        // choice that wraps to more than that makes the box, and with it the row, taller.
        make.height().greaterThanOrEqualTo(42);
        make.bottom().equalTo(self);
    });
    contentLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(bgView_.get()).offset(11);
        make.bottom().equalTo(bgView_.get()).offset(-11);
        make.leading().equalTo(bgView_.get()).offset(15);
        // An upper bound, so a short text keeps its natural width while a long one wraps 15 before
        // the box's edge.
        make.trailing().lessThanOrEqualTo(bgView_.get()).offset(-15);
    });
}

void VeskExerciseCreatePropertyView::setName(std::string name) {
    name_ = std::move(name);
    nameLabel_->setText(name_);
}

// Replaces whatever the label shows, a choice included, and leaves the colour alone. A
// configWithContent call afterwards sets text and colour together.
void VeskExerciseCreatePropertyView::setPlaceHolder(std::string placeHolder) {
    placeHolder_ = std::move(placeHolder);
    contentLabel_->setText(placeHolder_);
}

void VeskExerciseCreatePropertyView::configWithContent(const std::optional<std::string>& content) {
    // Only a missing value counts as no choice. An empty string is taken as a choice and leaves
    // the box blank.
    if (!content) {
        contentLabel_->setText(placeHolder_);
        contentLabel_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.5));
        return;
    }
    contentLabel_->setText(platform::text::capitalized(*content));
    contentLabel_->setTextColor(platform::Color::blackColor());
}

void VeskExerciseCreatePropertyView::chooseAction() {
    if (chooseBlock) chooseBlock();
}
