// The mine tab: its rows by the device and the stored language, the Apple Health switch over the stored keys,
// the rows' hand-offs, "SyncDone", the resume card, the header's states and actions through a scripted sync
// engine, the bar's fade, and pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/Daily/KMHealthMananger.h"
#include "app/Guide/VeskGuideAccountSync.h"
#include "app/Setting/VC/VeskMineViewController.h"
#include "app/Setting/VeskSettingGeneralViewController.h"
#include "app/Setting/VeskSettingLanguageViewController.h"
#include "app/Setting/VeskSettingMyProfileViewController.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/Train/Logger/VeskWorkoutLoggerViewController.h"
#include "app/data/VeskDataManager.h"
#include "app/rating/VeskSettingFeedbackViewController.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/sync/VeskUserInfoEditController.h"
#include "app/sync/WVSyncAccountBridge.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Application.h"
#include "platform/host/ViewQuery.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastView.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

using namespace platform;

namespace {

using Mine = VeskMineViewController;

// The sync engine and its sheets, scripted.
struct ScriptedSync : VeskGuideAccountSync {
    // What the engine answers; a test sets these before the step that asks for them.
    bool success = false, toastHidden = false, syncing = false, statusHidden = false, iCloud = false;
    // Count the calls received, so a test can tell that something was started once or not at all.
    int hubsHidden = 0, syncs = 0, helpPages = 0, signIns = 0, accountSheets = 0;
    // The callback of the last sign-in sheet. No sheet is shown; a test calls this to play its
    // closing.
    std::function<void(bool)> signInClose;
    void presentSignIn(const std::shared_ptr<ViewController>&, std::function<void(bool)> close) override {
        ++signIns;
        signInClose = std::move(close);
    }
    // Drops its callback: the scripted account sheet is counted but cannot be closed from a test.
    void presentUserInfo(const std::shared_ptr<ViewController>&, std::function<void()>) override { ++accountSheets; }
    bool SyncSuccess() const override { return success; }
    bool hideSyncToast() const override { return toastHidden; }
    void hideHUB() override { ++hubsHidden; }
    bool isSyncing() const override { return syncing; }
    bool isHideStatus() const override { return statusHidden; }
    bool checkiCloudisAvailable() const override { return iCloud; }
    void dataSyncAction() override { ++syncs; }
    void iCloudNotAvailable() override { ++helpPages; }
};

// Opens the tab in the logger fixture's navigation controller, with the sync engine, the health
// store and the URL opener replaced by ones a test can set and read.
class VeskMineTab : public VeskLoggerFixture {
protected:
    // Everything shared is reset and replaced here, before open() builds the tab, so that the page
    // meets the scripted answers from its first moment.
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        HealthStore::resetForTesting();
        URLOpener::resetForTesting();
        WVSyncConfig::resetForTesting();
        // Sends opened addresses to the opener's own list, where a test can read them.
        Application::shared().setURLOpener({URLOpener::canOpenURL, URLOpener::openURL});
        VeskGuideAccountSync::install(sync_);
        // The sync library's texts follow the app's language through the core's delegate.
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(VeskWorkoutLibApi::sharePointer());
        // The shared network monitor reports to one block: another test's monitor may hold it, so the core
        // watches the network afresh, as start-up has it do.
        WVWorkoutLibCoreManager::share().observeNetwork();
    }
    void TearDown() override {
        // One test cuts the network. It is restored and the queue run while the core is still set
        // up, so that the change is delivered here and not in the next test.
        Reachability::setNetworkStatus(ReachabilityStatus::ReachableViaWiFi);
        drain();
        // The tab is released before the engine and the core's delegate it works with are taken
        // away.
        mine_.reset();
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(nullptr);
        VeskGuideAccountSync::install(nullptr);
        Application::shared().setURLOpener({});
        URLOpener::resetForTesting();
        WVSyncConfig::resetForTesting();
        HealthStore::resetForTesting();
        VeskLoggerFixture::TearDown();
    }
    // Puts a new tab alone on the navigation stack and lets it come to rest. Stored keys and
    // sign-in state that the first display should show have to be written before this call.
    std::shared_ptr<Mine> open() {
        mine_ = ViewController::make<Mine>();
        navigation_->setViewControllers({mine_}, false);
        settle(0.5);
        return mine_;
    }
    // Looks in the first card, then in the second; null when neither has the row, as with the
    // health row on a device without health data.
    Mine::ItemPtr row(const char* key) {
        auto item = Mine::itemModel(mine_->sectionOneData(), key);
        return item ? item : Mine::itemModel(mine_->sectionTwoData(), key);
    }
    // Finds the drawn row on the screen, where row() returns its model; null when it isn't there.
    std::shared_ptr<VeskSettingItemView> rowView(const char* key) {
        return std::dynamic_pointer_cast<VeskSettingItemView>(driver().byId(std::string("mine.row.") + key));
    }
    void tapRow(const char* key) {
        auto view = rowView(key);
        ASSERT_TRUE(view);
        // A tap lands on a place on the screen, so a row further down is scrolled into view first,
        // without animation so that its place is final at once.
        mine_->bgView()->scrollRectToVisible(view->convertRectToView(view->bounds(), mine_->bgView().get()), false);
        // Taps the title and not the middle of the row, so the row itself is hit and not its
        // switch.
        ASSERT_TRUE(driver().tap(view->titleLabel()));
        settle(0.6);
    }
    // Counts the tracked events whose name and parameter both match; the empty default matches
    // events without a parameter.
    size_t events(const char* name, const std::string& params = "") const {
        size_t n = 0;
        for (const auto& [event, value] : tracker_->events) n += event == name && value == params;
        return n;
    }
    // Empty when no toast is on the screen, so comparing with "" checks that none is shown.
    std::string toastText() const {
        auto toast = ToastView::find(window());
        auto label = toast ? std::dynamic_pointer_cast<Label>(toast->viewWithAccessibilityIdentifier("toast.text"))
                           : nullptr;
        return label ? label->text() : "";
    }
    // Keeps a missing key apart from a stored false, which boolForKey() alone would both report as
    // false.
    static std::optional<bool> storedHealthOn() {
        auto value = UserDefaults::standardUserDefaults().objectForKey(KMHealthMananger::kHealthOn);
        if (value.isNull()) return std::nullopt;
        return UserDefaults::standardUserDefaults().boolForKey(KMHealthMananger::kHealthOn);
    }
    // Runs the main queue until the health store's answer from its queue has come back.
    void settleUntil(const std::function<bool()>& done) {
        // The answer comes from another thread, so real time has to pass: up to 2000 rounds with a
        // sleep of a millisecond, about two seconds. Running out of rounds is no failure here; the
        // checks after the call report it.
        for (int i = 0; i < 2000 && !done(); ++i) {
            drain();
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Gives further work a chance to arrive, so that one request too many would be counted as
        // well.
        settle(0.3);
    }
    // Only writes the login type. A tab that is already open shows it after its next refresh.
    static void signIn() { WVSyncConfig::config()->setLoginType(WVSyncConfig::kLoginICloud); }

    // Made with the fixture object, so it exists when SetUp() installs it.
    std::shared_ptr<ScriptedSync> sync_ = std::make_shared<ScriptedSync>();
    std::shared_ptr<Mine> mine_;
};

// ---- Rows

struct RowsCase {
    bool health;
    const char* languageName;  // none: not stored
    // 4 with the health row, 3 without it.
    size_t firstCardRows;
    const char* languageShown;
};

class VeskMineRows : public VeskMineTab, public ::testing::WithParamInterface<RowsCase> {};

// The stored name is shown as it is; a missing and an empty name both give the default. The second
// card has two rows on each device.
TEST_P(VeskMineRows, TheFirstCardHasTheHealthRowOnlyWithHealthDataAndTheLanguageNameOrTheDefault) {
    const auto& c = GetParam();
    HealthStore::setHealthDataAvailable(c.health);
    // Written before open(), as the row takes its text when the page is built.
    if (c.languageName) UserDefaults::standardUserDefaults().setObject(Mine::kLanguageNameKey, c.languageName);
    open();
    ASSERT_EQ(mine_->sectionOneData().size(), c.firstCardRows);
    EXPECT_EQ(mine_->sectionTwoData().size(), 2u);
    EXPECT_EQ(rowView(Mine::kLanguageTitleKey)->subTitleLabel()->text(), c.languageShown);
    size_t switches = 0;
    // Goes through the rows of both cards and counts visible switches: one with health data, none
    // without. The health row may be missing, so a null view is skipped.
    for (const char* key : {Mine::kProfileTitleKey, Mine::kGeneralTitleKey, Mine::kLanguageTitleKey,
                            Mine::kHealthTitleKey, Mine::kRateTitleKey, Mine::kFeedbackTitleKey}) {
        if (auto view = rowView(key)) switches += !view->switchView()->isHidden();
    }
    EXPECT_EQ(switches, c.health ? 1u : 0u);
    EXPECT_EQ(mine_->versionLabel()->text(), formatRuntime(localizedText("version"), {"1.0.0"}));
}

INSTANTIATE_TEST_SUITE_P(Devices, VeskMineRows,
                         ::testing::Values(RowsCase{false, nullptr, 3, "Default"}, RowsCase{true, "", 4, "Default"},
                                           RowsCase{true, "Deutsch", 4, "Deutsch"}));

// ---- Apple Health

enum class Act { Switch, Row, None };

struct HealthCase {
    const char* name;
    bool asked;                      // "showHealthAuthorize" stored before
    std::optional<bool> stored;      // "healthOn" before
    // A tap on the switch and a tap on the row must have the same effect; None leaves the page
    // alone to see what opening it does.
    Act act;
    bool on;                         // the new state of the act (none: the state shown)
    size_t requests;                 // permission requests made
    std::optional<bool> afterwards;  // "healthOn" once everything settled (the answer allows)
};

class VeskMineHealth : public VeskMineTab, public ::testing::WithParamInterface<HealthCase> {};

// Opening the tab already binds the health row, which reports the state shown; the act then
// reports the opposite state, so the two events differ in their parameter and each is counted
// once. Whether permission is asked depends on the stored flag, not on the way the switch was
// turned.
TEST_P(VeskMineHealth, TheSwitchAsksOnceThenStoresWhatItShows) {
    const auto& c = GetParam();
    auto& defaults = UserDefaults::standardUserDefaults();
    if (c.asked) defaults.setBool(KMHealthMananger::kShowHealthAuthorize, true);
    if (c.stored) defaults.setBool(KMHealthMananger::kHealthOn, *c.stored);
    // The store will allow access; the cases differ in whether it is asked at all.
    HealthStore::setAuthorizationAnswer(true);
    open();
    auto item = row(Mine::kHealthTitleKey);
    ASSERT_TRUE(item);
    auto control = rowView(Mine::kHealthTitleKey)->switchView();
    if (c.act == Act::Switch) {
        ASSERT_TRUE(driver().tap(control));
    } else if (c.act == Act::Row) {
        tapRow(Mine::kHealthTitleKey);
    }
    const bool shown = c.stored.value_or(false);
    EXPECT_EQ(events("me_click_applehealth", shown ? "Y" : "N"), 1u) << "binding the row reports what it shows";
    if (c.act != Act::None) {
        EXPECT_EQ(events("me_click_applehealth", c.on ? "Y" : "N"), 1u);
    }
    // Waits for both the request and the stored key, since the key follows the answer. A case
    // without a request may be done at once and relies on the time settleUntil() adds at the end.
    settleUntil([&] { return HealthStore::authorizationRequestCount() >= c.requests && storedHealthOn() == c.afterwards; });
    EXPECT_EQ(HealthStore::authorizationRequestCount(), c.requests);
    EXPECT_EQ(storedHealthOn(), c.afterwards);
    EXPECT_EQ(item->isOn.value(), control->isOn()) << "the row and the switch agree";
}

// The last two cases do nothing but open the page. With the flag set and no key, the shown "off"
// is written as false; with the key on but the flag missing, opening asks once and keeps true.
INSTANTIATE_TEST_SUITE_P(
    Keys, VeskMineHealth,
    ::testing::Values(HealthCase{"FirstUseSwitchAsksAndTheAnswerDecides", false, std::nullopt, Act::Switch, true, 1, true},
                      HealthCase{"FirstUseRowAsksToo", false, std::nullopt, Act::Row, true, 1, true},
                      HealthCase{"AskedBeforeTurningOnStoresAtOnce", true, false, Act::Switch, true, 0, true},
                      HealthCase{"AskedBeforeTurningOffStores", true, true, Act::Row, false, 0, false},
                      HealthCase{"LoadingWritesTheShownStateWhenAskedBefore", true, std::nullopt, Act::None, false, 0, false},
                      HealthCase{"StoredOnButNeverAskedAsksOnLoading", false, true, Act::None, true, 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Turning off without having asked needs no permission and leaves the key missing rather than
// false.
TEST_F(VeskMineTab, TurningHealthOffBeforeEverAskedStoresNothingAndSwitchThenRowTurnsBack) {
    open();
    mine_->applyHealthSwitch(false);
    EXPECT_EQ(storedHealthOn(), std::nullopt);
    EXPECT_EQ(HealthStore::authorizationRequestCount(), 0u);

    // With the flag set both directions are stored at once: on by the switch, then off by the row,
    // which ends at a stored false.
    UserDefaults::standardUserDefaults().setBool(KMHealthMananger::kShowHealthAuthorize, true);
    auto control = rowView(Mine::kHealthTitleKey)->switchView();
    ASSERT_TRUE(driver().tap(control));
    settle(0.5);
    EXPECT_TRUE(control->isOn());
    tapRow(Mine::kHealthTitleKey);
    EXPECT_FALSE(control->isOn());
    EXPECT_FALSE(row(Mine::kHealthTitleKey)->isOn.value());
    EXPECT_EQ(storedHealthOn(), false);
}

// ---- Row hand-offs

TEST_F(VeskMineTab, GeneralAndFeedbackArePushedAndRateUsOpensTheStoresReviewPage) {
    // Visits three rows in turn. The first two push a page that has to be left again before the
    // next row can be tapped; the rating row opens an address and leaves the tab on top.
    open();
    tapRow(Mine::kGeneralTitleKey);
    EXPECT_TRUE(std::dynamic_pointer_cast<VeskSettingGeneralViewController>(navigation_->topViewController()));
    navigation_->popViewControllerAnimated(false);
    settle(0.5);
    tapRow(Mine::kFeedbackTitleKey);
    auto form = std::dynamic_pointer_cast<VeskSettingFeedbackViewController>(navigation_->topViewController());
    ASSERT_TRUE(form);
    // Tells the form which page it was opened from.
    EXPECT_EQ(form->from(), "me");
    form->back();
    settle(1);
    EXPECT_EQ(navigation_->topViewController(), mine_);
    tapRow(Mine::kRateTitleKey);
    EXPECT_EQ(events("me_click_rateus"), 1u);
    // The whole list is compared, so a second opened address would fail too.
    EXPECT_EQ(URLOpener::openedURLs(),
              std::vector<std::string>{"itms-apps://apps.oskelvane.example/app/id1000000001?action=write-review"});
    EXPECT_EQ(navigation_->topViewController(), mine_);
    EXPECT_FALSE(mine_->tabBarController() && mine_->hidesBottomBarWhenPushed());
}

// Goes there and back once: the page's own content and its show event prove that it appeared, and
// the row found again at the end proves that the tab is back on the screen.
TEST_F(VeskMineTab, TheProfileRowPushesTheProfilePageAndBackReturnsToTheTab) {
    open();
    tapRow(Mine::kProfileTitleKey);
    auto profile = std::dynamic_pointer_cast<VeskSettingMyProfileViewController>(navigation_->topViewController());
    ASSERT_TRUE(profile);
    EXPECT_TRUE(driver().byId("profile.gender"));
    EXPECT_EQ(events("profile_show"), 1u);
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("setting.back")));
    settle(1);
    EXPECT_EQ(navigation_->topViewController(), mine_);
    EXPECT_TRUE(rowView(Mine::kProfileTitleKey));
}

TEST_F(VeskMineTab, TheLanguageRowPushesTheListAndAChosenLanguageShowsInTheRow) {
    auto& store = UserDefaults::standardUserDefaults();
    // The language code is stored but not its name. The row reads the name, so it still shows the
    // default.
    store.setObject("userLanguage", std::string("en"));
    open();
    // The row's value as drawn, also while the tab is under the list.
    const auto value = [this] {
        auto view = std::dynamic_pointer_cast<VeskSettingItemView>(
            mine_->view()->viewWithAccessibilityIdentifier(std::string("mine.row.") + Mine::kLanguageTitleKey));
        return view ? view->subTitleLabel()->text() : "<none>";
    };
    EXPECT_EQ(value(), localizedText("default_text"));
    int changes = 0;
    // Counts the language changes announced, so that choosing the current language can be told
    // from a real change.
    auto token = NotificationCenter::defaultCenter().addObserver(
        "kLanguageChanged", [&changes](const Notification&) { ++changes; });

    // The current language's card only returns to the tab.
    tapRow(Mine::kLanguageTitleKey);
    auto list = std::dynamic_pointer_cast<VeskSettingLanguageViewController>(navigation_->topViewController());
    ASSERT_TRUE(list);
    // English is the stored language and the first card.
    EXPECT_EQ(list->selectIndex(), 0);
    EXPECT_EQ(events("language_show"), 1u);
    // The current language pops the list without a notice and writes no name, so the row keeps the
    // default.
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("language.card.en")));
    settle(1);
    EXPECT_EQ(navigation_->topViewController(), mine_);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(value(), localizedText("default_text"));

