#pragma once
// The bottom sheet with a value wheel that the profile, the settings and the weight entry open: a title, a
// platform::PickerView of string columns, and cancel and save buttons. It slides up in 0.2 s (dimming the
// screen when showBackgroundShadow), and slides out in 0.2 s before it is dismissed without animation.
//
// Geometry: 380 pt high on screens wider than 375 pt, else 330, plus 34 with a home indicator, minus 44
// without a title; the wheel starts 64 pt below the sheet's top (40 without a title).
//
// Reports go to a weakly held delegate: each wheel movement gives the live report (needClear no) and, when
// the delegate took it, handleCurrentDataInfo runs; save starts the slide out and then gives the final report
// (needClear yes, the last row and column moved) and customPickerSelectedValue, both only for a non-empty
// currentString; cancel (also a tap outside the buttons and the wheel) gives customPickerCancleEvent.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ViewController.h"

class YRBasePickerVC;

class YRBasePickerVCDelegate {
public:
    virtual ~YRBasePickerVCDelegate() = default;
    // The live report after each movement (needClear no) and the final one on save (needClear yes). Answers
    // whether the delegate takes the report; the sheet runs handleCurrentDataInfo after a live report only then.
    virtual bool customPickerSelectedString(YRBasePickerVC& picker, const std::string& text, int64_t row,
                                            int64_t component, bool needClear) {
        (void)picker, (void)text, (void)row, (void)component, (void)needClear;
        return false;
    }
    virtual void customPickerSelectedIndex(YRBasePickerVC& picker, int64_t index) { (void)picker, (void)index; }
    virtual void customPickerSelectedValue(YRBasePickerVC& picker, const std::string& text) { (void)picker, (void)text; }
    virtual void customPickerCancleEvent(YRBasePickerVC& picker) { (void)picker; }
};

// What the measurement pickers need of the body-weight entry alert, which opens them as their delegate: its
// unit (0 metric, 1 imperial), which a save sets instead of storing anything, and the height it holds.
class YRPickerEntryAlert {
public:
    virtual ~YRPickerEntryAlert() = default;
    virtual int64_t currentUnit() const = 0;
    virtual void setCurrentUnit(int64_t unit) = 0;
    virtual double userHeight() const = 0;
};

