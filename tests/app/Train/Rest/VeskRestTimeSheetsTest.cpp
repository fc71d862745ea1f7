// The rest-time sheets: the row's normalisation and its two-character fields, what a save stores (after the
// dismissal) and what it reports, the backdrop saving silently, Cancel storing nothing, the keyboard moving
// the panel and the card, and pictures of both sheets.
#include <gtest/gtest.h>

#include "app/Tool/VeskScreen.h"
#include "app/Train/Rest/VeskExerciseRestTimeSettingController.h"
#include "app/Train/Rest/VeskSettingRestTimeSetViewController.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/KeyboardHost.h"
#include "platform/ui/KeyboardManager.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

// The exercise id the sheet tests work with: the default of show() and storedRow(), the id
// storeRow() writes, and the "10030" that leads the event texts expected below.
constexpr int64_t kBench = 10030;

// ---- The row

struct Normalised {
    // The texts put into the two fields before the edit ends. They need not be valid: the cases
    // include empty fields and a letter.
    const char* minutes;
    const char* seconds;
    // The texts both fields must show afterwards, as two digits each, so a plain number such as
    // "5" would not match.
    const char* wantMinutes;
    const char* wantSeconds;
};

// The TEST_F tests below share this class and run without a parameter, so GetParam() may be called
// only from the TEST_P body, not from a SetUp or constructor added here.
class VeskRestTimeRow : public VeskLoggerFixture, public ::testing::WithParamInterface<Normalised> {};

// Ending an edit works on the total, not on each field: minutes times 60 plus seconds, held
// between 5 and 1200, then split again. "01" and "75" make 135 seconds, shown as "02" and "15".
TEST_P(VeskRestTimeRow, EndingAnEditNormalisesBothFields) {
    const Normalised& c = GetParam();
    auto row = std::make_shared<VeskExerciseRestTimeSettingItemView>();
    row->configWithSeconds(60, true, "t", "s", "tip");
    row->minuteTF()->setText(c.minutes);
    row->secondTF()->setText(c.seconds);
    // Called directly, so the rule is tested without a keyboard or a focused field.
    row->editEnd();
    EXPECT_EQ(row->minuteTF()->text(), c.wantMinutes);
    EXPECT_EQ(row->secondTF()->text(), c.wantSeconds);
}

// The cases sit on both limits. "00:04" is raised to five seconds, "x" counts as 0 and is raised
// too, "19:59" passes unchanged, and "19:99" is 1239 seconds and comes back as "20:00".
INSTANTIATE_TEST_SUITE_P(Totals, VeskRestTimeRow,
                         ::testing::Values(Normalised{"", "3", "00", "05"}, Normalised{"00", "04", "00", "05"},
                                           Normalised{"x", "", "00", "05"}, Normalised{"00", "59", "00", "59"},
                                           Normalised{"01", "75", "02", "15"}, Normalised{"19", "59", "19", "59"},
                                           Normalised{"19", "99", "20", "00"}, Normalised{"25", "00", "20", "00"}));

// The limit of two characters applies to typing. The row needs a frame and a place in the window
// here, because the keys go through the driver to the focused field.
TEST_F(VeskRestTimeRow, FieldsTakeTwoCharactersAndAlwaysADeletion) {
    auto row = std::make_shared<VeskExerciseRestTimeSettingItemView>();
    row->setFrame({0, 0, 335, 140});
    root()->addSubview(row);
    row->configWithSeconds(75, true, "t", "s", "tip");
    EXPECT_EQ(row->minuteTF()->text(), "01");
    EXPECT_EQ(row->secondTF()->text(), "15");
    EXPECT_EQ(row->seconds(), 75);
    EXPECT_EQ(row->secondTF()->keyboardType(), platform::KeyboardType::ASCIICapableNumberPad);

    ASSERT_TRUE(row->secondTF()->becomeFirstResponder());
    driver().typeText("7");
    EXPECT_EQ(row->secondTF()->text(), "15");
    // The range is a start and a length, so this selects both digits. Replacing them would leave
    // one character, yet the field still refuses the key.
    row->secondTF()->setSelectedRange({0, 2});
    driver().typeText("7");
    EXPECT_EQ(row->secondTF()->text(), "15") << "a full field refuses a digit also over a selection";
    // The caret goes back behind the second digit, so Backspace takes the 5 and leaves "1". There
    // is room again, and "8" makes "18", which is 60 + 18 = 78 seconds.
    row->secondTF()->setSelectedRange({2, 0});
    driver().pressKey(platform::Key::Backspace);
    driver().typeText("8");
    EXPECT_EQ(row->secondTF()->text(), "18");
    EXPECT_EQ(row->seconds(), 78);
    row->secondTF()->setText("");
    // seconds() reads the fields as they stand. The one-minute field gives 60 and the empty one
    // adds nothing, with no normalisation before the edit ends.
    EXPECT_EQ(row->seconds(), 60) << "an empty field reads 0";
}

