/*
 * Lays out a title with a check mark and a name beneath, then fills the name from the performed
 * entry's exercise id.
 */
#include "app/Train/Finish/View/VeskWorkoutUpdateAddedView.h"

VeskWorkoutUpdateAddedView::VeskWorkoutUpdateAddedView() { setContentUI(); }

void VeskWorkoutUpdateAddedView::setContentUI() {
    placeTitleAndCheck(-1);
    placeNameUnderTitle(20, true);
}

void VeskWorkoutUpdateAddedView::configWithModel(const VeskWorkoutChangedViewModel& model) {
    VeskWorkoutValueChangedView::configWithModel(model);
    if (model.action) nameLabel()->setText(catalogueName(model.action->actionId));
}
