// The logger over the keypad: the bottom bar rides on the keyboard, the edited field ends clear of the bar
// (with room for the recent sets when the exercise has some), a field high enough stays where it is, a
// growing memo moves the list by its growth, and the picture of the raised bar.
#include <gtest/gtest.h>

#include "app/Train/Logger/View/VeskAddMemoView.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskWorkoutActionCardView.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/KeyboardHost.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"


namespace {

using Logger = VeskWorkoutLoggerViewController;

class VeskLoggerKeyboard : public VeskLoggerFixture {
protected:
    // The logger with every card open.
    std::shared_ptr<Logger> openAll() {
        auto logger = open(storedPlan());
        for (int64_t s : {1, 2}) fold(*logger, s);
        return logger;
    }
    double bottomInRoot(Logger& logger, const platform::View& v) {
        return v.convertRectToView(v.bounds(), logger.view().get()).maxY();
    }
};

struct FieldCase {
    const char* name;
    int64_t section, set;
    bool recent;
    double room;  // between the field's bottom and the bar's top once the list moved; 0: the list stays
};

class VeskLoggerKeyboardField : public VeskLoggerKeyboard, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(VeskLoggerKeyboardField, TheEditedFieldEndsClearOfTheRaisedBar) {
    const auto& c = GetParam();
    if (c.recent) VeskDataManager::refreshRecentActionSetData(0, 15, 10112);
    auto logger = openAll();
    // A low field: its card ends at the list's bottom.
    if (c.room != 0) {
        logger->listView()->scrollToRowAtIndexPath({c.section, 0}, platform::TableViewScrollPosition::Bottom, false);
        settle();
    }
    double before = logger->listView()->contentOffset().y;
    auto set = row(*logger, c.section, c.set);
    // The first field the exercise shows (the squat counts repetitions only).
    auto field = set->weightTF()->isHidden() ? set->repsTF() : set->weightTF();
    ASSERT_TRUE(field->becomeFirstResponder());
    settle(1);
    auto& bar = *logger->bottomActionView();
    double keyboard = platform::KeyboardHost::shared().keyboardFrame().height();
    ASSERT_GT(keyboard, 100);
    EXPECT_NEAR(logger->keyboardHeight(), keyboard, 0.5);
    EXPECT_NEAR(bottomInRoot(*logger, bar), logger->view()->bounds().height() - keyboard, 0.5);
    if (c.room == 0) {
        EXPECT_DOUBLE_EQ(logger->listView()->contentOffset().y, before);
    } else {
        double barTop = bottomInRoot(*logger, bar) - bar.bounds().height();
        EXPECT_NEAR(barTop - bottomInRoot(*logger, *field), c.room, 0.5);
    }
    logger->view()->endEditing(true);
    settle(1);
    EXPECT_NEAR(bottomInRoot(*logger, bar), logger->view()->bounds().height() - VeskScreen::bottomSafeHeight(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Cases, VeskLoggerKeyboardField,
                         ::testing::Values(FieldCase{"HighEnough", 0, 0, false, 0},
                                           FieldCase{"LowOnTheScreen", 2, 1, false, 10},
                                           FieldCase{"LowWithRecentSets", 2, 1, true, 85}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskLoggerKeyboard, AGrowingMemoMovesTheListByItsGrowth) {
    auto logger = openAll();
    logger->listView()->setContentOffset(platform::Point{0, 40});
    auto post = [](double height) {
        platform::NotificationCenter::defaultCenter().post(VeskAddMemoView::kMemoTextFiledChangedHeightNotifi,
                                                           nullptr, platform::Value(platform::Dict{{"height", height}}));
    };
    post(38);  // the first report only records the height
    EXPECT_DOUBLE_EQ(logger->listView()->contentOffset().y, 40);
    post(58);
    EXPECT_DOUBLE_EQ(logger->listView()->contentOffset().y, 60);
    post(58);
    EXPECT_DOUBLE_EQ(logger->listView()->contentOffset().y, 60);
}

TEST_F(VeskLoggerKeyboard, HidingTheKeypadCommitsTheLastEditedCard) {
    auto logger = openAll();
    logger->listView()->scrollToRowAtIndexPath({2, 0}, platform::TableViewScrollPosition::Top, false);
    settle();
    auto set = row(*logger, 2, 0);
    ASSERT_TRUE(set->repsTF()->becomeFirstResponder());
    settle();
    set->changeReps("9");
    logger->view()->endEditing(true);
    settle(1);
    EXPECT_EQ(logger->lessonCopy()->exercises()[2]->roundList[0]->reps, 9);
    EXPECT_GT(VeskWorkoutActionCardView::recentSetDataCount(*logger->lessonCopy()->exercises()[2]), 0);
    EXPECT_EQ(VeskDataManager::getWorkoutOnGoing()->exercises()[2]->roundList[0]->reps, 9);
}

class VeskLoggerKeyboardPictures : public VeskLoggerKeyboard, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskLoggerKeyboardPictures, TheBarOnTheKeypad) {
    std::string language = GetParam();
    setAppLanguage(language);
    VeskDataManager::refreshRecentActionSetData(0, 15, 10112);
    auto logger = openAll();
    logger->listView()->scrollToRowAtIndexPath({2, 0}, platform::TableViewScrollPosition::Bottom, false);
    settle();
    ASSERT_TRUE(row(*logger, 2, 1)->repsTF()->becomeFirstResponder());
    settle(1);
    keepPNG("logger-keypad-" + language);
}

INSTANTIATE_TEST_SUITE_P(Languages, VeskLoggerKeyboardPictures, ::testing::Values("en", "ar"));

}  // namespace
