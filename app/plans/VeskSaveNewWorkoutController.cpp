/*
 * Asks for a name on a card over the current screen and stores a workout record as a new custom
 * plan under that name. The record and the callback are handed over before presenting, because
 * building the card already reads the record for a suggested name. Editing goes through the name
 * rules, and confirming checks for a duplicate, closes the sheet and only then saves. Saving
 * builds the plan, stores it, sorts the custom plans and announces the change. Keyboard
 * notifications move the card while the sheet exists.
 */
#include "app/plans/VeskSaveNewWorkoutController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskAlertHud.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskKeyboardChange.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutParseModel.h"
#include "app/plans/VeskWorkoutNameRules.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"

using platform::ConstraintMaker;

VeskSaveNewWorkoutController::~VeskSaveNewWorkoutController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // Takes back the registrations made in viewDidLoad, so the notification center does not keep
    // handlers for a sheet that has gone.
    for (const auto& token : observers_) center.removeObserver(token);
}

std::shared_ptr<VeskSaveNewWorkoutController> VeskSaveNewWorkoutController::presentOver(
    platform::ViewController& from, const VeskWorkoutRecordModel& record, std::function<void()> onSaved) {
    auto sheet = platform::ViewController::make<VeskSaveNewWorkoutController>();
    // Both members are set before presenting, as viewDidLoad takes the default name from the
    // record.
    sheet->workoutRecord = record;
    sheet->saveBlock = std::move(onSaved);
    from.presentViewController(sheet, true);
    return sheet;
}

// ---- The plan ----

std::string VeskSaveNewWorkoutController::getWorkoutDefaultName(const VeskWorkoutRecordModel& record) {
    const std::string base = record.showName();
    // Counting starts at 1, so even the first copy carries a number. If "Legs 1" and "Legs 2"
    // exist, the result is "Legs 3"; if just "Legs 2" exists, it is "Legs 1", since the first free
    // number wins.
    int64_t n = 1;
    std::string candidate = platform::format("%@ %ld", {base, n});
    while (VeskDataManager::isCustomWorkoutsHaveTitle(candidate)) candidate = platform::format("%@ %ld", {base, ++n});
    return candidate;
}

std::shared_ptr<VeskWorkoutModel> VeskSaveNewWorkoutController::newWorkoutModel(const VeskWorkoutRecordModel& record,
                                                                                const std::string& name, int64_t now) {
    // The record's entries, sets and supersets (fresh ids) as the logger's copy of a record has them.
    auto plan = VeskDataManager::createNewWorkoutModelWithWorkoutRecord(record);
    // One moment serves as the plan's id and as both of its times. It comes in as a parameter, so
    // the id stamped on the entries and sets below is the same value.
    plan->workoutId = now;
    plan->orderTime = now;
    plan->updateTime = now;
    plan->editedByUser = true;
    const auto colors = VeskDataManager::getColors().size();
    // The check avoids a remainder by zero when there are no colors. With eight colors the result
    // lies between 0 and 7.
    plan->color = colors ? int64_t(platform::Random::random32() % colors) : 0;
    plan->setTitle(name);
    auto exercises = plan->exercises();
    for (const auto& e : exercises) {
        // The copied entries and their sets must point to the new plan, so each gets its id.
        e->workoutId = now;
        for (const auto& set : e->roundList) set->workoutId = now;
    }
    // The text is made after the ids are stamped and before the list is moved into the plan; after
    // the move the local list could no longer be relied on.
    plan->data = VeskWorkoutParseModel::dataTextWithExercises(exercises, 0);
    plan->setExercises(std::move(exercises));
    return plan;
}

bool VeskSaveNewWorkoutController::saveNewWorkout(const VeskWorkoutRecordModel& record, const std::string& name) {
    auto plan = newWorkoutModel(record, name, VeskDate::nowTimeinterval());
    // On failure nothing further happens: no sorting, no notification, and the caller learns of it
    // from the false result.
    if (!plan->saveToDB()) {
        platform::Log::error("The workout " + std::to_string(record.timeStamp) + " could not be stored as a new plan");
        return false;
    }
    // Sorting comes before the notification, so listeners that read the plans in response find
    // them in order.
    VeskDataManager::sortCustomWorkouts();
    platform::NotificationCenter::defaultCenter().post("kWorkoutEdited");
    return true;
}

