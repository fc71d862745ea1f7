/*
 * Lays out a title, a boxed text field and its pencil, and passes what is typed on to inputBlock.
 * The constructor builds all the subviews, so the setters can write to them straight away. A
 * keystroke first goes through the delegate check. If that accepts it, the field applies the edit
 * and its editing-changed event leads to editChanged; if the text has to be cut, the check writes
 * the field itself and calls editChanged directly.
 */
#include "app/Exercise/Custom/VeskExerciseCreateNameView.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Exercise/Custom/VeskCustomExerciseHeader.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDoneToolbar.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/Graphemes.h"
#include "platform/foundation/Utf16.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"

using platform::ConstraintMaker;

VeskExerciseCreateNameView::VeskExerciseCreateNameView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

// Runs from the constructor, before any shared pointer owns the row, so nothing here may ask for
// one. The delegate is left to didMoveToSuperview for that reason.
void VeskExerciseCreateNameView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    nameLabel_ = addFormRowTitle(*this);
    bgView_ = addFormRowBox(*this);

    inputTF_ = std::make_shared<platform::TextField>();
    inputTF_->setFont(veskFontOf(12, 17));
    inputTF_->setTextColor(platform::Color::blackColor());
    inputTF_->setTintColor(colorWithHexString("#354AD8"));
    inputTF_->setReturnKeyType(platform::ReturnKeyType::Done);
    inputTF_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                    : platform::TextAlignment::Left);
    setDoneToolBar(*inputTF_);
    auto pencil = imageNamed("icon_general_edit_a");
    auto pencilView = std::make_shared<platform::ImageView>(pencil ? pencil->tinted(colorWithHexString("#B2B2B2")) : nullptr);
    pencilView->setFrame(platform::Rect(0, 0, 18, 18));
    inputTF_->setRightView(pencilView);
    inputTF_->setRightViewMode(platform::TextFieldViewMode::Always);
    inputTF_->setAccessibilityIdentifier("exerciseName.field");
    // The handler looks the row up from the sender when the event fires, so the field's target
    // list holds no pointer to the row.
    inputTF_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto row = sender.nearestAncestor<VeskExerciseCreateNameView>()) row->editChanged();
        },
        platform::kControlEventEditingChanged);
    bgView_->addSubview(inputTF_);

    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(10);
        make.leading().equalTo(nameLabel_.get());
        make.trailing().equalTo(self).offset(-15);
        make.height().equalTo(42);
        // Tying the box's bottom to the row lets the title, the gap of 10 and the box height of 42
        // add up to the row's own height.
        make.bottom().equalTo(self);
    });
    inputTF_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(bgView_.get());
        make.leading().equalTo(bgView_.get()).offset(15);
        make.trailing().equalTo(bgView_.get()).offset(-15);
    });
}

void VeskExerciseCreateNameView::setName(std::string name) {
    name_ = std::move(name);
    nameLabel_->setText(name_);
}

void VeskExerciseCreateNameView::setPlaceHolder(std::string placeHolder) {
    placeHolder_ = std::move(placeHolder);
    platform::TextAttributes attributes;
    attributes.font = veskFontOf(12, 17);
    attributes.foregroundColor = platform::Color::blackColor().withAlphaComponent(0.5);
    inputTF_->setAttributedPlaceholder(platform::AttributedString(placeHolder_, attributes));
}

// Sets the text without the length or emoji check. content() returns the last value given here,
// since typing is reported through inputBlock and not written back.
void VeskExerciseCreateNameView::setContent(std::string content) {
    content_ = std::move(content);
    inputTF_->setText(content_);
}

void VeskExerciseCreateNameView::editChanged() {
    if (inputBlock) inputBlock(inputTF_->text());
}

// The length test counts the whole current text, selection included. With 48 units and the caret
// at 10, pasting "hello" gives 53, so room is 2, "he" goes in at 10 and the caret lands at 12. The
// min in room stops the unsigned subtraction from wrapping when setContent supplied more than 50
// units.
bool VeskExerciseCreateNameView::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                                        platform::Range range,
                                                                        const std::string& string) {
    if (containsEmoji(string)) return false;
    const std::string current = field.text();
    const size_t currentUnits = platform::utf16::length(current);
    if (currentUnits + platform::utf16::length(string) <= kMaxNameUnits) return true;
    // Too long: what still fits goes in before the edited range, which stays as it was.
    const size_t room = kMaxNameUnits - std::min(currentUnits, kMaxNameUnits);
    const std::string fitting = platform::graphemes::prefixFittingUnits(string, room);
    if (fitting.empty()) return false;
    const size_t at = std::min(static_cast<size_t>(range.location), currentUnits);
    field.setText(platform::utf16::substringTo(current, at) + fitting + platform::utf16::substringFrom(current, at));
    // Offsets are UTF-16 units, like the incoming range. The selection moves past the inserted
    // text and keeps its length, so it covers the same characters as before.
    field.setSelectedRange(platform::Range{at + platform::utf16::length(fitting), range.length});
    // Returning false drops the field's own edit, so the new text is reported from here.
    editChanged();
    return false;
}

void VeskExerciseCreateNameView::didMoveToSuperview() {
    platform::View::didMoveToSuperview();
    // Only an empty delegate is filled, so one set elsewhere stays, and moving the row again
    // changes nothing.
    if (!inputTF_->delegate()) {
        inputTF_->setDelegate(platform::WeakRef<platform::TextFieldDelegate>(
            platform::weakFrom(this).lock()));
    }
}

bool VeskExerciseCreateNameView::textFieldShouldReturn(platform::TextField& field) {
    field.resignFirstResponder();
    return true;
}
