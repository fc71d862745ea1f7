/*
 * Builds the rename sheet in code and runs it from opening to dismissal. viewDidLoad creates the
 * views and fills them from workoutName, so the opener must set that name before presenting. After
 * that each edit passes two steps: textFieldShouldChangeCharactersInRange may refuse the
 * insertion, then textChanged trims the result and refreshes the counter and the save button. The
 * three animation hooks move the sheet through placeSheet alone. Both ways out copy the callback
 * they need and run it only in the dismissal's completion.
 */
#include "app/plans/VeskWorkoutNameInputController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskAlertHud.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/plans/VeskWorkoutNameRules.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"

using platform::ConstraintMaker;

namespace {

const char* const kAccent = "#354AD8";

}  // namespace

void VeskWorkoutNameInputController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clearColor());
    setContentUI();
    // textChanged is wired only to the field's editing event, so the counter and the button get
    // their opening state by hand here. setContentUI must have run first, as it creates all three
    // controls.
    inputTF_->setText(workoutName);
    countLabel_->setText(VeskWorkoutNameRules::counterText(workoutName));
    saveButton_->setEnabled(true);
}

void VeskWorkoutNameInputController::setContentUI() {
    const auto& root = view();
    std::weak_ptr<VeskWorkoutNameInputController> weak = platform::weakFrom(this);
    // Turns a method without arguments into a control handler. It captures the controller weakly
    // because the controller owns the controls: a strong capture would close the ring controller,
    // button, handler, controller, and none of them would be freed.
    auto on = [weak](void (VeskWorkoutNameInputController::*op)()) {
        return [weak, op](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) ((*self).*op)();
        };
    };

    // The backdrop is made before the sheet is added, so the sheet lies above it and a tap on the
    // sheet does not count as a tap on the backdrop.
    bgView_ = addBackdrop("nameInput.backdrop", [weak] {
        if (auto self = weak.lock()) self->bgClicked();
    });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    contentView_->setAccessibilityIdentifier("nameInput.sheet");
    root->addSubview(contentView_);
    auto* sheet = static_cast<platform::LayoutItem*>(contentView_.get());

    inputBgView_ = std::make_shared<platform::View>();
    inputBgView_->setBackgroundColor(colorWithHexString("#EEEEEE"));
    inputBgView_->layer().setCornerRadius(22);
    // One physical pixel whatever the screen: at scale 3 the border is a third of a point wide.
    inputBgView_->layer().setBorderWidth(1 / VeskScreen::scale());
    inputBgView_->layer().setBorderColor(colorWithHexString("#979797"));
    contentView_->addSubview(inputBgView_);
    inputBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(sheet).offset(20);
        make.leading().equalTo(sheet).offset(15);
        make.trailing().equalTo(sheet).offset(-15);
        make.height().equalTo(44);
    });
    auto* fieldBox = static_cast<platform::LayoutItem*>(inputBgView_.get());

    // The counter comes before the field because the field's trailing edge is tied to it. Its
    // fixed width of 50 keeps the field from changing width as the count goes from one digit to
    // two.
    countLabel_ = std::make_shared<platform::Label>();
    countLabel_->setFont(veskFontOf(10, 16));
    countLabel_->setTextColor(platform::Color::blackColor());
    countLabel_->setTextAlignment(platform::TextAlignment::Right);
    countLabel_->setAccessibilityIdentifier("nameInput.count");
    inputBgView_->addSubview(countLabel_);
    countLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(fieldBox).offset(-15);
        make.centerY().equalTo(fieldBox);
        make.width().equalTo(50);
    });

    inputTF_ = std::make_shared<platform::TextField>();
    inputTF_->setFont(veskFontOf(10, 18));
    inputTF_->setTextColor(platform::Color::blackColor());
    inputTF_->setTintColor(colorWithHexString(kAccent));
    // The constraints use leading and trailing and so mirror by themselves; the text alignment is
    // absolute and has to be chosen for right-to-left languages.
    inputTF_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                   : platform::TextAlignment::Left);
    inputTF_->setReturnKeyType(platform::ReturnKeyType::Done);
    inputTF_->setAccessibilityIdentifier("nameInput.field");
    inputTF_->setDelegate(platform::WeakRef<platform::TextFieldDelegate>(
        std::static_pointer_cast<platform::TextFieldDelegate>(weak.lock())));
    inputTF_->addTarget(on(&VeskWorkoutNameInputController::textChanged), platform::kControlEventEditingChanged);
    inputBgView_->addSubview(inputTF_);
    inputTF_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(fieldBox).offset(15);
        make.trailing().equalTo(countLabel_->mas_leading()).offset(-10);
        make.centerY().equalTo(fieldBox);
    });

    // Creates a button and adds it to the sheet but leaves out its constraints. Cancel and save
    // refer to each other's edges, so both must be in the sheet before either is constrained.
    auto button = [&](const char* key, const platform::Color& color, const char* id) {
        auto b = platform::Button::buttonWithType(platform::ButtonType::Custom);
        b->setTitle(localizedText(key), platform::kControlStateNormal);
        b->setTitleColor(color, platform::kControlStateNormal);
        setTitleFont(*b, veskFontOf(13, 20));
        b->setAccessibilityIdentifier(id);
        contentView_->addSubview(b);
        return b;
    };
    cancelButton_ = button("action_cancel", platform::Color::blackColor(), "nameInput.cancel");
    cancelButton_->addTarget(on(&VeskWorkoutNameInputController::cancelAction), platform::kControlEventTouchUpInside);
    saveButton_ = button("save", colorWithHexString(kAccent), "nameInput.save");
    saveButton_->setTitleColor(colorWithHexString(kAccent).withAlphaComponent(0.5), platform::kControlStateDisabled);
    saveButton_->addTarget(on(&VeskWorkoutNameInputController::saveAction), platform::kControlEventTouchUpInside);
    // The vertical chain adds up to kSheetHeight: 20 above the box, 44 for the box, 10, 40 for the
    // buttons and 10 below make 124. A change to one of these needs the same change in the
    // constant, or the constraints contradict each other.
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(inputBgView_->mas_bottom()).offset(10);
        make.leading().equalTo(fieldBox);
        make.trailing().equalTo(saveButton_->mas_leading());
        make.height().equalTo(40);
        make.bottom().equalTo(sheet).offset(-10);
    });
    // Equal widths between the box's two edges give each button half. On a sheet 375 wide the box
    // is 345 and each button 172.5, which puts their shared edge at the sheet's centre, where the
    // dividing line stands.
    saveButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().width().equalTo(cancelButton_.get());
        make.trailing().equalTo(fieldBox);
    });

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#979797").withAlphaComponent(0.3));
    contentView_->addSubview(lineView_);
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(1 / VeskScreen::scale());
        make.height().equalTo(28);
        make.centerX().equalTo(sheet);
        make.centerY().equalTo(cancelButton_.get());
    });
    placeSheet(false);
}

