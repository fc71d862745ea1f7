#pragma once
// PickerView: a wheel of rows per component, each turned by dragging, the chosen row in the middle (the
// platform's UIPickerView).
//
// Components stand side by side, centred as a group with 5 points between them: as wide as the delegate
// says, else sharing the width evenly. Each is a vertical scroll view of its own (a subview of the picker,
// its rows subviews of it) that builds only the rows in view: the delegate's view for a row (given a view
// that left the screen to reuse) or a label with the row's title. A drag comes to rest with a row centred;
// once it has settled the delegate hears the row, once. Selecting by code tells the delegate nothing.
// Reloading counts the rows again and keeps the selected row, held within the new count. There is no
// selection band of its own: screens draw their own marks. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int64_t numberOfComponentsInPickerView(PickerView& pickerView) = 0;
    virtual int64_t numberOfRowsInComponent(PickerView& pickerView, int64_t component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::optional<double> widthForComponent(PickerView& pickerView, int64_t component) {
        (void)pickerView, (void)component;
        return std::nullopt;
    }
    virtual std::optional<double> rowHeightForComponent(PickerView& pickerView, int64_t component) {
        (void)pickerView, (void)component;
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForRow(PickerView& pickerView, int64_t row, int64_t component) {
        (void)pickerView, (void)row, (void)component;
        return std::nullopt;
    }
    // The view that shows the row (none: a label with the title); `reusingView` is a view of a row that left
    // the screen, or none.
    virtual ViewPtr viewForRow(PickerView& pickerView, int64_t row, int64_t component, ViewPtr reusingView) {
        (void)pickerView, (void)row, (void)component, (void)reusingView;
        return nullptr;
    }
    virtual void didSelectRow(PickerView& pickerView, int64_t row, int64_t component) {
        (void)pickerView, (void)row, (void)component;
    }
};

class PickerView : public View {
public:
    static constexpr double kDefaultRowHeight = 32;
    static constexpr double kComponentSpacing = 5;
    static constexpr double kTitleFontSize = 21;

    explicit PickerView(const Rect& frame = Rect());
    ~PickerView() override;
    std::string className() const override { return "UIPickerView"; }

    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);

    int64_t numberOfComponents() const { return int64_t(columns_.size()); }
    int64_t numberOfRowsInComponent(int64_t component) const;
    // Width and row height of the component.
    Size rowSizeForComponent(int64_t component) const;

    void reloadAllComponents();
    void reloadComponent(int64_t component);

    // Animated: the wheel turns there over the scroll view's animation time. The delegate hears nothing.
    void selectRow(int64_t row, int64_t component, bool animated);
    // −1 when the component has no rows.
    int64_t selectedRowInComponent(int64_t component) const;
    // The view showing the row, none when the row is not in view.
    ViewPtr viewForRow(int64_t row, int64_t component) const;

    void layoutSubviews() override;

private:
    class Column;
    friend class Column;
    void buildColumns();
    void placeColumns();
    void settled(Column& column);

    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    std::vector<std::shared_ptr<Column>> columns_;
    bool loaded_ = false;
};

}  // namespace platform
