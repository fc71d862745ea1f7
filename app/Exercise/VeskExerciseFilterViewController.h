#pragma once
// VeskExerciseFilterViewController: the sheet on which the user narrows an exercise list by body areas and
// equipment. It counts at once how many exercises the choice leaves (with the caller's search text, through
// its own filter data controller) and hands the saved choice back; the caller filters its own list.
//
// The caller sets type (0 exercises tab, 1 add chooser, 2 replace chooser), the search text, the current
// choice and selectBlock, then presents it. Save closes the sheet and, once it has gone, calls selectBlock
// once with the choice (none for an empty half); cancel and a tap on the dimmed screen return nothing. The
// card is as high as the screen below the status bar on the exercises tab, 54 points less in the chooser.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskBodyPartModel.h"
#include "app/Exercise/VeskEquipmentListModel.h"
#include "app/Exercise/VeskExerciseFilterDataController.h"
#include "app/Tool/VeskImageTitleButton.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskExerciseAreasView;
class VeskExerciseEquipmentsView;

class VeskExerciseFilterViewController : public VeskCustomPresentBaseViewController {
public:
    using Parts = std::vector<VeskBodyPartModel>;
    using Equipments = std::vector<VeskEquipmentListModelPtr>;
    using SelectBlock = std::function<void(std::optional<Parts>, std::optional<Equipments>)>;

    std::string className() const override { return "VeskExerciseFilterViewController"; }

    // ---- Inputs, set before presenting
    uint64_t type = 0;
    std::string searchKeywords;
    std::optional<Parts> selectParts;
    std::optional<Equipments> selectEquipments;
    SelectBlock selectBlock;

    // The card's height for a type.
    static double contentHeightFor(uint64_t type);
    // The count's text: "one_exercise" for 1, else "x_exercises" with the count; capitalised word by word.
    static std::string countText(size_t count);
    // The save event's half for a choice: the areas' names joined by "_", one more "_" after a non-empty
    // areas part, then the equipment's names joined by "_"; "none" when that is empty.
    static std::string selectionText(const std::optional<Parts>& parts, const std::optional<Equipments>& equipments);
    // The event word of a type ("exercise", "add", "replace", else "").
    static std::string typeWord(uint64_t type);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    void configView();
    void configTotalCount();
    void filterButtonAction();
    void saveAction();
    void cancelAction();
    void bgClicked();

    bool isFilterd() const { return isFilterd_; }
    // The number of exercises the current choice leaves.
    size_t totalCount() const { return totalCount_; }
    const std::optional<Parts>& originalSelectParts() const { return originalSelectParts_; }
    const std::optional<Equipments>& originalSelectEquipments() const { return originalSelectEquipments_; }

    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& allLabel() const { return allLabel_; }
    const std::shared_ptr<VeskImageTitleButton>& filterButton() const { return filterButton_; }
    const std::shared_ptr<platform::Label>& resultLabel() const { return resultLabel_; }
    const std::shared_ptr<VeskExerciseAreasView>& areasView() const { return areasView_; }
    const std::shared_ptr<VeskExerciseEquipmentsView>& equipmentsView() const { return equipmentsView_; }
    const std::shared_ptr<platform::Button>& saveButton() const { return saveButton_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }

private:
    void setContentUI();
    void close(std::function<void()> done);

    std::optional<Parts> originalSelectParts_;
    std::optional<Equipments> originalSelectEquipments_;
    bool isFilterd_ = false;
    size_t totalCount_ = 0;
    bool closing_ = false;
    VeskExerciseFilterDataController dataController_;

    std::shared_ptr<platform::Control> bgView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Label> allLabel_;
    std::shared_ptr<VeskImageTitleButton> filterButton_;
    std::shared_ptr<platform::Label> resultLabel_;
    std::shared_ptr<VeskExerciseAreasView> areasView_;
    std::shared_ptr<VeskExerciseEquipmentsView> equipmentsView_;
    std::shared_ptr<platform::Button> saveButton_;
    std::shared_ptr<platform::Button> cancelButton_;
};
