#pragma once
// TableViewCell: one row of a table (the platform's UITableViewCell), and TableViewHeaderFooterView, a
// section's header or footer (UITableViewHeaderFooterView).
//
// A cell holds its content in contentView(), which fills it (less the accessory at the trailing edge);
// behind it lie the background view and, while the cell is selected or highlighted, the selected background
// view (a light grey one unless the selection style is none or one is set). The default style shows
// textLabel() at the leading edge; the value-1 style adds detailTextLabel() at the trailing edge. A
// disclosure indicator or a checkmark is drawn at the trailing edge, or accessoryView() stands there.
// A table hands out cells it made from a registration again after prepareForReuse(); cells a caller made
// and keeps are never reused by the table. Main thread only.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class Label;

// The platform's raw values.
enum class TableViewCellStyle : int64_t { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
enum class TableViewCellSelectionStyle : int64_t { None = 0, Blue = 1, Gray = 2, Default = 3 };
enum class TableViewCellAccessoryType : int64_t {
    None = 0,
    DisclosureIndicator = 1,
    DetailDisclosureButton = 2,
    Checkmark = 3,
    DetailButton = 4,
};

class TableViewCell : public View {
public:
    // How long an animated deselection fades the selected background.
    static constexpr double kDeselectDuration = 0.25;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = "");
    std::string className() const override { return "UITableViewCell"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    TableViewCellStyle style() const { return style_; }
    const ViewPtr& contentView() const { return contentView_; }
    // Made on first use.
    const std::shared_ptr<Label>& textLabel();
    // The value-1 style's detail text (null in the default style).
    const std::shared_ptr<Label>& detailTextLabel();

    ViewPtr backgroundView() const { return backgroundView_; }
    void setBackgroundView(ViewPtr view);
    ViewPtr selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(ViewPtr view);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    ViewPtr accessoryView() const { return accessoryView_; }
    void setAccessoryView(ViewPtr view);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted, bool animated = false);

    // Before a table hands the cell out again from its reuse queue: subclasses clear what a row left
    // (the base ends selection and highlight).
    virtual void prepareForReuse();

    // The hairline at the bottom edge that the table shows or hides, from `inset` (leading) to the edge.
    void setSeparator(bool shown, const EdgeInsets& inset, const Color& color);
    bool separatorShown() const;

    void layoutSubviews() override;
    std::string accessibilityLabel() const override;

private:
    friend class TableView;
    void showSelectionLook(bool animated);
    double accessoryWidth() const;

    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    ViewPtr contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    ViewPtr backgroundView_;
    ViewPtr selectedBackgroundView_;
    ViewPtr defaultSelectedBackground_;
    ViewPtr accessoryView_;
    ViewPtr accessoryGlyph_;
    ViewPtr separator_;
    EdgeInsets separatorInset_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::None;
    bool selected_ = false;
    bool highlighted_ = false;
    // Set by the table for cells it made from a registration (only those go back to its reuse queue).
    bool reusable_ = false;
    // How far the swipe to delete has moved the content (leading to trailing: negative is to the left).
    double swipeOffset_ = 0;
};

class TableViewHeaderFooterView : public View {
public:
    explicit TableViewHeaderFooterView(std::string reuseIdentifier = "");
    std::string className() const override { return "UITableViewHeaderFooterView"; }

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // What the view's content goes in (it fills the view); its background colour is the header's look.
    const ViewPtr& contentView() const { return contentView_; }
    ViewPtr backgroundView() const { return backgroundView_; }
    void setBackgroundView(ViewPtr view);
    virtual void prepareForReuse() {}

private:
    friend class TableView;
    std::string reuseIdentifier_;
    ViewPtr contentView_;
    ViewPtr backgroundView_;
    bool reusable_ = false;
};

}  // namespace platform
