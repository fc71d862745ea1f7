/*
 * Builds set rows in a headless window and records what they report, so that tests can compare
 * plain text and counts. SetUp resets the shared services, fixes unit and user, then listens to
 * two notices; TearDown undoes this in reverse order. makeRow ties a set, a row and the recording
 * host together. Keys then reach the row either as button actions on its keypad or as typed input,
 * and the results come back through the host's call list and the collected notices.
 */
#include "tests/app/Train/Logger/View/VeskSetRowFixture.h"

#include <algorithm>

#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskNotificationNumber.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/services/Analytics.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"

using Row = VeskWorkoutActionSetItemView;

// The tick is written before the call is recorded, so the set already has its new state when a
// test sees the entry.
void VeskSetRowFixture::Host::selectActionWithIsSelect(bool isSelect) {
    // The card's set cell keeps the tick in its set.
    if (set) set->isFinished = isSelect;
    selects.push_back(isSelect);
    calls.push_back(isSelect ? "select YES" : "select NO");
}
void VeskSetRowFixture::Host::inputBeginEditWithType(int64_t type, bool isLastSetInput) {
    // Type 1 with the last input, for example, is recorded as "begin 1 last".
    calls.push_back(platform::format("begin %ld %@", {type, isLastSetInput ? "last" : "first"}));
}
void VeskSetRowFixture::Host::inputEndEditWithType(int64_t type) {
    calls.push_back(platform::format("end %ld", {type}));
}
void VeskSetRowFixture::Host::inputchangedWithType(int64_t type, const std::string& text) {
    calls.push_back(platform::format("changed %ld %@", {type, text}));
}
void VeskSetRowFixture::Host::inputActiveNext() { calls.push_back("next"); }
void VeskSetRowFixture::Host::showPlateCalculatorBoardWithWeight(const std::string& weight) {
    calls.push_back("plate " + weight);
}
void VeskSetRowFixture::Host::showRPEBoardWithRPE(const std::optional<std::string>& rpe) {
    // A set without an effort is recorded as "rpe none", which keeps it apart from any real value.
    calls.push_back("rpe " + rpe.value_or("none"));
}

void VeskSetRowFixture::SetUp() {
    VeskAppUiFixture::SetUp();
    // These services are shared by the whole process, so state from an earlier test would leak in
    // without the resets. Unit and gender are set afterwards, or the reset would undo them.
    VeskDataManager::resetForTesting();
    platform::KeyboardHost::resetForTesting();
    platform::KeyboardManager::resetForTesting();
    platform::Analytics::resetForTesting();
    platform::Analytics::setFileOutputEnabled(false);
    setKilograms(false);
    // A user who has answered the questionnaire: the catalogue's weighted exercises count as weighted.
    VeskDataManager::updateUserGender(1);
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {Row::kWorkoutKeyboardNext, Row::kActionSetEdited}) {
        // The callback captures this fixture, so the token is kept for TearDown to remove it
        // before the fixture goes away.
        tokens_.push_back(center.addObserver(name, [this](const platform::Notification& notice) {
            notices_.push_back(notice.name);
            if (notice.name == Row::kWorkoutKeyboardNext) {
                auto yes = VeskNotificationNumber::boolOf(notice);
                // A failed assertion leaves only this callback, not the test; it does keep the
                // empty optional from being read below.
                ASSERT_TRUE(yes.has_value()) << "kWorkoutKeyboardNext carries a yes-or-no";
                keyboardNexts_.push_back(*yes);
            }
        }));
    }
}

void VeskSetRowFixture::TearDown() {
    // Observers go first, so notices posted while the rows are torn down are no longer recorded.
    // The views go before the services are reset, and the base comes last because root() is still
    // needed.
    for (const auto& token : tokens_) platform::NotificationCenter::defaultCenter().removeObserver(token);
    root()->removeAllSubviews();
    platform::KeyboardHost::resetForTesting();
    platform::KeyboardManager::resetForTesting();
    platform::Analytics::resetForTesting();
    VeskDataManager::resetForTesting();
    VeskAppUiFixture::TearDown();
}

// The weight is given in pounds whatever unit the user has.
std::shared_ptr<VeskActionSetModel> VeskSetRowFixture::makeSet(double pounds, int64_t reps, int64_t actionId) {
    auto set = std::make_shared<VeskActionSetModel>();
    set->setWeight(pounds);
    set->reps = reps;
    set->actionId = actionId;
    return set;
}

// The stored unit is 1 for kilograms and 0 for pounds. Call it before making a row that should
// show the unit.
void VeskSetRowFixture::setKilograms(bool kilograms) { VeskDataManager::setUserWeightUnit(kilograms ? 1 : 0); }

std::shared_ptr<Row> VeskSetRowFixture::makeRow(const std::shared_ptr<VeskActionSetModel>& set, int64_t kind,
                                                int64_t setType, double top, int64_t index) {
    auto row = std::make_shared<Row>(platform::Rect{0, top, VeskScreen::width(), Row::heightForView()});
    root()->addSubview(row);
    // One host serves all rows of a test, so after several calls it holds the set of the latest
    // row. It is set before the row is configured, so a call back during configuration finds it.
    host_->set = set;
    row->setDelegate(host_);
    row->configWithRound(set, index, kind, setType);
    row->layoutIfNeeded();
    // The clock moves on before the row is handed over; timings in a test count from after this.
    advance(0.2);
    return row;
}

std::shared_ptr<platform::Button> VeskSetRowFixture::key(Row& row, char symbol) {
    int64_t position = 0;
    if (symbol >= '0' && symbol <= '9') {
        position = symbol - '0';
    } else {
        // The order has to match keypad positions 10 to 16: 'N' is at index 4 and gives 14, 'R' at
        // index 6 gives 16. Pass only digits and these symbols.
        const std::string symbols = "D.<HNPR";
        position = 10 + static_cast<int64_t>(symbols.find(symbol));
    }
    return std::dynamic_pointer_cast<platform::Button>(
        row.inputBoard()->viewWithTag(VeskInputKeyboardView::kKeyTagBase + position));
}

void VeskSetRowFixture::pressKeys(Row& row, const std::string& keys) {
    for (char symbol : keys) key(row, symbol)->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
}

// Typed characters go to whichever field has the focus, so a field has to be focused first. Only
// 'D' uses the given row, since no single keyboard key stands for a double zero.
void VeskSetRowFixture::typeKeys(Row& row, const std::string& keys) {
    for (char symbol : keys) {
        if (symbol == '<') {
            driver().pressKey(platform::Key::Backspace);
        } else if (symbol == 'D') {
            pressKeys(row, "D");
        } else {
            driver().typeText(std::string(1, symbol));
        }
    }
}

int64_t VeskSetRowFixture::count(const std::string& notice) const {
    return std::count(notices_.begin(), notices_.end(), notice);
}
