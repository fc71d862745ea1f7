/*
 * Runs the form for a new custom exercise, from sliding in to storing the row. viewDidLoad builds
 * the views, whose blocks write the name and the choices into optional members and then have the
 * Save button checked again. The choosers and the photo sheet are presented from here and report
 * back through blocks that hold the controller weakly. Save and Cancel share the closing_ flag, so
 * one of them takes effect, once. Saving waits until the sheet has closed, then works on the
 * global queue under a process-wide lock and returns to the main queue to announce the change.
 */
#include "app/Exercise/Custom/VeskExerciseCreateController.h"

#include <mutex>

#include "app/Exercise/Custom/VeskCustomExerciseFields.h"
#include "app/Exercise/Custom/VeskExercisePropertyChooseController.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "app/photos/VeskChoosePhotoWayAlertViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"

using platform::ConstraintMaker;

namespace {

// Picking a free ID and storing the row under it happen together, so that two saves never share an ID.
std::mutex& saveMutex() {
    // A function-local static is created on first use, even when threads race for it, and is then
    // shared by all controllers of this class.
    static std::mutex mutex;
    return mutex;
}

}  // namespace

// The blocks take weak references from this pointer, while saveAction keeps it strong so that the
// controller outlives its sheet.
std::shared_ptr<VeskExerciseCreateController> VeskExerciseCreateController::self() {
    return platform::sharedFrom(this);
}

void VeskExerciseCreateController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clearColor());
    setContentUI();
}

// The card is laid out from both ends: the title hangs from its top, Cancel and then Save stand on
// its bottom, and the scroll view takes what is left between. The card itself gets no constraints
// here; placeSheet sets them, so it must run before the sheet is shown.
void VeskExerciseCreateController::setContentUI() {
    const auto& root = view();
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    // The controller owns the views and the views own their blocks, so a strong reference in a
    // block would form a cycle and neither would be freed.
    std::weak_ptr<VeskExerciseCreateController> weak = self();

    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAccessibilityIdentifier("createExercise.dim");
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    root->addSubview(contentView_);
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("new_exercise"));
    titleLabel_->setFont(veskFontOf(13, 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    contentView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(12);
        make.leading().equalTo(card).offset(15);
        make.height().equalTo(44);
    });

    cancelBtn_ = customExerciseOutlinedButton(localizedText("action_cancel"), "createExercise.cancel");
    cancelBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto me = weak.lock()) me->cancelAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(cancelBtn_);
    cancelBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(card).offset(20);
        make.right().equalTo(card).offset(-20);
        // A negative offset moves the edge up into the card. With a bottom safe area of 34 the
        // button ends 54 points above the card's bottom.
        make.bottom().equalTo(card).offset(-(20 + VeskScreen::bottomSafeHeight()));
        make.height().equalTo(50);
    });

    saveBtn_ = customExerciseFilledButton(localizedText("save"), "createExercise.save");
    // The form starts empty, so Save stays off until checkSaveBtnStatus finds all the required
    // answers.
    saveBtn_->setEnabled(false);
    saveBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto me = weak.lock()) me->saveAction();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(saveBtn_);
    saveBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().height().equalTo(cancelBtn_.get());
        make.bottom().equalTo(cancelBtn_->mas_top()).offset(-10);
    });

    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setKeyboardDismissMode(platform::ScrollViewKeyboardDismissMode::OnDrag);
    contentView_->addSubview(scrollView_);
    scrollView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom());
        make.left().right().equalTo(card);
        make.bottom().equalTo(saveBtn_->mas_top()).offset(-20);
    });
    containerView_ = std::make_shared<platform::View>();
    scrollView_->addSubview(containerView_);
    auto* container = static_cast<platform::LayoutItem*>(containerView_.get());
    // The edges tie the container to the scrollable content, and the equal width keeps the form
    // from scrolling sideways. Its height comes from the chain of rows inside, from the header
    // square down to the equipment row.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scrollView_.get());
        make.width().equalTo(scrollView_.get());
    });

    header_ = std::make_unique<VeskCustomExerciseHeader>([weak] {
        if (auto me = weak.lock()) me->tapHeaderGestureAction();
    });
    containerView_->addSubview(header_->nameBgView());
    header_->nameBgView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(container).offset(15);
        make.centerX().equalTo(container);
    });

    nameView_ = std::make_shared<VeskExerciseCreateNameView>();
    nameView_->setName(localizedText("name"));
    nameView_->setPlaceHolder(localizedText("create_a_name"));
    // The name is stored at once, but the button and the initials follow on a later turn of the
    // main queue. The text is captured by value, so each edit shows its own text, in typing order,
    // and the controller is looked up again because it may be gone by then.
    nameView_->inputBlock = [weak](const std::string& text) {
        auto me = weak.lock();
        if (!me) return;
        me->name_ = text;
        platform::DispatchQueue::main().async([weak, text] {
            if (auto later = weak.lock()) {
                later->checkSaveBtnStatus();
                later->changeNameShowWithName(text);
            }
        });
    };
    containerView_->addSubview(nameView_);
    nameView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(header_->nameBgView()->mas_bottom()).offset(32);
        make.left().right().equalTo(container);
    });

    // Makes one choice row; the member function pointer says which chooser its button opens.
    // Editing is ended first so that the keyboard is put away before the chooser appears. The row
    // is returned without constraints, which are made below once both rows exist.
    auto choiceRow = [&](const char* key, void (VeskExerciseCreateController::*show)(), const char* identifier) {
        auto row = std::make_shared<VeskExerciseCreatePropertyView>();
        row->setName(localizedText(key));
        row->setPlaceHolder(localizedText("select"));
        row->configWithContent(std::nullopt);
        row->setAccessibilityIdentifier(identifier);
        row->chooseBtn()->setAccessibilityIdentifier(std::string(identifier) + ".choose");
        row->chooseBlock = [weak, show] {
            if (auto me = weak.lock()) {
                me->view()->endEditing(true);
                ((*me).*show)();
            }
        };
        containerView_->addSubview(row);
        return row;
    };
    partView_ = choiceRow("bodypart", &VeskExerciseCreateController::showPartChooseVC, "createExercise.parts");
    equipmentView_ =
        choiceRow("equipment", &VeskExerciseCreateController::showEquipmentChooseVC, "createExercise.equipment");
    partView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameView_->mas_bottom()).offset(20);
        make.left().right().equalTo(container);
    });
    // The tie to the container's bottom closes the vertical chain that gives the scroll view its
    // content height. A row added below this one has to take that tie over.
    equipmentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(partView_->mas_bottom()).offset(20);
        make.left().right().equalTo(container);
        make.bottom().equalTo(container);
    });
}

