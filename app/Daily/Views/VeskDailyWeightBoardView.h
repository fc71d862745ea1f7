#pragma once
// VeskDailyWeightBoardView: the report's last card, "My Weight": the current body weight in the user's unit,
// its change over the last 30 days with an arrow, the Log button (handed to the delegate) and the yearly
// weight chart. workoutDataUpdate re-reads everything, brings the chart back to today in the year it shows
// and fades it in. Main thread only.
#include <memory>
#include <string>

#include "app/Daily/Views/VeskChartView.h"
#include "app/Daily/Views/VeskDailyBoardView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class VeskDailyWeightBoardView;

class VeskDailyWeightBoardViewDelegate {
public:
    virtual ~VeskDailyWeightBoardViewDelegate() = default;
    virtual void dailyBoardView(VeskDailyWeightBoardView& board, platform::Button& button) = 0;
};

class VeskDailyWeightBoardView : public VeskDailyBoardView, public VeskChartDelegate {
public:
    explicit VeskDailyWeightBoardView(const platform::Rect& frame) : VeskDailyBoardView(frame) {}
    std::string className() const override { return "VeskDailyWeightBoardView"; }

    // The change text of a 30-day change c in kilograms (−100000: none) for the weight unit (1 kg, 0 lbs).
    static std::string changeText(double c, int64_t weightUnit);

    void workoutDataUpdate();
    // VeskChartDelegate: the chart fades in over 0.3 s.
    void refreshView() override;
    void logButtonClicked();

    void setDelegate(std::weak_ptr<VeskDailyWeightBoardViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<VeskChartView>& chartView() const { return chartView_; }
    const std::shared_ptr<platform::Label>& captionLabel() const { return captionLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<platform::Label>& dataChangeLabel() const { return dataChangeLabel_; }
    const std::shared_ptr<platform::Button>& logButton() const { return logButton_; }

    void initWithFrame() override;

protected:
    void setContent() override;

private:
    void fillTexts();

    std::weak_ptr<VeskDailyWeightBoardViewDelegate> delegate_;
    std::shared_ptr<platform::Label> captionLabel_, valueLabel_, detailLabel_, dataChangeLabel_;
    std::shared_ptr<platform::Button> logButton_;
    std::shared_ptr<VeskChartView> chartView_;
};