// ---- The card ----

void VeskSaveNewWorkoutController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clearColor());
    std::weak_ptr<VeskSaveNewWorkoutController> weak = platform::weakFrom(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The handlers hold the sheet weakly. With a strong pointer the notification center would keep
    // the sheet alive, and the destructor that removes the handlers would never run.
    observers_.push_back(center.addObserver(platform::UIKeyboardWillShowNotification, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->keyboadWillShow(n);
    }));
    observers_.push_back(center.addObserver(platform::UIKeyboardWillHideNotification, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillHide(n);
    }));
    setContentUI();
    // The field starts with the default name, which has at least a space and a number in it, so
    // confirming is possible without any typing.
    sureBtn_->setEnabled(true);
}

void VeskSaveNewWorkoutController::setContentUI() {
    const auto& root = view();
    std::weak_ptr<VeskSaveNewWorkoutController> weak = platform::weakFrom(this);
    // Turns a member function into a control handler. The handler holds the sheet weakly, because
    // the sheet owns the controls and a strong pointer would form a cycle.
    auto on = [weak](void (VeskSaveNewWorkoutController::*op)()) {
        return [weak, op](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) ((*self).*op)();
        };
    };
    bgView_ = addBackdrop("saveNew.backdrop", [weak] {
        if (auto self = weak.lock()) self->bgClickAction();
    });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    contentView_->layer().setCornerRadius(22);
    contentView_->setAccessibilityIdentifier("saveNew.card");
    root->addSubview(contentView_);
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());

    // Makes a label and adds it to the card. It has to be in the card before the constraints below
    // refer to it.
    auto label = [&](const char* key, int style, double size, const char* id) {
        auto l = std::make_shared<platform::Label>();
        l->setText(localizedText(key));
        l->setFont(veskFontOf(style, size));
        l->setTextColor(platform::Color::blackColor());
        l->setTextAlignment(platform::TextAlignment::Center);
        l->setNumberOfLines(2);
        l->setAccessibilityIdentifier(id);
        contentView_->addSubview(l);
        return l;
    };
    titleLabel_ = label("save_as_new_workout", 13, 24, "saveNew.title");
    messageLabel_ = label("choose_a_name_for_workout", 10, 16, "saveNew.message");
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(40);
        make.leading().equalTo(card).offset(20);
        make.trailing().equalTo(card).offset(-20);
    });
    messageLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(8);
        make.leading().trailing().equalTo(titleLabel_.get());
    });

    inputBgView_ = std::make_shared<platform::View>();
    inputBgView_->setBackgroundColor(colorWithHexString("#ECECEE"));
    inputBgView_->layer().setCornerRadius(10);
    contentView_->addSubview(inputBgView_);
    inputBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(messageLabel_->mas_bottom()).offset(16);
        make.leading().equalTo(card).offset(30);
        make.trailing().equalTo(card).offset(-30);
        make.height().equalTo(42);
    });
    auto* box = static_cast<platform::LayoutItem*>(inputBgView_.get());

    editImageView_ = std::make_shared<platform::ImageView>(imageNamed("icon_general_edit_b"));
    editImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    inputBgView_->addSubview(editImageView_);
    // The pencil is made before the field because the field's trailing edge is tied to it.
    editImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.size().equalTo(platform::Size{21, 21});
        make.trailing().equalTo(box).offset(-10);
        make.centerY().equalTo(box);
    });

    inputTF_ = std::make_shared<platform::TextField>();
    inputTF_->setFont(veskFontOf(10, 16));
    inputTF_->setTextColor(platform::Color::blackColor());
    inputTF_->setBackgroundColor(platform::Color::clearColor());
    inputTF_->setPlaceholder(localizedText("create_a_name"));
    // Alignment is set by hand so that the name starts on the reading side.
    inputTF_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                   : platform::TextAlignment::Left);
    inputTF_->setReturnKeyType(platform::ReturnKeyType::Done);
    inputTF_->setAccessibilityIdentifier("saveNew.field");
    inputTF_->setText(getWorkoutDefaultName(workoutRecord));
    inputTF_->setDelegate(platform::WeakRef<platform::TextFieldDelegate>(
        std::static_pointer_cast<platform::TextFieldDelegate>(weak.lock())));
    inputTF_->addTarget(on(&VeskSaveNewWorkoutController::editChanged), platform::kControlEventEditingChanged);
    inputBgView_->addSubview(inputTF_);
    inputTF_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(box);
        make.leading().equalTo(box).offset(15);
        // Ends the field 10 points before the pencil, so a long name does not run under the
        // picture.
        make.trailing().equalTo(editImageView_->mas_leading()).offset(-10);
    });

    // A clear control over the pencil that widens its touch area: from the field's end to the
    // box's edge it is 10 + 21 + 10 = 41 points wide and the full 42 high, against 21 by 21 for
    // the picture.
    editImageBgView_ = std::make_shared<platform::Control>();
    editImageBgView_->setAccessibilityIdentifier("saveNew.pencil");
    editImageBgView_->addTarget(on(&VeskSaveNewWorkoutController::beginEdit), platform::kControlEventTouchUpInside);
    inputBgView_->addSubview(editImageBgView_);
    editImageBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(inputTF_->mas_trailing());
        make.trailing().equalTo(box);
        make.top().bottom().equalTo(inputTF_.get());
    });

    // Shared look of the two buttons. The text is put in capitals after translation, and a long
    // one shrinks to fit between the side insets.
    auto button = [&](const char* key, const platform::Color& title, const char* back, const char* id) {
        auto b = platform::Button::buttonWithType(platform::ButtonType::Custom);
        b->setTitle(platform::text::uppercase(localizedText(key)), platform::kControlStateNormal);
        b->setTitleColor(title, platform::kControlStateNormal);
        setTitleFont(*b, veskFontOf(13, 16));
        b->titleLabel()->setAdjustsFontSizeToFitWidth(true);
        rtl_setContentEdgeInsets(*b, platform::EdgeInsets{0, 10, 0, 10});
        b->setBackgroundColor(colorWithHexString(back));
        b->layer().setCornerRadius(10);
        b->setAccessibilityIdentifier(id);
        contentView_->addSubview(b);
        return b;
    };
    cancelBtn_ = button("action_cancel", platform::Color::blackColor(), "#F4F4F4", "saveNew.cancel");
    cancelBtn_->addTarget(on(&VeskSaveNewWorkoutController::cancelAction), platform::kControlEventTouchUpInside);
    sureBtn_ = button("yes", platform::Color::whiteColor(), "#354AD8", "saveNew.sure");
    // Shown while editChanged keeps the button disabled for an empty name.
    sureBtn_->setTitleColor(platform::Color::whiteColor().withAlphaComponent(0.5), platform::kControlStateDisabled);
    sureBtn_->addTarget(on(&VeskSaveNewWorkoutController::sureAction), platform::kControlEventTouchUpInside);
    cancelBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(inputBgView_->mas_bottom()).offset(40);
        make.leading().equalTo(card).offset(30);
        make.height().equalTo(44);
        // Closes the vertical chain from the card's top to its bottom, so the card takes its
        // height from its contents: 40 + 8 + 16 + 42 + 40 + 44 + 20 = 210 points plus the two
        // texts.
        make.bottom().equalTo(card).offset(-20);
    });
    sureBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Equal widths share what the margins leave: on a card of 315 points each button gets (315
        // − 30 − 15 − 30) / 2 = 120.
        make.top().height().width().equalTo(cancelBtn_.get());
        make.leading().equalTo(cancelBtn_->mas_trailing()).offset(15);
        make.trailing().equalTo(card).offset(-30);
    });
    placeCard(std::nullopt);
}

