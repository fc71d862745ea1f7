/*
 * Prepares the app state and the screen for tests of the superset sheet, and drives the sheet on
 * their behalf. SetUp installs the recording tracker over a reset data manager and makes
 * presenter_ the window's root; TearDown takes the screen down before it resets what the screen
 * used. A test typically builds entries with workoutWith, hands them to open, which presents the
 * sheet from presenter_, and acts through tapRow. The outcome is then read from the sheet, or from
 * tracker_ through eventsNamed.
 */
#include "tests/app/Train/Superset/VeskSupersetFixture.h"

#include <gtest/gtest.h>

#include <map>

#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ViewController.h"

void VeskSupersetFixture::SetUp() {
    VeskAppUiFixture::SetUp();
    // The exercise detail reads on the global queue: inline, so that no read outlives the test's store.
    platform::DispatchQueue::setInlineForTesting(true);
    VeskDataManager::resetForTesting();
    VeskEventTracker::install(tracker_);
    presenter_ = std::make_shared<platform::ViewController>();
    platform::setRootViewController(window(), presenter_);
    settle();
}

void VeskSupersetFixture::TearDown() {
    // The screen goes first and gets a settle of its own, so that work still pending from it runs
    // while the tracker and the data manager are in place.
    platform::setRootViewController(window(), nullptr);
    presenter_.reset();
    settle();
    VeskEventTracker::install(nullptr);
    VeskDataManager::resetForTesting();
    platform::DispatchQueue::setInlineForTesting(false);
    VeskAppUiFixture::TearDown();
}

VeskSupersetFixture::Actions VeskSupersetFixture::workoutWith(const std::string& layout) {
    Actions out;
    std::map<char, Actions> groups;
    for (size_t i = 0; i < layout.size(); ++i) {
        auto e = std::make_shared<VeskActionModel>();
        // Ids start over after ten entries: the eleventh, i = 10, gets 10122 again.
        e->actionId = kIds[i % std::size(kIds)];
        e->orderIndex = int64_t(i);
        e->originalIndex = int64_t(i);
        for (int s = 0; s < 2; ++s) {
            auto set = std::make_shared<VeskActionSetModel>();
            set->actionId = e->actionId;
            set->reps = 8;
            e->roundList.push_back(set);
        }
        if (layout[i] != '.') groups[layout[i]].push_back(e);
        out.push_back(e);
    }
    // A second pass, since the member count is known only once the whole layout is read. In "A.AB"
    // the entries 0 and 2 get inside index 0 and 1 with count 2, and entry 3 gets index 0 with
    // count 1. The groups share their pointers with out, so the returned entries carry these
    // values.
    for (auto& [letter, members] : groups) {
        for (size_t j = 0; j < members.size(); ++j) {
            members[j]->setSupersetId(std::string(1, letter));
            members[j]->setSupersetInsideIndex(int64_t(j));
            members[j]->setSupersetActionCount(int64_t(members.size()));
        }
    }
    return out;
}

std::shared_ptr<VeskSupersetCreateViewController> VeskSupersetFixture::open(int64_t editType, size_t entrance,
                                                                            const Actions& actions, uint64_t source) {
    auto sheet = platform::ViewController::make<VeskSupersetCreateViewController>();
    sheet->configWith(editType, source, actions.at(entrance), actions, actions);
    presenter_->presentViewController(sheet, true);
    settle();
    return sheet;
}

void VeskSupersetFixture::settle(double seconds) {
    advance(seconds);
    window()->layoutIfNeeded();
}

void VeskSupersetFixture::tapRow(VeskSupersetCreateViewController& sheet, int64_t section) {
    auto cell = sheet.listView()->cellForRowAtIndexPath({section, 0});
    // A row outside the visible part may have no cell yet: scroll it to the middle without
    // animation, lay out, then ask again.
    if (!cell) {
        sheet.listView()->scrollToRowAtIndexPath({section, 0}, platform::TableViewScrollPosition::Middle, false);
        window()->layoutIfNeeded();
        cell = sheet.listView()->cellForRowAtIndexPath({section, 0});
    }
    ASSERT_TRUE(cell) << "no row " << section;
    // The card's text side, away from the thumbnail (which opens the exercise's detail).
    auto typed = std::dynamic_pointer_cast<VeskSupersetActionCell>(cell);
    ASSERT_TRUE(typed);
    ASSERT_TRUE(driver().tap(typed->titlelabel()));
    settle(0.1);
}

std::vector<std::string> VeskSupersetFixture::eventsNamed(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& [n, p] : tracker_->events)
        if (n == name) out.push_back(p);
    return out;
}
