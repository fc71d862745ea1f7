/*
 * Shows one custom exercise for editing and writes it back or marks it hidden. The constructor
 * builds the views without data; configWithActionId must follow, and until it has run the done and
 * hide actions return early because exercise_ is null. From then on exercise_ holds the row as
 * loaded and exerciseCopy_ the edits made by the name, photo, body part and equipment callbacks.
 * doneAction compares the two and saves if they differ, while hideAction saves exercise_ with its
 * deleted flag and leaves the edits out.
 */
#include "app/Exercise/Custom/VeskCustomActionInstructionView.h"

#include "app/Exercise/Custom/VeskActionExplainHideConfirmController.h"
#include "app/Exercise/Custom/VeskCustomExerciseFields.h"
#include "app/Exercise/Custom/VeskExercisePropertyChooseController.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/data/VeskDataManager.h"
#include "app/photos/VeskChoosePhotoWayAlertViewController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskCustomActionInstructionView::VeskCustomActionInstructionView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(platform::Color::whiteColor());
    setContentUI();
}

// Gives a usable pointer only once a shared pointer holds the view, so it is called from
// configWithActionId and the later actions, not while the view is being built.
std::weak_ptr<VeskCustomActionInstructionView> VeskCustomActionInstructionView::weakSelf() {
    return platform::weakFrom(this);
}

void VeskCustomActionInstructionView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    // The buttons act through the view found above them: the view is not yet held while it is built.
    auto onTap = [](void (VeskCustomActionInstructionView::*action)()) {
        // The lookup happens at each tap; a button with no such view above it does nothing.
        return [action](platform::Control& sender, const platform::Event*) {
            if (auto view = sender.nearestAncestor<VeskCustomActionInstructionView>()) ((*view).*action)();
        };
    };

    // The layout is built from the bottom up: hide is pinned to the view, done sits on hide, and
    // the scroll view takes the space above done. With a bottom safe height of 34, hide ends 49
    // points above the view's edge.
    hideBtn_ = customExerciseOutlinedButton(localizedText("hide"), "customExercise.hide");
    hideBtn_->addTarget(onTap(&VeskCustomActionInstructionView::hideAction), platform::kControlEventTouchUpInside);
    addSubview(hideBtn_);
    hideBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(15);
        make.right().equalTo(self).offset(-15);
        make.bottom().equalTo(self).offset(-(15 + VeskScreen::bottomSafeHeight()));
        make.height().equalTo(50);
    });

    doneBtn_ = customExerciseFilledButton(localizedText("done"), "customExercise.done");
    setHighlightTitleColor(*doneBtn_, platform::Color::whiteColor().withAlphaComponent(0.3));
    doneBtn_->addTarget(onTap(&VeskCustomActionInstructionView::doneAction), platform::kControlEventTouchUpInside);
    addSubview(doneBtn_);
    doneBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Done takes its sides and height from hide, so a change to hide's constraints resizes
        // both.
        make.left().right().height().equalTo(hideBtn_.get());
        make.bottom().equalTo(hideBtn_->mas_top()).offset(-10);
    });

    bgView_ = std::make_shared<platform::ScrollView>();
    bgView_->setKeyboardDismissMode(platform::ScrollViewKeyboardDismissMode::OnDrag);
    addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        make.bottom().equalTo(doneBtn_->mas_top()).offset(-20);
    });
    contentView_ = std::make_shared<platform::View>();
    bgView_->addSubview(contentView_);
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    // The edges tie the content's size to the scrollable area, and the equal width rules out
    // sideways scrolling. The height comes from the unbroken chain of fields from the header's top
    // to the equipment view's bottom; a field added in between has to join that chain.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(bgView_.get());
        make.width().equalTo(bgView_.get());
    });

    // The block keeps a bare this because no weak pointer can be had yet; header_ is owned by this
    // view through a unique_ptr.
    header_ = std::make_unique<VeskCustomExerciseHeader>([this] { tapHeaderGestureAction(); });
    contentView_->addSubview(header_->nameBgView());
    header_->nameBgView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(50);
        make.centerX().equalTo(content);
    });

    nameView_ = std::make_shared<VeskExerciseCreateNameView>();
    contentView_->addSubview(nameView_);
    nameView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(header_->nameBgView()->mas_bottom()).offset(30);
        make.left().right().equalTo(content);
    });

    noteTitleLabel_ = std::make_shared<platform::Label>();
    noteTitleLabel_->setText(platform::text::capitalized(localizedText("note")));
    noteTitleLabel_->setFont(veskFontOf(10, 16));
    noteTitleLabel_->setTextColor(platform::Color::blackColor());
    contentView_->addSubview(noteTitleLabel_);
    noteTitleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameView_->mas_bottom()).offset(20);
        make.leading().equalTo(content).offset(15);
    });

    noteView_ = std::make_shared<VeskInstructionInputView>();
    contentView_->addSubview(noteView_);
    noteView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(noteTitleLabel_->mas_bottom()).offset(20);
        make.left().right().equalTo(content);
    });

    partView_ = std::make_shared<VeskExerciseCreatePropertyView>();
    partView_->setAccessibilityIdentifier("customExercise.parts");
    contentView_->addSubview(partView_);
    partView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(noteView_->mas_bottom()).offset(20);
        make.left().right().equalTo(content);
    });
    equipmentView_ = std::make_shared<VeskExerciseCreatePropertyView>();
    equipmentView_->setAccessibilityIdentifier("customExercise.equipment");
    contentView_->addSubview(equipmentView_);
    equipmentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(partView_->mas_bottom()).offset(20);
        make.left().right().equalTo(content);
        // Closes the vertical chain; without a bottom edge the content's height would be
        // undetermined and the scroll view could not tell how far to scroll.
        make.bottom().equalTo(content);
    });
}

