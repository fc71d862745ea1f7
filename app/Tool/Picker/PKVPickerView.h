#pragma once
// PKVPickerView: the app's own wheel picker, side-by-side columns (components) of equal-height rows, each
// snapping one row into a horizontal selection band across the middle.
//
// The columns (PKVPickerContainerView) are built once, at the first layout, from what the data source and
// the delegate answer then: the component count, each column's share of the width and its row height (cut
// to whole points), with edgeInsets around them and spacingOfComponents between them. The band is as high
// as the largest row height and drawn by selectionIndicatorStyle: 1 two lines across the whole band, 2 two
// lines per column, 3 the delegate's view, any other value nothing. Rows are the data source's views, or
// text rows (PKVPickerTextRenderView) whose part inside the band shows selectedTextColor while a column
// moves. Column events reach the delegate with the column's index as the component. Rows selected before
// the first layout are applied then. Operations on a component that does not exist answer −1, a zero size
// or none. The data source must be set before the first layout and the first selectRow; a data source with
// no components gives a picker without columns. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/Picker/PKVPickerContainerView.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

class PKVPickerView;

class PKVPickerViewDataSource {
public:
    virtual ~PKVPickerViewDataSource() = default;
    virtual int64_t numberOfComponentsInPickerView(PKVPickerView& pickerView) = 0;
    virtual int64_t numberOfRowsInComponent(PKVPickerView& pickerView, int64_t component) = 0;

    // Optional: rows as views. A data source that gives them answers yes to implementsViewForRow(), and
    // returns the view it is given to reuse (a row's cell keeps its first view).
    virtual bool implementsViewForRow() const { return false; }
    virtual platform::ViewPtr viewForRow(PKVPickerView& pickerView, int64_t row, int64_t component,
                                         platform::ViewPtr reusingView) {
        (void)pickerView, (void)row, (void)component, (void)reusingView;
        return nullptr;
    }
    // Optional: rows as texts; answers yes to implementsTitleForRow().
    virtual bool implementsTitleForRow() const { return false; }
    virtual std::string titleForRow(PKVPickerView& pickerView, int64_t row, int64_t component) {
        (void)pickerView, (void)row, (void)component;
        return {};
    }
};

// Every operation is optional; an empty answer means the delegate does not give that value.
class PKVPickerViewDelegate {
public:
    virtual ~PKVPickerViewDelegate() = default;
    virtual std::optional<double> widthRatioForComponent(PKVPickerView& pickerView, int64_t component) {
        (void)pickerView, (void)component;
        return std::nullopt;
    }
    // 44 when not given.
    virtual std::optional<double> rowHeightForComponent(PKVPickerView& pickerView, int64_t component) {
        (void)pickerView, (void)component;
        return std::nullopt;
    }
    // The band's view for style 3.
    virtual platform::ViewPtr selectionIndicatorViewForPickerView(PKVPickerView& pickerView) {
        (void)pickerView;
        return nullptr;
    }
    virtual void willSelectRow(PKVPickerView& pickerView, int64_t row, int64_t component) {
        (void)pickerView, (void)row, (void)component;
    }
    virtual void willDeselectRow(PKVPickerView& pickerView, int64_t row, int64_t component) {
        (void)pickerView, (void)row, (void)component;
    }
    virtual void didSelectRow(PKVPickerView& pickerView, int64_t row, int64_t component) {
        (void)pickerView, (void)row, (void)component;
    }
    // `contentOffset`: y = k × row height while row k is centred in the band.
    virtual void didScroll(PKVPickerView& pickerView, platform::Point contentOffset, int64_t component) {
        (void)pickerView, (void)contentOffset, (void)component;
    }
};