// The row is configured with the switch off, so the tip shows in place of the fields. The 90
// seconds still have to be in the hidden fields when the switch brings them back.
TEST_F(VeskRestTimeRow, TheSwitchTradesTheFieldsForTheTipAndKeepsTheValues) {
    auto row = std::make_shared<VeskExerciseRestTimeSettingItemView>();
    row->configWithSeconds(90, false, "t", "s", "No timer");
    EXPECT_TRUE(row->minuteTF()->isHidden());
    EXPECT_TRUE(row->spaceLabel()->isHidden());
    EXPECT_FALSE(row->tipLabel()->isHidden());
    row->switcher()->setOn(true);
    // The test runs the switch's handler by hand after setting its state; the visibility checks
    // that follow depend on this call.
    row->swithAction();
    EXPECT_FALSE(row->secondTF()->isHidden());
    EXPECT_TRUE(row->tipLabel()->isHidden());
    EXPECT_EQ(row->seconds(), 90);
}

// ---- The sheets

class VeskRestTimeSheets : public VeskLoggerFixture {
protected:
    // Each test starts with the overall timer on at 90 seconds. The observer is added after those
    // two writes, and the events are cleared last, so both records hold just what the test itself
    // causes.
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        VeskDataManager::setGlobalRestTimeEnable(true);
        VeskDataManager::setGlobalRestSeconds(90);
        changedToken_ = platform::NotificationCenter::defaultCenter().addObserver(
            VeskRestTimeSheetController::kExerciseRestTimeChanged, [this](const platform::Notification&) { ++changed; });
        tracker_->events.clear();
    }
    void TearDown() override {
        // The observer's lambda holds a bare pointer to this fixture, so it has to go before the
        // fixture is destroyed, or a later notification would write into freed memory.
        platform::NotificationCenter::defaultCenter().removeObserver(changedToken_);
        VeskLoggerFixture::TearDown();
    }
    // Presents either sheet and waits for it to settle. The exercise is set before the
    // presentation, and the constexpr branch keeps that call out of the instantiation for the
    // overall sheet.
    template <class Sheet>
    std::shared_ptr<Sheet> show(int64_t exerciseId = kBench) {
        auto sheet = platform::ViewController::make<Sheet>();
        if constexpr (std::is_same_v<Sheet, VeskExerciseRestTimeSettingController>) {
            auto exercise = std::make_shared<VeskActionModel>();
            exercise->actionId = exerciseId;
            sheet->setExercise(exercise);
        }
        navigation_->presentViewController(sheet, true);
        settle();
        return sheet;
    }
    // Reads the database directly instead of asking the sheet, so it shows what was really stored.
    // The result is empty when the exercise has no row.
    static std::optional<VeskExerciseRestTimeModel> storedRow(int64_t id = kBench) {
        return VeskDataManager::sharedInstance().globalHelper().searchSingle<VeskExerciseRestTimeModel>(
            platform::Dict{{"exerciseId", id}});
    }
    // Gives the exercise a row of its own. The tests call it before show(), because the sheet
    // takes its starting values from what is stored.
    static void storeRow(bool enable, int64_t seconds) {
        VeskExerciseRestTimeModel row;
        row.exerciseId = kBench;
        row.isEnable = enable;
        row.restTime = seconds;
        VeskDataManager::sharedInstance().globalHelper().save(row);
    }
    // Returns the matching events in the order they were sent, so back() is the latest one. Inside
    // decltype the call is not evaluated and merely names the return type.
    std::vector<std::pair<std::string, std::string>> events(const std::string& name) const {
        std::vector<std::pair<std::string, std::string>> found;
        for (const auto& e : tracker_->events)
            if (e.first == name) found.push_back(e);
        return found;
    }
    // How many change notifications have arrived since SetUp; it tells one save from none and from
    // two.
    int changed = 0;

