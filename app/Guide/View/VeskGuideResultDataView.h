#pragma once
// The summary card of the result page: four answers (goal, the benchmark lift's estimated one-repetition
// maximum, the focus areas, the equipment) in a table as tall as its rows, beside a body silhouette with the
// chosen focus areas highlighted. Everything is read once, when it is made (make()).
#include <memory>
#include <string>
#include <vector>

#include "app/Guide/VeskGuideResultDateModel.h"
#include "app/Tool/VeskBaseTableView.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"

namespace platform {
class MakerConstraint;
}

class VeskGuideResultDataView : public platform::View,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
public:
    VeskGuideResultDataView() : platform::View(platform::Rect()) {}
    std::string className() const override { return "VeskGuideResultDataView"; }
    static std::shared_ptr<VeskGuideResultDataView> make();

    // The four rows of the stored answers.
    static std::vector<VeskGuideResultDateModel> summaryRows();
    // The estimate's answer: the benchmark weight (in the stored unit, whole), its one-repetition maximum
    // floored, and the unit ("116lbs").
    static std::string oneRepMaxText();
    // The silhouette and the highlights laid over it, in order.
    struct BodyImages {
        std::string base;
        std::vector<std::string> highlights;
    };
    static BodyImages bodyImages();

    const std::vector<VeskGuideResultDateModel>& dataSource() const { return dataSource_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::shared_ptr<platform::ImageView>& bodyImageView() const { return bodyImageView_; }

    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForFooterInSection(platform::TableView& tableView, int64_t section) override;

private:
    void setContentUI();
    void loadData();

    platform::ViewPtr bgView_;
    std::shared_ptr<platform::ImageView> bodyImageView_;
    std::shared_ptr<VeskBaseTableView> listView_;
    std::shared_ptr<platform::MakerConstraint> listHeight_;
    platform::Observation contentSizeObservation_;
    std::vector<VeskGuideResultDateModel> dataSource_;
};
