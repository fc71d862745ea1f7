#pragma once
// VeskSettingMyProfileViewController: the profile page, pushed from the mine tab. Four large rows (goal, focus
// areas, available equipment, the one-repetition maximum of the benchmark lift) and the basic information
// (gender, current and target weight, height) as small rows, each showing its stored value in the user's
// unit (the unit first in a right-to-left language). A row opens the page or picker sheet that changes it
// (the equipment row the equipment choice); pickers come from a block on the main queue. Every reload
// rebuilds the rows and posts "kRefreshReportVC"; the pages pushed over it reload it when they save.
//
// A confirmed gender choice stores the gender and clears the focus areas, also when the gender stays the
// same. Ids: "profile.list", "profile.<row key>".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Setting/Picker/YRBasePickerVC.h"
#include "app/Setting/Picker/YRDatePickerVC.h"
#include "app/Setting/VeskSettingBaseViewController.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskReloadDataDelegate.h"

class VeskSettingMyProfileViewController : public VeskSettingBaseViewController,
                                           public platform::TableViewDataSource,
                                           public YRBasePickerVCDelegate,
                                           public YRGenderPickerVCDelegate,
                                           public VeskReloadDataDelegate {
public:
    static constexpr const char* kRefreshReportVC = "kRefreshReportVC";

    struct Row {
        std::string name;    // the title's string-table key, which names the row
        std::string detail;  // the value shown
    };

    std::string className() const override { return "VeskSettingMyProfileViewController"; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void initData();
    void reloadData() override;

    // The height in feet and inches, "5’9’’" (inches of the centimetres in single precision, rounded).
    static std::string feetAndInches(double centimetres);

    // YRBasePickerVCDelegate and YRGenderPickerVCDelegate
    void customPickerSelectedValue(YRBasePickerVC& picker, const std::string& text) override;
    void genderPickerSelectedGernder(YRGenderPickerVC& picker, const std::string& gender) override;

    // ---- Table
    int64_t numberOfSectionsInTableView(platform::TableView& tableView) override;
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    platform::ViewPtr viewForFooterInSection(platform::TableView& tableView, int64_t section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

    const std::vector<std::vector<Row>>& dataArray() const { return dataArray_; }
    // Kilograms; the target 0 for none.
    double currentWeight() const { return currentWeight_; }
    double targetWeight() const { return targetWeight_; }
    const std::shared_ptr<VeskBaseTableView>& tableView() const { return tableView_; }

private:
    void presentPicker(std::shared_ptr<YRBasePickerVC> picker);

    std::vector<std::vector<Row>> dataArray_;
    double currentWeight_ = 0;
    double targetWeight_ = 0;
    std::shared_ptr<VeskBaseTableView> tableView_;
};