    // Another card: the tab below refreshes its row from the stored name while the window turns over.
    tapRow(Mine::kLanguageTitleKey);
    ASSERT_TRUE(driver().tap(ViewQuery::identifier("language.card.ar")));
    // Has to be read before settle(), which would let the flip run to its end and remove its
    // animation.
    EXPECT_FALSE(window()->layer().animationKeys().empty()) << "the window flips";
    settle(1);
    // The block holds a reference to a local counter, so the observer is removed before the test
    // ends.
    NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store.stringForKey("userLanguage").value_or(""), "ar");
    // The name is stored in the language's own script, and the row shows it that way.
    EXPECT_EQ(value(), "العربية");
}

// ---- Sync

struct SyncDoneCase {
    bool success;
    bool toastHidden;
    // The event tells how the sync ended and is tracked even when the toast is hidden.
    const char* event;
    const char* toast;  // key; none: no toast
};

class VeskMineSyncDone : public VeskMineTab, public ::testing::WithParamInterface<SyncDoneCase> {};

// Posts the notice of a finished sync while a sheet covers the tab and checks all it sets off: the
// event, the dismissed sheet, the hidden overlay, the refreshed header and the toast.
TEST_P(VeskMineSyncDone, RefreshesDismissesWhatIsOverTheTabHidesTheOverlayAndToastsUnlessHidden) {
    const auto& c = GetParam();
    open();
    // Signed in after open(), so the header still shows the signed-out state and a true isLogin
    // below can come from the refresh.
    signIn();
    auto sheet = ViewController::make<ViewController>();
    navigation_->presentViewController(sheet, false);
    settle(0.3);
    // The answers are set before the notice is posted, as the tab asks for them while it handles
    // it.
    sync_->success = c.success;
    sync_->toastHidden = c.toastHidden;
    NotificationCenter::defaultCenter().post("SyncDone");
    // A full second, so that the sheet is gone and the toast is up.
    settle(1);
    EXPECT_EQ(events(c.event), 1u);
    EXPECT_EQ(navigation_->presentedViewController(), nullptr);
    EXPECT_EQ(sync_->hubsHidden, 1);
    EXPECT_TRUE(mine_->headerViewModel().isLogin.value()) << "refreshed";
    EXPECT_EQ(toastText(), c.toast ? localizedText(c.toast) : "");
}

