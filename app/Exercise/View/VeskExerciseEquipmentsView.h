#pragma once
// The equipment section of the exercise filter sheet: the heading "equipment" with the number chosen ("(n)",
// or "(All)" while none is), over the selectable equipment list. Every change of the list's selection updates
// the count first and then goes to selectEquipmentsBlock (none for an empty choice); configWithSelectModels
// shows a choice without reporting it. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/View/VeskEquipmentsView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskExerciseEquipmentsView : public platform::View {
public:
    using SelectionBlock = VeskEquipmentsView::SelectionBlock;

    static std::shared_ptr<VeskExerciseEquipmentsView> create();
    std::string className() const override { return "VeskExerciseEquipmentsView"; }

    SelectionBlock selectEquipmentsBlock;

    void configWithSelectModels(const std::vector<VeskEquipmentListModelPtr>& models);
    void changeCountShowWithModels(const std::vector<VeskEquipmentListModelPtr>& models);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<VeskEquipmentsView>& equipmentsView() const { return equipmentsView_; }

private:
    VeskExerciseEquipmentsView() = default;
    void setContentUI();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<VeskEquipmentsView> equipmentsView_;
};
