/*
 * Shows two columns of numbered set values with an arrow between them, under the exercise name.
 * The constructor builds the fixed part once: title, check mark, name and an empty items
 * container. Each configWithModel turns the sets of both entries into texts, picks one font that
 * suits both columns, then rebuilds the container from the leading side: plan column, arrow,
 * workout column. That order matters, because the arrow is anchored to the widest plan value and
 * the workout badges to the arrow. A last constraint on a badge or the arrow gives the container
 * its height.
 */
#include "app/Train/Finish/View/VeskWorkoutUpdateValueChangedView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;
using Labels = std::vector<std::shared_ptr<platform::Label>>;

namespace {

// The kept set texts of an entry, and the widest of them in the measuring font.
struct Column {
    std::vector<std::string> texts;
    std::string widest;
};

// Null sets and sets whose text is empty are skipped. Badges are numbered from the kept texts, so
// with the second of three sets skipped the remaining two show 1 and 2. The widest text stays
// empty when nothing is kept.
Column columnOf(const VeskActionModel& entry, bool rightToLeft, const platform::FontPtr& measuring) {
    Column column;
    double widest = -1;
    for (const auto& set : entry.roundList) {
        if (!set) continue;
        std::string text = VeskWorkoutValueChangedView::setText(*set, entry.actionSetType(), rightToLeft);
        if (text.empty()) continue;
        const double width = textAutoWidthWithHeight(text, 18, measuring);
        if (width > widest) widest = width, column.widest = text;
        column.texts.push_back(std::move(text));
    }
    return column;
}

}  // namespace

// The last two values depend on the others: gapsReserve is twice arrowGap (2 × 8 = 16, 2 × 30 =
// 60), and badgesReserve is twice the badge diameter plus the 6 points between badge and value (2
// × 18 = 36, 2 × 21 = 42). Change them together, or the width computed for the texts no longer
// matches the layout.
VeskWorkoutUpdateValueChangedView::Metrics VeskWorkoutUpdateValueChangedView::metrics(bool narrow) {
    if (narrow) return {12, 7, 8, 15, 16, 36};
    return {15, 10, 30, 18, 60, 42};
}

VeskWorkoutUpdateValueChangedView::VeskWorkoutUpdateValueChangedView() { setContentUI(); }

const platform::ViewPtr& VeskWorkoutUpdateValueChangedView::itemsView() {
    if (!itemsView_) {
        itemsView_ = makePassThroughView();
        itemsView_->setAccessibilityIdentifier("planChange.items");
    }
    return itemsView_;
}

const std::shared_ptr<platform::ImageView>& VeskWorkoutUpdateValueChangedView::indicatorImageView() {
    if (!indicatorImageView_) {
        auto image = imageNamed("icon_general_change");
        // Leading and trailing constraints mirror by themselves but the picture does not, so it is
        // flipped to keep pointing from the plan column to the workout column.
        if (RBInternationalHandler::isNeedRTL()) image = VeskImage::flipHorizontal(image);
        indicatorImageView_ = std::make_shared<platform::ImageView>(image);
        indicatorImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
        indicatorImageView_->setAccessibilityIdentifier("planChange.arrow");
    }
    return indicatorImageView_;
}

void VeskWorkoutUpdateValueChangedView::setContentUI() {
    placeTitleAndCheck(22);
    placeNameUnderTitle(23, false);
    addSubview(itemsView());
    auto* row = static_cast<platform::LayoutItem*>(this);
    itemsView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel()->mas_bottom()).offset(10);
        make.leading().trailing().equalTo(row);
        // The items container closes the row, so the row is 14 + 18 + 23 + 10 + 20 = 85 points
        // plus the container's height when the name needs only its minimum.
        make.bottom().equalTo(row).offset(-20);
    });
}