class PKVPickerView : public platform::View,
                      public PKVPickerContainerViewDateSource,
                      public PKVPickerContainerViewDelegate {
public:
    static constexpr double kDefaultRowHeight = 44;
    static constexpr double kDefaultFontSize = 14;
    static constexpr double kDefaultSpacingOfComponents = 10;

    explicit PKVPickerView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "PKVPickerView"; }

    // ---- Settings ----
    std::shared_ptr<PKVPickerViewDataSource> dataSource() const { return dataSource_.lock(); }
    // Rows become views when the data source gives views, else texts when it gives titles.
    void setDataSource(std::weak_ptr<PKVPickerViewDataSource> dataSource);
    std::shared_ptr<PKVPickerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PKVPickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    bool forceItemTypeText() const { return forceItemTypeText_; }
    // Yes turns view rows into text rows (no never turns text rows back).
    void setForceItemTypeText(bool force);
    int64_t selectionIndicatorStyle() const { return selectionIndicatorStyle_; }
    // After setup, rebuilds the band at once.
    void setSelectionIndicatorStyle(int64_t style);
    bool showVerticalDivisionLine() const { return showVerticalDivisionLine_; }
    void setShowVerticalDivisionLine(bool show) { showVerticalDivisionLine_ = show; }
    // None: the system grouped-table background colour.
    const std::optional<platform::Color>& selectionIndicatorLineColor() const { return selectionIndicatorLineColor_; }
    void setSelectionIndicatorLineColor(std::optional<platform::Color> color) {
        selectionIndicatorLineColor_ = std::move(color);
    }
    const platform::FontPtr& font() const { return font_; }
    void setFont(platform::FontPtr font) { font_ = std::move(font); }
    const platform::Color& textColor() const { return textColor_; }
    void setTextColor(const platform::Color& color) { textColor_ = color; }
    const platform::Color& selectedTextColor() const { return selectedTextColor_; }
    void setSelectedTextColor(const platform::Color& color) { selectedTextColor_ = color; }
    const platform::EdgeInsets& edgeInsets() const { return edgeInsets_; }
    void setEdgeInsets(const platform::EdgeInsets& insets) { edgeInsets_ = insets; }
    double spacingOfComponents() const { return spacingOfComponents_; }
    void setSpacingOfComponents(double spacing) { spacingOfComponents_ = spacing; }

    // ---- State ----
    const std::vector<std::shared_ptr<PKVPickerContainerView>>& containers() const { return containers_; }
    const platform::ViewPtr& selectionIndicatorView() const { return selectionIndicatorView_; }
    const std::vector<platform::ViewPtr>& divisionLines() const { return divisionLines_; }
    bool isSetupDone() const { return isSetupDone_; }
    bool isItemTypeText() const { return isItemTypeText_; }

    // ---- Operations ----
    // −1 for no such column.
    int64_t numberOfRowsInComponent(int64_t component) const;
    // Column width × row height; zero for no such column.
    platform::Size rowSizeForComponent(int64_t component) const;
    // None for no such column (or a row without a cell).
    platform::ViewPtr viewForRow(int64_t row, int64_t component);
    void reloadAllComponents();
    void reloadComponent(int64_t component);
    // Before the first layout the row is only recorded, and applied at setup.
    void selectRow(int64_t row, int64_t component, bool animated);
    // −1 for no such column (also before the first layout).
    int64_t selectedRowInComponent(int64_t component) const;

    void layoutSubviews() override;

    // ---- The columns' data source and delegate ----
    int64_t numberOfRowsInContainerView(PKVPickerContainerView& containerView) override;
    platform::ViewPtr viewForRow(PKVPickerContainerView& containerView, int64_t row,
                                 platform::ViewPtr reusingView) override;
    void willSelectRow(PKVPickerContainerView& containerView, int64_t row) override;
    void willDeselectRow(PKVPickerContainerView& containerView, int64_t row) override;
    void didSelectRow(PKVPickerContainerView& containerView, int64_t row) override;
    // Passes the move on and recolours the text rows in the band.
    void containerViewDidScroll(PKVPickerContainerView& containerView) override;

private:
    void setup();
    void buildColumns(PKVPickerViewDataSource& dataSource);
    void buildSelectionIndicator();
    void buildDivisionLines();
    std::vector<int64_t>& selectedRowsMap();
    platform::Color lineColor() const;
    platform::ViewPtr makeLine(const platform::Rect& frame) const;
    double rowHeightForComponent(int64_t component);
    // The column's index, or −1.
    int64_t componentOf(const PKVPickerContainerView& containerView) const;
    PKVPickerContainerView* container(int64_t component) const;
    void renderTextViewInRow(int64_t row, PKVPickerContainerView& containerView);

    std::weak_ptr<PKVPickerViewDataSource> dataSource_;
    std::weak_ptr<PKVPickerViewDelegate> delegate_;
    bool forceItemTypeText_ = false;
    int64_t selectionIndicatorStyle_ = 1;
    bool showVerticalDivisionLine_ = false;
    std::optional<platform::Color> selectionIndicatorLineColor_;
    platform::FontPtr font_;
    platform::Color textColor_;
    platform::Color selectedTextColor_;
    platform::EdgeInsets edgeInsets_;
    double spacingOfComponents_ = kDefaultSpacingOfComponents;

    std::vector<std::shared_ptr<PKVPickerContainerView>> containers_;
    std::optional<std::vector<int64_t>> selectedRowsMap_;
    platform::ViewPtr selectionIndicatorView_;
    std::vector<platform::ViewPtr> divisionLines_;
    bool isSetupDone_ = false;
    bool isItemTypeText_ = false;
};
