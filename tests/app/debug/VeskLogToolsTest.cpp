// The developer log: collection descriptions, the console's entries, scroll rule and tool bar, the shared
// viewer over the key window, and the redirection of standard output with the export through the share sheet.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/data/VeskFileManager.h"
#include "app/debug/ConsoleTextView.h"
#include "app/debug/LogViewer.h"
#include "app/debug/VeskLogDescription.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/StandardStreamRedirect.h"
#include "platform/ui/ActivityViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using platform::Array;
using platform::Data;
using platform::Dict;
using platform::Value;

// ---- Descriptions

struct DescriptionCase {
    const char* name;
    Value value;
    // Depth given to logDescription. The opening bracket has one tab at any depth, the items have
    // level + 1 tabs and the closing bracket has level tabs, so level 2 closes an empty array with
    // "\t\t)".
    size_t level;
    const char* expected;
};

class LogDescription : public ::testing::TestWithParam<DescriptionCase> {};

// The whole string is compared, so a changed tab, comma or line break fails as surely as a changed
// value.
TEST_P(LogDescription, WritesOneItemALine) { EXPECT_EQ(logDescription(GetParam().value, GetParam().level), GetParam().expected); }

// A nested collection is written one level deeper and placed after its item's own tabs or key.
// That is why the array parsed from "[1,2]" opens with two tabs: one for the item and one from the
// bracket. Data is tried as JSON, then as text in quotes, and otherwise written as hex in groups
// of four bytes, so five bytes read "ff000102 03".
INSTANTIATE_TEST_SUITE_P(
    Collections, LogDescription,
    ::testing::Values(
        DescriptionCase{"TextAndNumber", Value(Array{Value("a"), Value(int64_t(1))}), 0, "\t(\n\t\"a\",\n\t1,\n)"},
        DescriptionCase{"NestedDictionaryAtLevelOne",
                        Value(Dict{{"k", Value(Dict{{"n", Value(int64_t(2))}})}, {"t", Value("x")}}), 1,
                        "\t{\n\t\tk = \t{\n\t\t\tn = 2,\n\t\t},\n\t\tt = \"x\",\n\t}"},
        DescriptionCase{"DataHoldingJson", Value(Array{Value(Data::fromString("[1,2]"))}), 0,
                        "\t(\n\t\t(\n\t\t1,\n\t\t2,\n\t),\n)"},
        DescriptionCase{"DataHoldingText", Value(Dict{{"d", Value(Data::fromString("hi"))}}), 0,
                        "\t{\n\td = \"hi\",\n}"},
        DescriptionCase{"DataNotText", Value(Array{Value(Data(std::vector<uint8_t>{0xff, 0x00, 0x01, 0x02, 0x03}))}), 0,
                        "\t(\n\t<ff000102 03>,\n)"},
        DescriptionCase{"Empty", Value(Array{}), 2, "\t(\n\t\t)"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Console and viewer

class ConsoleTest : public VeskAppUiFixture {
protected:
    // The pasteboard and the shared viewer outlive a single test, so both are cleared or one test
    // would see what another left.
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        platform::Pasteboard::resetForTesting();
        LogViewer::resetForTesting();
    }
    // The viewer puts its console in the fixture's window, so it is reset before the fixture goes.
    void TearDown() override {
        LogViewer::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    // Adds a console to the root view, where its tool bar can stand beside it. The empty prefix
    // takes the time out of each entry so that the text can be compared exactly. Direction 0 adds
    // new entries at the end, 1 at the start.
    std::shared_ptr<ConsoleTextView> console(int32_t direction, double height = 100) {
        auto view = std::make_shared<ConsoleTextView>(platform::Rect{0, 100, 375, height});
        view->setPrefixFormat(std::string(""));
        view->setScrollDirection(direction);
        root()->addSubview(view);
        window()->layoutIfNeeded();
        return view;
    }
};

// Both directions get the same three calls. The empty entry must add neither text nor a separator,
// or a second line break would stand between the two words.
TEST_F(ConsoleTest, EntriesGoAfterOrBeforeTheEarlierTextAndEmptyTextIsIgnored) {
    auto down = console(0), up = console(1);
    for (const auto& c : {down, up}) {
        c->log("one");
        c->log("");
        c->log("two");
    }
    EXPECT_EQ(down->text(), "one\ntwo");
    EXPECT_EQ(up->text(), "two\none");
    // The newest entry in the newest colour, the earlier one turned to the older colour.
    auto text = down->attributedText();
    // In "one\ntwo" index 0 lies in the earlier entry and index 5 is the "w" of the newest, so
    // ctv_defaultTextColor is the older colour and ctv_defaultNextTextColor the newest.
    EXPECT_EQ(text.attributesAtIndex(0).foregroundColor, ConsoleTextView::ctv_defaultTextColor());
    EXPECT_EQ(text.attributesAtIndex(5).foregroundColor, ConsoleTextView::ctv_defaultNextTextColor());
}

TEST_F(ConsoleTest, EntriesStartWithTheTimeInThePrefixFormat) {
    auto c = std::make_shared<ConsoleTextView>();
    EXPECT_EQ(c->prefixFormat(), "[MM-dd mm:ss]\t");
    // Clearing the format brings the default back; it does not switch the prefix off, which takes
    // an empty string.
    c->setPrefixFormat(std::nullopt);
    EXPECT_EQ(c->prefixFormat(), "[MM-dd mm:ss]\t");
    c->setPrefixFormat(std::string("'at' yyyy "));
    c->log("x");
    // The quoted part of the pattern is copied as it stands, while the year depends on the clock.
    // Only the literal start and the entry's last character are therefore checked.
    EXPECT_EQ(c->text().substr(0, 3), "at ");
    EXPECT_EQ(c->text().back(), 'x');
}

TEST_F(ConsoleTest, FollowsTheEndOnlyWhileTheReaderIsNearIt) {
    auto c = console(0, 60);
    for (int i = 0; i < 30; ++i) c->log("line " + std::to_string(i));
    // The largest offset is the content height less the 60 pt the console shows. Thirty lines
    // overflow that height, so there is an end to follow.
    double bottom = c->contentSize().height - 60;
    EXPECT_DOUBLE_EQ(c->contentOffset().y, bottom);
    // A reader 41 pt above the end stays where they are.
    c->setContentOffset({0, bottom - 41});
    c->log("more");
    EXPECT_DOUBLE_EQ(c->contentOffset().y, bottom - 41);
}

// The steps build on each other: the text is copied before it is cleared, and the move changes the
// frame that the last check uses.
TEST_F(ConsoleTest, TheToolBarShowsOnATapAndPastesClearsAndMoves) {
    auto c = console(0);
    c->log("kept");
    ASSERT_TRUE(c->toolBar());
    // The bar is a sibling of the console, not a subview, so it has to be placed again whenever
    // the console moves or changes direction.
    EXPECT_EQ(c->toolBar()->superview(), root());
    EXPECT_TRUE(c->toolBar()->isHidden());
    EXPECT_DOUBLE_EQ(c->toolBar()->frame().minY(), 100);  // over the top for direction 0
    ASSERT_TRUE(driver().tap(c));
    advance(0.5);
    EXPECT_FALSE(c->toolBar()->isHidden());
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Paste")));
    // Paste copies the console's text out to the general pasteboard; it puts nothing into the
    // console.
    EXPECT_EQ(platform::Pasteboard::general().string(), "kept");
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("向下")));
    EXPECT_DOUBLE_EQ(c->frame().minY(), 110);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::withText("Clear")));
    EXPECT_EQ(c->text(), "");
    c->setScrollDirection(1);
    // Direction 1 puts the bar at the bottom edge. The check reads the console's present frame
    // because the move has shifted it by 10 pt from where it began.
    EXPECT_DOUBLE_EQ(c->toolBar()->frame().maxY(), c->frame().maxY());
}

