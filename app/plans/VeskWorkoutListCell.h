#pragma once
// VeskWorkoutListCell: the white card of one plan in the training and custom lists: the title, the number of
// exercises, the body-part picture or a coloured badge, the first exercises with their sets, and a "view
// all" hint under them when there are more than three. Built-in plans (101–113) and custom plans differ in
// the card's spacing, the icon's size and the badge's text.
//
// configWithLesson fills the card and may be called again on a reused cell: it clears the exercise rows and
// remakes every constraint that depends on the plan. The card's texts follow the plain rules below, which the
// lists' tests use without a cell.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/plans/VeskWorkoutListModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

class VeskWorkoutListCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskWorkoutListCell"; }

    // At most this many exercises are listed; from one more on the hint shows.
    static constexpr size_t kListedActions = 3;

    void setContentUI() override;
    void configWithLesson(const std::shared_ptr<VeskWorkoutListModel>& lesson);

    // ---- The two plan lists' rows
    static constexpr const char* kReuseIdentifier = "VeskWorkoutListCell";
    // Registers the card under its class name.
    static void registerIn(platform::TableView& table);
    // The card of the row whose section is within the list, configured and identified as "<prefix>.<section>";
    // beyond the list a card that shows nothing.
    static std::shared_ptr<platform::TableViewCell> cardForRow(
        platform::TableView& table, const platform::IndexPath& indexPath,
        const std::vector<std::shared_ptr<VeskWorkoutListModel>>& rows, const std::string& idPrefix);

    // ---- The card's texts
    // The shown title, each word's first letter upper case and the rest lower case.
    static std::string titleText(const VeskWorkoutModel& workout);
    // "one_exercise" for exactly one, else "x_exercises" with the count.
    static std::string countText(size_t count);
    // "5×5" for the two five-by-five plans, else the upper-cased initials of the shown title.
    static std::string badgeText(const VeskWorkoutModel& workout);
    // The sets of one entry: "n × time" for a timed exercise whose sets share a time, "n × reps" for one
    // whose sets share their repetitions (in right-to-left order the two sides swap), else "xx_sets" /
    // "xx_set" with the number of sets.
    static std::string setsText(const VeskActionModel& action, bool isTimesCount, bool rightToLeft);

    const std::shared_ptr<VeskWorkoutListModel>& lesson() const { return lesson_; }
    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& iconNameLabel() const { return iconNameLabel_; }
    const platform::ViewPtr& containerView() const { return containerView_; }
    const std::shared_ptr<platform::Button>& allButton() const { return allButton_; }
    // The listed rows: each entry's name label and sets label, top to bottom.
    struct Row {
        std::shared_ptr<platform::Label> nameLabel;
        std::shared_ptr<platform::Label> setsLabel;
    };
    const std::vector<Row>& rows() const { return rows_; }

private:
    void addRows(const VeskWorkoutListModel::Exercises& actions, size_t count);

    std::shared_ptr<VeskWorkoutListModel> lesson_;
    platform::ViewPtr bgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> iconNameLabel_;
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::Button> allButton_;
    std::vector<Row> rows_;
};
