/*
 * Lays exercises out in a table, one section with one row for each, and answers the cards' events
 * in place of a screen. SetUp makes the Screen, showList gives it exercises and a table, and tests
 * then reach the cards through cellAt. Delegate calls add a line to log; some also change the
 * exercise, the card or the table, so later checks see the result of the event. A section number
 * is also the index into exercises and has to be within that list.
 */
#include "tests/app/Train/Logger/View/VeskExerciseCardFixture.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskRecentActionSetDataModel.h"
#include "platform/foundation/Format.h"

using Location = VeskTrainLoggerTableCellDelegate::Location;

namespace {

std::string yesNo(bool b) { return b ? "YES" : "NO"; }

}  // namespace

// Cells are kept by the exercise's identity key and not by position, so an exercise keeps its card
// through reloads. A new cell is configured once here; the index is set on each call because it
// may have moved.
std::shared_ptr<VeskTrainLoggerTableCell> VeskExerciseCardFixture::Screen::cellAt(int64_t section) {
    const auto& exercise = exercises[size_t(section)];
    auto& cell = cells[exercise->identityKey()];
    if (!cell) {
        cell = VeskBaseTableViewCell::create<VeskTrainLoggerTableCell>(platform::TableViewCellStyle::Default,
                                                                       exercise->identityKey());
        // The delegate is passed as a shared pointer, which Screen gets by locking the weak
        // reference to itself.
        cell->setDelegate(self.lock());
        cell->configWithExercise(exercise, type);
    }
    cell->setIndex(section);
    return cell;
}

void VeskExerciseCardFixture::Screen::reload(int64_t section) {
    // Configures the card again even if it was cached, since its sets may have changed, and does
    // so before the table asks for rows and heights.
    cellAt(section)->configWithExercise(exercises[size_t(section)], type, false);
    table->reloadData();
}

std::shared_ptr<platform::TableViewCell> VeskExerciseCardFixture::Screen::cellForRowAtIndexPath(
    platform::TableView&, const platform::IndexPath& ip) {
    return cellAt(ip.section);
}

std::optional<double> VeskExerciseCardFixture::Screen::heightForRowAtIndexPath(platform::TableView&,
                                                                               const platform::IndexPath& ip) {
    // The height comes from the exercise and whether its section is being edited, without needing
    // a cell.
    return VeskTrainLoggerTableCell::heightForCellWithExercise(*exercises[size_t(ip.section)],
                                                               editIndex && *editIndex == ip.section);
}

std::optional<double> VeskExerciseCardFixture::Screen::heightForHeaderInSection(platform::TableView&, int64_t) {
    return platform::TableView::kSmallestHeight;
}

// Members of a superset touch; 10 under every other card.
std::optional<double> VeskExerciseCardFixture::Screen::heightForFooterInSection(platform::TableView&, int64_t section) {
    const auto& e = *exercises[size_t(section)];
    return !e.inSuperset || e.isSupersetFoot ? 10.0 : platform::TableView::kSmallestHeight;
}

