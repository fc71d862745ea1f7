#pragma once
// The grouped table of exercise rows: the recent group, then the search results or the letter groups (see
// VeskExerciseListGrouping.h), with a header for each group that has rows.
//
// A configuration replaces the groups at once and reloads the table on the next turn of the main queue; the
// data source answers index paths outside the current groups safely in between. Row heights are measured when
// a row is first shown and kept until the next configuration, per exercise and per kind of group (a row in
// the recent group never shows the popular mark, so its name may wrap differently).
//
// Taps: type 0 asks for the detail; type 1 flips the row's selection, reloads and reports it; type 2 does
// nothing (the row's replace control does). Any user scroll ends editing on screen; a drag dismisses the
// keyboard. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseListGrouping.h"
#include "app/Exercise/VeskExerciseListModel.h"
#include "app/Tool/VeskBaseTableView.h"
#include "platform/ui/View.h"

class VeskExerciseListView : public platform::View,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate {
public:
    using ModelBlock = std::function<void(const VeskExerciseListModelPtr&)>;

    static std::shared_ptr<VeskExerciseListView> create();
    std::string className() const override { return "VeskExerciseListView"; }

    uint64_t type = 0;
    ModelBlock selectBlock;
    ModelBlock showExplainBlock;
    ModelBlock replaceBlock;

    void configWithModels(const std::vector<VeskExerciseListModelPtr>& models, const std::string& keywords);
    void generateDataWith(const std::vector<VeskExerciseListModelPtr>& models);
    void scrollToModel(const VeskExerciseListModelPtr& model);
    void reloadListWith(const VeskExerciseListModelPtr& model);
    void changeBottomInsetWith(double bottom);

    const VeskExerciseGroups& dataSource() const { return dataSource_; }
    const std::string& keywords() const { return keywords_; }
    const std::map<std::string, double>& cellHeightDic() const { return cellHeightDic_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    // The cache key of a row's height: the exercise id, and "r" after it for a row of the recent group.
    static std::string heightKey(int64_t exerciseId, bool isRecent);

    // TableViewDataSource
    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    // TableViewDelegate
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForFooterInSection(platform::TableView& tableView, int64_t section) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
                         const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

private:
    VeskExerciseListView() = default;
    void setContentUI();
    VeskExerciseListModelPtr modelAt(const platform::IndexPath& indexPath) const;
    bool isRecentSection(int64_t section) const { return section == 0; }

    std::shared_ptr<VeskBaseTableView> listView_;
    VeskExerciseGroups dataSource_;
    std::string keywords_;
    std::map<std::string, double> cellHeightDic_;
};
