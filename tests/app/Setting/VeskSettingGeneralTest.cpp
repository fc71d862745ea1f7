// The settings frame and the general settings, hosted in a navigation stack: the rows drawn as cards, the
// sound row's switch and slider, the video cache row and its clearing, the units and first-day pickers
// through the real sheets, the rest row and its sheet, the reset's order, and pictures.
#include <gtest/gtest.h>

#include "app/Setting/RBPrivacyPolicyVC.h"
#include "app/ads/WeakScriptMessageDelegate.h"
#include "app/Setting/VeskSettingGeneralViewController.h"
#include "app/Setting/VeskSettingIntroCell.h"
#include "app/Setting/VeskSettingProfileCell.h"
#include "app/Setting/VeskSettingSliderCell.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/Train/Rest/VeskSettingRestTimeSetViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using General = VeskSettingGeneralViewController;

// Fixture for the settings screens. It stores a known sound volume, records three app
// notifications by name, and opens the general settings on the navigation stack it inherits. Tests
// then tap real rows through the driver and check what comes out: cell texts, stored values,
// logged events and the recorded notices. Screens are opened in the test body, so a value a test
// stores beforehand is in place when the screen loads.
class VeskSettingScreens : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        // 0.6 lies away from both ends, so a volume that was lost or reset shows up, and the drags
        // to 0 and to 1 are both real changes.
        platform::UserDefaults::standardUserDefaults().setFloat(AppDelegate::kSoundEffectVolumeKey, 0.6f);
        // The name is captured by value because the loop variable is gone when a notification
        // arrives. `this` is captured bare, so these observers must not outlive the fixture.
        for (const char* name : {General::kHealthUnitUpdateNotification, General::kResetApp, General::kLoginStatusChanged})
            tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                name, [this, name](const platform::Notification&) { notices.push_back(name); }));
    }
    void TearDown() override {
        // The blocks write into `notices`, so they are removed while the fixture still exists; a
        // post after its destruction would write into freed memory.
        for (const auto& t : tokens_) platform::NotificationCenter::defaultCenter().removeObserver(t);
        VeskLoggerFixture::TearDown();
    }
    // Pushes without animation and lets the screen settle, so the rows can be read as soon as this
    // returns.
    std::shared_ptr<General> openGeneral() {
        auto screen = platform::ViewController::make<General>();
        navigation_->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Scrolls the row into view and lays the window out before asking for its cell, because a
    // table holds cells for the rows on show. The result is null when the row has no cell or its
    // cell is of another class. After a reload, call this again instead of keeping the old
    // pointer.
    template <class Cell>
    std::shared_ptr<Cell> cell(General& screen, int64_t section, int64_t row = 0) {
        screen.tableView()->scrollToRowAtIndexPath({section, row}, platform::TableViewScrollPosition::None, false);
        window()->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(screen.tableView()->cellForRowAtIndexPath({section, row}));
    }
    // Taps by way of the base cell class, so it works for rows of every kind. A failed ASSERT
    // leaves this helper and not the calling test, which goes on and fails at its next check.
    void tapRow(General& screen, int64_t section, int64_t row = 0) {
        auto c = cell<platform::TableViewCell>(screen, section, row);
        ASSERT_TRUE(c);
        ASSERT_TRUE(driver().tap(c));
        settle();
    }
    // Writes one file of exactly the given size in a subfolder of the video root, so the measuring
    // has to look below the root itself. The file name is fixed, so a second call writes to the
    // same path.
    static void writeVideos(uint64_t bytes) {
        const std::string folder = VeskFileManager::videoRootPath() + "/10030";
        platform::FileManager::createDirectory(folder);
        platform::FileManager::createFile(folder + "/a.mp4", std::string(bytes, 'v'));
    }
    // Counts logged events by name alone; what was logged with them is not compared. Comparing
    // with 1 therefore also catches an event sent twice.
    size_t events(const char* name) const {
        size_t n = 0;
        for (const auto& e : tracker_->events) n += e.first == name;
        return n;
    }
    // Names in the order they were posted, so a test can check how many came and in what order.
    std::vector<std::string> notices;

private:
    std::vector<platform::NotificationToken> tokens_;
};

// ---- Cards

