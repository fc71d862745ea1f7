/*
 * Lays out a title with a check mark and a name beneath, then fills the name from the plan entry,
 * since no performed one exists.
 */
#include "app/Train/Finish/View/VeskWorkoutUpdateRemovedView.h"

VeskWorkoutUpdateRemovedView::VeskWorkoutUpdateRemovedView() { setContentUI(); }

void VeskWorkoutUpdateRemovedView::setContentUI() {
    placeTitleAndCheck(-1);
    placeNameUnderTitle(20, true);
}

void VeskWorkoutUpdateRemovedView::configWithModel(const VeskWorkoutChangedViewModel& model) {
    VeskWorkoutValueChangedView::configWithModel(model);
    if (model.originalAction) nameLabel()->setText(catalogueName(model.originalAction->actionId));
}