private:
    platform::NotificationToken changedToken_;
};

// With no stored row the exercise switch starts off and its fields borrow the overall 90 seconds.
// Saving without an edit still creates a row.
TEST_F(VeskRestTimeSheets, AnExerciseWithoutARowStoresOneOffWithTheOverallSecondsAfterTheDismissal) {
    auto sheet = show<VeskExerciseRestTimeSettingController>();
    EXPECT_EQ(events("resttime_show"), (decltype(events("")){{"resttime_show", "10030"}}));
    auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID("10030");
    ASSERT_TRUE(detail);
    EXPECT_EQ(sheet->singleItemView()->titleLabel()->text(), detail->name());
    EXPECT_FALSE(sheet->singleItemView()->switcherStatus());
    EXPECT_EQ(sheet->singleItemView()->seconds(), 90);
    // The overall switch comes first and the exercise's second, so "1.0" means overall on,
    // exercise off.
    EXPECT_EQ(sheet->originalState(), "1.0");
    EXPECT_FALSE(storedRow()) << "nothing is written while the sheet is open";

    ASSERT_TRUE(driver().tap(sheet->saveButton()));
    // The event goes out with the tap and carries the id, the state at opening and the state at
    // saving. The row and the notification follow after the dismissal, which is why settle() comes
    // between the two groups of checks.
    EXPECT_EQ(events("resttime_save_click"), (decltype(events("")){{"resttime_save_click", "10030|1.0|1.0"}}));
    EXPECT_FALSE(storedRow()) << "stored once the sheet is gone";
    EXPECT_EQ(changed, 0);
    settle();
    auto row = storedRow();
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->isEnable);
    EXPECT_EQ(row->restTime, 90);
    EXPECT_NEAR(double(row->updateTime), double(platform::Clock::nowMs()), 1000);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(sheet->isPresented());
}

// Both switches are turned round, so the event must read "0.1" before and "1.0" after. Mixing up
// the two switches or the two moments would swap these texts.
TEST_F(VeskRestTimeSheets, AnExerciseOfItsOwnReportsBothStatesAndStoresItsSeconds) {
    storeRow(true, 45);
    VeskDataManager::setGlobalRestTimeEnable(false);
    auto sheet = show<VeskExerciseRestTimeSettingController>();
    EXPECT_EQ(sheet->originalState(), "0.1");
    EXPECT_EQ(sheet->singleItemView()->seconds(), 45);
    EXPECT_EQ(sheet->globalItemView()->seconds(), 90) << "the hidden overall fields hold the stored seconds";
    sheet->singleItemView()->switcher()->setOn(false);
    sheet->singleItemView()->swithAction();
    sheet->globalItemView()->switcher()->setOn(true);
    sheet->globalItemView()->swithAction();
    ASSERT_TRUE(driver().tap(sheet->saveButton()));
    settle();
    EXPECT_EQ(events("resttime_save_click").back().second, "10030|0.1|1.0");
    EXPECT_TRUE(VeskDataManager::isGlobalRestTimeEnable());
    EXPECT_EQ(storedRow()->restTime, 45) << "the seconds the fields hold, also with the switch off";
    EXPECT_FALSE(storedRow()->isEnable);
}