// Shown, the sheet's bottom sits on the root's bottom; hidden, its top does. With a root 812 high
// the top moves between 688 and 812. The constraints are remade, not added to, because the top and
// bottom ties cannot hold together at a fixed height.
void VeskWorkoutNameInputController::placeSheet(bool shown) {
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    contentView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(rootItem);
        make.height().equalTo(kSheetHeight);
        if (shown)
            make.bottom().equalTo(rootItem);
        else
            make.top().equalTo(rootItem->mas_bottom());
    });
}

// The keyboard manager is shared by the whole app, so these settings reach beyond this sheet and
// viewWillDisappear switches it off again. They are set before viewDidAppear opens the keyboard.
// The distance of 72 covers the buttons too: the field's centre is 42 below the sheet's top and
// the buttons end at 114.
void VeskWorkoutNameInputController::viewWillAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewWillAppear(animated);
    auto& keyboard = platform::KeyboardManager::sharedManager();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setEnableAutoToolbar(false);
    keyboard.setKeyboardDistanceFromTextField(kKeyboardDistance);
}

void VeskWorkoutNameInputController::viewDidAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewDidAppear(animated);
    inputTF_->becomeFirstResponder();
}

void VeskWorkoutNameInputController::viewWillDisappear(bool animated) {
    VeskCustomPresentBaseViewController::viewWillDisappear(animated);
    auto& keyboard = platform::KeyboardManager::sharedManager();
    keyboard.setEnable(false);
    keyboard.setKeyboardDistanceFromTextField(platform::KeyboardManager::kDefaultKeyboardDistance);
}