INSTANTIATE_TEST_SUITE_P(Ends, VeskMineSyncDone,
                         ::testing::Values(SyncDoneCase{true, false, "account_sync_success", "sync_success_toast"},
                                           SyncDoneCase{false, false, "account_sync_fail", "sync_failed"},
                                           SyncDoneCase{true, true, "account_sync_success", nullptr}));

// ---- Resume card

TEST_F(VeskMineTab, TheResumeCardShowsWithAnOpenWorkoutLiftsTheContentAndContinuesIt) {
    // Nothing is stored yet, so the card is hidden and the content has no extra space below it.
    open();
    EXPECT_TRUE(mine_->pauseCardView()->isHidden());
    EXPECT_DOUBLE_EQ(mine_->bgView()->contentInset().bottom, 0);

    auto plan = storedPlan();
    VeskWorkoutRecordModel record;
    record.timeStamp = 1700000000000;
    record.title = "Leg day";
    record.templateId = kPlanId;
    // Record and plan are both stored before the notice is posted, so the card finds them when it
    // is told to look.
    VeskDataManager::updateWorkoutRecordOnGoing(record);
    VeskDataManager::updateWorkoutOnGoing(*plan);
    NotificationCenter::defaultCenter().post(VeskWorkoutLoggerViewController::kWorkoutAwayStatusChanged);
    // Runs the queue without moving the clock: the card is shown at once while the inset still
    // waits for its tenth of a second.
    drain();
    EXPECT_FALSE(mine_->pauseCardView()->isHidden());
    EXPECT_DOUBLE_EQ(mine_->bgView()->contentInset().bottom, 0) << "a tenth of a second later";
    advance(0.1);
    // The inset is the card's height and 20 more, so the last row can be scrolled clear of the
    // card.
    EXPECT_DOUBLE_EQ(mine_->bgView()->contentInset().bottom, mine_->pauseCardView()->frame().height() + 20);
    EXPECT_GT(mine_->pauseCardView()->frame().height(), 0);

    mine_->continueOngoingWorkout();
    settle(1);
    auto logger = std::dynamic_pointer_cast<VeskWorkoutLoggerViewController>(navigation_->topViewController());
    ASSERT_TRUE(logger);
    // The logger takes up the stored workout by its id instead of starting a new one.
    EXPECT_TRUE(logger->isContinue());
    EXPECT_EQ(logger->lesson()->workoutId, kPlanId);
}