// The rounding is applied again on each layout pass so that it follows the card's current size.
// The lower corners stay square, as they rest on the screen's bottom edge.
void VeskExerciseCreateController::viewWillLayoutSubviews() {
    VeskCustomPresentBaseViewController::viewWillLayoutSubviews();
    VeskAppearance::layer_roundingCorners(*contentView_, platform::kCornerTopLeft | platform::kCornerTopRight, {22, 22});
}

// The keyboard manager is one shared object, so it is enabled as this sheet appears and disabled
// again in viewWillDisappear.
void VeskExerciseCreateController::viewWillAppear(bool animated) {
    VeskCustomPresentBaseViewController::viewWillAppear(animated);
    auto& keyboard = platform::KeyboardManager::sharedManager();
    keyboard.setEnable(true);
    keyboard.setShouldResignOnTouchOutside(true);
    keyboard.setEnableAutoToolbar(false);
}

void VeskExerciseCreateController::viewWillDisappear(bool animated) {
    VeskCustomPresentBaseViewController::viewWillDisappear(animated);
    platform::KeyboardManager::sharedManager().setEnable(false);
}

// Puts the card at its open or its hidden position. The constraints are remade, not added to,
// because those of the two positions contradict each other. With a screen 800 high and a status
// bar of 40, the open card runs from 40 to 800 and the hidden one starts at 800, also 760 high, so
// it slides without changing size. The immediate layout makes the frames change inside the
// caller's animation.
void VeskExerciseCreateController::placeSheet(bool shown) {
    const auto& root = view();
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    contentView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(rootItem);
        if (shown) {
            make.top().equalTo(rootItem).offset(VeskScreen::statusBarHeight());
            make.bottom().equalTo(rootItem);
        } else {
            make.top().equalTo(root->mas_bottom());
            make.height().equalTo(VeskScreen::height() - VeskScreen::statusBarHeight());
        }
    });
    root->layoutIfNeeded();
}

// The view is loaded first because contentView_ and bgView_ are null until viewDidLoad has run.
// The sheet then waits below the screen under a clear backdrop, the state dismissAnimation returns
// to.
void VeskExerciseCreateController::beforeAnimation() {
    loadViewIfNeeded();
    placeSheet(false);
    bgView_->setAlpha(0);
}

void VeskExerciseCreateController::afterAnimation() {
    placeSheet(true);
    bgView_->setAlpha(0.5);
}

void VeskExerciseCreateController::dismissAnimation() {
    placeSheet(false);
    bgView_->setAlpha(0);
}

void VeskExerciseCreateController::tapHeaderGestureAction() {
    // Camera or album, then the editor; the photo comes back to editedImage, which closes the sheet.
    auto sheet = std::make_shared<VeskChoosePhotoWayAlertViewController>();
    std::weak_ptr<VeskExerciseCreateController> weak = self();
    sheet->setEditedImageBlock([weak](const platform::Image::Ptr& image) {
        if (auto me = weak.lock()) me->editedImage(image);
    });
    presentViewController(sheet, true);
}

// A null image keeps the photo chosen before. The dismissal is guarded because, with nothing
// presented on top, the same call would close this sheet itself, as it does in cancelAction.
void VeskExerciseCreateController::editedImage(const platform::Image::Ptr& image) {
    if (!image) return;
    headerImage_ = image;
    header_->showPhoto(image);
    if (presentedViewController()) dismissViewControllerAnimated(true);
}

