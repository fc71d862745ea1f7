#pragma once
// Exercise cards in a list as a screen shows them: one logger table cell per exercise in a table over the
// window, rows sized by the class operations, and the screen's side played by a recorder that writes every
// event it hears as text and rebuilds the row as a screen does (folding, added and deleted sets, edits).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/Train/Logger/View/VeskTrainLoggerTableCell.h"
#include "platform/ui/TableView.h"
#include "tests/app/Train/Logger/View/VeskSetRowFixture.h"

class VeskExerciseCardFixture : public VeskSetRowFixture {
protected:
    struct Screen : VeskTrainLoggerTableCellDelegate, platform::TableViewDataSource, platform::TableViewDelegate {
        std::vector<std::shared_ptr<VeskActionModel>> exercises;
        std::map<std::string, std::shared_ptr<VeskTrainLoggerTableCell>> cells;
        std::optional<int64_t> editIndex;
        int64_t type = 0;
        std::vector<std::string> log;
        std::weak_ptr<Screen> self;
        std::shared_ptr<platform::TableView> table;

        std::shared_ptr<VeskTrainLoggerTableCell> cellAt(int64_t section);
        // Rebuilds an exercise's card and the list, as the screens do after a change of its sets.
        void reload(int64_t section);

        int64_t numberOfSectionsInTableView(platform::TableView&) override { return int64_t(exercises.size()); }
        int64_t numberOfRowsInSection(platform::TableView&, int64_t) override { return 1; }
        std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                       const platform::IndexPath& ip) override;
        std::optional<double> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath& ip) override;
        std::optional<double> heightForHeaderInSection(platform::TableView&, int64_t) override;
        std::optional<double> heightForFooterInSection(platform::TableView&, int64_t section) override;

        void showExplainAtIndexPath(const Location& l) override;
        void showMenuAtIndex(int64_t index) override;
        void currentSelectAtLocation(const Location& l, bool isSelected) override;
        void currentInputViewBeginEditAtLocation(const Location& l, bool isLast) override;
        void currentInputViewEndEditAtLocation(const Location& l) override;
        void currentInputViewChangedAtIndex(int64_t index) override;
        void actionSetAddedAtIndex(int64_t index) override;
        void showWithSwitch(bool isOpen, int64_t index) override;
        void deleteSetAtLocation(const Location& l) override;
        void inputActiveNextAtLocation(const Location& l) override;
        void refreshMemoViewHeightAtIndex(int64_t index) override;
    };

    void SetUp() override;
    void TearDown() override;

    // An exercise of sets (pounds, repetitions, done), open or folded.
    static std::shared_ptr<VeskActionModel> exercise(const std::vector<std::tuple<double, int64_t, bool>>& sets,
                                                     bool open = true, int64_t actionId = 10030);
    // Stores recent sets of an exercise.
    static void storeRecent(int64_t actionId, const std::vector<std::pair<double, int64_t>>& rows);
    // Shows the exercises in a list over the whole window, in a mode, and settles.
    void showList(const std::vector<std::shared_ptr<VeskActionModel>>& exercises, int64_t type = 0);
    void settle(double seconds = 0.5);

    std::shared_ptr<VeskWorkoutActionCardView> card(int64_t section) { return screen_->cellAt(section)->cardView(); }
    std::shared_ptr<VeskWorkoutActionSetItemView> row(int64_t section, int64_t set) {
        return card(section)->getSetViewAtIndex(set);
    }

    std::shared_ptr<Screen> screen_;
};
