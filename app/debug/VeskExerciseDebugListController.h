#pragma once
// The developer list of every exercise of the app language's catalogue with the values plan generation uses:
// "<id>_<name>", the body parts, "custom" or "Oneside", and the one-repetition-maximum ratio of its type with
// whether it counts time ("计时") or repetitions ("计次"). A row opens the exercise's detail.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseListModel.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/Label.h"

class VeskExerciseDebugCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskExerciseDebugCell"; }
    void setContentUI() override;
    void configWithModel(const VeskExerciseListModel& model);

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& subNameLabel() const { return subNameLabel_; }
    const std::shared_ptr<platform::Label>& rightLabel() const { return rightLabel_; }
    const std::shared_ptr<platform::Label>& ratioLabel() const { return ratioLabel_; }

private:
    std::shared_ptr<platform::Label> nameLabel_, subNameLabel_, rightLabel_, ratioLabel_;
};

class VeskExerciseDebugListController : public VeskBaseViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
public:
    std::string className() const override { return "VeskExerciseDebugListController"; }
    void viewDidLoad() override;
    // One row model per catalogue exercise, in catalogue order; then the table reloads.
    void dealData();

    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::vector<std::shared_ptr<VeskExerciseListModel>>& actions() const { return actions_; }

    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

private:
    std::shared_ptr<VeskBaseTableView> listView_;
    std::vector<std::shared_ptr<VeskExerciseListModel>> actions_;
};