// No value means the resting place in the centre; a value is the distance of the card's top edge,
// used while the keyboard is up.
void VeskSaveNewWorkoutController::placeCard(std::optional<double> top) {
    placeCenteredCard(*contentView_, top);
}

void VeskSaveNewWorkoutController::viewWillAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewWillAppear(animated);
    // As the sheet leaves them: they stay after it has gone.
    auto& keyboard = platform::KeyboardManager::sharedManager();
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setEnableAutoToolbar(false);
}

// Start state of the entrance: backdrop and card are both invisible, and afterAnimation sets the
// state they fade to.
void VeskSaveNewWorkoutController::beforeAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

void VeskSaveNewWorkoutController::afterAnimation() {
    // Half opaque, so the screen behind stays visible through the backdrop.
    bgView_->setAlpha(0.5);
    contentView_->setAlpha(1);
}

void VeskSaveNewWorkoutController::dismissAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

// ---- Editing ----

bool VeskSaveNewWorkoutController::textFieldShouldChangeCharactersInRange(platform::TextField&, platform::Range,
                                                                         const std::string& string) {
    // Judges the incoming piece of text alone; the name as a whole is fitted afterwards in
    // editChanged.
    return VeskWorkoutNameRules::acceptsInsertion(string);
}

bool VeskSaveNewWorkoutController::textFieldShouldReturn(platform::TextField& field) {
    // The return key closes the keyboard and does not save.
    field.resignFirstResponder();
    return true;
}

