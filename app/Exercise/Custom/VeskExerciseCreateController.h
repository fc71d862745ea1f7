#pragma once
// VeskExerciseCreateController: the sheet in which the user adds an exercise of their own. It slides up from
// the bottom over a darkened screen (the backdrop does nothing) and asks for a name, an optional header
// photo, one or more body parts and one or more equipment items; Save is enabled only with all three given.
//
// Save closes the sheet and then, on the global queue, stores one custom exercise row (the body parts and the
// equipment as their numbers joined by ","; the photo, when one was chosen, as Documents/
// customExerciseHeaderImages/<ID>.jpg and as Base64 text in the row) and posts "kCustomExerciseChanged"
// without object on the main queue. A new exercise's ID is its save time in whole seconds, moved on a second
// at a time while a stored row (hidden ones too) holds it, so no exercise is ever overwritten. Cancel
// closes the sheet and stores nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/Custom/VeskCustomExerciseHeader.h"
#include "app/Exercise/Custom/VeskExerciseCreateNameView.h"
#include "app/Exercise/Custom/VeskExerciseCreatePropertyView.h"
#include "app/Exercise/VeskBodyPartModel.h"
#include "app/data/VeskEquipmentModel.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"

class VeskCustomExerciseModel;

class VeskExerciseCreateController : public VeskCustomPresentBaseViewController {
public:
    std::string className() const override { return "VeskExerciseCreateController"; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    // The header square's tap: where the photo source sheet opens.
    void tapHeaderGestureAction();
    // What the photo source sheet hands back: the photo is kept and shown in the header.
    void editedImage(const platform::Image::Ptr& image);
    void showPartChooseVC();
    void showEquipmentChooseVC();
    void changeNameShowWithName(const std::optional<std::string>& name);
    void checkSaveBtnStatus();
    void saveAction();
    void cancelAction();
    // Stores the new exercise; runs on the global queue after the sheet has gone.
    void save();

    // The first ID from `seconds` on that no stored row holds.
    static int64_t firstFreeExerciseId(int64_t seconds);

    const std::optional<std::vector<VeskBodyPartModel>>& selectedParts() const { return selectedParts_; }
    const std::optional<std::vector<VeskEquipmentModel>>& selectedEquipments() const { return selectedEquipments_; }
    const std::optional<std::string>& name() const { return name_; }
    const platform::Image::Ptr& headerImage() const { return headerImage_; }

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const VeskCustomExerciseHeader& header() const { return *header_; }
    const std::shared_ptr<VeskExerciseCreateNameView>& nameView() const { return nameView_; }
    const std::shared_ptr<VeskExerciseCreatePropertyView>& partView() const { return partView_; }
    const std::shared_ptr<VeskExerciseCreatePropertyView>& equipmentView() const { return equipmentView_; }
    const std::shared_ptr<platform::Button>& saveBtn() const { return saveBtn_; }
    const std::shared_ptr<platform::Button>& cancelBtn() const { return cancelBtn_; }

private:
    void setContentUI();
    void placeSheet(bool shown);
    std::shared_ptr<VeskExerciseCreateController> self();

    std::optional<std::vector<VeskBodyPartModel>> selectedParts_;
    std::optional<std::vector<VeskEquipmentModel>> selectedEquipments_;
    std::optional<std::string> name_;
    platform::Image::Ptr headerImage_;
    bool closing_ = false;

    std::shared_ptr<platform::Control> bgView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::View> containerView_;
    std::unique_ptr<VeskCustomExerciseHeader> header_;
    std::shared_ptr<VeskExerciseCreateNameView> nameView_;
    std::shared_ptr<VeskExerciseCreatePropertyView> partView_;
    std::shared_ptr<VeskExerciseCreatePropertyView> equipmentView_;
    std::shared_ptr<platform::Button> saveBtn_;
    std::shared_ptr<platform::Button> cancelBtn_;
};
