/*
 * Builds the row once and afterwards only recolours it. The constructor makes the subviews and
 * ties them into one horizontal chain, from the check circle at the leading edge to the
 * repetitions label, then applies the not-done look. Each link of the chain names the view before
 * it, so a change of one width or gap moves everything after it. Colours are left out of the
 * building step and come from the state change, which can run any number of times.
 */
#include "app/Train/Logger/View/VeskTrainGuideItemView.h"

#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::Color;
using platform::ConstraintMaker;

namespace {

// Below required priority, so the gap before the weight field may give way when the chain does not
// fit, instead of clashing with the fixed widths and the trailing limit.
constexpr double kFieldGapPriority = 900;

// Sets no text colour, because that depends on the done state and is set in
// changeStateWithIsSelected.
std::shared_ptr<platform::Label> rowLabel(int64_t style, double size, platform::TextAlignment alignment,
                                          const char* identifier) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(style, size));
    label->setTextAlignment(alignment);
    label->setAccessibilityIdentifier(identifier);
    return label;
}

// Gives only the font, centring and corners; the box's 60 by 40 size comes from the constraints
// and its fill from the done state.
std::shared_ptr<platform::Label> valueField(const char* identifier) {
    auto field = rowLabel(12, 22, platform::TextAlignment::Center, identifier);
    VeskAppearance::setCornerRadius(*field, 12);
    return field;
}

}  // namespace

VeskTrainGuideItemView::VeskTrainGuideItemView(const platform::Rect& frame) : platform::View(frame) {
    // Must come first: the state change dereferences the views created here, which are null until
    // then.
    setContentUI();
    // selected_ is already false, but the call is still needed to give the new views their
    // colours.
    changeStateWithIsSelected(false);
}

void VeskTrainGuideItemView::setContentUI() {
    auto natural = platform::TextAlignment::Natural;
    bgView_ = std::make_shared<platform::View>();
    VeskAppearance::setCornerRadius(*bgView_, 16);
    addSubview(bgView_);

    selectButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // Both pictures are set up front, so changing the button's selected flag is enough to swap the
    // circle for the check.
    setNormalImage(*selectButton_, imageNamed("icon_plan_circle"));
    setSelectedImage(*selectButton_, imageNamed("icon_plan_done_a"));
    indexLabel_ = rowLabel(13, 18, natural, "loggerGuide.row.index");
    weightValueLabel_ = valueField("loggerGuide.row.weight");
    weightUnitLabel_ = rowLabel(12, 14, natural, "loggerGuide.row.unit");
    // Read once while building: a row that already exists keeps its unit text if the user's weight
    // unit changes later.
    weightUnitLabel_->setText(platform::text::uppercase(VeskDataManager::currentWeightUnitStr()));
    repsValueLabel_ = valueField("loggerGuide.row.reps");
    repsLabel_ = rowLabel(12, 14, natural, "loggerGuide.row.repsLabel");
    // This label stands last and gets whatever width is left, so a long translation shrinks its
    // font to fit.
    repsLabel_->setAdjustsFontSizeToFitWidth(true);
    repsLabel_->setText(platform::text::uppercase(localizedText("vesk_reps")));
    // All six must be inside bgView_ before the constraints below, since constraints need views
    // with a common ancestor.
    for (const platform::ViewPtr& view : std::initializer_list<platform::ViewPtr>{
             selectButton_, indexLabel_, weightValueLabel_, weightUnitLabel_, repsValueLabel_, repsLabel_})
        bgView_->addSubview(view);

    // The fixed parts of the chain take 271 points with the wide gaps and 229 with the narrow
    // ones. In a 375-point row the background is 345 wide, leaving 74 for the unit and repetitions
    // texts; in a 320-point row it is 290, leaving 61.
    bool narrow = VeskScreen::isWidthLessThan375();
    double fieldGap = narrow ? 10 : 25;
    double labelGap = narrow ? 7 : 13;
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto* bg = bgView_.get();
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(self);
        // The inset is the same on both sides, so left and right serve here; the chain inside uses
        // leading and trailing so that it mirrors in right-to-left languages.
        make.left().equalTo(self).offset(15);
        make.right().equalTo(self).offset(-15);
    });
    selectButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(bg).offset(15);
        make.centerY().equalTo(bg);
        make.width().height().equalTo(20);
    });
    indexLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(selectButton_->mas_trailing()).offset(20);
        make.centerY().equalTo(bg);
        // A fixed width keeps the weight fields of different rows in line, whatever the width of
        // the set number.
        make.width().equalTo(20);
    });
    weightValueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(indexLabel_->mas_trailing()).offset(fieldGap).priority(kFieldGapPriority);
        make.centerY().equalTo(bg);
        make.width().equalTo(60);
        make.height().equalTo(40);
    });
    weightUnitLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(weightValueLabel_->mas_trailing()).offset(labelGap);
        make.centerY().equalTo(bg);
    });
    repsValueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(weightUnitLabel_->mas_trailing()).offset(fieldGap);
        make.centerY().equalTo(bg);
        make.width().equalTo(60);
        make.height().equalTo(40);
    });
    repsLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(repsValueLabel_->mas_trailing()).offset(labelGap);
        // A limit and not an equality: a short label keeps its own width, and a long one stops at
        // the background's edge.
        make.trailing().lessThanOrEqualTo(bg);
        make.centerY().equalTo(bg);
    });
}

// Each colour is set for both states, so switching back leaves nothing of the former look. It only
// changes the appearance and the flag; no one is notified.
void VeskTrainGuideItemView::changeStateWithIsSelected(bool selected) {
    selected_ = selected;
    selectButton_->setSelected(selected);
    Color white = Color::whiteColor();
    Color black = Color::blackColor();
    Color dimmed = black.withAlphaComponent(0.3);
    Color field = selected ? white.withAlphaComponent(0.2) : colorWithHexString("#ACACAE").withAlphaComponent(0.2);
    bgView_->setBackgroundColor(colorWithHexString(selected ? "#388E3C" : "#F4F4F4"));
    indexLabel_->setTextColor(selected ? white : black);
    // While not done, only the two values are dimmed; the number, unit and label stay fully black.
    weightValueLabel_->setTextColor(selected ? white : dimmed);
    weightValueLabel_->setBackgroundColor(field);
    weightUnitLabel_->setTextColor(selected ? white : black);
    repsValueLabel_->setTextColor(selected ? white : dimmed);
    repsValueLabel_->setBackgroundColor(field);
    repsLabel_->setTextColor(selected ? white : black);
}