void VeskSaveNewWorkoutController::editChanged() {
    auto& field = *inputTF_;
    // Marked text is an input method's unfinished composition, for example syllables not yet
    // turned into characters. Replacing the text now would break it off, so fitting waits until it
    // is done.
    if (!field.markedTextRange()) {
        std::string cut = VeskWorkoutNameRules::fitted(field.text());
        // Written back only when it differs, so that ordinary typing does not reset the field and
        // disturb the caret.
        if (cut != field.text()) field.setText(cut);
    }
    // Reads the field again after the cut, so the button follows the text that is really there. An
    // empty name disables it.
    sureBtn_->setEnabled(!field.text().empty());
}

void VeskSaveNewWorkoutController::beginEdit() { inputTF_->becomeFirstResponder(); }

void VeskSaveNewWorkoutController::sureAction() {
    const std::string name = inputTF_->text();
    // A taken name shows a message and leaves the sheet open with the text as typed, so the user
    // can change it.
    if (VeskWorkoutNameRules::isTaken(name)) {
        showAlertHudMessage(view(), localizedText("workout_name_already_exists"), VeskScreen::isWidthLessThan375() ? 10 : 40);
        return;
    }
    // Copies for the completion, which runs when the sheet has been dismissed and so does not have
    // to rely on it.
    auto record = workoutRecord;
    auto block = saveBlock;
    dismissViewControllerAnimated(true, [record, name, block] {
        // The callback runs only after the plan has been stored; when saving fails it is skipped.
        if (saveNewWorkout(record, name) && block) block();
    });
}

// Closes without saving, and saveBlock is not run. A tap on the backdrop does the same.
void VeskSaveNewWorkoutController::cancelAction() { dismissViewControllerAnimated(true); }

void VeskSaveNewWorkoutController::bgClickAction() { dismissViewControllerAnimated(true); }

// ---- The keyboard ----

void VeskSaveNewWorkoutController::keyboadWillShow(const platform::Notification& n) {
    const auto change = keyboardChangeOf(n);
    // Settles pending layout first, so that the height read next is current and earlier changes
    // are not drawn into the animation.
    view()->layoutIfNeeded();
    const double card = contentView_->frame().height();
    // Centres the card in the space above the keyboard: with a screen of 812, a keyboard of 336
    // and a card of 276 points, the top is (812 − 336 − 276) / 2 = 100.
    const double top = (VeskScreen::height() - change.height - card) / 2;
    platform::View::animateWithDuration(change.duration, 0, change.animationOptions(), [this, top] {
        placeCard(top);
        // Laying out inside the animation is what makes the move visible as a slide; otherwise the
        // new constraint would take effect in a later pass as a jump.
        view()->layoutIfNeeded();
    });
}

void VeskSaveNewWorkoutController::keyboardWillHide(const platform::Notification&) {
    // Goes back to the centre in a fixed 0.2 seconds and does not read the timing from the
    // notification.
    platform::View::animateWithDuration(0.2, [this] {
        placeCard(std::nullopt);
        view()->layoutIfNeeded();
    });
}
