/*
 * Builds a row whose height follows its title, with the check mark held to the right.
 */
#include "app/Train/Finish/View/VeskWorkoutUpdateReorderView.h"

#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

VeskWorkoutUpdateReorderView::VeskWorkoutUpdateReorderView() { setContentUI(); }

void VeskWorkoutUpdateReorderView::setContentUI() {
    addSubview(titleLabel());
    addSubview(selectedImageView());
    auto* row = static_cast<platform::LayoutItem*>(this);
    titleLabel()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(row).offset(14);
        make.leading().equalTo(row).offset(16);
        // Pinning both top and bottom makes the title size the row: at least 14 + 20 + 14 = 48
        // high.
        make.bottom().equalTo(row).offset(-14);
        make.height().greaterThanOrEqualTo(20);
    });
    selectedImageView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(20);
        // Tying the check to the title's end bounds the title's width, so long text cannot run
        // under it.
        make.leading().equalTo(titleLabel()->mas_trailing()).offset(10);
        make.trailing().equalTo(row).offset(-12);
        make.centerY().equalTo(row);
    });
}
