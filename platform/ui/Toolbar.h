#pragma once
// Toolbar: a bar of items (the platform's UIToolbar), 44 points high, as an input accessory over the
// keyboard. Items sit in a row 16 points in from the edges and 8 apart (leading first, so mirrored in
// right-to-left); flexible spaces share the room left over; each titled or image item becomes a system
// button in the item's tint (else the toolbar's), bold for the done style, that performs the item.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace platform {

class Toolbar : public View {
public:
    static constexpr double kHeight = 44;
    static constexpr double kEdgeMargin = 16;
    static constexpr double kSpacing = 8;

    explicit Toolbar(const Rect& frame = Rect());
    std::string className() const override { return "UIToolbar"; }

    const std::vector<BarButtonItemPtr>& items() const { return items_; }
    void setItems(std::vector<BarButtonItemPtr> items);
    std::optional<Color> barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color);
    Color tintColor() const { return tint_.value_or(ImageView::kDefaultTint); }
    void setTintColor(std::optional<Color> color);

    // The button standing for an item (null for spaces and items not on the bar).
    ButtonPtr buttonForItem(const BarButtonItem* item) const;

    void layoutSubviews() override;
    // As wide as given (the screen's width when given none), 44 high.
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return {kNoIntrinsicMetric, kHeight}; }

private:
    void rebuild();

    std::vector<BarButtonItemPtr> items_;
    std::vector<ButtonPtr> buttons_;
    std::optional<Color> barTint_;
    std::optional<Color> tint_;
    bool built_ = true;
};

}  // namespace platform