void VeskExerciseCardFixture::Screen::showExplainAtIndexPath(const Location& l) {
    log.push_back("explain " + l.description());
}
void VeskExerciseCardFixture::Screen::showMenuAtIndex(int64_t index) { log.push_back("menu " + std::to_string(index)); }
void VeskExerciseCardFixture::Screen::currentSelectAtLocation(const Location& l, bool isSelected) {
    log.push_back("select " + l.description() + " " + yesNo(isSelected));
}
void VeskExerciseCardFixture::Screen::currentInputViewBeginEditAtLocation(const Location& l, bool isLast) {
    log.push_back("begin " + l.description() + (isLast ? " last" : ""));
    // Set before the update, because the empty begin and end pair makes the table ask for heights
    // again and the edited section is sized by this index.
    editIndex = l.section;
    table->beginUpdates();
    table->endUpdates();
}
void VeskExerciseCardFixture::Screen::currentInputViewEndEditAtLocation(const Location& l) {
    log.push_back("end " + l.description());
    // No update follows here, so the height without editing applies when the table next asks.
    editIndex.reset();
}
void VeskExerciseCardFixture::Screen::currentInputViewChangedAtIndex(int64_t index) {
    log.push_back("changed " + std::to_string(index));
}
void VeskExerciseCardFixture::Screen::actionSetAddedAtIndex(int64_t index) {
    log.push_back("added " + std::to_string(index));
    // No set is added here: the card is rebuilt from roundList as it stands.
    reload(index);
}
void VeskExerciseCardFixture::Screen::showWithSwitch(bool isOpen, int64_t index) {
    log.push_back("switch " + yesNo(isOpen) + " " + std::to_string(index));
    // The card switches first, so the reload works with its new state.
    cellAt(index)->changeShowWithIsOpen(isOpen);
    table->reloadData();
}
void VeskExerciseCardFixture::Screen::deleteSetAtLocation(const Location& l) {
    log.push_back("delete " + l.description());
    auto& sets = exercises[size_t(l.section)]->roundList;
    // Removed before the reload, so the card is built from the shorter list. Deleting row 1 of
    // three sets makes the former row 2 the new row 1. The row has to exist.
    sets.erase(sets.begin() + l.row);
    reload(l.section);
}
void VeskExerciseCardFixture::Screen::inputActiveNextAtLocation(const Location& l) {
    log.push_back("next " + l.description());
}
void VeskExerciseCardFixture::Screen::refreshMemoViewHeightAtIndex(int64_t index) {
    log.push_back("memo " + std::to_string(index));
}

void VeskExerciseCardFixture::SetUp() {
    VeskSetRowFixture::SetUp();
    screen_ = std::make_shared<Screen>();
    // The weak reference can be set only once a shared pointer owns the screen. Being weak, it
    // doesn't keep the screen alive.
    screen_->self = screen_;
}

void VeskExerciseCardFixture::TearDown() {
    // The fixture lets go of the screen before the base fixture is taken down.
    screen_.reset();
    VeskSetRowFixture::TearDown();
}

std::shared_ptr<VeskActionModel> VeskExerciseCardFixture::exercise(
    const std::vector<std::tuple<double, int64_t, bool>>& sets, bool open, int64_t actionId) {
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = actionId;
    e->isOpening = open;
    for (auto [pounds, reps, done] : sets) {
        auto s = makeSet(pounds, reps, actionId);
        s->isFinished = done;
        e->roundList.push_back(s);
    }
    return e;
}

void VeskExerciseCardFixture::storeRecent(int64_t actionId, const std::vector<std::pair<double, int64_t>>& rows) {
    // Stamps run 1000, 1001 and so on, so the last row passed is the most recent one.
    int64_t stamp = 1000;
    for (auto [pounds, reps] : rows) {
        VeskRecentActionSetDataModel row;
        row.exerciseId = actionId;
        row.weight = pounds;
        row.reps = reps;
        row.timeStamp = stamp++;
        // A failed save marks the test as failed and leaves this helper, but the calling test
        // continues.
        ASSERT_TRUE(row.saveToDB());
    }
}

void VeskExerciseCardFixture::showList(const std::vector<std::shared_ptr<VeskActionModel>>& exercises, int64_t type) {
    // Exercises and mode are in place before the table gets its data source, which reads them as
    // soon as it is asked for rows.
    screen_->exercises = exercises;
    screen_->type = type;
    screen_->table = std::make_shared<platform::TableView>(
        platform::Rect(0, 0, VeskScreen::width(), VeskScreen::height()), platform::TableViewStyle::Grouped);
    screen_->table->setBackgroundColor(colorWithHexString("#F2F2F4"));
    screen_->table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    screen_->table->setDataSource(screen_);
    screen_->table->setDelegate(screen_);
    root()->addSubview(screen_->table);
    settle();
    // Heights again once the cards measured their memos, as the logger does after its first load.
    screen_->table->beginUpdates();
    screen_->table->endUpdates();
    settle();
}

void VeskExerciseCardFixture::settle(double seconds) {
    // The first layout applies pending changes before time moves; the second applies whatever the
    // elapsed time changed.
    root()->layoutIfNeeded();
    advance(seconds);
    root()->layoutIfNeeded();
}
