#pragma once
// VeskTrainExplainViewController: the questions and answers about the five-by-five programme (the built-in
// plans 112 and 113), presented full screen from their plan's help button and dismissed by its back button.
// Six white cards, each a heading and its text; the fourth has two sub-headings with a paragraph each. Every
// card but the first carries a small accent bar before its heading. A back-to-top button shows only while
// the list is scrolled further down than its own height. Texts are read once, when the page is built.
//
// Ids: "explain5x5.back", "explain5x5.list", "explain5x5.card.<row>", "explain5x5.top".
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskBackTitleNavigationView.h"
#include "app/Tool/VeskBaseTableView.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

struct VeskTrainExplaineItemModel {
    std::string title;
    // Not shown when the card has two or more sub-items.
    std::string content;
    bool isSignShow = false;
    std::vector<VeskTrainExplaineItemModel> items;
};

class VeskTrainExplainTableCell : public VeskBaseTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "VeskTrainExplainTableCell";
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskTrainExplainTableCell"; }

    void setContentUI() override;
    void configWithItem(const VeskTrainExplaineItemModel& item);

    const platform::ViewPtr& bgView() const { return bgView_; }
    const platform::ViewPtr& signView() const { return signView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const platform::ViewPtr& containerView() const { return containerView_; }
    // The labels of the container in order: the text, or sub-heading and paragraph by turns.
    const std::vector<std::shared_ptr<platform::Label>>& textLabels() const { return textLabels_; }

private:
    std::shared_ptr<platform::Label> makeTextLabel(int64_t style, const std::string& text);

    platform::ViewPtr bgView_;
    platform::ViewPtr signView_;
    std::shared_ptr<platform::Label> titleLabel_;
    platform::ViewPtr containerView_;
    std::vector<std::shared_ptr<platform::Label>> textLabels_;
};

class VeskTrainExplainViewController : public VeskBaseViewController,
                                       public VeskBackTitleNavigationViewDelegate,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    std::string className() const override { return "VeskTrainExplainViewController"; }

    // The six cards in the app language.
    static std::vector<VeskTrainExplaineItemModel> makeItems();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void back() override;
    void backToTopAction();

    // ScrollViewDelegate
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    // TableViewDataSource and TableViewDelegate
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;

    const std::vector<VeskTrainExplaineItemModel>& items() const { return items_; }
    const std::shared_ptr<VeskBackTitleNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Button>& backTopButton() const { return backTopButton_; }

private:
    void setContentUI();

    std::vector<VeskTrainExplaineItemModel> items_;
    std::shared_ptr<VeskBackTitleNavigationView> navigationView_;
    std::shared_ptr<VeskBaseTableView> listView_;
    std::shared_ptr<platform::Button> backTopButton_;
};
