/*
 * Drives the plan editor much as a user would and reads back what came of it. A test pushes a plan
 * with edit(), opens a card's menu, chooses an item and answers the alert, in that order: choose()
 * needs the menu that openMenu() left presented, and answerAlert() the alert that a choice brought
 * up. Results come from the editor's working copy, the store or the recorded events. A failed
 * assertion in a helper ends only that helper, and the test itself runs on.
 */
#include "tests/app/plans/VeskWorkoutEditFixture.h"

#include "app/data/VeskDataManager.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardHeaderView.h"
#include "platform/ui/AlertController.h"

std::shared_ptr<VeskActionDetailModel> VeskWorkoutEditFixture::chosen(int64_t id) {
    auto c = std::make_shared<VeskActionDetailModel>();
    c->ID = id;
    return c;
}

std::shared_ptr<ScriptedEditor> VeskWorkoutEditFixture::edit(const std::shared_ptr<VeskWorkoutModel>& plan, bool isNew) {
    auto editor = platform::ViewController::make<Editor>();
    // The plan and the flag are set before the push, so the editor's view loads with both in
    // place.
    editor->workout = plan;
    editor->isCreateNewWorkout = isNew;
    navigation_->pushViewController(editor, false);
    settle(1);
    return editor;
}

std::shared_ptr<VeskWorkoutModel> VeskWorkoutEditFixture::stored(int64_t workoutId) {
    auto row = VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskWorkoutModel>(
        platform::Dict{{"workoutId", workoutId}});
    // Gives a copy of the row, or null when no plan has that id.
    return row ? std::make_shared<VeskWorkoutModel>(*row) : nullptr;
}

bool VeskWorkoutEditFixture::saveShown(const Editor& editor) const {
    return editor.saveButton()->frame().height() > 0;
}

// For "aa." the result is "a0/2 a1/2 .". Only the first letter of a superset's id is used, so two
// supersets can be told apart only if their ids begin differently.
std::string VeskWorkoutEditFixture::layoutOf(const VeskWorkoutModel& plan) {
    std::string out;
    for (const auto& e : plan.exercises()) {
        if (!out.empty()) out += " ";
        if (!e->inSuperset) {
            out += ".";
            continue;
        }
        out += e->supersetId()->substr(0, 1) + std::to_string(e->supersetInsideIndex()) + "/" +
               std::to_string(e->supersetActionCount());
    }
    return out;
}

void VeskWorkoutEditFixture::openMenu(Editor& editor, int64_t section) {
    auto cell = editor.cellAtSection(section);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(cell->cardView()->headerView()->moreButton()));
    settle();
    ASSERT_TRUE(editor.menuVC());
    ASSERT_TRUE(editor.menuVC()->isPresented());
}

void VeskWorkoutEditFixture::choose(Editor& editor, int64_t type) {
    const auto& items = editor.menuVC()->menus();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].type != type) continue;
        // The item's index is also its row in the menu. The loop ends with the first match,
        // because handling the choice may change the list being walked.
        editor.menuVC()->didSelectRowAtIndexPath(*editor.menuVC()->menuView(), {0, int64_t(i)});
        settle(1);
        return;
    }
    ADD_FAILURE() << "no item of type " << type;
}

void VeskWorkoutEditFixture::answerAlert(const std::string& title, const std::string& button) {
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(presented());
    ASSERT_TRUE(alert) << "no alert";
    EXPECT_EQ(alert->alertTitle(), title);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText(button)));
    settle(1);
}

std::vector<std::string> VeskWorkoutEditFixture::eventsNamed(const std::string& name) const {
    std::vector<std::string> out;
    // Payloads come in the order they were recorded, so a test can check the number of events as
    // well as their text.
    for (const auto& [n, p] : tracker_->events)
        if (n == name) out.push_back(p);
    return out;
}