class CardList : public VeskSettingBaseViewController, public platform::TableViewDataSource {
public:
    std::shared_ptr<platform::TableView> table;
    void viewDidLoad() override {
        // The base view is set up first, since the title and the table added below build on it.
        VeskSettingBaseViewController::viewDidLoad();
        setTitleName("Cards");
        table = std::make_shared<platform::TableView>(platform::Rect(), platform::TableViewStyle::Grouped);
        // Black behind the cards lets the pixel checks tell card from background.
        table->setBackgroundColor(platform::Color::rgb(0, 0, 0));
        // The identifier must match the one the data source dequeues with, or no profile cell
        // would come back.
        table->registerCellFactory("row", [] {
            return VeskBaseTableViewCell::create<VeskSettingProfileCell>(platform::TableViewCellStyle::Default, "row");
        });
        auto me = std::static_pointer_cast<CardList>(platform::sharedFrom(this));
        table->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
        // This class implements just the data source. The delegate calls go to what it inherits
        // from the settings base controller, and that is the behaviour under test.
        table->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
        table->setFrame({0, 100, 375, 700});
        view()->addSubview(table);
    }
    int64_t numberOfSectionsInTableView(platform::TableView&) override { return 3; }
    // Sections of one, two and three rows give every place a row can have: alone, first, middle
    // and last.
    int64_t numberOfRowsInSection(platform::TableView&, int64_t section) override { return section + 1; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& t,
                                                                   const platform::IndexPath& at) override {
        auto c = std::dynamic_pointer_cast<VeskSettingProfileCell>(t.dequeueReusableCellWithIdentifier("row", at));
        c->titleLabel()->setText("Row");
        // The line is unhidden on every row here, so a line that the test finds hidden was hidden
        // after this method returned, by the code under test.
        c->line()->setHidden(false);
        return c;
    }
};

// One row and the look expected of it. In the listed cases the line is shown exactly where the
// bottom is not rounded, since a separator belongs between two rows of a card.
struct CardCase {
    int64_t section, row;
    bool topRound, bottomRound, lineShown;
};

class VeskSettingCards : public VeskSettingScreens, public ::testing::WithParamInterface<CardCase> {};

TEST_P(VeskSettingCards, RowsAreRoundedByTheirPlaceInTheSection) {
    const CardCase& c = GetParam();
    // The row count passed is section + 1, the same rule as in the data source. Here only zero
    // against non-zero is compared: row 1 of 3 must give no corners. Which corners are round is
    // left to the pixel checks below.
    EXPECT_EQ(VeskSettingBaseViewController::cardCorners(c.row, c.section + 1) != 0, c.topRound || c.bottomRound);
    auto screen = platform::ViewController::make<CardList>();
    navigation_->pushViewController(screen, false);
    settle();
    auto row = std::dynamic_pointer_cast<VeskSettingProfileCell>(screen->table->cellForRowAtIndexPath({c.section, c.row}));
    ASSERT_TRUE(row);
    EXPECT_EQ(!row->line()->isHidden(), c.lineShown);
    // Converting to a null view gives window coordinates, which is what the colour probe takes.
    const platform::Rect card = row->convertRectToView(row->bounds(), nullptr);
    // The match is exact, so a half-covered pixel on a curve does not count as white.
    auto white = [&](double x, double y) { return colorAt({x, y}) == platform::RGBA8{255, 255, 255, 255}; };
    EXPECT_TRUE(white(card.midX(), card.midY()));
    // The cell spans the table's full width while the card is drawn 15 points in, so 14 points
    // from the cell's edge is still background.
    EXPECT_FALSE(white(card.minX() + 14, card.midY())) << "inset 15 points";
    // Half a point inside the card's top left corner: a square corner covers this point, a rounded
    // one leaves it out. The next line does the same at the bottom right, so one corner stands for
    // each end.
    EXPECT_EQ(white(card.minX() + 15.5, card.minY() + 0.5), !c.topRound);
    EXPECT_EQ(white(card.maxX() - 15.5, card.maxY() - 0.5), !c.bottomRound);
}

// The three sections hold 1 + 2 + 3 rows, and these six cases name each of them once.
INSTANTIATE_TEST_SUITE_P(Sections, VeskSettingCards,
                         ::testing::Values(CardCase{0, 0, true, true, false}, CardCase{1, 0, true, false, true},
                                           CardCase{1, 1, false, true, false}, CardCase{2, 0, true, false, true},
                                           CardCase{2, 1, false, false, true}, CardCase{2, 2, false, true, false}));

// ---- Sound

