/*
 * Builds a titled section whose count label follows the selection of an embedded equipment list. A
 * choice made in the list comes back through the inner block, which refreshes the count and passes
 * the choice on to the section's own block. A choice pushed in from outside goes down to the list
 * and sets the count directly.
 */
#include "app/Exercise/View/VeskExerciseEquipmentsView.h"

#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

// Built in two steps because setContentUI takes a weak reference to the view, which needs a
// shared_ptr that already owns it; inside the constructor there is none yet.
std::shared_ptr<VeskExerciseEquipmentsView> VeskExerciseEquipmentsView::create() {
    auto view = std::shared_ptr<VeskExerciseEquipmentsView>(new VeskExerciseEquipmentsView());
    view->setContentUI();
    return view;
}

void VeskExerciseEquipmentsView::setContentUI() {
    setAccessibilityIdentifier("equipmentsSection");
    auto* self = static_cast<platform::LayoutItem*>(this);

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("equipment"));
    titleLabel_->setFont(veskFontOf(12, 16));
    titleLabel_->setTextColor(platform::Color::blackColor());
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.leading().equalTo(self).offset(17);
    });

    countLabel_ = std::make_shared<platform::Label>();
    countLabel_->setFont(veskFontOf(10, 14));
    countLabel_->setTextColor(platform::Color::blackColor());
    countLabel_->setAccessibilityIdentifier("equipmentsSection.count");
    addSubview(countLabel_);
    countLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(titleLabel_->mas_trailing()).offset(6.5);
        make.centerY().equalTo(titleLabel_.get());
    });
    // Gives the label its text for an empty choice before any selection arrives. It has to follow
    // the creation of countLabel_, which the method dereferences.
    changeCountShowWithModels({});

    equipmentsView_ = VeskEquipmentsView::create();
    // The section owns the list and the list holds this block, so a strong capture would form a
    // cycle and keep both alive.
    std::weak_ptr<VeskExerciseEquipmentsView> weak = platform::weakFrom(this);
    equipmentsView_->selectEquipmentsBlock = [weak](std::optional<std::vector<VeskEquipmentListModelPtr>> models) {
        auto section = weak.lock();
        if (!section) return;
        // No value and an empty vector both count as nothing chosen. The count reads a copy of
        // models, so it must come before the move in the next line.
        section->changeCountShowWithModels(models.value_or(std::vector<VeskEquipmentListModelPtr>{}));
        if (section->selectEquipmentsBlock) section->selectEquipmentsBlock(std::move(models));
    };
    addSubview(equipmentsView_);
    equipmentsView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(5);
        make.left().right().bottom().equalTo(self);
    });
}

void VeskExerciseEquipmentsView::configWithSelectModels(const std::vector<VeskEquipmentListModelPtr>& models) {
    equipmentsView_->configWithSelectModels(models);
    changeCountShowWithModels(models);
}

// Three models give "(3)"; an empty vector gives the localized word for all in the same
// parentheses.
void VeskExerciseEquipmentsView::changeCountShowWithModels(const std::vector<VeskEquipmentListModelPtr>& models) {
    if (!models.empty()) {
        countLabel_->setText(platform::format("(%ld)", {static_cast<int64_t>(models.size())}));
    } else {
        countLabel_->setText(platform::format("(%@)", {localizedText("exe_all")}));
    }
}
