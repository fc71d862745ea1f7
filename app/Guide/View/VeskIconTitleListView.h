#pragma once
// The list questions whose rows are icon-and-title cards (workout length, extra goals, obstacles): one section
// of self-sizing VeskIconTitleCell rows, each sliding in once after base + step × index seconds, and a tap
// handed to the page's choice rule.
//
// VeskIconTitleChoicesView is the multiple-choice form over a model type with the fields emoji, title, type,
// isSelected and dataSign: the rows of the values first…last, the stored list read back (preselected ones in
// value order), choices kept in the order made, the list stored as decimal texts only when something is
// chosen, and the next event's parameter the chosen signs joined by "_".
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/Guide/View/VeskGuideListPageView.h"
#include "platform/foundation/Value.h"

class VeskIconTitleListView : public VeskGuideListPageView {
public:
    int64_t numberOfRowsInSection(platform::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) override;
    void willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
                         const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    struct RowLook {
        std::string emoji, title;
        bool isSelected = false;
        std::optional<std::string> imageName;
    };

    VeskIconTitleListView(std::string idPrefix, std::string titleKey, double titleInset, RowTiming timing,
                          double estimatedRowHeight);

    virtual int64_t rowCount() const = 0;
    virtual RowLook rowLook(int64_t row) const = 0;
    // The row's slid-in flag, kept by its model.
    virtual bool& rowSlidIn(int64_t row) = 0;
    virtual void chooseRow(int64_t row) = 0;

    void configList(VeskBaseTableView& list) override;

private:
    RowTiming timing_;
    double estimatedRowHeight_;
};

template <class Model, bool Model::* SlidIn>
class VeskIconTitleChoicesView : public VeskIconTitleListView {
public:
    const std::vector<Model>& dataSource() const { return dataSource_; }
    // The chosen values in the order they were chosen.
    const std::vector<int64_t>& selectTypes() const { return selectTypes_; }

    void saveData() override {
        if (!selectTypes_.empty()) store(choicesValue(selectTypes_));
    }

protected:
    VeskIconTitleChoicesView(std::string idPrefix, std::string titleKey, double titleInset, RowTiming timing,
                             double estimatedRowHeight, int64_t first, int64_t last)
        : VeskIconTitleListView(std::move(idPrefix), std::move(titleKey), titleInset, timing, estimatedRowHeight),
          first_(first),
          last_(last) {}

    virtual platform::Value storedList() const = 0;
    virtual void store(const platform::Value& list) const = 0;

    void loadData() override {
        dataSource_.clear();
        selectTypes_ = storedChoices(storedList(), first_, last_);
        for (int64_t v = first_; v <= last_; ++v) {
            Model model = Model::initWithType(v);
            model.isSelected = std::find(selectTypes_.begin(), selectTypes_.end(), v) != selectTypes_.end();
            dataSource_.push_back(std::move(model));
        }
        reloadList();
        setNextEnabled(!selectTypes_.empty());
    }
    int64_t rowCount() const override { return static_cast<int64_t>(dataSource_.size()); }
    RowLook rowLook(int64_t row) const override {
        const Model& m = dataSource_[static_cast<size_t>(row)];
        return {m.emoji, m.title, m.isSelected, std::nullopt};
    }
    bool& rowSlidIn(int64_t row) override { return dataSource_[static_cast<size_t>(row)].*SlidIn; }
    void chooseRow(int64_t row) override {
        Model& m = dataSource_[static_cast<size_t>(row)];
        m.isSelected = toggleChoice(selectTypes_, m.type);
        reloadList();
        setNextEnabled(!selectTypes_.empty());
    }
    std::string nextEventParam() const override {
        return joinedSigns(selectTypes_, [this](int64_t v) { return dataSource_[static_cast<size_t>(v - first_)].dataSign; });
    }

private:
    int64_t first_, last_;
    std::vector<Model> dataSource_;
    std::vector<int64_t> selectTypes_;
};