TEST_F(VeskSettingScreens, SoundOffHidesTheSliderAndKeepsTheVolume) {
    auto screen = openGeneral();
    // Opening the screen logs its event exactly once.
    EXPECT_EQ(events("gset_show"), 1u);
    auto row = cell<VeskSettingSliderCell>(*screen, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLabel()->text(), "Sound Effects");
    // The row is 115 points high with the slider and 64 without it, so the height shows whether
    // the table laid the row out again after the switch.
    EXPECT_NEAR(row->frame().height(), 115, 0.5);
    EXPECT_NEAR(row->slider()->value(), 0.6, 1e-6);

    ASSERT_TRUE(driver().tap(row->item()));
    settle();
    EXPECT_FALSE(VeskDataManager::getUserSoundEffect());
    // Looked up again after the toggle, so the checks read the cell now in the table and not one
    // held from before.
    row = cell<VeskSettingSliderCell>(*screen, 0);
    EXPECT_TRUE(row->slider()->isHidden());
    EXPECT_FALSE(row->slider()->isEnabled());
    EXPECT_NEAR(row->frame().height(), 64, 0.5);
    // Switching the sound off must not write 0 to the volume; the stored 0.6 is what the slider
    // returns to when the sound comes back on.
    EXPECT_FLOAT_EQ(platform::UserDefaults::standardUserDefaults().floatForKey(AppDelegate::kSoundEffectVolumeKey), 0.6f);

    ASSERT_TRUE(driver().tap(row->item()));
    settle();
    row = cell<VeskSettingSliderCell>(*screen, 0);
    EXPECT_NEAR(row->frame().height(), 115, 0.5);
    EXPECT_NEAR(row->slider()->value(), 0.6, 1e-6);

    // Dragging writes as it goes, to both ends.
    const platform::Rect track = row->slider()->convertRectToView(row->slider()->bounds(), nullptr);
    // The drag ends 40 points beyond the track, so the value has to be clamped to exactly 0 and
    // must not go below it.
    driver().drag({track.midX(), track.midY()}, {track.minX() - 40, track.midY()}, 0.5);
    EXPECT_FLOAT_EQ(platform::UserDefaults::standardUserDefaults().floatForKey(AppDelegate::kSoundEffectVolumeKey), 0.0f);
    // The thumb now stands at the left end, so this drag starts near it, 30 points in, and runs
    // past the other end to be clamped at 1.
    driver().drag({track.minX() + 30, track.midY()}, {track.maxX() + 40, track.midY()}, 0.5);
    EXPECT_FLOAT_EQ(platform::UserDefaults::standardUserDefaults().floatForKey(AppDelegate::kSoundEffectVolumeKey), 1.0f);
}

// ---- Cache

TEST_F(VeskSettingScreens, TheCacheRowMeasuresTheVideosAndClearsThemAfterAsking) {
    // 100000 bytes are about 0.095 MB at 1048576 bytes each. The row shows that as 0.0, and a tap
    // then asks nothing although a file is there.
    writeVideos(100000);
    auto screen = openGeneral();
    EXPECT_EQ(cell<VeskSettingIntroCell>(*screen, 4)->desLabel()->text(), "0.0 MB");
    tapRow(*screen, 4);
    // The click is logged even when there is nothing to clear.
    EXPECT_EQ(events("gset_click_clean"), 1u);
    EXPECT_FALSE(screen->confirmView()) << "nothing to clear";

    // 1572864 is 1.5 times 1048576, so the label comes out even. The file is written while the
    // screen is open, so the table must be reloaded before the row shows the new size.
    writeVideos(1572864);
    screen->reloadData();
    EXPECT_EQ(cell<VeskSettingIntroCell>(*screen, 4)->desLabel()->text(), "1.5 MB");
    tapRow(*screen, 4);
    ASSERT_TRUE(screen->confirmView());
    keepPNG("general-settings-confirm-clear");
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("general.confirm.ok")));
    settle();
    EXPECT_FALSE(screen->confirmView());
    // Clearing removes the video root itself and not just the files in it, so later code has to
    // create the folder again.
    EXPECT_FALSE(platform::FileManager::exists(VeskFileManager::videoRootPath()));
    EXPECT_EQ(cell<VeskSettingIntroCell>(*screen, 4)->desLabel()->text(), "0.0 MB");
    EXPECT_TRUE(VeskWorkoutLibApi::share().showToast()) << "the success toast is up";
    advance(3);
}