void VeskCustomActionInstructionView::configWithActionId(const std::string& actionId) {
    // An id that is not a number becomes 0. If the search finds no row, a default model takes its
    // place, so exercise_ is set after this method in either case.
    const int64_t id = platform::numbers::parseInt64(actionId).value_or(0);
    auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskCustomExerciseModel>(
        platform::DatabaseWhere(platform::Dict{{"ID", id}}));
    exercise_ = std::make_shared<VeskCustomExerciseModel>(row.value_or(VeskCustomExerciseModel{}));
    // A copy by value, so edits leave exercise_ as loaded and doneAction can tell whether anything
    // changed.
    exerciseCopy_ = *exercise_;

    // A stored photo wins; without one the header is drawn from the name.
    if (auto photo = VeskDataManager::getCustomExerciseHeaderImageWithActionID(id)) {
        header_->showPhoto(photo);
    } else {
        changeNameShowWithName(exerciseCopy_.exerciseName);
    }

    // The blocks are kept by child views that this view owns, so a strong pointer in them would
    // form a cycle and keep the view alive.
    const auto weak = weakSelf();
    nameView_->setName(platform::text::capitalized(localizedText("name")));
    nameView_->setContent(exerciseCopy_.exerciseName.value_or(""));
    nameView_->inputBlock = [weak](const std::string& text) {
        auto me = weak.lock();
        if (!me) return;
        // The model takes the text at once, so a tap on done straight after typing sees the new
        // name. The header and the done button follow on a later turn of the main queue, and an
        // empty name disables done.
        me->exerciseCopy_.exerciseName = text;
        platform::DispatchQueue::main().async([weak, text] {
            if (auto later = weak.lock()) {
                later->changeNameShowWithName(text);
                later->doneBtn_->setEnabled(!text.empty());
            }
        });
    };

    noteView_->configWithActionId(id);

    partView_->setName(platform::text::capitalized(localizedText("bodypart")));
    // The choice is kept in two forms: the list, which the chooser and the field's names use, and
    // the text in exerciseCopy_, which is saved. The chooser's block must update both, or the
    // field and the saved row would disagree. Equipment works the same way.
    selectedParts_ = VeskCustomExerciseFields::partsFromText(exerciseCopy_.bodyPart);
    partView_->configWithContent(VeskCustomExerciseFields::partNames(selectedParts_));
    partView_->chooseBlock = [weak] {
        if (auto me = weak.lock()) me->showPartChooseVC();
    };

    equipmentView_->setName(platform::text::capitalized(localizedText("equipment")));
    selectedEquipments_ = VeskCustomExerciseFields::equipmentsFromText(exerciseCopy_.equipment);
    equipmentView_->configWithContent(VeskCustomExerciseFields::equipmentNames(selectedEquipments_));
    equipmentView_->chooseBlock = [weak] {
        if (auto me = weak.lock()) me->showEquipmentChooseVC();
    };
}

void VeskCustomActionInstructionView::changeNameShowWithName(const std::optional<std::string>& name) {
    header_->changeNameShowWithName(name);
}

void VeskCustomActionInstructionView::tapHeaderGestureAction() {
    auto top = currentTopViewController();
    if (!top) return;
    // Remembered weakly so that editedImage can later close whatever this controller has
    // presented.
    photoPresenter_ = top;
    // Camera or album, then the editor; the photo comes back to editedImage, which closes the sheet.
    auto sheet = std::make_shared<VeskChoosePhotoWayAlertViewController>();
    const auto weak = weakSelf();
    sheet->setEditedImageBlock([weak](const platform::Image::Ptr& image) {
        if (auto me = weak.lock()) me->editedImage(image);
    });
    top->presentViewController(sheet, true);
}