class YRBasePickerVC : public platform::ViewController,
                       public platform::PickerViewDataSource,
                       public platform::PickerViewDelegate {
public:
    static constexpr const char* kAccentColor = "#354AD8";

    YRBasePickerVC();
    std::string className() const override { return "YRBasePickerVC"; }

    // ---- Geometry ----
    static double sheetHeight(double screenWidth, bool homeIndicator, bool hasTitle);
    static double wheelTopInSheet(bool hasTitle) { return hasTitle ? 64 : 40; }

    // ---- Fields ----
    bool showBackgroundShadow = true;
    std::string pickerSelectionKey;
    std::string currentString;
    int64_t selectRow = 0;
    int64_t selectComponent = 0;
    int64_t currentTag = 0;
    std::weak_ptr<YRBasePickerVCDelegate> delegate;

    const std::string& pickerTitle() const { return pickerTitle_; }
    void setPickerTitle(std::string title);
    const std::vector<std::vector<std::string>>& dataArray() const { return dataArray_; }
    // Stores the columns, reloads the wheel and makes a new hidden pair of accent lines per column.
    void setDataArray(std::vector<std::vector<std::string>> columns);
    int64_t currentIndex() const { return currentIndex_; }
    // Stores the index and selects that row of column 0 without animation.
    void setCurrentIndex(int64_t index);
    const std::shared_ptr<platform::PickerView>& pickView();

    // ---- Actions and hooks ----
    // The slide out, then an unanimated dismiss, then the completion.
    void handleCurrentDismissAnimation(std::function<void()> completion = {});
    virtual void ensureAction();
    virtual void cancleAction();
    // After each live report the delegate took; nothing here.
    virtual void handleCurrentDataInfo() {}
    // Stores the value at the start of a measurement picker's save; nothing here.
    virtual void saveCurrentDateIfNeed() {}

    const std::shared_ptr<platform::View>& selectView() const { return selectView_; }
    const std::shared_ptr<platform::Button>& cancelBtn() const { return cancelBtn_; }
    const std::shared_ptr<platform::Button>& ensureBtn() const { return ensureBtn_; }
    const std::shared_ptr<platform::Label>& pickerTitleLabel() const { return pickerTitleLabel_; }
    const std::vector<std::shared_ptr<platform::View>>& topLineViews() const { return topLineViews_; }
    const std::vector<std::shared_ptr<platform::View>>& bottomLineViews() const { return bottomLineViews_; }

    // ---- View controller ----
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    platform::StatusBarStyle preferredStatusBarStyle() const override;

    // ---- Wheel ----
    int64_t numberOfComponentsInPickerView(platform::PickerView& pickerView) override;
    int64_t numberOfRowsInComponent(platform::PickerView& pickerView, int64_t component) override;
    std::optional<double> widthForComponent(platform::PickerView& pickerView, int64_t component) override;
    std::optional<std::string> titleForRow(platform::PickerView& pickerView, int64_t row, int64_t component) override;
    platform::ViewPtr viewForRow(platform::PickerView& pickerView, int64_t row, int64_t component,
                                 platform::ViewPtr reusingView) override;
    void didSelectRow(platform::PickerView& pickerView, int64_t row, int64_t component) override;

protected:
    // Replaces one column's rows and reloads that column.
    void setColumn(int64_t component, std::vector<std::string> rows);
    // Places and shows the accent lines: each column's pair centred in its width (5 pt between columns),
    // the group centred in the wheel; byLeadingEdge mirrors the places in right-to-left layouts.
    void placeAccentLines(const std::vector<double>& columnWidths, const std::vector<double>& lineWidths,
                          bool byLeadingEdge);
    // The top line's y in the wheel, and the height between the lines (34 pt, 28 on 320-pt screens).
    double accentTopY() const;
    static double accentGap();
    // Tints the label of each column's selected row in the accent colour, the others black.
    void tintSelectedRows();
    // The delegate as the body-weight entry alert, when it is one.
    std::shared_ptr<YRPickerEntryAlert> entryAlert() const;
    // Per-class widths: none falls back to the base rule.
    virtual std::optional<double> ownWidthForComponent(int64_t component) { (void)component; return std::nullopt; }
    virtual int64_t ownNumberOfRows(int64_t component);
    // Place the accent lines and the marks of the class; nothing here.
    virtual void layoutAccentLines() {}

private:
    void buildViews();
    void placeFrames(bool shown);
    bool isInsideControls(platform::Point point) const;

    std::string pickerTitle_;
    std::vector<std::vector<std::string>> dataArray_;
    int64_t currentIndex_ = 0;
    bool dismissing_ = false;
    std::shared_ptr<platform::PickerView> pickView_;
    std::shared_ptr<platform::View> selectView_;
    std::shared_ptr<platform::Button> cancelBtn_;
    std::shared_ptr<platform::Button> ensureBtn_;
    std::shared_ptr<platform::Label> pickerTitleLabel_;
    std::vector<std::shared_ptr<platform::View>> topLineViews_;
    std::vector<std::shared_ptr<platform::View>> bottomLineViews_;
};

// One column of texts the opener gives in dataArray; reports the chosen row with customPickerSelectedIndex.
class YRCustomPickerVC : public YRBasePickerVC {
public:
    std::string className() const override { return "YRCustomPickerVC"; }
    void ensureAction() override;
    void didSelectRow(platform::PickerView& pickerView, int64_t row, int64_t component) override;

protected:
    void layoutAccentLines() override { placeAccentLines({100}, {100}, false); }
};