TEST_F(VeskSettingScreens, CancelFadesTheQuestionAndResetsNothing) {
    auto screen = openGeneral();
    tapRow(*screen, 4, 1);
    EXPECT_EQ(events("gset_click_delete"), 1u);
    // The view is held here because the screen may drop its own pointer before the fade is over,
    // and the checks below need the view itself.
    auto dimming = screen->confirmView();
    ASSERT_TRUE(dimming);
    // No settle follows this tap: that would run the fade to its end, and the next check wants the
    // view still in place.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("general.confirm.cancel")));
    EXPECT_TRUE(dimming->superview()) << "it fades first";
    advance(0.35);
    EXPECT_FALSE(dimming->superview());
    // None of the three observed notifications was posted, so cancelling started no part of the
    // reset.
    EXPECT_TRUE(notices.empty());
}

// The reset's steps recorded with what the store still held at each.
class RecordingDelegate : public AppDelegate {
public:
    // Points at the test's own vector and does not own it. It must be set before `reset` can run,
    // and the vector must outlive the delegate's use.
    std::vector<std::string>* steps = nullptr;
    // Replaces the app's reset without calling the base, so the stored values survive for the test
    // to read. The suffix is the weight unit at the moment of the call.
    void reset() override {
        steps->push_back(std::string("reset") + (VeskDataManager::getUserWeightUnit() == 1 ? " kg" : " lb"));
    }
};

TEST_F(VeskSettingScreens, ResetDeletesVideosThenNotifiesThenResetsThenFlips) {
    // A value to look for later: "reset kg" shows that unit 1 was still stored when the delegate
    // was called.
    VeskDataManager::setUserWeightUnit(1);
    writeVideos(2000000);
    std::vector<std::string> steps;
    auto app = std::make_shared<RecordingDelegate>();
    app->steps = &steps;
    // Installed before the tap, because the screen's reset ends in a call to the application's
    // delegate.
    platform::Application::shared().setDelegate(app);
    // Records a notification together with " videos" if the video folder still exists at that
    // moment. The expected steps carry no such suffix, which proves the deletion came before both
    // notifications.
    auto record = [&](const char* name) {
        return platform::NotificationCenter::defaultCenter().addObserver(name, [&steps, name](const platform::Notification&) {
            steps.push_back(std::string(name) + (platform::FileManager::exists(VeskFileManager::videoRootPath()) ? " videos" : ""));
        });
    };
    auto t1 = record(General::kResetApp);
    auto t2 = record(General::kLoginStatusChanged);
    auto screen = openGeneral();
    tapRow(*screen, 4, 1);
    EXPECT_EQ(cell<VeskSettingIntroCell>(*screen, 4, 1)->titleLabel()->text(), "Reset App");
    keepPNG("general-settings-confirm-reset");
    // There is no settle here, because the flip is checked while its animation is still on the
    // window. The question has to be gone at once too, unlike on cancel, where it fades.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("general.confirm.ok")));
    EXPECT_FALSE(screen->confirmView());
    EXPECT_EQ(steps, (std::vector<std::string>{"kResetApp", "LOGINSTATUS_CHANGE_NOTIFICATION", "reset kg"}));
    EXPECT_FALSE(window()->layer().animationKeys().empty()) << "the window flips";
    // Both blocks and the delegate refer to the local `steps`, so they are taken out before the
    // test returns.
    platform::NotificationCenter::defaultCenter().removeObserver(t1);
    platform::NotificationCenter::defaultCenter().removeObserver(t2);
    platform::Application::shared().setDelegate(nullptr);
    settle(1);
}

// ---- Pickers

TEST_F(VeskSettingScreens, UnitsAreStoredEvenWhenUnchangedAndPosted) {
    // Weight unit 0 is pounds, but the picker lists "kg, cm" first, so stored unit 0 has to open
    // at index 1 and saving index 0 has to store unit 1.
    VeskDataManager::setUserWeightUnit(0);
    auto screen = openGeneral();
    EXPECT_EQ(cell<VeskSettingProfileCell>(*screen, 2)->desLabel()->text(), "lbs, ft");
    tapRow(*screen, 2);
    // Gives the sheet half a second to be presented before it is asked for.
    advance(0.5);
    auto picker = std::dynamic_pointer_cast<YRCustomPickerVC>(navigation_->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(events("gset_units_show"), 1u);
    EXPECT_EQ(picker->pickerTitle(), "Units");
    EXPECT_EQ(picker->currentIndex(), 1);
    EXPECT_EQ(picker->dataArray(), (std::vector<std::vector<std::string>>{{"kg, cm", "lbs, ft"}}));
    // `selectRow` moves the wheel and `didSelectRow` reports the choice, so the test makes both
    // calls, as a finger on the wheel would cause both.
    picker->pickView()->selectRow(0, 0, false);
    picker->didSelectRow(*picker->pickView(), 0, 0);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("picker.save")));
    settle(1);
    EXPECT_EQ(VeskDataManager::getUserWeightUnit(), 1);
    // One choice sets two units with opposite numbering: "kg, cm" is stored as weight unit 1 and
    // height unit 0.
    EXPECT_EQ(VeskDataManager::getUserHeightUnit(), 0u);
    // Comparing the whole list also proves that neither of the other two notifications was posted.
    EXPECT_EQ(notices, (std::vector<std::string>{General::kHealthUnitUpdateNotification}));
    EXPECT_EQ(cell<VeskSettingProfileCell>(*screen, 2)->desLabel()->text(), "kg, cm");
}