// Hiding a viewer that was never shown must do nothing and make no console. After each step
// advance(0) gives the main loop a turn before the result is read.
TEST_F(ConsoleTest, TheViewerShowsOverTheKeyWindowAndWritesTheLog) {
    auto& viewer = LogViewer::shared();
    viewer.hide();
    advance(0);
    EXPECT_FALSE(viewer.isShowing());
    EXPECT_FALSE(viewer.console());
    viewer.show();
    advance(0);
    ASSERT_TRUE(viewer.isShowing());
    EXPECT_EQ(viewer.console()->tag(), LogViewer::kConsoleTag);
    EXPECT_EQ(viewer.console()->frame().width(), window()->bounds().width());
    // Text reaches the console by two ways, a notice with its text under "message" and the
    // platform log, and both must arrive.
    platform::NotificationCenter::defaultCenter().post(LogViewer::kNewLogMessage, nullptr,
                                                       Value(Dict{{"message", Value("from a notice")}}));
    platform::Log::info("from the log");
    advance(0);
    EXPECT_NE(viewer.console()->text().find("from a notice"), std::string::npos);
    EXPECT_NE(viewer.console()->text().find("from the log"), std::string::npos);
    viewer.hide();
    advance(0);
    EXPECT_FALSE(viewer.isShowing());
    // The console has to leave the window altogether, so a search by its tag finds nothing.
    EXPECT_FALSE(window()->viewWithTag(LogViewer::kConsoleTag));
}

