#pragma once
// VeskTrainingFrequencyView: the report tab's training frequency card: a front and a back silhouette (man for
// gender 1, else woman) on which each of seven body areas trained in the chosen period is drawn in one of three
// blues by its share of the sets, with a high-to-low legend; a range button in the title row opens a menu of
// four periods (this week, this month, this year, totals). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/Tool/VeskImageTitleButton.h"
#include "app/Tool/VeskMenuViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

enum VeskTrainingFrequencyRange : int64_t {
    VeskTrainingFrequencyRangeThisWeek = 0,
    VeskTrainingFrequencyRangeThisMonth = 1,
    VeskTrainingFrequencyRangeThisYear = 2,
    VeskTrainingFrequencyRangeTotals = 3,
};

// One period: its title and its bounds in seconds since 1970.
struct VeskTrainingFrequencyRangeModel {
    int64_t range = 0;
    std::string title;
    double startTime = 0;
    double endTime = 0;
    // The bounds at the current moment: the week by the user's first day of the week, the month, the year,
    // or from 1970 to now; a bound that cannot be worked out stays now (start) or now + 1 s (end).
    static VeskTrainingFrequencyRangeModel withRange(int64_t range);
};

class VeskTrainingFrequencyView : public platform::View, public VeskMenuControllerDelegate {
public:
    // The shade of a share: high above 0.6, middle from 0.3 to 0.6, low below; none for exactly 0.
    enum class Shade { None, Low, Middle, High };
    static Shade shadeOfShare(double share);

    // The title row's sizes: the title's and the range text's design sizes, shrunk together in 0.1 steps
    // until both widths (title + 1, range + 21) fit the budget, never below 1 point.
    struct TitleRow {
        double titleSize = 20;
        double buttonSize = 16;
        double titleWidth = 0;
        double buttonWidth = 0;
    };
    static TitleRow fitTitleRow(const std::string& title, const std::string& rangeTitle, double budget);

    explicit VeskTrainingFrequencyView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainingFrequencyView"; }

    // Shows the period: the button's title, the fitted title row, the arrow down and the body map.
    void reloadWithRange(int64_t range);
    double heightForView() const { return bgImageViewWidth_ * 2 + 128; }
    // The range button's action: the menu of the four periods beside the button.
    void showAlertAction();
    void didSelectWithMenu(const VeskMenuModel& menu) override;
    void disappear() override;

    const std::optional<int64_t>& nowRange() const { return nowRange_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<VeskImageTitleButton>& switchBtn() const { return switchBtn_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ImageView>& positiveBgImageView() const { return positiveBgImageView_; }
    const std::shared_ptr<platform::ImageView>& backBgImageView() const { return backBgImageView_; }
    // The area overlay of a part on one side; null where the part has none.
    std::shared_ptr<platform::ImageView> overlay(int64_t part, bool front) const;
    const std::vector<VeskUserBodyPartModel>& partModels() const { return partModels_; }
    const std::shared_ptr<VeskMenuViewController>& menuVC() const { return menuVC_; }

    static constexpr int64_t tagBase = 1000;

private:
    void layout();
    void layoutTitleRow(const TitleRow& row);
    void colourBodyMap(double startTime, double endTime);
    platform::Image::Ptr tintedOverlay(const std::string& name, Shade shade, const platform::Color& colour);

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<VeskImageTitleButton> switchBtn_;
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::ImageView> positiveBgImageView_;
    std::shared_ptr<platform::ImageView> backBgImageView_;
    std::shared_ptr<platform::Label> leftLabel_;
    std::shared_ptr<platform::Label> rightLabel_;
    std::shared_ptr<platform::View> containerView_;
    double bgImageViewWidth_ = 120;
    std::vector<VeskUserBodyPartModel> partModels_;
    std::optional<int64_t> nowRange_;
    // The overlays tinted in each shade, made once per image and shade.
    std::map<std::pair<std::string, Shade>, platform::Image::Ptr> tintedOverlays_;
    std::shared_ptr<VeskMenuViewController> menuVC_;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};
