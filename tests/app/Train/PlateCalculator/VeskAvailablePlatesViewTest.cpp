// The plate grid: the plates of the user's unit heaviest first, the stored choices per unit (texts only,
// compared as texts), a tap switching a plate, the stored list written back, and the discs' look and place.
#include <gtest/gtest.h>

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/PlateCalculator/VeskAvailablePlatesView.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/app/Train/PlateCalculator/VeskPlateWeights.h"

namespace {

using Grid = VeskAvailablePlatesView;

// Every item goes in as a text value, the only kind of item the grid accepts in its stored list.
platform::Array texts(std::initializer_list<const char*> items) {
    platform::Array out;
    for (const char* t : items) out.push_back(platform::Value(std::string(t)));
    return out;
}

// A missing key reads as an empty list, so a comparison with this cannot tell "never stored" from
// "stored empty".
std::vector<std::string> storedTexts(const char* key) {
    std::vector<std::string> out;
    for (const auto& v : defaults().arrayForKey(key).value_or(platform::Array{})) out.push_back(v.stringValue());
    return out;
}

// Holds one grid at a time in grid_; the helpers below all work on that grid, so show() has to run
// before cellOf() or tap().
class VeskAvailablePlates : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskDataManager::resetForTesting();
        // Set after the reset, so a test that names no unit runs in kilograms.
        VeskDataManager::setUserWeightUnit(1);
    }
    void TearDown() override {
        // A test that never called show() leaves grid_ null. The grid leaves the view tree before
        // the base fixture takes down the window.
        if (grid_) grid_->removeFromSuperview();
        grid_.reset();
        VeskDataManager::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // A new panel on screen, as the sheet makes one at each opening.
    Grid& show() {
        // The old panel is taken off the root and then replaced, so a reference returned by an
        // earlier show() must not be used after a new one.
        if (grid_) grid_->removeFromSuperview();
        grid_ = std::make_shared<Grid>(platform::Rect(0, 100, VeskScreen::width(), 0));
        // The height depends on the grid's own title and rows, so it can only be asked for once
        // the grid exists; the first frame therefore has height 0.
        grid_->setFrame(platform::Rect(0, 100, VeskScreen::width(), grid_->heightForView()));
        root()->addSubview(grid_);
        window()->layoutIfNeeded();
        drain();
        window()->layoutIfNeeded();
        return *grid_;
    }
    // Finds a plate's cell through the data source, whose section and item numbers are also the
    // list's index path. Comparing floats with == works because weights such as 0.5 and 2.5 are
    // exact in binary. The result is null for a weight the grid does not hold.
    std::shared_ptr<VeskAvailablePlatesCell> cellOf(float weight) {
        for (size_t s = 0; s < grid_->dataSource().size(); ++s)
            for (size_t i = 0; i < grid_->dataSource()[s].size(); ++i)
                if (grid_->dataSource()[s][i]->weightValue == weight)
                    return std::dynamic_pointer_cast<VeskAvailablePlatesCell>(
                        grid_->listView()->cellForItemAtIndexPath({int64_t(s), int64_t(i)}));
        return nullptr;
    }
    void tap(float weight) {
        auto cell = cellOf(weight);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(cell) << weight;
        ASSERT_TRUE(driver().tap(cell));
        drain();
    }
    std::shared_ptr<Grid> grid_;
};

struct UnitCase {
    const char* name;
    int64_t unit;
    std::vector<float> heaviestFirst;
    size_t rows;
};

class VeskAvailablePlatesFirstUse : public VeskAvailablePlates, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(VeskAvailablePlatesFirstUse, EveryPlateOfTheUnitIsAvailableHeaviestFirst) {
    const auto& c = GetParam();
    // The unit has to be chosen before show(), since the new grid takes its plates from the
    // current unit.
    VeskDataManager::setUserWeightUnit(c.unit);
    auto& grid = show();
    EXPECT_EQ(weightsOf(grid.availablePlates().value()), c.heaviestFirst);
    EXPECT_EQ(grid.dataSource().size(), c.rows);
    EXPECT_EQ(grid.titleLabel()->text(),
              localizedText("available_plates") + " (" + VeskDataManager::currentWeightUnitStr() + ")");
    // The 13 is added once for either row count: kilograms give the title line + 15 + 2 cells +
    // 13, pounds the title line + 15 + 1 cell + 13.
    EXPECT_DOUBLE_EQ(grid.heightForView(),
                     grid.titleLabel()->font()->lineHeight() + 15 + Grid::cellSize() * double(c.rows) + 13);
}

