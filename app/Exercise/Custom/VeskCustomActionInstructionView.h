#pragma once
// VeskCustomActionInstructionView: the instruction page of one of the user's own exercises, opened from the
// exercises tab. It shows the header photo or initials, the name in an editable field, the user's note, the
// body parts and the equipment, with Done and Hide below.
//
// Edits of the name, photo and choices go into a working copy of the stored row. Done closes the detail sheet
// and then stores the copy, only when it differs from the row (a new photo always makes it differ), writing
// the photo's file and Base64 text only for a photo chosen here, and posts "kCustomExerciseChanged" on the
// next turn. Hide asks first; on yes the stored row (not the copy) is marked hidden with the time now, saved,
// posted with the exercise as object, and the sheet closes. The note stores itself. Sheets are presented from
// the top-most controller, as this view has none of its own. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ActionDetail/View/VeskInstructionInputView.h"
#include "app/Exercise/Custom/VeskCustomExerciseHeader.h"
#include "app/Exercise/Custom/VeskExerciseCreateNameView.h"
#include "app/Exercise/Custom/VeskExerciseCreatePropertyView.h"
#include "app/Exercise/VeskBodyPartModel.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskEquipmentModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class VeskCustomActionInstructionView : public platform::View {
public:
    explicit VeskCustomActionInstructionView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskCustomActionInstructionView"; }

    // Loads the row of the exercise id (decimal text) and fills the view; call once.
    void configWithActionId(const std::string& actionId);

    void changeNameShowWithName(const std::optional<std::string>& name);
    // The header square's tap: where the photo source sheet opens.
    void tapHeaderGestureAction();
    // What the photo source sheet hands back: shown in the header and kept for Done.
    void editedImage(const platform::Image::Ptr& image);
    void showPartChooseVC();
    void showEquipmentChooseVC();
    void doneAction();
    void hideAction();

    // A request to end editing sent to this view does nothing; editing ends through the field itself.
    bool endEditing(bool force) override;

    const std::shared_ptr<VeskCustomExerciseModel>& exercise() const { return exercise_; }
    const VeskCustomExerciseModel& exerciseCopy() const { return exerciseCopy_; }
    const std::vector<VeskBodyPartModel>& selectedParts() const { return selectedParts_; }
    const std::vector<VeskEquipmentModel>& selectedEquipments() const { return selectedEquipments_; }
    bool isUpdateHeaderImage() const { return isUpdateHeaderImage_; }

    const VeskCustomExerciseHeader& header() const { return *header_; }
    const std::shared_ptr<VeskExerciseCreateNameView>& nameView() const { return nameView_; }
    const std::shared_ptr<VeskInstructionInputView>& noteView() const { return noteView_; }
    const std::shared_ptr<VeskExerciseCreatePropertyView>& partView() const { return partView_; }
    const std::shared_ptr<VeskExerciseCreatePropertyView>& equipmentView() const { return equipmentView_; }
    const std::shared_ptr<platform::Button>& doneBtn() const { return doneBtn_; }
    const std::shared_ptr<platform::Button>& hideBtn() const { return hideBtn_; }

private:
    void setContentUI();
    std::weak_ptr<VeskCustomActionInstructionView> weakSelf();

    std::shared_ptr<VeskCustomExerciseModel> exercise_;
    VeskCustomExerciseModel exerciseCopy_;
    std::vector<VeskBodyPartModel> selectedParts_;
    std::vector<VeskEquipmentModel> selectedEquipments_;
    platform::Image::Ptr headerImage_;
    bool isUpdateHeaderImage_ = false;
    // The controller the photo source sheet is presented from.
    std::weak_ptr<platform::ViewController> photoPresenter_;

    std::shared_ptr<platform::ScrollView> bgView_;
    std::shared_ptr<platform::View> contentView_;
    std::unique_ptr<VeskCustomExerciseHeader> header_;
    std::shared_ptr<VeskExerciseCreateNameView> nameView_;
    std::shared_ptr<platform::Label> noteTitleLabel_;
    std::shared_ptr<VeskInstructionInputView> noteView_;
    std::shared_ptr<VeskExerciseCreatePropertyView> partView_;
    std::shared_ptr<VeskExerciseCreatePropertyView> equipmentView_;
    std::shared_ptr<platform::Button> doneBtn_;
    std::shared_ptr<platform::Button> hideBtn_;
};