// Sets the starting position. The forced layout places the sheet below the screen now, so that the
// later move has somewhere to start from.
void VeskWorkoutNameInputController::beforeAnimation() {
    bgView_->setAlpha(0);
    placeSheet(false);
    view()->layoutIfNeeded();
}

void VeskWorkoutNameInputController::afterAnimation() {
    bgView_->setAlpha(0.5);
    placeSheet(true);
    // Constraint changes move nothing until a layout pass. Forcing the pass here, and likewise in
    // dismissAnimation, makes the frame change inside an animation that surrounds the call;
    // otherwise the sheet would jump at the next pass.
    view()->layoutIfNeeded();
}

void VeskWorkoutNameInputController::dismissAnimation() {
    bgView_->setAlpha(0);
    placeSheet(false);
    view()->layoutIfNeeded();
}

// Returning false drops the whole insertion, so a pasted sentence with one emoji adds nothing.
// Length is not checked here; textChanged cuts afterwards.
bool VeskWorkoutNameInputController::textFieldShouldChangeCharactersInRange(platform::TextField&, platform::Range,
                                                                            const std::string& string) {
    return VeskWorkoutNameRules::acceptsInsertion(string);
}

bool VeskWorkoutNameInputController::textFieldShouldReturn(platform::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void VeskWorkoutNameInputController::textChanged() {
    auto& field = *inputTF_;
    // Marked text is what an input method is still composing. Cutting it would break the
    // composition, so the text may run past the limit until it is committed, and the counter can
    // show 33/30 meanwhile.
    const bool composing = field.markedTextRange().has_value();
    if (!composing) {
        std::string cut = VeskWorkoutNameRules::fitted(field.text());
        // Written back only when something was cut, because setting the text can move the caret.
        // Pasting 5 plain letters into a name of 28 gives 33, and the last 3 go.
        if (cut != field.text()) field.setText(cut);
    }
    const std::string text = field.text();
    countLabel_->setText(VeskWorkoutNameRules::counterText(text));
    saveButton_->setEnabled(VeskWorkoutNameRules::isSavable(text));
}

void VeskWorkoutNameInputController::saveAction() {
    const std::string name = inputTF_->text();
    if (VeskWorkoutNameRules::isTaken(name)) {
        showAlertHudMessage(view(), localizedText("workout_name_already_exists"), 0);
        return;
    }
    // The block, the name and the comparison are copied before the dismissal, so the completion
    // does not touch the controller, which may be gone by then. An unset block is tested because
    // calling an empty std::function throws.
    auto block = saveNameBlock;
    const bool changed = name != workoutName;
    dismissViewControllerAnimated(true, [block, changed, name] {
        if (block && changed) block(name);
    });
}

void VeskWorkoutNameInputController::closeWithoutSaving() {
    auto block = disappearBlock;
    dismissViewControllerAnimated(true, [block] {
        if (block) block();
    });
}

void VeskWorkoutNameInputController::cancelAction() { closeWithoutSaving(); }

void VeskWorkoutNameInputController::bgClicked() {
    // Ends editing before the dismissal starts, so the keyboard is already on its way down when
    // the sheet leaves.
    inputTF_->endEditing(true);
    closeWithoutSaving();
}