// Ten kilogram plates take two rows, six pound plates one. The names become part of the test
// names, so they may hold no blanks or dots.
INSTANTIATE_TEST_SUITE_P(Units, VeskAvailablePlatesFirstUse,
                         ::testing::Values(UnitCase{"Kilograms", 1, {25, 20, 15, 10, 5, 2.5, 2, 1.5, 1, 0.5}, 2},
                                           UnitCase{"Pounds", 0, {45, 35, 25, 10, 5, 2.5}, 1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(VeskAvailablePlates, StoredPlatesAreStruckAndATapPutsOneBack) {
    // The list names the plates that are off, not those that are on: two of the ten are stored, so
    // eight stay available.
    defaults().setObject(Grid::kSIUnAvailablePlateWeights, platform::Value(texts({"1.0", "25.0"})));
    auto& grid = show();
    EXPECT_EQ(weightsOf(grid.availablePlates().value()), (std::vector<float>{20, 15, 10, 5, 2.5, 2, 1.5, 0.5}));
    for (float w : {1.f, 25.f}) {
        auto cell = cellOf(w);
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->lineView()->isHidden()) << w;
        EXPECT_DOUBLE_EQ(cell->bgView()->alpha(), 0.2) << w;
    }
    EXPECT_TRUE(cellOf(20)->lineView()->isHidden());
    EXPECT_DOUBLE_EQ(cellOf(20)->bgView()->alpha(), 1);
    // The label drops a zero fraction ("10"), while the stored text keeps it ("10.0"); the two
    // forms must not be mixed up.
    EXPECT_EQ(cellOf(2.5)->numLabel()->text(), "2.5");
    EXPECT_EQ(cellOf(10)->numLabel()->text(), "10");
    tap(25);
    // A plate put back returns to its place by weight, here the front, not to the end of the list.
    EXPECT_EQ(weightsOf(grid.availablePlates().value()).front(), 25);
    EXPECT_TRUE(cellOf(25)->lineView()->isHidden());
    // Nothing is stored until the sheet closes.
    EXPECT_EQ(storedTexts(Grid::kSIUnAvailablePlateWeights), (std::vector<std::string>{"1.0", "25.0"}));
    grid.storeUnavailablePlates();
    EXPECT_EQ(storedTexts(Grid::kSIUnAvailablePlateWeights), (std::vector<std::string>{"1.0"}));
}

// The number of available plates is counted out of the ten kilogram plates, so 10 means that the
// stored list had no effect.
struct StoredCase {
    const char* name;
    platform::Array stored;
    size_t available;
};

class VeskAvailablePlatesStored : public VeskAvailablePlates, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(VeskAvailablePlatesStored, OnlyAListOfTextsMatchingThePlatesTextsCounts) {
    const auto& c = GetParam();
    defaults().setObject(Grid::kSIUnAvailablePlateWeights, platform::Value(c.stored));
    EXPECT_EQ(show().availablePlates().value().size(), c.available) << c.name;
}

// One item that is not a text voids the whole list: "0.5" beside the number 10.0 leaves all ten
// plates on, although "0.5" alone would match. "10" and "0.50" equal the plates in value but not
// in text ("10.0", "0.5"), so they switch nothing off.
INSTANTIATE_TEST_SUITE_P(
    Lists, VeskAvailablePlatesStored,
    ::testing::Values(StoredCase{"Texts", texts({"0.5", "10.0"}), 8},
                      StoredCase{"HoldingANumber", {platform::Value(std::string("0.5")), platform::Value(10.0)}, 10},
                      StoredCase{"TextsOfAnotherForm", texts({"10", "0.50"}), 10},
                      StoredCase{"Empty", {}, 10}),
    [](const auto& info) { return info.param.name; });

TEST_F(VeskAvailablePlates, EveryPlateTappedAwayStoresEveryText) {
    auto& grid = show();
    // The loop walks a copy of the rows, so nothing a tap does to the data source can disturb the
    // iteration; the plates themselves are shared.
    for (const auto& row : std::vector<VeskPlateList>(grid.dataSource()))
        for (const auto& p : row) tap(p->weightValue);
    EXPECT_TRUE(grid.availablePlates().value().empty());
    grid.storeUnavailablePlates();
    // The stored order is lightest first by weight, the reverse of availablePlates(). Sorting the
    // texts instead would put "10.0" before "2.0".
    EXPECT_EQ(storedTexts(Grid::kSIUnAvailablePlateWeights),
              (std::vector<std::string>{"0.5", "1.0", "1.5", "2.0", "2.5", "5.0", "10.0", "15.0", "20.0", "25.0"}));
}

TEST_F(VeskAvailablePlates, EachUnitKeepsItsOwnChoicesAcrossOpenings) {
    show();
    tap(0.5);
    tap(20);
    grid_->storeUnavailablePlates();
    VeskDataManager::setUserWeightUnit(0);
    auto& pounds = show();
    // All six pound plates are on, so the kilogram choices stored just before did not carry over.
    EXPECT_EQ(pounds.availablePlates().value().size(), 6u);
    tap(45);
    pounds.storeUnavailablePlates();
    EXPECT_EQ(storedTexts(Grid::kBSUnAvailablePlateWeights), (std::vector<std::string>{"45.0"}));
    VeskDataManager::setUserWeightUnit(1);
    auto& kilograms = show();
    // Back in kilograms, the ten plates lack just the 20 and the 0.5 switched off in the first
    // opening; the 45 stored for pounds has no effect here.
    EXPECT_EQ(weightsOf(kilograms.availablePlates().value()), (std::vector<float>{25, 15, 10, 5, 2.5, 2, 1.5, 1}));
    EXPECT_FALSE(cellOf(20)->lineView()->isHidden());
    EXPECT_FALSE(cellOf(0.5)->lineView()->isHidden());
}

TEST_F(VeskAvailablePlates, TheHeavyKilogramPlatesStandUnderTheMiddleColumns) {
    auto& grid = show();
    auto frameOf = [&](int64_t s, int64_t i) { return grid.listView()->cellForItemAtIndexPath({s, i})->frame(); };
    const double c = Grid::cellSize();
    EXPECT_DOUBLE_EQ(frameOf(0, 0).width(), c);
    EXPECT_DOUBLE_EQ(frameOf(0, 0).minX(), 20);
    EXPECT_NEAR(frameOf(0, 5).maxX(), VeskScreen::width() - 20, 0.1);
    // The first row fills six columns from 20 to the width less 20. The four plates of the second
    // row line up with columns 1 to 4, leaving one column free on either side.
    for (int64_t i = 0; i < 4; ++i) EXPECT_NEAR(frameOf(1, i).minX(), frameOf(0, i + 1).minX(), 0.1) << i;
    EXPECT_NEAR(frameOf(1, 0).minY(), frameOf(0, 0).maxY() + 13, 0.01);
    EXPECT_NEAR(grid.listView()->frame().height(), c * 2 + 13, 0.01);
}

}  // namespace
