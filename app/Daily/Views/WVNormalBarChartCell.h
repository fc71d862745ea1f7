#pragma once
// WVNormalBarChartCell: one bar of the record bar chart, with its day under it, its value over it while it is
// the selected ordinary bar, and the best day's callout (measure title, value and unit over a pointer) while
// it is the selected best bar.
//
// The cell is built by the view factory under kNibName ("WVNormalBarChartCell") and sets itself up in
// awakeFromNib; the chart registers that name for its cells and loads its overlay copy of the callout from it.
// It lays its parts out by frames, from a base line at its vertical centre + 80.5: in a cell 197 high (the
// chart's) the base is at 179, a bar of full height (140) rises to 39, and the day label sits under the base.
// The callout stands over the bar's top, centred on the bar + bestViewCenterX, its pointer at the callout's
// centre + indicatorCenterX; both offsets are in points of the cell (right is positive in either direction).
#include <cstdint>
#include <memory>
#include <string>

#include "app/Daily/VeskChartRecordModel.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class WVNormalBarChartCell : public platform::CollectionViewCell {
public:
    static constexpr const char* kNibName = "WVNormalBarChartCell";
    // The height of a bar at the axis top.
    static constexpr double kFullBarHeight = 140;
    // The value label's width, which its font is fitted to.
    static constexpr double kValueLabelWidth = 30;
    // Registers the cell's builder with the view factory (once; again after the factory was reset).
    static void registerNib();

    WVNormalBarChartCell();
    std::string className() const override { return "WVNormalBarChartCell"; }
    void awakeFromNib() override;

    // The axis, set before the model.
    double maxValue = 0;
    double minValue = 0;
    const VeskChartRecordModelPtr& model() const { return model_; }
    // Shows the point; every part the cell owns is set again, so a reused cell keeps nothing of another point.
    void setModel(VeskChartRecordModelPtr model);

    double bottomViewHeight() const { return bottomViewHeight_; }
    double bestViewCenterX() const { return bestViewCenterX_; }
    void setBestViewCenterX(double offset);
    double indicatorCenterX() const { return indicatorCenterX_; }
    void setIndicatorCenterX(double offset);

    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::ImageView>& arrowImv() const { return arrowImv_; }
    const std::shared_ptr<platform::Label>& label() const { return label_; }
    const std::shared_ptr<platform::Label>& indexLabel() const { return indexLabel_; }
    const std::shared_ptr<platform::View>& iconView() const { return iconView_; }
    const std::shared_ptr<platform::View>& iconBgView() const { return iconBgView_; }
    const std::shared_ptr<platform::Label>& bestLabel() const { return bestLabel_; }
    const std::shared_ptr<platform::Label>& unitLabel() const { return unitLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }

    // (value − min) / (max − min) × 140; 0 for a value of 0 or less and for an empty axis.
    static double barHeight(double value, double minValue, double maxValue);
    // The upper-cased title of a measure: 0 "best_1_rm", 1 "max_weight", 2 "max_volume"; "" for any other.
    static std::string titleForDataType(int64_t dataType);
    // The callout's width for a best point: the wider of its title (Outfit-Bold 8) and its value followed by
    // the unit (Outfit-SemiBold 13), + 26 + 9.
    static double bestViewWidthFor(const VeskChartRecordModel& model);

    void layoutSubviews() override;

private:
    // The value label's font: Outfit-SemiBold 13, then 13 − 0.05 k points until the text fits its width.
    void fitValueLabel(const std::string& text);
    // The day label's font: Outfit-Light 12, smaller where the day is wider than the label.
    void fitIndexLabel(const std::string& text);

    VeskChartRecordModelPtr model_;
    double bottomViewHeight_ = 0;
    double bestViewCenterX_ = 0;
    double indicatorCenterX_ = 0;
    double calloutWidth_ = 0;

    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::ImageView> arrowImv_;
    std::shared_ptr<platform::Label> label_;
    std::shared_ptr<platform::Label> indexLabel_;
    std::shared_ptr<platform::View> iconView_;
    std::shared_ptr<platform::View> iconBgView_;
    std::shared_ptr<platform::Label> bestLabel_;
    std::shared_ptr<platform::Label> unitLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
};