// ---- Header

struct HeaderCase {
    const char* name;
    // collapsed stands for the engine's wish to hide the status line; synced stores a date of the
    // last sync.
    bool signedIn, syncing, synced, collapsed;
    const char* title;  // the status line: app key, or "sync:" and the sync library's key
};

class VeskMineHeaderStates : public VeskMineTab, public ::testing::WithParamInterface<HeaderCase> {};

// Sets the state before open() and compares the header's texts, its icons and the turning picture
// with it.
TEST_P(VeskMineHeaderStates, TheHeaderShowsTheSignInAndSyncState) {
    const auto& c = GetParam();
    if (c.signedIn) signIn();
    if (c.synced) WVSyncConfig::config()->setSyncDate(Clock::now(), std::string("iCloud"));
    // Stored in the signed-out case too, where the greeting must appear all the same: the sign-in
    // state decides, not whether a name exists.
    WVSyncConfig::config()->setUserNickName(std::string("Mia"));
    sync_->syncing = c.syncing;
    sync_->statusHidden = c.collapsed;
    open();
    auto header = mine_->headerView();
    const std::string title = c.title;
    // A title that begins with "sync:" is looked up in the sync library's texts, with those five
    // characters cut off; "sync:drive_last_sync" becomes "drive_last_sync". The others are the
    // app's own keys.
    std::string expected = title.rfind("sync:", 0) == 0 ? WVSyncTool::wv_syncLocalized(title.substr(5)) : localizedText(title);
    // The date follows the text when signed in, synced and at rest. The syncing case has a date as
    // well, but its line goes without.
    if (c.synced && c.signedIn && !c.syncing) expected += *WVSyncConfig::config()->getSyncDate();
    EXPECT_EQ(header->statusLabel()->text(), expected);
    EXPECT_EQ(header->infoImageView()->isHidden(), !c.signedIn);
    EXPECT_EQ(header->nameLabel()->text(), c.signedIn ? "Mia" : WVSyncTool::wv_syncLocalized("welcome_my_friend"));
    EXPECT_EQ(header->statusImageView()->layer().animationForKey(VeskMineHeaderView::kRotationAnimationKey) != nullptr,
              c.syncing);
    // The frames below are measured, so the layout has to be up to date.
    window()->layoutIfNeeded();
    if (c.collapsed) {
        EXPECT_DOUBLE_EQ(header->syncStatusView()->frame().height(), 0);
        // With the status line at height 0 the button moves down to 20 above the header's lower
        // edge, so no gap is left.
        EXPECT_NEAR(header->bounds().height() - header->syncButton()->frame().maxY(), 20, 1e-9);
    } else {
        EXPECT_GT(header->syncStatusView()->frame().height(), 0);
    }
}

