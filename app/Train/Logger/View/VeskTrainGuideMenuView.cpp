/*
 * Builds the menu once, measuring its texts to fix the panel's width and letting the stacked lines
 * give its height. The item titles are looked up from a key table, shown in labels and collected
 * for panelWidth, whose result becomes a constraint. Neither texts nor width are worked out again
 * later, so a label given a longer text afterwards does not widen the panel.
 */
#include "app/Train/Logger/View/VeskTrainGuideMenuView.h"

#include <algorithm>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Train/Logger/View/VeskTrainGuideText.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// The order here is the order of the lines. kRestTimerItem points into this table, so moving the
// rest timer means changing both.
constexpr const char* kItemKeys[] = {"add_memo", "replace", "rest_timer", "remove_exercise", "reduce_sets"};
constexpr size_t kRestTimerItem = 2;
constexpr double kMargin = 15;
// Distance from the top of one line to the top of the next, not the gap between them.
constexpr double kLineStep = 28;
constexpr double kMeasureHeight = 16;
const char* const kPanelColor = "#1C1C1E";

double lineWidth(const std::string& text, const platform::FontPtr& font) {
    return textAutoWidthWithHeight(text, kMeasureHeight, font);
}

}  // namespace

VeskTrainGuideMenuView::VeskTrainGuideMenuView(const platform::Rect& frame) : platform::View(frame) { setContentUI(); }

double VeskTrainGuideMenuView::panelWidth(const std::vector<std::string>& titles, const std::string& value) {
    auto itemFont = veskFontOf(10, 14);
    double widest = 0;
    for (const auto& title : titles) widest = std::max(widest, lineWidth(title, itemFont));
    // With fewer than three titles the rest title counts as 0 instead of being read past the end
    // of the list.
    double restTitle = titles.size() > kRestTimerItem ? lineWidth(titles[kRestTimerItem], itemFont) : 0;
    double restLine = kMargin + restTitle + 10 + lineWidth(value, veskFontOf(13, 14)) + kMargin;
    return std::max({kMargin + widest + 1 + kMargin, restLine, kMinimumPanelWidth});
}

void VeskTrainGuideMenuView::setContentUI() {
    auto panelColor = colorWithHexString(kPanelColor);
    auto arrow = imageNamed("icon_tip_arrow");
    // If the picture is missing the image view stays empty, but its constraints still keep 12
    // points above the panel.
    indicatorImageView_ = std::make_shared<platform::ImageView>(arrow ? arrow->tinted(panelColor) : nullptr);
    addSubview(indicatorImageView_);
    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(panelColor);
    VeskAppearance::setCornerRadius(*bgView_, 8);
    addSubview(bgView_);

    std::vector<std::string> titles;
    auto white = platform::Color::whiteColor();
    for (const char* key : kItemKeys) {
        auto label = VeskTrainGuideText::label(10, 14, white);
        titles.push_back(localizedText(key));
        label->setText(titles.back());
        // Built from the key and not the translated title, so it is the same in every language.
        label->setAccessibilityIdentifier(std::string("loggerGuide.menu.") + key);
        bgView_->addSubview(label);
        itemLabels_.push_back(label);
    }
    // The same label object as in the list, not a copy; it can be taken only after the loop has
    // filled the list.
    secondLabel_ = itemLabels_[kRestTimerItem];
    valueLabel_ = VeskTrainGuideText::label(13, 14, white);
    valueLabel_->setText(kRestValue);
    valueLabel_->setAccessibilityIdentifier("loggerGuide.menu.restValue");
    bgView_->addSubview(valueLabel_);

    auto* self = static_cast<platform::LayoutItem*>(this);
    auto* panel = bgView_.get();
    indicatorImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self);
        make.trailing().equalTo(self).offset(-5);
        make.width().equalTo(24);
        make.height().equalTo(12);
    });
    double width = panelWidth(titles, kRestValue);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(indicatorImageView_->mas_bottom());
        make.left().right().equalTo(self);
        // Less than required, so when the owner makes the view lower than its content, this link
        // gives way and the lines keep their spacing.
        make.bottom().equalTo(self).priority(900);
        make.width().equalTo(width);
    });
    double lineHeight = veskFontOf(10, 14)->lineHeight();
    for (size_t i = 0; i < itemLabels_.size(); ++i) {
        itemLabels_[i]->mas_makeConstraints([&](ConstraintMaker& make) {
            // The tops fall at 15, 43, 71, 99 and 127 points.
            make.top().equalTo(panel).offset(kMargin + kLineStep * static_cast<double>(i));
            make.leading().equalTo(panel).offset(kMargin);
            make.height().equalTo(lineHeight);
            // Only the last line is tied to the panel's bottom, which sets the panel's height: 127
            // + line height + 15.
            if (i + 1 == itemLabels_.size()) make.bottom().equalTo(panel).offset(-kMargin);
        });
    }
    valueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Nothing here holds the value away from the rest timer title; the 10 points counted in
        // panelWidth keep them apart.
        make.trailing().equalTo(panel).offset(-kMargin);
        make.centerY().equalTo(secondLabel_.get());
    });
}