TEST_F(VeskRestTimeSheets, TheOverallSwitchOffKeepsTheShownSecondsForLater) {
    auto sheet = show<VeskSettingRestTimeSetViewController>();
    EXPECT_EQ(events("gset_resttime_show").size(), 1u);
    auto row = sheet->globalItemView();
    // The seconds field still holds "30" from the 90 seconds, so the row now stands at 2 * 60 + 30
    // = 150.
    row->minuteTF()->setText("02");
    row->switcher()->setOn(false);
    row->swithAction();
    ASSERT_TRUE(driver().tap(sheet->saveButton()));
    settle();
    // The event gives the old and the new rest, with a switched-off timer counted as 0. The 150
    // seconds do not appear in it, though they are stored; the second save then reports "0|150".
    EXPECT_EQ(events("gset_resttime_save"), (decltype(events("")){{"gset_resttime_save", "90|0"}}));
    EXPECT_FALSE(VeskDataManager::isGlobalRestTimeEnable());
    EXPECT_EQ(VeskDataManager::getGlobalRestSeconds(), 150);
    EXPECT_EQ(changed, 1);

    sheet = show<VeskSettingRestTimeSetViewController>();
    EXPECT_TRUE(sheet->globalItemView()->secondTF()->isHidden());
    EXPECT_EQ(sheet->globalItemView()->seconds(), 150);
    sheet->globalItemView()->switcher()->setOn(true);
    sheet->globalItemView()->swithAction();
    ASSERT_TRUE(driver().tap(sheet->saveButton()));
    settle();
    EXPECT_EQ(events("gset_resttime_save").back().second, "0|150");
}

// The fields are left at "00" and "3" with the editor still focused. The backdrop tap must end the
// edit first, turning 3 into 5, and save afterwards; in the other order 3 would be stored.
TEST_F(VeskRestTimeSheets, TheBackdropEndsEditingAndSavesWithoutTheSaveEvent) {
    auto sheet = show<VeskExerciseRestTimeSettingController>();
    sheet->singleItemView()->switcher()->setOn(true);
    sheet->singleItemView()->swithAction();
    ASSERT_TRUE(driver().tap(sheet->singleItemView()->secondTF()));
    settle();
    ASSERT_TRUE(sheet->singleItemView()->secondTF()->isFirstResponder());
    sheet->singleItemView()->secondTF()->setText("3");
    sheet->singleItemView()->minuteTF()->setText("00");
    // A point at the top edge of the screen, above the card, so the tap lands on the backdrop.
    ASSERT_TRUE(driver().tap(platform::Point{VeskScreen::width() / 2, 5}));
    settle();
    EXPECT_FALSE(sheet->isPresented());
    EXPECT_TRUE(events("resttime_save_click").empty());
    ASSERT_TRUE(storedRow());
    EXPECT_EQ(storedRow()->restTime, 5) << "the fields were normalised before the save read them";
    EXPECT_TRUE(storedRow()->isEnable);
    EXPECT_EQ(changed, 1);
}

// The edits touch both the exercise and the overall setting, so a Cancel that saved either of them
// would show up in the stored values.
TEST_F(VeskRestTimeSheets, CancelAfterEditsStoresAndPostsNothing) {
    storeRow(true, 45);
    auto sheet = show<VeskExerciseRestTimeSettingController>();
    sheet->singleItemView()->minuteTF()->setText("05");
    sheet->globalItemView()->switcher()->setOn(false);
    ASSERT_TRUE(driver().tap(sheet->cancelButton()));
    settle();
    EXPECT_FALSE(sheet->isPresented());
    EXPECT_EQ(storedRow()->restTime, 45);
    EXPECT_TRUE(VeskDataManager::isGlobalRestTimeEnable());
    EXPECT_EQ(VeskDataManager::getGlobalRestSeconds(), 90);
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(events("resttime_save_click").empty());
}

// ---- Keyboard and pictures

struct RestSheetScreen {
    const char* profile;
    const char* language;
};