// ---- Redirection and export

class LogFileTest : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        platform::ActivityViewController::resetForTesting();
        delegate_ = std::make_shared<AppDelegate>();
    }
    void TearDown() override {
        // The streams go back first, so that later test output does not end up in the log file.
        platform::StandardStreamRedirect::restore();
        delegate_.reset();
        VeskLoggerFixture::TearDown();
    }
    // Reads the whole file. One that cannot be opened gives an empty string, so the comparison
    // fails with a clear message.
    static std::string read(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::shared_ptr<AppDelegate> delegate_;
};

// The name is built from the time to the second, so the second call reaches the same name only if
// the clock has not passed into another second.
TEST_F(LogFileTest, OutputLandsInTheDatedFileAndASecondRunInTheSameSecondStartsItAgain) {
    delegate_->redirectNSLogToDocumentFolder();
    // A folder that cannot be listed becomes an empty list, which the size check then reports.
    const auto files = platform::FileManager::contentsOfDirectory(AppDelegate::logFileFolder()).value_or(std::vector<std::string>{});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("Log-", 0), 0u);
    EXPECT_EQ(files[0].size(), std::string("Log-yyyy-MM-dd-HH-mm-ss.txt").size());
    std::fputs("first run\n", stdout);
    // Text may wait in the stream's buffer, so it is flushed before the file is read.
    std::fflush(stdout);
    const std::string path = AppDelegate::logFileFolder() + "/" + files[0];
    EXPECT_EQ(read(path), "first run\n");
    delegate_->redirectNSLogToDocumentFolder();
    // The second run writes to stderr to show that both streams lead to the same file. "first run"
    // must be gone, as the file is started again and not appended to.
    std::fputs("second run\n", stderr);
    std::fflush(stderr);
    EXPECT_EQ(platform::FileManager::contentsOfDirectory(AppDelegate::logFileFolder())->size(), 1u);
    EXPECT_EQ(read(path), "second run\n");
}

TEST_F(LogFileTest, TheExportNoticeSharesTheArchiveAndTheDatabase) {
    // Redirecting first creates the log folder and a file in it, which gives the export something
    // to zip.
    delegate_->redirectNSLogToDocumentFolder();
    platform::NotificationCenter::defaultCenter().post(AppDelegate::kExportLog);
    advance(1);
    ASSERT_EQ(platform::ActivityViewController::recorded().size(), 1u);
    const auto& items = platform::ActivityViewController::recorded()[0];
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], VeskFileManager::cachePath() + "/log.zip");
    EXPECT_TRUE(platform::FileManager::exists(items[0]));
    EXPECT_EQ(items[1].rfind(VeskFileManager::documentPath(), 0), 0u);
}

// Unlike the export test, this one never redirects, so zipping fails and no sheet may be recorded
// or presented.
TEST_F(LogFileTest, AFailedZipShowsNothing) {
    // No log folder to zip.
    delegate_->exportLog();
    advance(1);
    EXPECT_TRUE(platform::ActivityViewController::recorded().empty());
    EXPECT_FALSE(navigation_->presentedViewController());
}

}  // namespace