// Signed in without a date of a last sync shows the failed text, the same one as in the collapsed
// case, where the line has no height.
INSTANTIATE_TEST_SUITE_P(
    States, VeskMineHeaderStates,
    ::testing::Values(HeaderCase{"SignedOut", false, false, false, false, "sign_in_tips"},
                      HeaderCase{"Syncing", true, true, true, false, "drive_syncing_data"},
                      HeaderCase{"Synced", true, false, true, false, "sync:drive_last_sync"},
                      HeaderCase{"NoLastSync", true, false, false, false, "sync:drive_sync_failed"},
                      HeaderCase{"Collapsed", true, false, false, true, "sync:drive_sync_failed"}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks down the order of sources. A local picture that is set decides even when it cannot be
// decoded: no image is shown, and neither the address nor the icon steps in.
TEST_F(VeskMineTab, TheAvatarTakesTheLocalPictureOverThePhotoAddressOverTheIcon) {
    signIn();
    auto config = WVSyncConfig::config();
    // A loopback address, so the test does not depend on an outside server.
    config->setUserAvatarURL(std::string("http://127.0.0.1:9/avatar.jpg"));
    config->setUserLocalAvatarStr(std::string("not base64 at all"));
    open();
    auto header = mine_->headerView();
    EXPECT_EQ(header->avatarImageView()->image(), nullptr) << "a text that does not decode leaves the grey";
    config->setUserLocalAvatarStr(std::nullopt);
    config->setUserAvatarURL(std::nullopt);
    // Changing the stored values does not touch the open header; this call makes it choose again,
    // now with both sources gone.
    header->updateLoginState(true);
    EXPECT_TRUE(header->avatarImageView()->image()) << "the icon";
}

// One button leads to the sign-in sheet, the help page or a sync, by the login type and whether
// iCloud is there; the counters show which one was started.
TEST_F(VeskMineTab, SyncingTwiceSpinsOnceAndTheButtonStartsTheRightThing) {
    open();
    auto header = mine_->headerView();
    mine_->headerViewModel().isSyncing.accept(true);
    // The second value must not add another animation; the list of keys still holds one.
    mine_->headerViewModel().isSyncing.accept(true);
    EXPECT_EQ(header->statusImageView()->layer().animationKeys(),
              std::vector<std::string>{VeskMineHeaderView::kRotationAnimationKey});

    // Signed out: the sign-in sheet; its close after a sign-in shows the signed-in state at once.
    ASSERT_TRUE(driver().tap(header->syncButton()));
    ASSERT_EQ(sync_->signIns, 1);
    // The login type is written before the callback runs, in the order a real sign-in would have,
    // so the header finds the user signed in.
    signIn();
    sync_->signInClose(false);
    EXPECT_FALSE(header->infoImageView()->isHidden());

    // Signed in with iCloud: a sync when iCloud is there, else its help page (a button takes one tap a second).
    settle(1.1);
    // The scripted engine starts with iCloud missing, so this tap leads to the help page and the
    // next one, with iCloud there, to a sync.
    ASSERT_TRUE(driver().tap(header->syncButton()));
    EXPECT_EQ(sync_->helpPages, 1);
    sync_->iCloud = true;
    settle(1.1);
    ASSERT_TRUE(driver().tap(header->syncButton()));
    EXPECT_EQ(sync_->syncs, 1);
    // Another view than the button, so its one-second limit does not apply and no wait is needed.
    ASSERT_TRUE(driver().tap(header->avatarImageView()));
    EXPECT_EQ(sync_->accountSheets, 1);
}

// Uses the account sheet itself, where the other tests count scripted calls.
TEST_F(VeskMineTab, TheAvatarOpensTheAccountSheetWhoseSignOutLeavesTheHeaderSignedOut) {
    // Comes after the fixture's set-up and before open(): with the scripted engine still in place
    // a tap would raise a counter and present nothing.
    WVSyncAccountBridge::install();
    signIn();
    WVSyncConfig::config()->setUserNickName(std::string("Mia"));
    open();
    auto header = mine_->headerView();
    ASSERT_EQ(header->nameLabel()->text(), "Mia");
    // Both views open the same sheet. The first round closes it and stays signed in, so that the
    // second can open it again and sign out.
    for (const auto& opener : {ViewPtr(header->avatarImageView()), ViewPtr(header->infoImageView())}) {
        ASSERT_TRUE(driver().tap(opener));
        settle(0.6);
        auto stack = navigation_->presentedViewController();
        ASSERT_TRUE(stack);
        // The sheet is presented inside a navigation controller of its own, so it is taken from
        // the top of that stack.
        auto sheet = std::dynamic_pointer_cast<VeskUserInfoEditController>(
            std::dynamic_pointer_cast<NavigationController>(stack)->topViewController());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->nickNameLabel()->text(), "Mia");
        if (opener == ViewPtr(header->avatarImageView())) {
            ASSERT_TRUE(driver().tap(sheet->closeButton()));
            settle(0.6);
            EXPECT_EQ(navigation_->presentedViewController(), nullptr);
            EXPECT_FALSE(header->infoImageView()->isHidden()) << "still signed in";
            continue;
        }
        ASSERT_TRUE(driver().tap(sheet->row(VeskUserInfoEditController::kLogoutTag)));
        settle(0.5);
        // The first row of the action sheet confirms the sign-out.
        ASSERT_TRUE(driver().tap(ViewQuery::identifier("actionSheet.row.0")));
        settle(1);
    }
    EXPECT_EQ(navigation_->presentedViewController(), nullptr);
    // No refresh is called here: signing out in the sheet has to reach the open header by itself.
    EXPECT_TRUE(header->infoImageView()->isHidden());
    EXPECT_EQ(header->nameLabel()->text(), WVSyncTool::wv_syncLocalized("welcome_my_friend"));
    EXPECT_FALSE(mine_->headerViewModel().isLogin.value());
}

// The network is checked before the engine is asked, so the sync count stays at 0 although the
// user is signed in.
TEST_F(VeskMineTab, WithoutANetworkTheSyncButtonWarnsOnTheNextTurnAndStartsNothing) {
    open();
    signIn();
    Reachability::setNetworkStatus(ReachabilityStatus::NotReachable);
    drain();
    // Makes sure the core has heard of the lost network before the button's action runs; otherwise
    // the rest would prove nothing.
    ASSERT_EQ(WVWorkoutLibCoreManager::share().networkStatus(), 1);
    mine_->headerView()->syncNow();
    // The warning is queued, so there is no toast yet when the call returns.
    EXPECT_EQ(toastText(), "");
    settle(0.5);
    EXPECT_EQ(toastText(), localizedText("sync_failed_network_error"));
    EXPECT_EQ(sync_->syncs, 0);
}

// ---- Bar

TEST_F(VeskMineTab, TheBarFadesInAsTheContentScrollsUp) {
    // The bar is half visible at half the distance of its full height less 45; for a height of 88
    // that is an offset of 21.5.
    const double halfWay = (VeskScreen::statusBarAndNavigationBarHeight() - 45) / 2;
    // Pulling the content down gives a negative offset, which is held at 0.
    EXPECT_DOUBLE_EQ(Mine::navigationAlpha(-10), 0);
    EXPECT_DOUBLE_EQ(Mine::navigationAlpha(0), 0);
    EXPECT_DOUBLE_EQ(Mine::navigationAlpha(halfWay), 0.5);
    open();
    // Scrolls without animation, so the new offset reaches the bar at once and can be compared
    // with the computed value.
    mine_->bgView()->setContentOffset(Point(0, halfWay), false);
    EXPECT_DOUBLE_EQ(mine_->navigationView()->alpha(), 0.5);
}

// ---- Pictures

class VeskMinePictures : public VeskMineTab, public ::testing::WithParamInterface<const char*> {};

// Takes both pictures from one open tab: first signed out, then with a name and a sync date.
TEST_P(VeskMinePictures, SignedOutAndSignedIn) {
    const std::string language = GetParam();
    // Before open(), so that the page is built with the texts and the direction of that language.
    setAppLanguage(language);
    open();
    keepPNG("mine-signed-out-" + language);
    signIn();
    WVSyncConfig::config()->setUserNickName(std::string("Mia Laurent"));
    WVSyncConfig::config()->setSyncDate(Clock::now(), std::string("iCloud"));
    // Name, date and login type are only stored so far; the refresh brings them into the header.
    mine_->refreshData();
    settle(0.3);
    keepPNG("mine-signed-in-" + language);
}

// One language that reads left to right and one that reads right to left.
INSTANTIATE_TEST_SUITE_P(Languages, VeskMinePictures, ::testing::Values("en", "ar"));

}  // namespace