TEST_F(VeskSettingScreens, TheStoredWeekdayStoresNothingButPostsAndCancelDoesNeither) {
    VeskDataManager::setFirstDayOfWeek(2);
    auto screen = openGeneral();
    // The stored number is the index into this list: 0 is Saturday, 1 Sunday, 2 Monday. Reordering
    // the list would change the meaning of values already stored.
    EXPECT_EQ(screen->weekdaysArr(), (std::vector<std::string>{"Saturday", "Sunday", "Monday"}));
    EXPECT_EQ(cell<VeskSettingProfileCell>(*screen, 3)->desLabel()->text(), "Monday");
    tapRow(*screen, 3);
    advance(0.5);
    auto picker = std::dynamic_pointer_cast<YRCustomPickerVC>(navigation_->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->currentIndex(), 2);
    VeskDataManager::setFirstDayOfWeek(2);
    // Saved without touching the wheel: the day stays 2, yet one notification is still posted.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("picker.save")));
    settle(1);
    EXPECT_EQ(VeskDataManager::getFirstDayOfWeek(), 2);
    EXPECT_EQ(notices.size(), 1u);

    tapRow(*screen, 3);
    advance(0.5);
    picker = std::dynamic_pointer_cast<YRCustomPickerVC>(navigation_->presentedViewController());
    ASSERT_TRUE(picker);
    // Saturday is chosen on the wheel and then cancelled, so neither the stored day nor the notice
    // count may move; the one notice is from the save above.
    picker->pickView()->selectRow(0, 0, false);
    picker->didSelectRow(*picker->pickView(), 0, 0);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("picker.cancel")));
    settle(1);
    EXPECT_EQ(VeskDataManager::getFirstDayOfWeek(), 2);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(VeskSettingScreens, WeekdayNamesFollowTheAppLanguage) {
    // Set before the screen is made, so its list of names is built in German.
    setAppLanguage("de");
    auto screen = openGeneral();
    EXPECT_EQ(screen->weekdaysArr(), (std::vector<std::string>{"Samstag", "Sonntag", "Montag"}));
}

// ---- Rest

TEST_F(VeskSettingScreens, TheRestRowShowsItsSecondsOnlyWhileOnAndFollowsTheSheet) {
    // The 90 seconds stay stored while the timer is off, so the row must go by the switch and not
    // by the number.
    VeskDataManager::setGlobalRestTimeEnable(false);
    VeskDataManager::setGlobalRestSeconds(90);
    auto screen = openGeneral();
    EXPECT_EQ(cell<VeskSettingProfileCell>(*screen, 1)->desLabel()->text(), localizedText("no_timer"));
    tapRow(*screen, 1);
    auto sheet = std::dynamic_pointer_cast<VeskSettingRestTimeSetViewController>(navigation_->presentedViewController());
    ASSERT_TRUE(sheet);
    // Setting the switch from code is followed by a direct call to its action, so the sheet learns
    // of the change.
    sheet->globalItemView()->switcher()->setOn(true);
    sheet->globalItemView()->swithAction();
    // The sheet opens on the stored 90 seconds, which is 1:30. Only the minutes are changed, so
    // the result is 2:30, or 2 * 60 + 30 = 150 seconds.
    sheet->globalItemView()->minuteTF()->setText("02");
    ASSERT_TRUE(driver().tap(sheet->saveButton()));
    settle();
    EXPECT_EQ(cell<VeskSettingProfileCell>(*screen, 1)->desLabel()->text(), "150s");
}

// ---- Privacy page

