/*
 * Lays out a plan-change row with a faded list of superset members beside a vertical line that
 * carries a small sign at its middle. The constructor builds the frame once through setContentUI,
 * and configWithModel refills the list after the base class has set the title. Line, sign and row
 * adjust to the list's height.
 */
#include "app/Train/Finish/View/VeskWorkoutUpdateSupersetRemovedView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskImageNamed.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskWorkoutUpdateSupersetRemovedView::VeskWorkoutUpdateSupersetRemovedView() { setContentUI(); }

const platform::ViewPtr& VeskWorkoutUpdateSupersetRemovedView::namesView() {
    if (!namesView_) namesView_ = makePassThroughView();
    return namesView_;
}

const std::shared_ptr<platform::ImageView>& VeskWorkoutUpdateSupersetRemovedView::lineView() {
    if (!lineView_) lineView_ = std::make_shared<platform::ImageView>(supersetLineImage(true));
    return lineView_;
}

const std::shared_ptr<platform::ImageView>& VeskWorkoutUpdateSupersetRemovedView::deleteIconImageView() {
    if (!deleteIconImageView_) {
        deleteIconImageView_ = std::make_shared<platform::ImageView>(imageNamed("superset_remove_sign"));
        deleteIconImageView_->setAccessibilityIdentifier("planChange.removeSign");
    }
    return deleteIconImageView_;
}

void VeskWorkoutUpdateSupersetRemovedView::setContentUI() {
    placeTitleAndCheck(13);
    addSubview(namesView());
    addSubview(lineView());
    // Added after the line, so the sign is drawn on top of it.
    addSubview(deleteIconImageView());
    auto* row = static_cast<platform::LayoutItem*>(this);
    lineView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(namesView().get()).offset(2);
        make.bottom().equalTo(namesView().get()).offset(-2);
        make.leading().equalTo(row).offset(15);
        make.width().equalTo(4);
    });
    // At 12 points wide over a 4-point line, the sign stands out 4 points on both sides. The names
    // start 8 points after the line, which leaves 4 points clear.
    deleteIconImageView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(12);
        make.center().equalTo(lineView().get());
    });
    namesView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel()->mas_bottom()).offset(15);
        make.leading().equalTo(lineView()->mas_trailing()).offset(8);
        make.trailing().equalTo(row).offset(-15);
        make.bottom().equalTo(row).offset(-15);
    });
}

void VeskWorkoutUpdateSupersetRemovedView::configWithModel(const VeskWorkoutChangedViewModel& model) {
    VeskWorkoutValueChangedView::configWithModel(model);
    if (!model.supersetActions) return;
    // The fade is applied as the labels' alpha, while the colour stays solid black.
    fillNamesView(*namesView(), *model.supersetActions, platform::Color::blackColor(), 0.3,
                  RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left);
}
