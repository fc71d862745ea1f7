/*
 * Lays out a plan-change row that pairs two captions with two exercise names, one pair under the
 * other. The constructor builds the whole layout once through setContentUI, and the label getters
 * create their label on first use and return the same one afterwards. configWithModel may then run
 * repeatedly: the base class writes the title, and this class only swaps the two name texts. The
 * chain of vertical constraints from the title to the row's bottom edge lets the names decide the
 * row's height.
 */
#include "app/Train/Finish/View/VeskWorkoutUpdateReplacedView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// TextAlignment names physical sides, so the side is picked by hand: right, or left in a
// right-to-left language, which puts the text against the name beside it either way.
std::shared_ptr<platform::Label> caption(const char* key, const char* identifier) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    label->setTextColor(platform::Color::blackColor());
    label->setText(localizedText(key));
    label->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Left
                                                                : platform::TextAlignment::Right);
    // Captions resist compression at 750 against 250 for the names, so in a tight row the name
    // gives way and wraps while the caption stays whole.
    label->setContentCompressionResistancePriority(750, platform::LayoutAxis::Horizontal);
    label->setAccessibilityIdentifier(identifier);
    return label;
}

std::shared_ptr<platform::Label> name(double alpha, const char* identifier) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 16));
    label->setTextColor(platform::Color::blackColor().withAlphaComponent(alpha));
    label->setNumberOfLines(0);
    label->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
    label->setAccessibilityIdentifier(identifier);
    return label;
}

}  // namespace

VeskWorkoutUpdateReplacedView::VeskWorkoutUpdateReplacedView() { setContentUI(); }

const std::shared_ptr<platform::Label>& VeskWorkoutUpdateReplacedView::fromLabel() {
    if (!fromLabel_) fromLabel_ = caption("vesk_from_2", "planChange.from");
    return fromLabel_;
}

const std::shared_ptr<platform::Label>& VeskWorkoutUpdateReplacedView::toLabel() {
    if (!toLabel_) toLabel_ = caption("vesk_to_2", "planChange.to");
    return toLabel_;
}

const std::shared_ptr<platform::Label>& VeskWorkoutUpdateReplacedView::originalNameLabel() {
    if (!originalNameLabel_) originalNameLabel_ = name(0.5, "planChange.originalName");
    return originalNameLabel_;
}

const std::shared_ptr<platform::Label>& VeskWorkoutUpdateReplacedView::newNameLabel() {
    if (!newNameLabel_) newNameLabel_ = name(1, "planChange.newName");
    return newNameLabel_;
}

// With both names at their 20-point minimum the row is 14 + 18 + 2 + 20 + 20 + 14 = 88 points
// high, and each wrapped line adds to that.
void VeskWorkoutUpdateReplacedView::setContentUI() {
    // A negative offset centres the check mark on the row's height instead of fixing it near the
    // top.
    placeTitleAndCheck(-1);
    addSubview(fromLabel());
    addSubview(originalNameLabel());
    addSubview(toLabel());
    addSubview(newNameLabel());
    auto* row = static_cast<platform::LayoutItem*>(this);
    fromLabel()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel()->mas_bottom()).offset(2);
        make.leading().equalTo(titleLabel().get());
        make.height().equalTo(18);
    });
    originalNameLabel()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel()->mas_bottom()).offset(2);
        make.leading().equalTo(fromLabel()->mas_trailing()).offset(6);
        make.trailing().equalTo(selectedImageView()->mas_leading()).offset(-10);
        make.height().greaterThanOrEqualTo(20);
    });
    toLabel()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(originalNameLabel()->mas_bottom()).offset(2);
        make.leading().trailing().equalTo(fromLabel().get());
        make.height().equalTo(18);
    });
    newNameLabel()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(originalNameLabel()->mas_bottom());
        make.leading().trailing().equalTo(originalNameLabel().get());
        make.height().greaterThanOrEqualTo(20);
        make.bottom().equalTo(row).offset(-14);
    });
}

void VeskWorkoutUpdateReplacedView::configWithModel(const VeskWorkoutChangedViewModel& model) {
    VeskWorkoutValueChangedView::configWithModel(model);
    // Without both ids the title is already updated but the name labels keep their present texts.
    if (!model.action || !model.replaceActionId) return;
    originalNameLabel()->setText(catalogueName(*model.replaceActionId));
    newNameLabel()->setText(catalogueName(model.action->actionId));
}
