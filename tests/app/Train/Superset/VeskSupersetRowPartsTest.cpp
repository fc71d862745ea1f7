// The pieces of the superset sheet: the exercise thumbnail (packaged picture, custom header photo,
// abbreviation, ids that are not numbers), the rows' count texts by caller, a row cell's bindings and its
// thumbnail's detail sheet, and the sheet laid out right to left.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "app/ActionDetail/VeskActionDetailViewController.h"
#include "app/Tool/VeskExerciseImages.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Train/Superset/VeskActionThumbImageView.h"
#include "app/Train/Superset/VeskSupersetActionCell.h"
#include "app/Train/Superset/VeskSupersetCreateViewController.h"
#include "app/data/VeskCustomExerciseModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/app/Train/Superset/VeskSupersetFixture.h"

namespace {

using Thumb = VeskActionThumbImageView;

// An id with a packaged picture, which the thumbnail test checks before relying on it.
constexpr int64_t kPackaged = 10122;
// The one custom exercise that gets a header photo; the other custom ones must fall back to their
// names.
constexpr int64_t kPhoto = 1700000001;

class VeskSupersetParts : public VeskSupersetFixture {
protected:
    // Adds custom exercises and one photo to the data manager the base class has just reset, so
    // the base SetUp has to run first. A fatal assertion here keeps the test body from running on
    // half-filled data.
    void SetUp() override {
        VeskSupersetFixture::SetUp();
        // Custom exercises, stored before the catalogue is first read.
        const std::pair<int64_t, const char*> customs[] = {{kPhoto, "Sled push"},
                                                           {1700000002, "cable row"},
                                                           {1700000003, "plank"},
                                                           {1700000004, "ab"},
                                                           {1700000005, "x"}};
        for (const auto& [id, name] : customs) {
            VeskCustomExerciseModel row;
            row.ID = id;
            row.exerciseName = name;
            row.bodyPart = "1";
            row.equipment = "-1";
            row.updateTime = 1000;
            ASSERT_TRUE(VeskDataManager::sharedInstance().globalHelper().save(row));
        }
        // Four pixels wide on purpose: the thumbnail test recognises this photo by its width.
        auto photo = platform::Image::fromPixels(4, 4, std::vector<uint32_t>(16, 0xFF3366CCu));
        auto png = platform::ImageCodec::encodePNG(*photo);
        ASSERT_TRUE(png);
        const std::string path = VeskDataManager::getCustomExerciseHeaderImageFilePathWithActionID(kPhoto);
        // The path comes from the data manager, so its folder is created first rather than assumed
        // to exist.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(platform::FileManager::writeData(path, *png));
    }
};

// ---- The thumbnail ----

struct ParseCase {
    // Text handed to the parser; a value of nullopt means the whole text has to be rejected.
    const char* text;
    std::optional<int64_t> value;
};

class VeskThumbIds : public ::testing::TestWithParam<ParseCase> {};

TEST_P(VeskThumbIds, AreReadAsDecimal64BitNumbersOnly) {
    EXPECT_EQ(Thumb::parseExerciseId(std::string(GetParam().text)), GetParam().value) << GetParam().text;
}

// Both ends of the 64-bit range are accepted, and one past the maximum is rejected rather than
// wrapped or clamped. One sign may lead, but a space, a second sign, a trailing letter or a hex
// prefix spoils the whole text: "12a" gives nothing, not 12.
INSTANTIATE_TEST_SUITE_P(Texts, VeskThumbIds,
                         ::testing::Values(ParseCase{"10122", 10122}, ParseCase{"+5", 5}, ParseCase{"-7", -7},
                                           ParseCase{"9223372036854775807", std::numeric_limits<int64_t>::max()},
                                           ParseCase{"-9223372036854775808", std::numeric_limits<int64_t>::min()},
                                           ParseCase{"9223372036854775808", std::nullopt},
                                           ParseCase{"12a", std::nullopt}, ParseCase{" 12", std::nullopt},
                                           ParseCase{"", std::nullopt}, ParseCase{"-", std::nullopt},
                                           ParseCase{"+-3", std::nullopt}, ParseCase{"0x1F", std::nullopt}));

// One thumbnail is reused for all ids, so each change must also undo the last: the picture and the
// name label swap visibility instead of piling up.
TEST_F(VeskSupersetParts, TheThumbnailShowsAPictureOrTheNamesAbbreviation) {
    auto thumb = Thumb::create();
    // Makes sure the packaged picture can be found at all, so that a failure below points to the
    // view and not to the resources.
    ASSERT_TRUE(VeskExerciseImage::getExerciseThumbImageWithActionId(kPackaged));
    thumb->setExerciseId(std::to_string(kPackaged));
    EXPECT_FALSE(thumb->imageView()->isHidden());
    EXPECT_TRUE(thumb->nameLabel()->isHidden());
    EXPECT_TRUE(thumb->imageView()->image());

    thumb->setExerciseId(std::to_string(kPhoto));
    EXPECT_FALSE(thumb->imageView()->isHidden());
    ASSERT_TRUE(thumb->imageView()->image());
    // Width 4 shows that the stored photo was loaded and not some packaged picture.
    EXPECT_EQ(thumb->imageView()->image()->size().width, 4);

    // Two words give their initials, so "cable row" becomes CR; a single word gives its first two
    // letters, so "plank" becomes PL, and "x" has only one to give. Lower case is raised. The id
    // 999999 has no name to shorten: the label is shown but empty.
    const std::pair<int64_t, const char*> names[] = {
        {1700000002, "CR"}, {1700000003, "PL"}, {1700000004, "AB"}, {1700000005, "X"}, {999999, ""}};
    for (const auto& [id, shown] : names) {
        thumb->setExerciseId(std::to_string(id));
        EXPECT_TRUE(thumb->imageView()->isHidden()) << id;
        EXPECT_FALSE(thumb->nameLabel()->isHidden()) << id;
        EXPECT_EQ(thumb->nameLabel()->text(), shown) << id;
    }

    // Texts that are no number keep what was shown.
    thumb->setExerciseId(std::to_string(1700000002));
    // Trailing letters, an empty text and no text at all each leave the CR set just before, with
    // the picture still hidden.
    for (const std::optional<std::string>& text :
         {std::optional<std::string>("12a"), std::optional<std::string>(""), std::optional<std::string>()}) {
        thumb->setExerciseId(text);
        EXPECT_EQ(thumb->nameLabel()->text(), "CR");
        EXPECT_TRUE(thumb->imageView()->isHidden());
    }
}

// ---- Count texts ----

struct SupersetCountCase {
    // The name becomes the suffix of the generated test, so it must be unique and hold only
    // letters, digits or underscores.
    const char* name;
    uint64_t source;
    int sets;
    int done;
    // The localized text expected around the argument; null means the row shows no count, and the
    // argument is then not read.
    const char* key;
    const char* argument;
};

class VeskSupersetCounts : public VeskSupersetFixture, public ::testing::WithParamInterface<SupersetCountCase> {};

// Builds the row model straight from an entry, without a sheet, so the count depends only on the
// sets and the source. Id, title and the initial selection state are checked for each source as
// well.
TEST_P(VeskSupersetCounts, FollowTheCaller) {
    const auto& c = GetParam();
    auto e = std::make_shared<VeskActionModel>();
    e->actionId = kPackaged;
    for (int s = 0; s < c.sets; ++s) {
        auto set = std::make_shared<VeskActionSetModel>();
        // Marks the first sets as finished: with 4 sets and 2 done, sets 0 and 1 are finished and
        // the text reads 2/4.
        set->isFinished = s < c.done;
        e->roundList.push_back(set);
    }
    VeskSupersetActionCellModel model(e, c.source);
    EXPECT_EQ(model.count.value(),
              c.key ? platform::formatRuntime(localizedText(c.key), {std::string(c.argument)}) : "");
    EXPECT_EQ(model.actionId.value(), std::to_string(kPackaged));
    EXPECT_EQ(model.title.value(), VeskDataManager::sharedInstance().getActionDetailModelWithID("10122")->name());
    EXPECT_FALSE(model.isSelected.value());
    EXPECT_TRUE(model.isCanBeSelected.value());
}

// Source 0 shows finished sets out of all, source 1 the number of sets alone, and source 2 nothing
// even though sets exist. The plural text starts at two, so zero sets use the same text as one.
INSTANTIATE_TEST_SUITE_P(Sources, VeskSupersetCounts,
                         ::testing::Values(SupersetCountCase{"LoggerDoneOfAll", 0, 4, 2, "x_done", "2/4"},
                                           SupersetCountCase{"EditorNoSet", 1, 0, 0, "xx_set", "0"},
                                           SupersetCountCase{"EditorOneSet", 1, 1, 0, "xx_set", "1"},
                                           SupersetCountCase{"EditorTwoSets", 1, 2, 0, "xx_sets", "2"},
                                           SupersetCountCase{"OtherCaller", 2, 3, 1, nullptr, nullptr}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VeskSupersetParts, ARowWithoutACatalogueEntryHasNoTitle) {
    auto e = std::make_shared<VeskActionModel>();
    // No custom exercise is stored under this id either, so the title has to be empty rather than
    // missing or left over.
    e->actionId = 999999;
    EXPECT_EQ(VeskSupersetActionCellModel(e, 0).title.value(), "");
}

// ---- The row cell ----

TEST_F(VeskSupersetParts, ACellFollowsItsRowUntilReusedAndItsThumbnailOpensTheDetail) {
    // Entry 0 is the entrance and its row is fixed, so row 1 is the one that can be picked and is
    // used for the bindings.
    auto actions = workoutWith("...");
    auto sheet = open(VeskSupersetEditTypeCreate, 0, actions);
    auto cell = std::dynamic_pointer_cast<VeskSupersetActionCell>(sheet->listView()->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(cell);
    const auto& row = sheet->viewModels()[1];
    EXPECT_EQ(cell->titlelabel()->text(), row->title.value());
    EXPECT_EQ(cell->iconImageView()->exerciseId(), std::to_string(actions[1]->actionId));
    EXPECT_FALSE(cell->selectButton()->isSelected());
    EXPECT_TRUE(cell->selectButton()->isEnabled());
    // The values are changed on the row model, not the cell, and checked without a settle: the
    // bindings must pass them on at once.
    row->isSelected.accept(true);
    row->title.accept("Changed");
    EXPECT_TRUE(cell->selectButton()->isSelected());
    EXPECT_EQ(cell->titlelabel()->text(), "Changed");
    // The fixed entrance row shows the grey check.
    auto fixed = std::dynamic_pointer_cast<VeskSupersetActionCell>(sheet->listView()->cellForRowAtIndexPath({0, 0}));
    EXPECT_FALSE(fixed->selectButton()->isEnabled());
    // The row's height follows its texts.
    EXPECT_NEAR(cell->frame().height(),
                24 + cell->titlelabel()->frame().height() + 5 + cell->countLabel()->frame().height() + 24, 0.5);

    // The thumbnail opens the exercise's detail, and the row stays unpicked.
    ASSERT_TRUE(driver().tap(cell->iconImageView()));
    settle();
    auto detail = std::dynamic_pointer_cast<VeskActionDetailViewController>(sheet->presentedViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->action());
    EXPECT_EQ(detail->action()->ID, actions[1]->actionId);
    // A tap on the thumbnail must not also count as a tap on the row, which would have picked the
    // exercise.
    EXPECT_TRUE(sheet->selectActions().empty());
    detail->dismissViewControllerAnimated(false);
    settle();

    // Reused: the old row no longer reaches it.
    cell->prepareForReuse();
    row->title.accept("Gone");
    EXPECT_EQ(cell->titlelabel()->text(), "Changed");
}

// ---- Right to left ----

TEST_F(VeskSupersetParts, RightToLeftTheStripRunsFromTheRightAndTheRowsMirror) {
    // Set before the sheet is created, so that its views are built for the right-to-left direction
    // from the start.
    setAppLanguage("ar");
    auto actions = workoutWith(".....");
    auto sheet = open(VeskSupersetEditTypeCreate, 0, actions);
    // Two picks, so that the strip has at least two items whose order can be compared.
    tapRow(*sheet, 1);
    tapRow(*sheet, 3);
    settle();
    keepPNG("superset-sheet-ar");
    auto cell = std::dynamic_pointer_cast<VeskSupersetActionCell>(sheet->listView()->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(cell);
    // Converting to a nil view gives window coordinates, which makes frames from different
    // parents, such as strip items and the strip itself, comparable.
    auto frameOf = [](const platform::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
    EXPECT_EQ(cell->titlelabel()->textAlignment(), platform::TextAlignment::Right);
    EXPECT_EQ(cell->countLabel()->textAlignment(), platform::TextAlignment::Right);
    // From the right edge inwards come the check, the thumbnail and the title. Comparing one
    // view's left edge with the next one's right edge also rules out any overlap.
    EXPECT_GT(frameOf(*cell->selectButton()).minX(), frameOf(*cell->iconImageView()).maxX());
    EXPECT_GT(frameOf(*cell->iconImageView()).minX(), frameOf(*cell->titlelabel()).maxX());
    const auto& strip = sheet->selectView()->listView();
    auto first = strip->cellForItemAtIndexPath({0, 0});
    auto second = strip->cellForItemAtIndexPath({0, 1});
    ASSERT_TRUE(first && second);
    EXPECT_GT(frameOf(*first).minX(), frameOf(*second).maxX());
    // The first item has to sit at the strip's right edge; being right of the second alone would
    // also hold for a strip packed to the left.
    EXPECT_NEAR(frameOf(*first).maxX(), frameOf(*strip).maxX(), 1);
}

}  // namespace
