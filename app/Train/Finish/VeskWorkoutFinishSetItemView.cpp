/*
 * Lays out one set line and refills it on demand. The constructor creates the views with the
 * constraints that stay fixed, then calls configWithIndex once with blank values. That method sets
 * the texts and remakes the constraints of the divider and the effort label, which depend on the
 * texts present. The trailing half is a chain in which each view is placed from its right
 * neighbour, so a changed width or gap moves everything to its left.
 */
#include "app/Train/Finish/VeskWorkoutFinishSetItemView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

std::shared_ptr<platform::Label> makeSetLabel(const platform::FontPtr& font, const char* identifier) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(font);
    label->setTextColor(platform::Color::blackColor());
    label->setAccessibilityIdentifier(identifier);
    return label;
}

}  // namespace

VeskWorkoutFinishSetItemView::VeskWorkoutFinishSetItemView() {
    const double a = VeskScreen::aspect375();
    indexLabel_ = makeSetLabel(veskFontOf(13, 11), "finish.set.index");
    indexLabel_->setTextColor(platform::Color::whiteColor());
    indexLabel_->setBackgroundColor(platform::Color::blackColor());
    indexLabel_->setTextAlignment(platform::TextAlignment::Center);
    indexLabel_->setClipsToBounds(true);
    // Half of the 15 * a side set below, which turns the square label into a circle.
    indexLabel_->layer().setCornerRadius(7.5 * a);
    skuLabel_ = makeSetLabel(veskFontOf(10, 16), "finish.set.text");
    rmLabel_ = makeSetLabel(veskFontOf(10, 16), "finish.set.rm");
    rpeLabel_ = makeSetLabel(veskFontOf(10, 11), "finish.set.rpe");
    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#D8D8D8"));
    lineView_->layer().setCornerRadius(0.5 / VeskScreen::scale());
    bestBgView_ = std::make_shared<platform::View>();
    bestBgView_->setBackgroundColor(colorWithHexString("#FFCC00"));
    bestBgView_->layer().setCornerRadius(9);
    bestBgView_->setHidden(true);
    bestBgView_->setAccessibilityIdentifier("finish.set.best");
    bestLabel_ = makeSetLabel(veskFontOf(11, 12), "finish.set.bestText");
    bestLabel_->setText(localizedText("best"));
    bestLabel_->setTextAlignment(platform::TextAlignment::Center);
    // The badge is 40 wide and its text is inset by 5 on both sides, so a longer translation has
    // to shrink into 30.
    bestLabel_->setAdjustsFontSizeToFitWidth(true);
    bestLabel_->setBaselineAdjustment(platform::BaselineAdjustment::AlignCenters);

    for (const auto& view : std::vector<platform::ViewPtr>{indexLabel_, skuLabel_, rmLabel_, lineView_, rpeLabel_, bestBgView_})
        addSubview(view);
    // As a child of the badge background, the text is hidden and shown with it.
    bestBgView_->addSubview(bestLabel_);

    indexLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().centerY().equalTo(*this);
        make.width().height().equalTo(15 * a);
    });
    skuLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(indexLabel_->mas_trailing()).offset(10);
        make.top().bottom().centerY().equalTo(*this);
        // The line takes its height from this label, which is tied to its top and bottom. Priority
        // 900 lets a required height from outside win.
        make.height().equalTo(23 * a).priority(900);
    });
    rmLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.trailing().centerY().equalTo(*this); });
    bestBgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(40);
        make.height().equalTo(18);
        make.centerY().equalTo(*this);
    });
    bestLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(*bestBgView_).offset(5);
        make.trailing().equalTo(*bestBgView_).offset(-5);
        make.center().equalTo(*bestBgView_);
    });
    // Gives the divider and the effort label their first constraints; until then the right-hand
    // chain is incomplete and the badge has no horizontal position.
    configWithIndex(1, "", std::nullopt, std::nullopt, false);
}

void VeskWorkoutFinishSetItemView::configWithIndex(int64_t index, const std::string& sku,
                                                   const std::optional<std::string>& rm,
                                                   const std::optional<std::string>& rpe, bool isBest) {
    // An empty string counts as absent, just like an unset optional.
    const bool hasRpe = rpe && !rpe->empty();
    const bool hasRm = rm && !rm->empty();
    indexLabel_->setText(std::to_string(index));
    skuLabel_->setText(sku);
    rmLabel_->setText(rm.value_or(""));
    rpeLabel_->setText(rpe.value_or(""));
    bestBgView_->setHidden(!isBest);
    lineView_->setHidden(!hasRpe);

    // The divider takes up room only between two texts. At scale 2 with both present it is 0.5
    // wide and ends 5 before the 1RM, so the effort ends 10.5 before it. With the effort alone,
    // width and gap are 0 and the divider is invisible though not hidden.
    const double lineWidth = hasRpe && hasRm ? 1 / VeskScreen::scale() : 0;
    const double lineGap = hasRpe && hasRm ? 5 : 0;
    lineView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(rmLabel_->mas_leading()).offset(-lineGap);
        make.centerY().equalTo(*this);
        make.width().equalTo(lineWidth);
        make.height().equalTo(11);
    });
    rpeLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(lineView_->mas_leading()).offset(hasRpe ? -5 : 0);
        make.centerY().equalTo(*this);
        make.leading().equalTo(bestBgView_->mas_trailing()).offset(hasRpe ? 8 : 5);
    });
}

// Both fonts have size 16; only the style number changes.
void VeskWorkoutFinishSetItemView::changeRMLabelFont(bool bold) { rmLabel_->setFont(veskFontOf(bold ? 12 : 10, 16)); }
