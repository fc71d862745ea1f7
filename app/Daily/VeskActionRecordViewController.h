#pragma once
// VeskActionRecordViewController: the records page of one exercise, the second page of its detail sheet.
// Every past workout with the exercise is a card of its distinct sets, newest first. A weight exercise with
// weighted sets gets a header over the list: three record bubbles (best estimated 1RM, heaviest set, volume
// of the day of the heaviest set) and one chart of the selected measure per training day. An exercise never
// done shows the empty view. Done closes the sheet.
//
// The page reads its data once, when its view loads, on the global queue behind a progress HUD: one read of
// the exercise's records with their workouts and sets, grouped by day in memory. The result is built in a
// local value and handed to the main queue whole. It writes nothing and observes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Daily/VeskChartRecordModel.h"
#include "app/Daily/VeskHistoryItemModel.h"
#include "app/Daily/Views/VeskBubbleView.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

class VeskActionDetailModel;
class VeskActionRecordHistoryHeaderView;
class VeskHistoryEmptyView;
class VeskRMChartView;

class VeskActionRecordViewController : public VeskBaseViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public VeskBubbleViewDelegate {
public:
    std::string className() const override { return "VeskActionRecordViewController"; }

    // ---- Inputs, set by the sheet before the view loads
    const std::shared_ptr<VeskActionDetailModel>& action() const { return action_; }
    void setAction(std::shared_ptr<VeskActionDetailModel> action) { action_ = std::move(action); }
    uint64_t pageSoureType() const { return pageSoureType_; }
    void setPageSoureType(uint64_t type) { pageSoureType_ = type; }

    // ---- The page's data
    struct PageData {
        // One workout row per exercise record, newest workout first.
        std::vector<VeskHistoryItemModel::Ptr> dataSource;
        // The stored weights (pounds) of the listed sets, summed; only whether it is 0 matters.
        double historyTotalWeight = 0;
        // The three bubbles, for a weight exercise with weighted sets; else none.
        std::vector<VeskBubbleTexts> headerDatas;
        std::vector<VeskChartRecordModelPtr> rmDataSoure, weightDataSoure, totalWeightDataSoure;
        // The volume of the day of the heaviest set and its repetitions.
        double maxTotalWeight = 0;
        int64_t maxTotalWeightCount = 0;
    };
    // The page's data from one read of the exercise's records, their workouts and sets. Any thread.
    static PageData pageData(int64_t actionId, int64_t setType, bool isSelfWeight);
    // The same data asked of the data manager's record operations, one question per row, day and measure.
    static PageData pageDataByQueries(int64_t actionId, int64_t setType, bool isSelfWeight);

    // The English "onerm" text upper-cased: the chart's name for the best 1RM in every language.
    static std::string oneRMTitle();

    const PageData& data() const { return data_; }
    bool isReady() const { return ready_; }

    // ---- Life cycle and actions
    void viewDidLoad() override;
    void gotBanner() override;
    void doneAction();
    void didSelectBubbleView(VeskBubbleView& bubble) override;
    void reloadView();

    // ---- Views
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::shared_ptr<VeskHistoryEmptyView>& emptyView() const { return emptyView_; }
    const std::shared_ptr<platform::Button>& doneButton() const { return doneButton_; }
    const std::shared_ptr<platform::ScrollView>& bubbleStrip() const { return bubbleStrip_; }
    const std::vector<std::shared_ptr<VeskBubbleView>>& bubbleViews() const { return bubbleViews_; }
    const std::shared_ptr<platform::Label>& chartNameLabel() const { return chartNameLabel_; }
    const std::shared_ptr<platform::Label>& unitLabel() const { return unitLabel_; }
    const std::shared_ptr<VeskRMChartView>& rmChartView() const { return rmChartView_; }

    // ---- Table
    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    platform::ViewPtr viewForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForFooterInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;

private:
    std::shared_ptr<VeskActionRecordViewController> self();
    void setContentUI();
    platform::ViewPtr headerView();
    bool showsHeader() const;

    std::shared_ptr<VeskActionDetailModel> action_;
    uint64_t pageSoureType_ = 0;
    PageData data_;
    bool ready_ = false;

    std::shared_ptr<VeskBaseTableView> listView_;
    std::shared_ptr<VeskActionRecordHistoryHeaderView> sectionHeaderView_;
    std::shared_ptr<VeskHistoryEmptyView> emptyView_;
    std::shared_ptr<platform::Button> doneButton_;
    std::shared_ptr<platform::ScrollView> bubbleStrip_;
    std::vector<std::shared_ptr<VeskBubbleView>> bubbleViews_;
    std::shared_ptr<platform::Label> chartNameLabel_, unitLabel_;
    std::shared_ptr<VeskRMChartView> rmChartView_;
};
