// The pieces of the custom exercise form: the body-part and equipment chooser, the choice row, the name
// field's limits, the header's initials and the hide confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Exercise/Custom/VeskActionExplainHideConfirmController.h"
#include "app/Exercise/Custom/VeskCustomExerciseHeader.h"
#include "app/Exercise/Custom/VeskExerciseCreateNameView.h"
#include "app/Exercise/Custom/VeskExerciseCreatePropertyView.h"
#include "app/Exercise/Custom/VeskExercisePropertyCell.h"
#include "app/Tool/VeskButton.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/Utf16.h"
#include "tests/app/Exercise/Custom/VeskCustomExerciseFixture.h"


namespace {

using Ids = std::vector<int64_t>;

// Type 0 opens the chooser on body parts and type 1 on equipment. Both answer blocks write to the
// same `answered` list, so the tests can treat the two kinds alike.
class VeskPropertyChooser : public VeskCustomExerciseFixture {
protected:
    std::shared_ptr<VeskExercisePropertyChooseController> open(uint64_t type, const Ids& previous) {
        auto chooser = std::make_shared<VeskExercisePropertyChooseController>();
        chooser->type = type;
        // The earlier choice goes in before the chooser is presented, so its pills already start
        // out selected. The equipment lookup is dereferenced unchecked, so an id used in a type 1
        // case must be one the data manager knows, -1 included.
        for (int64_t id : previous) {
            if (type == 0) chooser->selectParts.push_back(VeskBodyPartModel::initWithPart(id));
            if (type == 1) chooser->selectEquipments.push_back(*VeskDataManager::getEquipmentModelWithId(id));
        }
        chooser->bodyPartSelectBlock = [this](const std::vector<VeskBodyPartModel>& parts) {
            answered = Ids{};
            for (const auto& part : parts) answered->push_back(part.part);
            // Sampled inside the block, because by the time a test looks, the sheet would be gone
            // whether the answer came before or after the dismissal.
            goneWhenAnswered = !screenUnder->presentedViewController();
        };
        chooser->equipmentSelectBlock = [this](const std::vector<VeskEquipmentModel>& items) {
            answered = Ids{};
            for (const auto& item : items) answered->push_back(item.itemid);
            goneWhenAnswered = !screenUnder->presentedViewController();
        };
        present(chooser);
        return chooser;
    }
    static bool saveGreyed(const VeskExercisePropertyChooseController& chooser) {
        return normalTitleColor(*chooser.saveBtn())->alpha() < 1;
    }
    // Empty means that no block has run, which is different from a block that ran with an empty
    // list.
    std::optional<Ids> answered;
    bool goneWhenAnswered = false;
};

// `taps` are applied in order on top of `previous`. `chosen` is compared as a sequence, so the
// order of picking counts as well as the set.
struct TapCase {
    const char* label;
    uint64_t type;
    Ids previous;
    Ids taps;
    Ids chosen;
};

class VeskPropertyChooserTaps : public VeskPropertyChooser, public ::testing::WithParamInterface<TapCase> {};

// The exclusive pills and the order of the choice; the pills shown are re-configured in place.
TEST_P(VeskPropertyChooserTaps, FollowTheExclusionRules) {
    const auto& c = GetParam();
    auto chooser = open(c.type, c.previous);
    // These are shared pointers, so the comparison after the taps is one of identity: a reload
    // that swapped in equal-looking cells would still fail.
    const auto cellsBefore = chooser->listView()->visibleCells();
    tapPills(*chooser, c.taps);
    EXPECT_EQ(chosenIds(*chooser), c.chosen);
    EXPECT_EQ(chooser->listView()->visibleCells(), cellsBefore) << "a tap reloads nothing";
    for (const auto& cell : cellsBefore) {
        auto pill = std::static_pointer_cast<VeskExercisePropertyCell>(cell);
        // Each choice has a section of its own, so a pill's section number is also its index in
        // `parts()` or `equipments()`.
        const auto section = chooser->listView()->indexPathForCell(*pill)->section;
        const bool selected = c.type == 0 ? chooser->parts()[section]->isSelected
                                          : chooser->equipments()[section]->isSelected;
        EXPECT_EQ(pill->nameLabel()->textColor(),
                  selected ? platform::Color::whiteColor() : platform::Color::blackColor())
            << pill->nameLabel()->text();
    }
    // The answer must still be missing 0.2 seconds after saving and be there at 0.4.
    chooser->saveAction();
    advance(0.2);
    EXPECT_FALSE(answered) << "only once the sheet has gone";
    advance(0.2);
    ASSERT_TRUE(answered);
    EXPECT_EQ(*answered, c.chosen);
    EXPECT_TRUE(goneWhenAnswered);
}

// Part 8 and equipment -1 are exclusive both ways: picking one drops the rest, and picking
// something else drops it. In "inTheOrderPicked" the taps 4, 1, 3 give {4, 1, 3}, the second tap
// on 1 takes it out again, and 10 goes to the end, leaving {4, 3, 10}.
INSTANTIATE_TEST_SUITE_P(
    Chooser, VeskPropertyChooserTaps,
    ::testing::Values(TapCase{"fullBodyLeftForAnother", 0, {8}, {3}, {3}},
                      TapCase{"fullBodyClearsTheOthers", 0, {1, 3}, {4, 8}, {8}},
                      TapCase{"inTheOrderPicked", 0, {}, {4, 1, 3, 1, 10}, {4, 3, 10}},
                      TapCase{"bodyweightClearsTheOthers", 1, {24}, {-1}, {-1}},
                      TapCase{"bodyweightLeftForAnother", 1, {-1}, {24}, {24}}),
    [](const auto& info) { return std::string(info.param.label); });

// Tapping part 5 twice selects and then clears it, so the grey state is checked both for a chooser
// that starts empty and for one that was emptied. Saving with nothing chosen must leave the sheet
// up and run no block.
TEST_F(VeskPropertyChooser, AnEmptyChoiceGreysSaveAndSavesNothing) {
    auto chooser = open(0, {});
    EXPECT_TRUE(saveGreyed(*chooser));
    tapPills(*chooser, {5});
    EXPECT_FALSE(saveGreyed(*chooser));
    tapPills(*chooser, {5});
    EXPECT_TRUE(saveGreyed(*chooser));
    chooser->saveAction();
    advance(0.5);
    EXPECT_TRUE(chooser->isPresented());
    EXPECT_FALSE(answered);

    ASSERT_TRUE(driver().tap(platform::Point{20, 2}));
    advance(0.5);
    EXPECT_TRUE(chooser->isPresented()) << "the dim layer does not react";
    ASSERT_TRUE(driver().tap(chooser->backButton()));
    advance(0.5);
    EXPECT_FALSE(chooser->isPresented());
    EXPECT_FALSE(answered) << "back answers nothing";
}

TEST_F(VeskPropertyChooser, ListsThePartsInTheirOrderAndTheEquipmentByName) {
    auto parts = open(0, {});
    Ids numbers;
    for (const auto& part : parts->parts()) numbers.push_back(part->part);
    EXPECT_EQ(numbers, (Ids{1, 3, 4, 5, 8, 6, 7, 10, 2}));
    // The first chooser has to be gone before the second is presented from the same screen.
    parts->backAction();
    advance(0.5);

    auto equipment = open(1, {});
    const auto& rows = equipment->equipments();
    // The extra row is the entry with id -1, which stands first, ahead of the used equipment.
    ASSERT_EQ(rows.size(), VeskDataManager::getEquipmentsVeskUsed().size() + 1);
    EXPECT_EQ(rows.front()->equipment->itemid, -1);
    // Starts at 2 so that the first pair compared is rows 1 and 2; row 0 is pinned to the front
    // and takes no part in the sorting. Names are lowercased first, so case does not affect the
    // order.
    for (size_t i = 2; i < rows.size(); ++i) {
        EXPECT_LE(platform::text::lowercase(rows[i - 1]->name()), platform::text::lowercase(rows[i]->name()));
    }
    // Each pill's height is measured once, when first shown.
    EXPECT_FALSE(equipment->cellHeightDic().empty());
    for (const auto& [section, height] : equipment->cellHeightDic()) EXPECT_GT(height, 30) << section;
    keepPNG("custom-exercise-equipment-chooser");
}

// The placeholder is told apart by its half-transparent black, while a real choice is solid black.
// Each word of the choice gets a capital, not just the first one.
TEST_F(VeskPropertyChooser, TheRowShowsThePlaceholderOrTheCapitalisedChoice) {
    auto row = std::make_shared<VeskExerciseCreatePropertyView>();
    row->setPlaceHolder("Select");
    row->configWithContent(std::nullopt);
    EXPECT_EQ(row->contentLabel()->text(), "Select");
    EXPECT_EQ(row->contentLabel()->textColor(), platform::Color::blackColor().withAlphaComponent(0.5));
    row->configWithContent("arm, lower back");
    EXPECT_EQ(row->contentLabel()->text(), "Arm, Lower Back");
    EXPECT_EQ(row->contentLabel()->textColor(), platform::Color::blackColor());
}

// ---- The name field ----

struct NameCase {
    const char* label;
    std::string text;
    platform::Range range;
    std::string replacement;
    bool allowed;
    std::string result;  // the field's text after a refused change
};

std::string letters(size_t n) { return std::string(n, 'a'); }

class VeskNameField : public VeskCustomExerciseFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(VeskNameField, KeepsFiftyUnitsAndNoEmoji) {
    const auto& c = GetParam();
    auto field = std::make_shared<VeskExerciseCreateNameView>();
    root()->addSubview(field);
    std::vector<std::string> reported;
    // Set before `setContent`, so a report caused by merely filling the field would show up in
    // `reported` as well.
    field->inputBlock = [&](const std::string& text) { reported.push_back(text); };
    field->setContent(c.text);
    EXPECT_EQ(field->textFieldShouldChangeCharactersInRange(*field->inputTF(), c.range, c.replacement), c.allowed);
    // Nothing is left to compare for an allowed change, whose `result` is empty in the cases.
    if (c.allowed) return;
    EXPECT_EQ(field->inputTF()->text(), c.result);
    // The strings hold UTF-8 bytes, so `size()` would give the wrong count for wide characters;
    // the limit is in UTF-16 units.
    EXPECT_LE(platform::utf16::length(field->inputTF()->text()), VeskExerciseCreateNameView::kMaxNameUnits);
    // A cut paste is reported at once; a refused change reports nothing.
    EXPECT_EQ(reported, c.result == c.text ? std::vector<std::string>{} : std::vector<std::string>{c.result});
}

// In "pasteCutAtTheCursor" the field holds 10 + 30 = 40 units, so only the first 10 of the 30
// pasted ones fit, and they land between the x and y runs. The wide character takes two units:
// after 48 letters one of the two fits, and after 49 none does, because half of it would be broken
// text. An emoji drops the whole replacement, even the plain "s " before it. In a full field,
// swapping three letters for three is refused although the length would stay at 50.
INSTANTIATE_TEST_SUITE_P(
    Limits, VeskNameField,
    ::testing::Values(
        NameCase{"fiftiethTyped", letters(49), {49, 0}, "b", true, ""},
        NameCase{"fiftyFirstRefused", letters(50), {50, 0}, "b", false, letters(50)},
        NameCase{"pasteCutAtTheCursor", std::string(10, 'x') + std::string(30, 'y'), {10, 0},
                 "0123456789abcdefghijklmnopqrst", false,
                 std::string(10, 'x') + "0123456789" + std::string(30, 'y')},
        NameCase{"selectionInAFullField", letters(50), {5, 3}, "xyz", false, letters(50)},
        NameCase{"emojiRefusedWhole", "Row", {3, 0}, "s \xF0\x9F\x92\xAA", false, "Row"},
        NameCase{"wideCharacterKeptWhole", letters(48), {48, 0}, "\xF0\xA0\x80\x80\xF0\xA0\x80\x80", false,
                 letters(48) + "\xF0\xA0\x80\x80"},
        NameCase{"wideCharacterNeverHalved", letters(49), {49, 0}, "\xF0\xA0\x80\x80", false, letters(49)}),
    [](const auto& info) { return std::string(info.param.label); });

struct InitialsCase {
    const char* name;
    const char* shown;
};

class VeskHeaderInitials : public VeskCustomExerciseFixture, public ::testing::WithParamInterface<InitialsCase> {};

TEST_P(VeskHeaderInitials, ShowTheNamesInitials) {
    VeskCustomExerciseHeader header(nullptr);
    header.changeNameShowWithName(std::string(GetParam().name));
    EXPECT_EQ(header.nameLabel()->text(), GetParam().shown);
}

// Two words give the first letter of each, a single word gives its first two letters, and a
// one-letter name just that letter, all in capitals. An empty name falls back to "NAME".
INSTANTIATE_TEST_SUITE_P(Header, VeskHeaderInitials,
                         ::testing::Values(InitialsCase{"Bench Press", "BP"}, InitialsCase{"squat", "SQ"},
                                           InitialsCase{"x", "X"}, InitialsCase{"", "NAME"}));

// ---- The hide confirmation ----

class VeskHideConfirmation : public VeskCustomExerciseFixture {
protected:
    std::shared_ptr<VeskActionExplainHideConfirmController> open() {
        auto card = std::make_shared<VeskActionExplainHideConfirmController>();
        card->setSureBlock([this] {
            ++runs;
            // Read while the block runs, to show that the card was dismissed first and not merely
            // soon after.
            goneWhenRun = !screenUnder->presentedViewController();
        });
        present(card);
        return card;
    }
    int runs = 0;
    bool goneWhenRun = false;
};

// The block must not have run 0.1 seconds after the tap on yes but must have by 0.4. The second
// card shares the counter, so `runs` staying at 1 shows that cancel never reaches the block.
TEST_F(VeskHideConfirmation, YesRunsTheBlockOnceTheCardHasGoneAndTheBackdropDoesNothing) {
    auto card = open();
    ASSERT_TRUE(driver().tap(platform::Point{20, 100}));
    advance(0.5);
    EXPECT_TRUE(card->isPresented());
    ASSERT_TRUE(driver().tap(card->sureButton()));
    advance(0.1);
    EXPECT_EQ(runs, 0);
    advance(0.3);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(goneWhenRun);

    auto again = open();
    ASSERT_TRUE(driver().tap(again->cancelButton()));
    advance(0.5);
    EXPECT_FALSE(again->isPresented());
    EXPECT_EQ(runs, 1);
}

TEST_F(VeskHideConfirmation, InArabicYesSits30FromTheLeftWithCancelToItsRight) {
    // The language is switched before the card is created, so that the card is built and laid out
    // right to left.
    setAppLanguage("ar");
    auto card = open();
    const auto cardFrame = card->contentView()->frame();
    // Both buttons are converted to the card's own coordinates, so the distances hold whatever
    // views lie between. `cardFrame` stays in the coordinates of the card's superview.
    const auto yes = card->sureButton()->convertRectToView(card->sureButton()->bounds(), card->contentView().get());
    const auto cancel = card->cancelButton()->convertRectToView(card->cancelButton()->bounds(), card->contentView().get());
    EXPECT_NEAR(yes.minX(), 30, 0.5);
    EXPECT_NEAR(cancel.minX() - yes.maxX(), 37, 0.5);
    EXPECT_EQ(card->titleLabel()->textAlignment(), platform::TextAlignment::Right);
    EXPECT_EQ(cardFrame.minX(), 37);
    keepPNG("custom-exercise-hide-ar");
}

}  // namespace
