/*
 * Shows an editable note with a placeholder and a pencil, and carries the edits from the text view
 * to the store. The constructor builds the subviews; configWithActionId then hooks up the delegate
 * and loads the note. While the user types, only noteCopy_ follows the text; note_ keeps the
 * stored state, so the end of editing can compare the two and save just a real change.
 */
#include "app/ActionDetail/View/VeskInstructionInputView.h"

#include <limits>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/TextInput.h"

using platform::ConstraintMaker;

VeskInstructionInputView::VeskInstructionInputView(const platform::Rect& frame) : platform::View(frame) {
    setContentUI();
}

void VeskInstructionInputView::setContentUI() {
    const auto textColor = platform::Color::blackColor().withAlphaComponent(0.5);
    const auto font = veskFontOf(10, 15);

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(colorWithHexString("#ECECEE"));
    bgView_->layer().setCornerRadius(7);
    addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(*this);
        make.leading().equalTo(*this).offset(15);
        make.trailing().equalTo(*this).offset(-15);
    });

    placeHolderLabel_ = std::make_shared<platform::Label>();
    placeHolderLabel_->setFont(font);
    placeHolderLabel_->setTextColor(textColor);
    placeHolderLabel_->setText(localizedText("add_a_note"));
    // Added before the text view, whose background is clear, so the placeholder shows through the
    // empty field.
    addSubview(placeHolderLabel_);

    inputTV_ = std::make_shared<platform::TextView>();
    inputTV_->setFont(font);
    inputTV_->setTextColor(textColor);
    inputTV_->setBackgroundColor(platform::Color::clearColor());
    inputTV_->setScrollEnabled(false);
    inputTV_->setReturnKeyType(platform::ReturnKeyType::Done);
    inputTV_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                    : platform::TextAlignment::Left);
    inputTV_->setAccessibilityIdentifier("note.text");
    addSubview(inputTV_);

    imageBgView_ = std::make_shared<platform::Control>();
    imageBgView_->setAccessibilityIdentifier("note.edit");
    // The handler captures nothing and looks the view up from the sender, so the control keeps no
    // pointer to its owner.
    imageBgView_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto view = sender.nearestAncestor<VeskInstructionInputView>()) view->beginEdit();
        },
        platform::kControlEventTouchUpInside);
    addSubview(imageBgView_);

    auto pencil = imageNamed("icon_general_edit_a");
    imageView_ = std::make_shared<platform::ImageView>(
        pencil ? pencil->tinted(platform::Color::blackColor().withAlphaComponent(0.24)) : nullptr);
    // Lets a tap on the pencil reach the control under it instead of stopping at the image.
    imageView_->setUserInteractionEnabled(false);
    addSubview(imageView_);

    imageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*bgView_).offset(9);
        make.trailing().equalTo(*bgView_).offset(-12);
        make.width().height().equalTo(18);
    });
    // The touch area is wider than the pencil: 10 before it, 18 for the image and 12 after it make
    // 40, over the full height of the background.
    imageBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().trailing().bottom().equalTo(*bgView_);
        make.leading().equalTo(imageView_->mas_leading()).offset(-10);
    });
    inputTV_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*bgView_);
        make.leading().equalTo(*bgView_).offset(12);
        make.trailing().equalTo(imageBgView_->mas_leading());
        // Below required priority, so the minimum height wins if the two cannot both hold.
        make.bottom().equalTo(*bgView_).priority(800);
        make.height().greaterThanOrEqualTo(kLeastTextHeight);
    });
    placeHolderLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*inputTV_).offset(9);
        make.leading().equalTo(*inputTV_).offset(5);
    });
}

void VeskInstructionInputView::configWithActionId(int64_t actionId) {
    // The delegate is set here and not in the constructor because a weak reference needs the view
    // to be owned by a shared_ptr already. Being weak, it keeps the text view from owning its own
    // parent.
    if (auto self = platform::weakFrom(this).lock()) {
        inputTV_->setDelegate(platform::WeakRef<platform::TextViewDelegate>(
            std::static_pointer_cast<platform::TextViewDelegate>(std::static_pointer_cast<VeskInstructionInputView>(self))));
    }
    note_ = VeskExerciseNoteModel::noteOfExercise(actionId);
    noteCopy_ = note_;
    // An absent or empty note leaves the field untouched, which suits a single call on a fresh
    // view.
    if (!note_.note.value_or("").empty()) inputTV_->setText(*note_.note);
    updatePlaceholder();
}

void VeskInstructionInputView::beginEdit() { inputTV_->becomeFirstResponder(); }

void VeskInstructionInputView::updatePlaceholder() { placeHolderLabel_->setHidden(!inputTV_->text().empty()); }

void VeskInstructionInputView::textViewDidChange(platform::TextView& view) {
    const double width = view.bounds().size.width;
    const double height = view.sizeThatFits({width, std::numeric_limits<double>::max()}).height;
    // Most keystrokes leave the height as it was and skip the layout pass. Only when the text
    // wraps onto a new line, or loses one, does the measured height differ from the last one and
    // the view lay itself out again.
    if (height != textHeight_) {
        view.invalidateIntrinsicContentSize();
        setNeedsLayout();
        layoutIfNeeded();
        textHeight_ = height;
    }
    noteCopy_.note = view.text();
    updatePlaceholder();
}

bool VeskInstructionInputView::textViewShouldChangeTextInRange(platform::TextView& view, platform::Range,
                                                               const std::string& text) {
    // Compares the whole replacement, so only a lone line feed ends editing; a pasted "a\nb" goes
    // in as it is. Returning false keeps the line feed out of the note.
    if (text == "\n") {
        view.resignFirstResponder();
        return false;
    }
    return true;
}

void VeskInstructionInputView::textViewDidEndEditing(platform::TextView& view) {
    const std::string text = view.text();
    // A missing note counts as empty text. Clearing an existing note is a change, so it is stored
    // with empty text.
    if (text == note_.note.value_or("")) return;
    note_.note = text;
    note_.updateTime = VeskDate::nowTimeinterval();
    noteCopy_ = note_;
    VeskDataManager::sharedInstance().globalHelper().save(note_);
}