void VeskWorkoutUpdateValueChangedView::configWithModel(const VeskWorkoutChangedViewModel& model) {
    VeskWorkoutValueChangedView::configWithModel(model);
    // Both entries are needed for a comparison; without them only the title and the name's
    // visibility are updated, and the items stay as they were.
    if (!model.originalAction || !model.action) return;
    const VeskActionModel& plan = *model.originalAction;
    const VeskActionModel& done = *model.action;
    nameLabel()->setText(catalogueName(plan.actionId));

    const Metrics m = metrics(VeskScreen::isWidthLessThan375());
    const bool rightToLeft = RBInternationalHandler::isNeedRTL();
    // The 14-point font serves for finding the widest texts and as the starting point for the
    // fitted font.
    const auto measuring = veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14);
    const Column left = columnOf(plan, rightToLeft, measuring);
    const Column right = columnOf(done, rightToLeft, measuring);
    // The row's width in the dialog (screen − 90) less the badges, the arrow and its gaps.
    const double room = VeskScreen::width() - 90 - 30 - m.gapsReserve - m.arrowSide - m.badgesReserve;
    // Joining the two widest texts measures them as if side by side, which is the worst case for a
    // row. On a 390-point screen the room is 390 − 90 − 30 − 60 − 18 − 42 = 150 points.
    valueFont_ = getMaxFontWithWidth(left.widest + right.widest, room, measuring);

    platform::View& items = *itemsView();
    // The labels are built anew on every fill, so the old views and the lists that refer to them
    // are emptied together.
    items.removeAllSubviews();
    planBadges_.clear(), planValues_.clear(), workoutBadges_.clear(), workoutValues_.clear();
    auto* box = static_cast<platform::LayoutItem*>(&items);

    // One column of badges and values whose badges start at the anchor (the items' leading edge plus the
    // offset, or the arrow's trailing edge plus the gap).
    auto addColumn = [&](const Column& column, Labels& badges, Labels& values, platform::LayoutItem* after,
                         double offset) {
        for (size_t i = 0; i < column.texts.size(); ++i) {
            auto badge = std::make_shared<platform::Label>();
            badge->setText(std::to_string(i + 1));
            badge->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), m.badgeFontSize));
            badge->setTextColor(platform::Color::whiteColor());
            badge->setTextAlignment(platform::TextAlignment::Center);
            badge->setAdjustsFontSizeToFitWidth(true);
            badge->setBackgroundColor(colorWithHexString("#354AD8"));
            // Half the diameter as radius turns the square label into a circle.
            VeskAppearance::setCornerRadius(*badge, m.badgeDiameter / 2);
            auto value = std::make_shared<platform::Label>();
            value->setFont(valueFont_);
            value->setTextColor(platform::Color::blackColor());
            value->setText(column.texts[i]);
            items.addSubview(badge);
            items.addSubview(value);
            badge->mas_makeConstraints([&](ConstraintMaker& make) {
                make.width().height().equalTo(m.badgeDiameter);
                // Rows are placed by index rather than chained, so the third badge starts at 2 ×
                // 25 = 50 in both columns and equal numbers line up.
                make.top().equalTo(box).offset(kRowStep * static_cast<double>(i));
                if (after)
                    make.leading().equalTo(after->mas_trailing()).offset(offset);
                else
                    make.leading().equalTo(box).offset(offset);
            });
            value->mas_makeConstraints([&](ConstraintMaker& make) {
                make.leading().equalTo(badge->mas_trailing()).offset(6);
                make.centerY().equalTo(badge.get());
            });
            badges.push_back(badge);
            values.push_back(value);
        }
    };

    // A null anchor makes the plan column start from the container's leading edge.
    addColumn(left, planBadges_, planValues_, nullptr, 15);
    std::shared_ptr<platform::Label> widestPlan;
    // Starting below zero lets the first value win even if it measures 0. The widths are taken in
    // the fitted font, since the labels are drawn with it.
    double widestWidth = -1;
    for (const auto& value : planValues_) {
        const double width = textAutoWidthWithHeight(value->text(), 16, valueFont_);
        if (width > widestWidth) widestWidth = width, widestPlan = value;
    }

    const auto& arrow = indicatorImageView();
    items.addSubview(arrow);
    // The arrow view outlives a fill while the labels it was tied to do not, so its constraints
    // are remade instead of added to. Anchoring it to the widest plan value keeps it clear of the
    // shorter ones too.
    arrow->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(m.arrowSide);
        make.centerY().equalTo(box);
        // Without a plan value the arrow stands where the plan's badges end.
        if (widestPlan)
            make.leading().equalTo(widestPlan->mas_trailing()).offset(m.arrowGap);
        else
            make.leading().equalTo(box).offset(15 + m.badgeDiameter + m.arrowGap);
    });
    addColumn(right, workoutBadges_, workoutValues_, arrow.get(), m.arrowGap);

    // The longer column closes the area, on its last badge that has a text.
    const bool workoutCloses = done.roundList.size() >= plan.roundList.size();
    const Labels& first = workoutCloses ? workoutBadges_ : planBadges_;
    const Labels& second = workoutCloses ? planBadges_ : workoutBadges_;
    const std::shared_ptr<platform::Label> closing = !first.empty() ? first.back() : !second.empty() ? second.back() : nullptr;
    if (closing) {
        // Pinning the last badge sets the height: three sets with 15-point badges give 50 + 15 =
        // 65 points.
        closing->mas_makeConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(box); });
    } else {
        // With no badge in either column, the arrow's own side becomes the container's height.
        arrow->mas_makeConstraints([&](ConstraintMaker& make) { make.top().bottom().equalTo(box); });
    }
}
