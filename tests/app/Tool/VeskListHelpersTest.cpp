/*
 * Checks the list helpers against real table and scroll views, and the collection helpers against
 * files in a temporary folder. The scroll test is one running sequence: each call moves a single
 * axis and the next expectation builds on the offset left behind, so its steps can't be reordered.
 */
#include "app/Tool/VeskListHelpers.h"

#include <gtest/gtest.h>

#include "app/Tool/VeskCollections.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/TempSandbox.h"

namespace {

namespace app_cells {
// Sits in a nested namespace so that its qualified name has a prefix, which the reuse identifier
// must not contain.
class VeskHistoryCell : public platform::TableViewCell {
public:
    using TableViewCell::TableViewCell;
};
}  // namespace app_cells

TEST(VeskListRegistration, CellsRegisterUnderTheirOwnName) {
    EXPECT_EQ(reuseIdentifierOfType(typeid(app_cells::VeskHistoryCell)), "VeskHistoryCell");
    platform::TableView table(platform::Rect(0, 0, 100, 100));
    registerWithCellWithClass<app_cells::VeskHistoryCell>(table);
    auto cell = table.dequeueReusableCellWithIdentifier("VeskHistoryCell");
    EXPECT_TRUE(std::dynamic_pointer_cast<app_cells::VeskHistoryCell>(cell));
}

TEST(VeskScrollEdges, OffsetsReachEachEdgeAcrossTheInsets) {
    platform::ScrollView scroll(platform::Rect(0, 0, 100, 200));
    scroll.setContentSize({300, 500});
    scroll.setContentInset({10, 5, 20, 15});
    scroll.setContentOffset({40, 60});
    // Bottom is content height plus bottom inset minus view height, 500 + 20 - 200 = 320; right is
    // likewise 300 + 15 - 100 = 215.
    scrollToBottom(scroll, false);
    EXPECT_EQ(scroll.contentOffset(), platform::Point(40, 320));
    scrollToRight(scroll, false);
    EXPECT_EQ(scroll.contentOffset(), platform::Point(215, 320));
    scrollToTop(scroll, false);
    EXPECT_EQ(scroll.contentOffset(), platform::Point(215, -10));
    scrollToLeft(scroll, false);
    EXPECT_EQ(scroll.contentOffset(), platform::Point(-5, -10));
    // A short content puts the bottom before the start.
    scroll.setContentSize({100, 50});
    // The same sum gives 50 + 20 - 200 = -130; it is not held back at the top offset of -10.
    scrollToBottom(scroll, false);
    EXPECT_EQ(scroll.contentOffset(), platform::Point(-5, -130));
}

TEST(VeskCollections, ContainsEveryItemAndWritesPropertyLists) {
    std::vector<int64_t> list{3, 5, 8};
    // An empty list of wanted items counts as contained, and the order of the wanted items does
    // not matter.
    EXPECT_TRUE(isContains(list, {}));
    EXPECT_TRUE(isContains(list, {8, 3}));
    EXPECT_FALSE(isContains(list, {4}));
    EXPECT_FALSE(isContains(std::vector<int64_t>{}, {1}));

    testsupport::TempSandbox box;
    std::string path = (box.path() / "list.plist").string();
    EXPECT_TRUE(writeToFilePath(platform::Array{1, "two"}, path));
    EXPECT_EQ(platform::PropertyList::readFile(path), platform::Value(platform::Array{1, "two"}));
    std::string spaced = (box.path() / "a b.plist").string();
    // The URL's %20 must be decoded to a space, or the file would not be found under the name read
    // back below.
    EXPECT_TRUE(writeToFileURL(platform::Dict{{"k", 1}}, "file://" + (box.path() / "a%20b.plist").string()));
    EXPECT_EQ(platform::PropertyList::readFile(spaced), platform::Value(platform::Dict{{"k", 1}}));
    EXPECT_FALSE(writeToFilePath(platform::Array{1}, box.path().string()));  // a folder is in the way
    EXPECT_FALSE(writeToFileURL(platform::Array{1}, "https://example.com/x.plist"));
}

}  // namespace
