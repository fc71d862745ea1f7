#pragma once
// The question of which parts of the body the user wants to shape: five picture cards (one per section, 92
// high), men's wishes 1–5 for gender 1 and women's 6–10 otherwise, any number chosen in the order chosen.
// Stored as a list of the wishes' numbers (decimal texts) when the user goes on or back with something
// chosen; stored wishes of the other gender are ignored. The next event "guide_bpart_next" carries the
// chosen signs joined by "_".
#include <string>
#include <vector>

#include "app/Guide/View/VeskGuideListPageView.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/ui/ImageView.h"

using VeskBodyBuildType = int64_t;

class VeskBodyBuildModel {
public:
    VeskBodyBuildType type = 0;
    // The looked-up title with each word capitalised.
    std::string title;
    std::string imageName;
    bool isSelected = false;
    bool isAnimateFinish = false;
    std::string dataSing;

    static VeskBodyBuildModel initWithType(VeskBodyBuildType type);
};

// A picture card: the title at the leading side, the picture at the trailing edge (mirrored in right to
// left), white with a black title, or the accent colour with a white title when chosen.
class VeskBodyBuildCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskBodyBuildCell"; }

    static constexpr double imageRatio = 16.0 / 27.0;

    void setContentUI() override;
    void configWithModel(const VeskBodyBuildModel& model);
    // The title's room: the screen width less the card insets, the picture and the title's gaps.
    static double titleRoom();

    const platform::ViewPtr& shadowView() const { return shadowView_; }
    const platform::ViewPtr& cornerView() const { return cornerView_; }
    const std::shared_ptr<platform::ImageView>& picImageView() const { return picImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

private:
    platform::ViewPtr shadowView_, cornerView_;
    std::shared_ptr<platform::ImageView> picImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
};

class VeskBodyBuildView : public VeskGuideListPageView {
public:
    VeskBodyBuildView();
    std::string className() const override { return "VeskBodyBuildView"; }

    void saveData() override;

    const std::vector<VeskBodyBuildModel>& dataSource() const { return dataSource_; }
    // The chosen types in the order they were chosen.
    const std::vector<int64_t>& selectTypes() const { return selectTypes_; }

    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
                         const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    void configList(VeskBaseTableView& list) override;
    void loadData() override;
    std::string nextEventName() const override { return "guide_bpart_next"; }
    std::string nextEventParam() const override;

private:
    std::vector<VeskBodyBuildModel> dataSource_;
    std::vector<int64_t> selectTypes_;
};