// Type 0 goes with the body part list and its block. The chooser starts from the current choice,
// or from an empty list when none was made yet, and its answer replaces the old choice as a whole.
void VeskExerciseCreateController::showPartChooseVC() {
    auto chooser = std::make_shared<VeskExercisePropertyChooseController>();
    chooser->type = 0;
    chooser->selectParts = selectedParts_.value_or(std::vector<VeskBodyPartModel>{});
    std::weak_ptr<VeskExerciseCreateController> weak = self();
    chooser->bodyPartSelectBlock = [weak](const std::vector<VeskBodyPartModel>& parts) {
        auto me = weak.lock();
        if (!me) return;
        me->selectedParts_ = parts;
        me->partView_->configWithContent(VeskCustomExerciseFields::partNames(parts));
        me->checkSaveBtnStatus();
    };
    presentViewController(chooser, true);
}

// The same exchange as in showPartChooseVC, with type 1 and the equipment list and block.
void VeskExerciseCreateController::showEquipmentChooseVC() {
    auto chooser = std::make_shared<VeskExercisePropertyChooseController>();
    chooser->type = 1;
    chooser->selectEquipments = selectedEquipments_.value_or(std::vector<VeskEquipmentModel>{});
    std::weak_ptr<VeskExerciseCreateController> weak = self();
    chooser->equipmentSelectBlock = [weak](const std::vector<VeskEquipmentModel>& items) {
        auto me = weak.lock();
        if (!me) return;
        me->selectedEquipments_ = items;
        me->equipmentView_->configWithContent(VeskCustomExerciseFields::equipmentNames(items));
        me->checkSaveBtnStatus();
    };
    presentViewController(chooser, true);
}

void VeskExerciseCreateController::changeNameShowWithName(const std::optional<std::string>& name) {
    header_->changeNameShowWithName(name);
}

// Has to run after every change of the name, the parts or the equipment, as nothing else updates
// the button. An answer never given and one emptied again both count as missing; the photo is not
// asked for.
void VeskExerciseCreateController::checkSaveBtnStatus() {
    saveBtn_->setEnabled(name_ && !name_->empty() && selectedParts_ && !selectedParts_->empty() &&
                         selectedEquipments_ && !selectedEquipments_->empty());
}

// closing_ is set before the dismissal starts, so a second tap while the sheet slides away cannot
// store a second row. The completion captures a strong pointer, which keeps the controller and its
// answers alive until save has finished on the global queue.
void VeskExerciseCreateController::saveAction() {
    if (closing_) return;
    closing_ = true;
    auto me = self();
    dismissViewControllerAnimated(true, [me] { platform::DispatchQueue::global().async([me] { me->save(); }); });
}

// Setting the same flag means that a tap on Save during the closing animation no longer stores
// anything.
void VeskExerciseCreateController::cancelAction() {
    if (closing_) return;
    closing_ = true;
    dismissViewControllerAnimated(true);
}

// Counts up from the given second: if 1000 and 1001 are taken, the answer is 1002. The ID is not
// reserved, so the caller must hold saveMutex until its row is stored.
int64_t VeskExerciseCreateController::firstFreeExerciseId(int64_t seconds) {
    auto& store = VeskDataManager::sharedInstance().globalHelper();
    int64_t id = seconds;
    while (store.count<VeskCustomExerciseModel>(platform::DatabaseWhere(platform::Dict{{"ID", id}})) > 0) ++id;
    return id;
}

// Works off the main thread on the answers as they stood when the sheet closed, and touches no
// views.
void VeskExerciseCreateController::save() {
    auto row = std::make_shared<VeskCustomExerciseModel>();
    row->exerciseName = name_.value_or("");
    row->bodyPart = VeskCustomExerciseFields::partNumbers(selectedParts_.value_or(std::vector<VeskBodyPartModel>{}));
    row->equipment =
        VeskCustomExerciseFields::equipmentIds(selectedEquipments_.value_or(std::vector<VeskEquipmentModel>{}));
    row->updateTime = VeskDate::nowTimeinterval();
    row->isDeleted = false;
    {
        std::lock_guard lock(saveMutex());
        // The order matters: the ID comes first because the photo file is stored under it, and the
        // photo comes before the row is saved so that its Base64 text is saved too. The integer
        // division drops the milliseconds, so 5999 gives 5.
        row->ID = firstFreeExerciseId(platform::Clock::nowMs() / 1000);
        VeskCustomExerciseFields::storeHeaderPhoto(*row, headerImage_);
        VeskDataManager::sharedInstance().globalHelper().save(*row);
    }
    // Posted after the row is stored and the lock released, so an observer that reads the store
    // again finds the new exercise. The main queue is used because save runs on a background one.
    platform::DispatchQueue::main().async(
        [] { platform::NotificationCenter::defaultCenter().post("kCustomExerciseChanged"); });
}