// The photo stays in memory until doneAction stores it, and a null image changes nothing. The new
// update time is the only mark this method leaves on exerciseCopy_, which is what doneAction
// compares.
void VeskCustomActionInstructionView::editedImage(const platform::Image::Ptr& image) {
    if (!image) return;
    headerImage_ = image;
    header_->showPhoto(image);
    isUpdateHeaderImage_ = true;
    exerciseCopy_.updateTime = VeskDate::nowTimeinterval();
    // Closes the photo source sheet and whatever it presented, leaving the detail sheet on screen.
    if (auto presenter = photoPresenter_.lock(); presenter && presenter->presentedViewController()) {
        presenter->dismissViewControllerAnimated(true);
    }
}

void VeskCustomActionInstructionView::showPartChooseVC() {
    auto top = currentTopViewController();
    if (!top) return;
    auto chooser = std::make_shared<VeskExercisePropertyChooseController>();
    // Type 0 goes with body parts and type 1 with equipment; each is paired with its own selection
    // list and block.
    chooser->type = 0;
    chooser->selectParts = selectedParts_;
    const auto weak = weakSelf();
    // The list that comes back replaces the old choice as a whole, including when it is empty. If
    // the block is not called, the field, the list and the model keep their values.
    chooser->bodyPartSelectBlock = [weak](const std::vector<VeskBodyPartModel>& parts) {
        auto me = weak.lock();
        if (!me) return;
        me->selectedParts_ = parts;
        me->partView_->configWithContent(VeskCustomExerciseFields::partNames(parts));
        me->exerciseCopy_.bodyPart = VeskCustomExerciseFields::partNumbers(parts);
    };
    top->presentViewController(chooser, true);
}

void VeskCustomActionInstructionView::showEquipmentChooseVC() {
    auto top = currentTopViewController();
    if (!top) return;
    auto chooser = std::make_shared<VeskExercisePropertyChooseController>();
    chooser->type = 1;
    chooser->selectEquipments = selectedEquipments_;
    const auto weak = weakSelf();
    chooser->equipmentSelectBlock = [weak](const std::vector<VeskEquipmentModel>& items) {
        auto me = weak.lock();
        if (!me) return;
        me->selectedEquipments_ = items;
        // Updates the field from the same items that go into the model, so the names shown match
        // the ids to be saved.
        me->equipmentView_->configWithContent(VeskCustomExerciseFields::equipmentNames(items));
        me->exerciseCopy_.equipment = VeskCustomExerciseFields::equipmentIds(items);
    };
    top->presentViewController(chooser, true);
}

void VeskCustomActionInstructionView::doneAction() {
    auto top = currentTopViewController();
    if (!top || !exercise_) return;
    // A strong pointer on purpose: closing the sheet may release the view, and the completion
    // still needs its models and photo.
    auto me = platform::sharedFrom(this);
    top->dismissViewControllerAnimated(true, [me] {
        // Without changes nothing is written and no notification goes out. The update time is set
        // only after this test, so that it does not count as a change itself.
        if (me->exerciseCopy_.isEqual(*me->exercise_)) return;
        me->exerciseCopy_.updateTime = VeskDate::nowTimeinterval();
        *me->exercise_ = me->exerciseCopy_;
        // The photo is stored before the row is saved, and the notification is posted on a later
        // turn of the main queue, so its listeners run after both calls have returned.
        if (me->isUpdateHeaderImage_) VeskCustomExerciseFields::storeHeaderPhoto(*me->exercise_, me->headerImage_);
        VeskDataManager::sharedInstance().globalHelper().save(*me->exercise_);
        platform::DispatchQueue::main().async(
            [] { platform::NotificationCenter::defaultCenter().post("kCustomExerciseChanged"); });
    });
}

void VeskCustomActionInstructionView::hideAction() {
    // Counted at the tap, so a question that is then cancelled is included.
    VeskDataManager::addTrackerWithEventName("custom_hide_click", std::nullopt);
    auto top = currentTopViewController();
    if (!top || !exercise_) return;
    auto confirm = std::make_shared<VeskActionExplainHideConfirmController>();
    const auto weak = weakSelf();
    // Runs after the confirmation card has gone, so the top controller found at the end is the
    // sheet beneath it, and that is what gets closed. The row stays in the database with its
    // deleted flag set, and the notification carries the exercise, unlike the one from doneAction.
    confirm->setSureBlock([weak] {
        auto me = weak.lock();
        if (!me) return;
        me->exercise_->isDeleted = true;
        me->exercise_->updateTime = VeskDate::nowTimeinterval();
        VeskDataManager::sharedInstance().globalHelper().save(*me->exercise_);
        platform::NotificationCenter::defaultCenter().post("kCustomExerciseChanged", me->exercise_);
        if (auto sheet = currentTopViewController()) sheet->dismissViewControllerAnimated(true);
    });
    top->presentViewController(confirm, true);
}

bool VeskCustomActionInstructionView::endEditing(bool) { return true; }