class VeskRestTimeSheetScreens : public VeskRestTimeSheets, public ::testing::WithParamInterface<RestSheetScreen> {
protected:
    // The profile is chosen in the constructor because gtest runs SetUp after it, so the screen
    // size is already set when the fixture starts.
    VeskRestTimeSheetScreens() { useProfile(GetParam().profile); }
    std::string name(const char* what) const {
        return std::string("rest-sheet-") + what + "-" + GetParam().language + "-" + GetParam().profile;
    }
    // With no target view the rectangle comes out in window coordinates, so it can be compared
    // with the screen height and the keyboard's frame.
    static platform::Rect onScreen(const platform::View& view) { return view.convertRectToView(view.bounds(), nullptr); }
};

// The two sheets answer the keyboard differently: the overall panel sits on the bottom edge and
// then on the keyboard's top, while the exercise card is centred on the screen and then in the
// space above the keyboard.
TEST_P(VeskRestTimeSheetScreens, TheKeyboardLiftsThePanelAndCentresTheCardAbove) {
    setAppLanguage(GetParam().language);
    VeskDataManager::setGlobalRestTimeEnable(false);
    auto overall = show<VeskSettingRestTimeSetViewController>();
    // The shared keyboard manager is off while a sheet is up. The last check of this test sees
    // that it is on again after both have closed.
    EXPECT_FALSE(platform::KeyboardManager::sharedManager().enable());
    EXPECT_FALSE(platform::KeyboardManager::sharedManager().enableAutoToolbar());
    EXPECT_NEAR(onScreen(*overall->contentView()).maxY(), VeskScreen::height(), 0.5);
    keepPNG(name("overall-off"));
    // The overall timer was stored as off, so the fields are hidden until the switch is on; the
    // tap on the minutes needs them visible.
    overall->globalItemView()->switcher()->setOn(true);
    overall->globalItemView()->swithAction();
    ASSERT_TRUE(driver().tap(overall->globalItemView()->minuteTF()));
    settle();
    const double keyboardTop = platform::KeyboardHost::shared().keyboardFrame().minY();
    EXPECT_NEAR(onScreen(*overall->contentView()).maxY(), keyboardTop, 0.5);
    keepPNG(name("overall-keyboard"));
    overall->view()->endEditing(true);
    settle();
    EXPECT_NEAR(onScreen(*overall->contentView()).maxY(), VeskScreen::height(), 0.5);
    ASSERT_TRUE(driver().tap(overall->cancelButton()));
    settle();

    // The row is stored as on so that the seconds field is shown and can take the tap further
    // down.
    storeRow(true, 45);
    auto single = show<VeskExerciseRestTimeSettingController>();
    const platform::Rect centred = onScreen(*single->contentView());
    EXPECT_NEAR(centred.midY(), VeskScreen::height() / 2, 0.5);
    EXPECT_NEAR(centred.minX(), 15, 0.5);
    keepPNG(name("exercise"));
    ASSERT_TRUE(driver().tap(single->singleItemView()->secondTF()));
    settle();
    const platform::Rect lifted = onScreen(*single->contentView());
    const double above = platform::KeyboardHost::shared().keyboardFrame().minY();
    // The expression comes down to half of what the card leaves free above the keyboard. With the
    // keyboard's top at 400 and a card 300 high, the card's top belongs at 50.
    EXPECT_NEAR(lifted.minY(), (VeskScreen::height() - (VeskScreen::height() - above) - lifted.height()) / 2, 0.5);
    keepPNG(name("exercise-keyboard"));
    single->view()->endEditing(true);
    settle();
    EXPECT_NEAR(onScreen(*single->contentView()).midY(), VeskScreen::height() / 2, 0.5);
    ASSERT_TRUE(driver().tap(single->cancelButton()));
    settle();
    EXPECT_TRUE(platform::KeyboardManager::sharedManager().enable()) << "the manager is as the sheet found it";
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskRestTimeSheetScreens,
                         ::testing::Values(RestSheetScreen{"phone-320x568", "en"}, RestSheetScreen{"phone-375", "en"},
                                           RestSheetScreen{"phone-375", "ar"}),
                         [](const auto& info) {
                             // gtest allows letters, digits and underscores in a test name, so the
                             // dashes of the profile are replaced: "en" with "phone-375" becomes
                             // "en_phone_375".
                             std::string n = std::string(info.param.language) + "_" + info.param.profile;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
