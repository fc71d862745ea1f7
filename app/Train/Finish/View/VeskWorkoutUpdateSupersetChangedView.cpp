/*
 * Lays out a plan-change row with two lists of superset members, each beside its own caption and
 * vertical line. The constructor calls setContentUI once, which fixes the frame of captions, lines
 * and two empty list containers. configWithModel then lets the base class set the title and
 * refills both containers with labels through the shared fillNamesView. The containers take their
 * height from those labels, and the lines and the row follow the containers.
 */
#include "app/Train/Finish/View/VeskWorkoutUpdateSupersetChangedView.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTextMeasure.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// The text is set against the trailing edge, next to the line: right normally, left in a
// right-to-left language, because TextAlignment does not mirror itself as leading and trailing
// constraints do.
std::shared_ptr<platform::Label> supersetCaption(const char* key, const char* identifier) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    label->setTextColor(platform::Color::blackColor());
    label->setText(localizedText(key));
    label->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Left
                                                                : platform::TextAlignment::Right);
    label->setAccessibilityIdentifier(identifier);
    return label;
}

}  // namespace

// A call made from a constructor runs this class's own setContentUI, even when a subclass
// overrides it.
VeskWorkoutUpdateSupersetChangedView::VeskWorkoutUpdateSupersetChangedView() { setContentUI(); }

const std::shared_ptr<platform::Label>& VeskWorkoutUpdateSupersetChangedView::fromLabel() {
    if (!fromLabel_) fromLabel_ = supersetCaption("vesk_from_2", "planChange.from");
    return fromLabel_;
}

const std::shared_ptr<platform::Label>& VeskWorkoutUpdateSupersetChangedView::toLabel() {
    if (!toLabel_) toLabel_ = supersetCaption("vesk_to_2", "planChange.to");
    return toLabel_;
}

const std::shared_ptr<platform::ImageView>& VeskWorkoutUpdateSupersetChangedView::fromLineView() {
    if (!fromLineView_) fromLineView_ = std::make_shared<platform::ImageView>(supersetLineImage(true));
    return fromLineView_;
}

const std::shared_ptr<platform::ImageView>& VeskWorkoutUpdateSupersetChangedView::toLineView() {
    if (!toLineView_) toLineView_ = std::make_shared<platform::ImageView>(supersetLineImage(false));
    return toLineView_;
}

// Starts as an empty container; the member labels arrive with configWithModel and are replaced on
// each later fill.
const platform::ViewPtr& VeskWorkoutUpdateSupersetChangedView::fromNamesView() {
    if (!fromNamesView_) fromNamesView_ = makePassThroughView();
    return fromNamesView_;
}

const platform::ViewPtr& VeskWorkoutUpdateSupersetChangedView::toNamesView() {
    if (!toNamesView_) toNamesView_ = makePassThroughView();
    return toNamesView_;
}

void VeskWorkoutUpdateSupersetChangedView::setContentUI() {
    // The check mark sits at a fixed 20 points from the top, so it does not move as the lists
    // grow.
    placeTitleAndCheck(20);
    // The views join the row before any constraint is made, since constraints between siblings
    // need a common ancestor.
    for (const platform::ViewPtr& v : std::initializer_list<platform::ViewPtr>{
             fromLabel(), toLabel(), fromLineView(), toLineView(), fromNamesView(), toNamesView()})
        addSubview(v);
    auto* row = static_cast<platform::LayoutItem*>(this);
    // Both captions share the width of the wider one, so both lists start at one edge.
    const auto font = fromLabel()->font();
    const double lineHeight = font->lineHeight();
    // Measured from the localized texts, so it adapts to the language. If the captions measure 34
    // and 18 points, both get 34 + 1 = 35, and the lists then begin at 16 + 35 + 8 + 4 + 8 = 71
    // points from the row's leading edge.
    const double captionWidth = std::max(textAutoWidthWithHeight(fromLabel()->text(), lineHeight, font),
                                         textAutoWidthWithHeight(toLabel()->text(), lineHeight, font)) +
                                1;
    // The from list hangs below the title and the to list below it; the latter is also tied to the
    // row's bottom, which closes the chain that gives the row its height.
    fromNamesView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel()->mas_bottom()).offset(15);
        make.leading().equalTo(fromLineView()->mas_trailing()).offset(8);
        make.trailing().equalTo(row).offset(-15);
    });
    toNamesView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(fromNamesView()->mas_bottom()).offset(12);
        make.leading().trailing().equalTo(fromNamesView().get());
        make.bottom().equalTo(row).offset(-15);
    });
    fromLabel()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(titleLabel().get());
        make.top().equalTo(fromNamesView().get()).offset(-3);
        make.width().equalTo(captionWidth);
    });
    // The width comes from the first caption through both edges, so captionWidth needs to be set
    // only once.
    toLabel()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(fromLabel().get());
        make.top().equalTo(toNamesView().get()).offset(-3);
    });
    // Top and bottom follow the names container, so the line stretches with however many members
    // the list holds.
    fromLineView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(fromLabel()->mas_trailing()).offset(8);
        make.top().bottom().equalTo(fromNamesView().get());
        make.width().equalTo(4);
    });
    toLineView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(fromLineView().get());
        make.top().bottom().equalTo(toNamesView().get());
        make.width().equalTo(4);
    });
}

void VeskWorkoutUpdateSupersetChangedView::configWithModel(const VeskWorkoutChangedViewModel& model) {
    VeskWorkoutValueChangedView::configWithModel(model);
    // Both lists are needed; if either is missing, the title changes but neither container is
    // refilled.
    if (!model.supersetActions || !model.supersetNewActions) return;
    const auto alignment =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    // The fade here is in the text colour, with the label's own alpha left at 1.
    fillNamesView(*fromNamesView(), *model.supersetActions, platform::Color::blackColor().withAlphaComponent(0.3), 1,
                  alignment);
    fillNamesView(*toNamesView(), *model.supersetNewActions, platform::Color::blackColor(), 1, alignment);
}
