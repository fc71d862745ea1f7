/*
 * Draws two tabs with a sliding bar and keeps taps apart from selection. A tap runs
 * instructionAction or recordAction, which only call the host's block; the selected state changes
 * when the host answers through changeSelectWithIndex. That call ends in select, which flips both
 * buttons and animates the bar through placeIndicator.
 */
#include "app/ActionDetail/View/VeskInstructionTabView.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Both states get the same title, so selection changes only the colour and the text never shifts.
std::shared_ptr<platform::Button> tab(const char* key, const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    const std::string title = platform::text::uppercase(localizedText(key));
    setNormalTitle(*button, title);
    setSelectedTitle(*button, title);
    setNormalTitleColor(*button, platform::Color::blackColor().withAlphaComponent(0.5));
    setSelectedTitleColor(*button, platform::Color::blackColor());
    setTitleFont(*button, veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 16));
    button->setAccessibilityIdentifier(identifier);
    return button;
}

}  // namespace

VeskInstructionTabView::VeskInstructionTabView(const platform::Rect& frame) : platform::View(frame) { setContentUI(); }

void VeskInstructionTabView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    // Turns a member function into a tap handler. The view is found from the sender at tap time,
    // so the buttons store no pointer to it.
    auto onTap = [](void (VeskInstructionTabView::*action)()) {
        return [action](platform::Control& sender, const platform::Event*) {
            if (auto view = sender.nearestAncestor<VeskInstructionTabView>()) ((*view).*action)();
        };
    };
    instructionBtn_ = tab("instructions", "detailTabs.instructions");
    instructionBtn_->addTarget(onTap(&VeskInstructionTabView::instructionAction), platform::kControlEventTouchUpInside);
    addSubview(instructionBtn_);
    recordBtn_ = tab("all_records", "detailTabs.records");
    recordBtn_->addTarget(onTap(&VeskInstructionTabView::recordAction), platform::kControlEventTouchUpInside);
    addSubview(recordBtn_);

    horizontalLineView_ = std::make_shared<platform::View>();
    horizontalLineView_->setBackgroundColor(colorWithHexString("#354AD8"));
    VeskAppearance::setCornerRadius(*horizontalLineView_, 1.75);
    horizontalLineView_->setAccessibilityIdentifier("detailTabs.indicator");
    addSubview(horizontalLineView_);

    verticalLineView_ = std::make_shared<platform::View>();
    verticalLineView_->setBackgroundColor(colorWithHexString("#979797").withAlphaComponent(0.3));
    addSubview(verticalLineView_);

    instructionBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(20);
        make.leading().equalTo(self);
        make.height().equalTo(30);
        make.trailing().equalTo(recordBtn_->mas_leading());
    });
    recordBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Equal widths, together with the buttons touching each other and the view's two edges,
        // give each tab half of the view.
        make.top().height().width().equalTo(instructionBtn_.get());
        make.trailing().equalTo(self);
    });
    verticalLineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(instructionBtn_.get());
        make.bottom().equalTo(horizontalLineView_.get());
        make.centerX().equalTo(self);
        // One physical pixel: at a scale of 3 this is a third of a point.
        make.width().equalTo(1 / VeskScreen::scale());
    });
    // The first state is set directly, not through select, so the bar does not animate when the
    // view appears.
    instructionBtn_->setSelected(true);
    placeIndicator(*instructionBtn_);
}

void VeskInstructionTabView::placeIndicator(platform::View& under) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    // Remaking drops the earlier constraints; merely adding new ones would tie the bar's centre to
    // both buttons at once. The bar also closes the vertical chain that gives the view its height:
    // 20 + 30 + 3.5 = 53.5.
    horizontalLineView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(instructionBtn_->mas_bottom());
        make.bottom().equalTo(self);
        make.centerX().equalTo(&under);
        make.width().equalTo(50);
        make.height().equalTo(3.5);
    });
}

void VeskInstructionTabView::instructionAction() {
    if (instructionBtn_->isSelected()) return;
    // The host may leave the block unset; the tap then does nothing.
    if (instructionBlock) instructionBlock();
}

void VeskInstructionTabView::recordAction() {
    if (recordBtn_->isSelected()) return;
    if (recordBlock) recordBlock();
}

void VeskInstructionTabView::changeSelectWithIndex(int64_t index) {
    if (index == 0) instructionBtnSelect();
    if (index == 1) recordBtnSelect();
}

void VeskInstructionTabView::instructionBtnSelect() { select(true); }

void VeskInstructionTabView::recordBtnSelect() { select(false); }

// Exactly one tab is selected afterwards. The button states flip at once, while the bar takes
// kIndicatorDuration to arrive. Calling it for the tab already selected is harmless: the bar is
// placed where it was.
void VeskInstructionTabView::select(bool instructions) {
    instructionBtn_->setSelected(instructions);
    recordBtn_->setSelected(!instructions);
    auto under = instructions ? instructionBtn_ : recordBtn_;
    platform::View::animateWithDuration(kIndicatorDuration, [this, under] {
        placeIndicator(*under);
        // Forces the layout inside the animation block. Without it the new constraints would be
        // applied in a later pass and the bar would jump instead of slide.
        layoutIfNeeded();
    });
}