class VeskPrivacyPage : public VeskSettingScreens, public ::testing::WithParamInterface<const char*> {
protected:
    // Chosen in the constructor, which runs before SetUp, so the base fixture already finds the
    // wanted screen profile.
    VeskPrivacyPage() { useProfile(GetParam()); }
};

TEST_P(VeskPrivacyPage, TheWebViewLiesUnderTheBarAndItsHandlerGoesWithThePage) {
    // Held outside the block below, so the configuration can still be asked for its handler when
    // the page is gone.
    std::shared_ptr<platform::WebViewConfiguration> first;
    {
        // The test's own reference to the page ends with this block, so after the back tap the
        // test does not keep the page alive.
        auto page = platform::ViewController::make<RBPrivacyPolicyVC>();
        navigation_->pushViewController(page, false);
        settle();
        ASSERT_TRUE(page->webView());
        EXPECT_EQ(page->navigationView()->nameLabel()->text(), localizedText("privacy_policy"));
        const platform::Rect web = page->webView()->convertRectToView(page->webView()->bounds(), nullptr);
        // The page fills the screen from the bar's lower edge to the bottom, and these sizes are
        // computed from the screen in use, so they hold for both profiles.
        EXPECT_NEAR(web.minY(), VeskScreen::statusBarAndNavigationBarHeight(), 0.5);
        EXPECT_NEAR(web.maxY(), VeskScreen::height(), 0.5);
        EXPECT_NEAR(web.width(), VeskScreen::width(), 0.5);
        first = page->webView()->configuration();
        const auto& scripts = first->userContentController()->userScripts();
        // Asserted, since the next lines read the first script.
        ASSERT_EQ(scripts.size(), 1u);
        EXPECT_EQ(scripts[0].injectionTime, platform::UserScriptInjectionTime::AtDocumentEnd);
        EXPECT_TRUE(scripts[0].forMainFrameOnly);
        EXPECT_FALSE(first->preferences().javaScriptCanOpenWindowsAutomatically);
        EXPECT_TRUE(first->userContentController()->handlerForName(WeakScriptMessageDelegate::kGetStatusHandlerName) != nullptr);
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("setting.back")));
        settle(1);
    }
    EXPECT_FALSE(first->userContentController()->handlerForName(WeakScriptMessageDelegate::kGetStatusHandlerName) != nullptr);
    auto again = platform::ViewController::make<RBPrivacyPolicyVC>();
    navigation_->pushViewController(again, false);
    settle();
    // The second page gets a configuration of its own, so removing the first page's handler cannot
    // touch it.
    EXPECT_NE(again->webView()->configuration(), first);
    EXPECT_TRUE(again->webView()->configuration()->userContentController()->handlerForName(
        WeakScriptMessageDelegate::kGetStatusHandlerName));
}

// The characters at index 6 and 8 pick the name: "phone-320x568" has '3' and '0' and becomes
// Narrow, "phone-375" has '3' and '5' and becomes Wide. The profile names cannot be used as they
// are, because test names must not contain a dash.
INSTANTIATE_TEST_SUITE_P(Profiles, VeskPrivacyPage, ::testing::Values("phone-375", "phone-320x568"),
                         [](const auto& info) { return info.param[6] == '3' && info.param[8] == '0' ? "Narrow" : "Wide"; });

// ---- Pictures

class VeskGeneralPictures : public VeskSettingScreens, public ::testing::WithParamInterface<const char*> {};

TEST_P(VeskGeneralPictures, GeneralSettings) {
    setAppLanguage(GetParam());
    // Gives the cache row a size to show in the picture.
    writeVideos(1572864);
    auto screen = openGeneral();
    // Taken before the arrow is looked up, because that lookup may scroll the table.
    keepPNG(std::string("general-settings-") + GetParam());
    const auto arrow = cell<VeskSettingProfileCell>(*screen, 1)->arrow();
    const platform::Rect at = arrow->convertRectToView(arrow->bounds(), nullptr);
    // Arabic lays the row out mirrored, so the arrow has to be wholly in the left half; in English
    // it is wholly in the right half.
    if (std::string(GetParam()) == "ar")
        EXPECT_LT(at.maxX(), VeskScreen::width() / 2) << "the arrow stands at the left";
    else
        EXPECT_GT(at.minX(), VeskScreen::width() / 2);
}

// The parameter is both the language code and the end of the picture's file name.
INSTANTIATE_TEST_SUITE_P(Languages, VeskGeneralPictures, ::testing::Values("en", "ar"));

}  // namespace
