/*
 * Lays out a plan-change row with one list of superset members beside a vertical line.
 * setContentUI runs once from the constructor, and configWithModel refills the list after the base
 * class has set the title. The list's labels determine the height of the line and of the row.
 */
#include "app/Train/Finish/View/VeskWorkoutUpdateSupersetCreatedView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskWorkoutUpdateSupersetCreatedView::VeskWorkoutUpdateSupersetCreatedView() { setContentUI(); }

const platform::ViewPtr& VeskWorkoutUpdateSupersetCreatedView::namesView() {
    if (!namesView_) namesView_ = makePassThroughView();
    return namesView_;
}

const std::shared_ptr<platform::ImageView>& VeskWorkoutUpdateSupersetCreatedView::lineView() {
    if (!lineView_) lineView_ = std::make_shared<platform::ImageView>(supersetLineImage(false));
    return lineView_;
}

void VeskWorkoutUpdateSupersetCreatedView::setContentUI() {
    placeTitleAndCheck(13);
    addSubview(namesView());
    addSubview(lineView());
    auto* row = static_cast<platform::LayoutItem*>(this);
    // The line is inset by 1 point at both ends of the list, so a list 42 points high gets a line
    // of 40.
    lineView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(namesView().get()).offset(1);
        make.bottom().equalTo(namesView().get()).offset(-1);
        make.leading().equalTo(row).offset(15);
        make.width().equalTo(4);
    });
    namesView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel()->mas_bottom()).offset(16);
        make.leading().equalTo(lineView()->mas_trailing()).offset(8);
        make.trailing().equalTo(row).offset(-13);
        make.bottom().equalTo(row).offset(-15);
    });
}

void VeskWorkoutUpdateSupersetCreatedView::configWithModel(const VeskWorkoutChangedViewModel& model) {
    VeskWorkoutValueChangedView::configWithModel(model);
    // A model without members leaves the list as it was; only the title has changed by then.
    if (!model.supersetActions) return;
    fillNamesView(*namesView(), *model.supersetActions, platform::Color::blackColor(), 1,
                  RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left);
}
