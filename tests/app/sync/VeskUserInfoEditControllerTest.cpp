// The account sheet in a headless window with the app's package: its layout by account, the nickname alert,
// the sign-out of each login type, the avatar from the album and the camera, the bottom action sheet, the
// backup banner and the iCloud help page, and pictures.
#include "app/sync/VeskUserInfoEditController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Tool/Gallery/KMAlbumPhotoBoard.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibCoreManager.h"
#include "app/sync/DQActionSheet.h"
#include "app/sync/FZUserServerRuleViewController.h"
#include "app/sync/RBAutoBackupDoneView.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncHandeler.h"
#include "app/sync/WVSyncManager.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/host/ViewQuery.h"
#include "platform/services/CloudAuth.h"
#include "platform/services/GoogleSignIn.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/app/photos/PhotoScreenFixture.h"
#include "tests/app/sync/WVSyncFixture.h"

namespace {

using namespace platform;
using Sheet = VeskUserInfoEditController;

// The app's host, writing down the overlay's comings and goings.
struct OverlayHost : VeskWorkoutLibApi {
    // Borrowed from the fixture, which sets it before handing the host over. Both overrides
    // dereference it unchecked, so it must be set before the first overlay call.
    std::vector<std::string>* steps = nullptr;
    void showHUB() override { steps->push_back("hud shown"); }
    void hideHUB() override { steps->push_back("hud hidden"); }
};

// The colour is written as alpha, red, green, blue: 0xFFFF0000 is opaque red.
Image::Ptr solidImage(uint32_t argb, int size = 40) {
    return Image::fromPixels(size, size, std::vector<uint32_t>(static_cast<size_t>(size) * size, argb));
}

// Whether the picture's middle is near the colour (JPEG keeps a flat colour within a few levels).
bool middleIsNear(const Image::Ptr& image, RGBA8 expected) {
    // A missing picture counts as not near, so the expectation fails instead of the test crashing.
    if (!image) return false;
    auto p = image->pixelAt(image->pixelWidth() / 2, image->pixelHeight() / 2);
    // Each channel may differ by up to 6, so 0x33 (51) accepts 45 to 57. Alpha is not compared.
    auto near = [](int a, int b) { return std::abs(a - b) <= 6; };
    return near(p.r, expected.r) && near(p.g, expected.g) && near(p.b, expected.b);
}

// Common ground of the sheet tests. Overlay calls, notifications and the sheet's closing all go
// into one steps_ list, so a test can check their order as well as their number. Notification and
// closing entries also carry the e-mail stored at that moment, which tells whether the account had
// been cleared by then.
class AccountSheet : public PhotoScreenFixture<ViewController> {
protected:
    void SetUp() override {
        PhotoScreenFixture::SetUp();
        // These services are shared by the whole process, so they are reset before and after each
        // test. Otherwise a login, a scripted error or a running sync could leak from one test
        // into the next.
        CloudAuth::resetForTesting();
        GoogleSignIn::resetForTesting();
        WVSyncConfig::resetForTesting();
        WVSyncManager::resetForTesting();
        WVSyncHandeler::resetForTesting();
        StatusBar::shared().setNetworkActivityIndicatorVisible(false);
        syncHost_ = std::make_shared<OverlayHost>();
        syncHost_->steps = &steps_;
        WVSyncManager::shareManager().setDelegate(syncHost_);
        WVSyncManager::shareManager().loadConfig({});
        // The sync library's texts follow the app's language through the core's delegate.
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(VeskWorkoutLibApi::sharePointer());
        for (const char* name : {kLoginStatusChangeNotification, kExecuteDataSyncNotification}) {
            // The e-mail and the clock are read when the callback runs, so each entry describes
            // the account as an observer finds it, and postedAt_ ends up with the time of the
            // latest post.
            tokens_.push_back(NotificationCenter::defaultCenter().addObserver(name, [this, name](const Notification&) {
                steps_.push_back(std::string(name) + " (e-mail \"" + config().getUserEmail() + "\")");
                postedAt_ = Clock::nowMs();
            }));
        }
    }
    void TearDown() override {
        // Lets running animations finish before anything is taken away; the second settle does the
        // same for an action sheet that removeView closes.
        settle();
        DQActionSheet::removeView();
        settle();
        // The observers go before the resets below, since their callbacks read the config and
        // write into this fixture.
        for (const auto& token : tokens_) NotificationCenter::defaultCenter().removeObserver(token);
        // The banner hangs on the window and not on the sheet, so closing the sheet would not
        // remove it. It is found by its tag.
        if (auto banner = window()->viewWithTag(RBAutoBackupDoneView::kBannerTag)) banner->removeFromSuperview();
        WVWorkoutLibCoreManager::share().setWv_coreDelegate(nullptr);
        WVSyncHandeler::resetForTesting();
        WVSyncManager::resetForTesting();
        WVSyncConfig::resetForTesting();
        GoogleSignIn::resetForTesting();
        CloudAuth::resetForTesting();
        PhotoScreenFixture::TearDown();
    }

    static WVSyncConfig& config() { return *WVSyncConfig::config(); }

    // Puts an account in place without going through any sign-in screen. iCloud gets a name and a
    // type and no e-mail, which is why its entries in steps_ show an empty one.
    void signIn(uint64_t type) {
        if (type == WVSyncConfig::kLoginICloud) {
            config().setAccountName(std::string("iCloud"));
        } else {
            // Apple gets the same cloud session as Google. The sign-out tests need it, both to
            // make its sign-out fail and to see that none is left after a successful one.
            signInGoogleCloudAccount("g-1", [this] { drain(); });
            config().setAccountName(std::string(type == WVSyncConfig::kLoginGoogle ? "Google" : "Apple id"));
            config().setUserEmail(std::string("mia@example.com"));
        }
        config().setLoginType(type);
        ASSERT_TRUE(config().isLoginNow());
    }
    std::shared_ptr<Sheet> open() {
        // The closing block writes down the e-mail it finds, so the sign-out test can see that the
        // sheet closes before the account is cleared.
        sheet_ = Sheet::present(host_, [this] { steps_.push_back("closed (e-mail \"" + config().getUserEmail() + "\")"); });
        settle();
        return sheet_;
    }
    // The ASSERT leaves only this helper, so after a missed tap the calling test goes on. The
    // settle runs the animations to their end; a test that looks at a moment in between has to use
    // the driver directly.
    void tap(const std::string& id) {
        ASSERT_TRUE(driver().tap(ViewQuery::identifier(id))) << id;
        settle();
    }
    // Looks at the host's own presentation. An alert or the camera over the sheet is presented by
    // the sheet's stack, so it does not change the answer.
    bool sheetShown() const { return host_->presentedViewController() != nullptr; }
    // What the sheet presents: its stack presents it.
    ViewControllerPtr overSheet() const { return sheet_->navigationController()->presentedViewController(); }
    // The path is the same each time, so a second picture replaces the first. PNG keeps the colour
    // exactly.
    std::string writePicture(uint32_t argb) {
        const std::string path = Sandbox::current()->tmpPath() + "/picture.png";
        EXPECT_TRUE(FileManager::writeData(path, *ImageCodec::encodePNG(*solidImage(argb))));
        return path;
    }

    std::shared_ptr<OverlayHost> syncHost_;
    std::shared_ptr<Sheet> sheet_;
    std::vector<std::string> steps_;
    std::vector<NotificationToken> tokens_;
    // Clock time of the last recorded notification. The nickname and avatar tests require the
    // profile's update time to equal it.
    int64_t postedAt_ = 0;
};

// ---- Layout

struct LayoutCase {
    const char* name;
    const char* profile;
    uint64_t type;
    const char* nickName;
    bool picture;  // a provider picture address (a red file)
    // Space from the end of the sign-out row to the panel's bottom edge: 43 on the phone with a
    // notch, 33 on the one without.
    double gapBelowRows;
};

class AccountSheetLayout : public AccountSheet, public ::testing::WithParamInterface<LayoutCase> {
public:
    // Chosen in the constructor, which gtest runs before SetUp, so the profile is already in place
    // when the base fixture sets up.
    AccountSheetLayout() { useProfile(GetParam().profile); }
};

TEST_P(AccountSheetLayout, StacksWhatTheAccountHasAndSumsThePanelHeight) {
    const auto& c = GetParam();
    signIn(c.type);
    config().setUserNickName(std::string(c.nickName));
    if (c.picture) config().setUserAvatarURL("file://" + writePicture(0xFFFF0000));
    open();
    settle();

    const auto panel = sheet_->userInfoView()->frame();
    EXPECT_DOUBLE_EQ(panel.height(), sheet_->userInfoViewH());
    EXPECT_DOUBLE_EQ(panel.maxY(), VeskScreen::height()) << "risen to the bottom edge";
    EXPECT_DOUBLE_EQ(sheet_->dimmingView()->alpha(), 1);
    EXPECT_EQ(sheet_->appleIdTagLabel()->text(), c.type == WVSyncConfig::kLoginICloud ? "iCloud" : "Google");
    EXPECT_EQ(sheet_->accountNameLabel() != nullptr, c.type != WVSyncConfig::kLoginICloud) << "no e-mail for iCloud";
    EXPECT_EQ(sheet_->nickNameLabel() != nullptr, std::string(c.nickName) != "");

    // Each line below the one above: the nickname 10, the e-mail and the tag 8, the first row 30.
    double bottom = sheet_->profileImageView()->frame().maxY();
    // The part of the height that does not depend on the labels. Each label that exists adds its
    // own height and the gap above it; an absent one is skipped, and the next line moves up
    // against the line before.
    double expectedHeight = 88;
    for (const auto& [label, gap] : {std::pair{sheet_->nickNameLabel(), 10.0}, std::pair{sheet_->accountNameLabel(), 8.0}}) {
        if (!label) continue;
        EXPECT_DOUBLE_EQ(label->frame().minY(), bottom + gap);
        bottom = label->frame().maxY();
        expectedHeight += label->frame().height() + gap;
    }
    EXPECT_DOUBLE_EQ(sheet_->appleIdTagLabel()->frame().minY(), bottom + 8);
    bottom = sheet_->appleIdTagLabel()->frame().maxY();
    std::vector<double> rowTops;
    for (int64_t tag : {Sheet::kEditNickNameTag, Sheet::kEditAvatarTag, Sheet::kLogoutTag}) {
        rowTops.push_back(sheet_->row(tag)->frame().minY());
        EXPECT_DOUBLE_EQ(sheet_->row(tag)->frame().height(), 55);
    }
    // Rows are 55 high with 10 between them, so their tops are 65 apart and the last row ends at
    // bottom + 215.
    EXPECT_EQ(rowTops, (std::vector<double>{bottom + 30, bottom + 95, bottom + 160}));
    // With neither nickname nor e-mail nothing is added to 88, and on a phone with a notch the sum
    // is 88 + 27 + 215 + 50 = 380. Without a notch it is 10 less.
    EXPECT_DOUBLE_EQ(panel.height(), expectedHeight + 27 + 215 + (VeskScreen::hasNotch() ? 50 : 40));
    EXPECT_DOUBLE_EQ(panel.height() - sheet_->row(Sheet::kLogoutTag)->frame().maxY(), c.gapBelowRows);

    auto avatar = sheet_->profileImageView()->image();
    if (c.picture) {
        EXPECT_TRUE(middleIsNear(avatar, RGBA8{255, 0, 0, 255})) << "the provider's picture";
    } else {
        // Compares the image pointers, so a picture that merely looks like the icon would not
        // pass.
        EXPECT_EQ(avatar, imageNamed("icon_me_avatar_a")) << "the icon";
    }
}

// The long nickname is there to wrap on the 320 point phone. The expected sum uses the label's
// real height, so a second line has to push the rows down and make the panel taller.
INSTANTIATE_TEST_SUITE_P(
    Accounts, AccountSheetLayout,
    ::testing::Values(LayoutCase{"ICloudWithoutNickname", "phone-375", WVSyncConfig::kLoginICloud, "", false, 43},
                      LayoutCase{"GoogleWithPicture", "phone-375", WVSyncConfig::kLoginGoogle, "Mia Laurent", true, 43},
                      LayoutCase{"GoogleNoNotch", "phone-320x568", WVSyncConfig::kLoginGoogle,
                                 "A nickname long enough to take a second line on a narrow phone", false, 33}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountSheet, TheICloudPanelWithoutNicknameIsThreeHundredEightyHigh) {
    signIn(WVSyncConfig::kLoginICloud);
    open();
    // A fixed number beside the computed sum of the layout test, so a mistake made in both the
    // sheet and that sum would still be noticed.
    EXPECT_DOUBLE_EQ(sheet_->userInfoViewH(), 380);
    // The avatar ends at 92 and the tag follows 8 below, as there is no nickname or e-mail between
    // them.
    EXPECT_DOUBLE_EQ(sheet_->appleIdTagLabel()->frame().minY(), 100);
}

TEST_F(AccountSheet, APickedAvatarIsShownOverTheProviderPictureFromThenOn) {
    signIn(WVSyncConfig::kLoginGoogle);
    config().setUserAvatarURL("file://" + writePicture(0xFFFF0000));
    open();
    // Hands the picture straight to the method, with no album or camera involved.
    sheet_->_addImage(solidImage(0xFF0000FF), true);
    EXPECT_TRUE(middleIsNear(sheet_->profileImageView()->image(), RGBA8{0, 0, 255, 255}));
    tap("account.close");
    EXPECT_FALSE(sheetShown());
    // The stored address still leads to the red file, so blue after reopening means the picked
    // avatar takes precedence over the provider's picture.
    open();
    settle();
    EXPECT_TRUE(middleIsNear(sheet_->profileImageView()->image(), RGBA8{0, 0, 255, 255}));
}

TEST_F(AccountSheet, TheCloseButtonAndTheBackdropSlideThePanelOutThenRunTheBlock) {
    signIn(WVSyncConfig::kLoginICloud);
    for (const char* id : {"account.close", "account.dimming"}) {
        steps_.clear();
        open();
        // Uses the driver directly, because tap() would settle past the slide that the next lines
        // look at.
        ASSERT_TRUE(driver().tap(ViewQuery::identifier(id)));
        // After 0.2 s the panel is still on its way out, and the block must not have run: it
        // belongs to the end of the slide.
        advance(0.2);
        EXPECT_TRUE(steps_.empty()) << id << ": still sliding";
        settle();
        EXPECT_EQ(steps_, std::vector<std::string>{"closed (e-mail \"\")"}) << id;
        EXPECT_FALSE(sheetShown()) << id;
    }
}

// ---- Nickname

struct NicknameCase {
    const char* name;
    const char* typed;
    bool changes;
};

class AccountNickname : public AccountSheet, public ::testing::WithParamInterface<NicknameCase> {};

TEST_P(AccountNickname, IsStoredAsTypedUnlessBlankOrUnchanged) {
    const auto& c = GetParam();
    signIn(WVSyncConfig::kLoginICloud);
    config().setUserNickName(std::string("Mia"));
    // A recognisable old time. If the name is refused, the stamp must still read 5 afterwards.
    WVSyncTool::setUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName, Value(int64_t{5}));
    open();
    tap("account.row.202101");
    auto alert = std::dynamic_pointer_cast<AlertController>(overSheet());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "Edit nickname");
    ASSERT_EQ(alert->textFields().size(), 1u);
    EXPECT_EQ(alert->textFields()[0]->text(), "Mia") << "prefilled";
    EXPECT_EQ(alert->textFields()[0]->placeholder(), "Enter a nickname");
    alert->textFields()[0]->setText(c.typed);
    // Drops whatever was recorded while opening, so the list holds only what confirming the alert
    // causes.
    steps_.clear();
    tap("alert.action.1");

    EXPECT_EQ(config().getUserNickName(), c.changes ? c.typed : "Mia");
    EXPECT_EQ(sheet_->nickNameLabel()->text(), c.changes ? c.typed : "Mia");
    // The stamp has to be the same clock value the observer saw at the post, not merely one later
    // than 5.
    EXPECT_EQ(WVSyncTool::getUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName), c.changes ? postedAt_ : 5);
    // The login change comes first and the sync request second, one of each. The e-mail is empty
    // because this is an iCloud account.
    const std::vector<std::string> posted{"LOGINSTATUS_CHANGE_NOTIFICATION (e-mail \"\")",
                                          "kExecuteDataSyncNotification (e-mail \"\")"};
    EXPECT_EQ(steps_, c.changes ? posted : std::vector<std::string>{});
    EXPECT_TRUE(sheetShown());
}

// The spaces around "  Mia  " make it a different name, and they are stored with it: the text is
// not trimmed before it is compared or saved. Text made up only of spaces, tabs and line breaks
// counts as blank and is refused.
INSTANTIATE_TEST_SUITE_P(Texts, AccountNickname,
                         ::testing::Values(NicknameCase{"SpacesAroundTheStoredName", "  Mia  ", true},
                                           NicknameCase{"ANewName", "Mia Laurent", true},
                                           NicknameCase{"TheStoredName", "Mia", false},
                                           NicknameCase{"Blank", " \n\t ", false}, NicknameCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountSheet, CancelInTheNicknameAlertChangesNothing) {
    signIn(WVSyncConfig::kLoginICloud);
    config().setUserNickName(std::string("Mia"));
    open();
    tap("account.row.202101");
    auto alert = std::dynamic_pointer_cast<AlertController>(overSheet());
    ASSERT_TRUE(alert);
    // A name that would be accepted if confirmed, so only the Cancel action explains that nothing
    // changes.
    alert->textFields()[0]->setText("Other");
    steps_.clear();
    tap("alert.action.0");
    EXPECT_EQ(config().getUserNickName(), "Mia");
    EXPECT_TRUE(steps_.empty());
}

// ---- Sign-out

struct LogoutCase {
    const char* name;
    uint64_t type;
    // Makes the next cloud sign-out report an error, on which the account has to be kept.
    bool cloudSignOutFails;
    bool signsOut;
    // Sign-outs expected at the Google service: one for a Google account, none for Apple or
    // iCloud.
    size_t googleSignOuts;
};

class AccountLogout : public AccountSheet, public ::testing::WithParamInterface<LogoutCase> {};

TEST_P(AccountLogout, EndsTheSignInThenClearsTheAccountOnceTheSheetHasClosed) {
    const auto& c = GetParam();
    signIn(c.type);
    // The nickname, the picture address and the local avatar are all filled, so that clearing each
    // of them can be seen at the end.
    config().setUserNickName(std::string("Mia"));
    config().setUserAvatarURL(std::string("http://127.0.0.1:9/a.jpg"));
    config().setUserLocalAvatarStr(std::string("abcd"));
    if (c.cloudSignOutFails) CloudAuth::auth().scriptNextSignOutError(Error("auth", 17000, "offline"));
    open();
    // Acts as if a sync were running. Signing out must take the flag down, and the exact lists
    // below show that doing so posts no notification of its own. The check comes before the
    // branch, so it holds for a failed sign-out too.
    WVSyncHandeler::shareHandeler().setIsSyncing(true);
    tap("account.row.202103");
    ASSERT_TRUE(DQActionSheet::panel());
    steps_.clear();
    tap("actionSheet.row.0");
    EXPECT_FALSE(DQActionSheet::panel()) << "the action sheet closes";
    EXPECT_FALSE(WVSyncHandeler::shareHandeler().isSyncing()) << "cleared silently";

    size_t googleSignOuts = 0;
    // Counts the SignOut entries alone, each adding 1, so calls of another kind in the log do not
    // matter.
    for (const auto& call : GoogleSignIn::shared().calls()) googleSignOuts += call.kind == GoogleSignIn::Call::Kind::SignOut;
    EXPECT_EQ(googleSignOuts, c.googleSignOuts);
    // A failed cloud sign-out stops the rest: the overlay comes and goes, the sheet does not
    // close, nothing is posted, and login type and e-mail stay as they were.
    if (!c.signsOut) {
        EXPECT_EQ(steps_, (std::vector<std::string>{"hud shown", "hud hidden"}));
        EXPECT_TRUE(sheetShown()) << "the sheet stays";
        EXPECT_EQ(config().getLoginType(), static_cast<int64_t>(c.type));
        EXPECT_EQ(config().getUserEmail(), "mia@example.com");
        EXPECT_TRUE(config().isLoginNow());
        return;
    }
    const std::string email = c.type == WVSyncConfig::kLoginICloud ? "" : "mia@example.com";
    // The closing entry still has the e-mail and the notification no longer does. The account is
    // therefore cleared after the panel has gone and before observers are told, so they read a
    // signed-out state.
    EXPECT_EQ(steps_, (std::vector<std::string>{"hud shown", "hud hidden", "closed (e-mail \"" + email + "\")",
                                                "LOGINSTATUS_CHANGE_NOTIFICATION (e-mail \"\")"}));
    EXPECT_FALSE(sheetShown());
    EXPECT_FALSE(config().isLoginNow());
    EXPECT_EQ(config().getLoginType(), 0);
    EXPECT_EQ(config().getAccountName(), "");
    for (const auto& text : {config().getUserNickName(), config().getUserAvatarURL(), config().getUserLocalAvatarStr()})
        EXPECT_EQ(text, "");
    EXPECT_FALSE(CloudAuth::auth().currentUser().has_value()) << "no cloud session is left for a later sign-in";
}

INSTANTIATE_TEST_SUITE_P(
    LoginTypes, AccountLogout,
    ::testing::Values(LogoutCase{"ICloud", WVSyncConfig::kLoginICloud, false, true, 0},
                      LogoutCase{"Apple", WVSyncConfig::kLoginApple, false, true, 0},
                      LogoutCase{"AppleCloudSignOutFails", WVSyncConfig::kLoginApple, true, false, 0},
                      LogoutCase{"Google", WVSyncConfig::kLoginGoogle, false, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccountSheet, CancelOrTheBackdropOfTheActionSheetKeepsTheAccount) {
    signIn(WVSyncConfig::kLoginICloud);
    open();
    for (const char* id : {"actionSheet.cancel", "actionSheet.backdrop"}) {
        tap("account.row.202103");
        steps_.clear();
        if (std::string(id) == "actionSheet.backdrop") {
            // A point near the top left, on the open part of the backdrop and well above the panel
            // at the bottom.
            ASSERT_TRUE(driver().tap(Point{20, 100}));
        } else {
            tap(id);
        }
        settle();
        // Both ways must take the backdrop down as well, or the second pass could not reach the
        // account row again.
        EXPECT_FALSE(DQActionSheet::backdrop()) << id;
        EXPECT_TRUE(steps_.empty()) << id;
        EXPECT_TRUE(config().isLoginNow()) << id;
    }
}

// ---- Avatar

class AccountAvatar : public AccountSheet, public ::testing::WithParamInterface<const char*> {};

// Runs the same checks for both sources. They differ in how the picture is fetched and must end in
// the same stored form, stamp and notifications.
TEST_P(AccountAvatar, APictureIsStoredAsBase64LinesStampedAndPosted) {
    const std::string road = GetParam();
    ASSERT_TRUE(FileManager::createDirectory(PhotoLibrary::folder()));
    // Put into the photo library before the sheet opens, so the album has a picture of known
    // colour to offer.
    ASSERT_TRUE(FileManager::writeData(PhotoLibrary::folder() + "/a.png", *ImageCodec::encodePNG(*solidImage(0xFF3366CC, 60))));
    signIn(WVSyncConfig::kLoginICloud);
    open();
    tap("account.row.202102");
    auto choice = std::dynamic_pointer_cast<AlertController>(overSheet());
    ASSERT_TRUE(choice);
    steps_.clear();
    if (road == "album") {
        ASSERT_TRUE(driver().tap(ViewQuery::withText("Choose from album")));
        settle(1);
        auto stack = sheet_->navigationController();
        // The album is pushed onto the sheet's own stack, so it shows as a second controller
        // there. The camera is presented over the stack instead, which is why the two are looked
        // for in different places.
        ASSERT_EQ(stack->viewControllers().size(), 2u);
        ASSERT_TRUE(std::dynamic_pointer_cast<KMAlbumPhotoBoard>(stack->topViewController()));
        tap("album.add");
    } else {
        ASSERT_TRUE(driver().tap(ViewQuery::withText("Take Photo")));
        settle(1);
        ASSERT_TRUE(std::dynamic_pointer_cast<QNCameraViewController>(overSheet()));
        tap("camera.shutter");
        // Use: the camera dismisses itself and the sheet dismisses it too.
        tap("camera.use");
    }
    settle(1);

    EXPECT_TRUE(sheetShown()) << "the sheet stays on screen";
    EXPECT_EQ(overSheet(), nullptr) << "the camera is gone";
    // One controller left means the board was popped and the account sheet is on top again. For
    // the camera the count never changed.
    EXPECT_EQ(sheet_->navigationController()->viewControllers().size(), 1u) << "the album is popped";
    const std::string stored = config().getUserLocalAvatarStr();
    ASSERT_FALSE(stored.empty());
    auto lines = text::split(stored, "\n");
    for (size_t i = 0; i < lines.size(); ++i) {
        // Splitting at the line feed would leave a carriage return at the end of a line; trimming
        // removes it before the characters are counted.
        const std::string line = text::trim(lines[i]);
        // Each line except the last must be exactly 64 characters long; the last holds the
        // remainder.
        if (i + 1 < lines.size()) {
            EXPECT_EQ(line.size(), 64u) << "line " << i;
        } else {
            EXPECT_LE(line.size(), 64u);
        }
    }
    // Reads the text back with its line breaks still in it, so the decoder has to accept the form
    // the sheet stores.
    auto decoded = WVSyncTool::Base64StrToUIImage(stored);
    ASSERT_TRUE(decoded);
    auto shown = sheet_->profileImageView()->image();
    ASSERT_TRUE(shown);
    // The colour of the camera's picture is not fixed here, so the stored avatar is compared with
    // the one on screen. For the album the colour is known and is checked by itself below.
    EXPECT_TRUE(middleIsNear(decoded, shown->pixelAt(shown->pixelWidth() / 2, shown->pixelHeight() / 2)));
    if (road == "album") {
        EXPECT_TRUE(middleIsNear(shown, RGBA8{0x33, 0x66, 0xCC, 255}));
    }
    EXPECT_EQ(WVSyncTool::getUpdateTimeWithName(WVSyncTool::kProfileUpdateTimeName), postedAt_) << "stamped then";
    // The same pair in the same order as for a new nickname, and just once for each picture.
    EXPECT_EQ(steps_, (std::vector<std::string>{"LOGINSTATUS_CHANGE_NOTIFICATION (e-mail \"\")",
                                                "kExecuteDataSyncNotification (e-mail \"\")"}));
}

INSTANTIATE_TEST_SUITE_P(Roads, AccountAvatar, ::testing::Values("album", "camera"));

TEST_F(AccountSheet, ACameraWithoutAPhotoIsOnlyDismissed) {
    signIn(WVSyncConfig::kLoginICloud);
    open();
    auto camera = std::make_shared<QNCameraViewController>();
    sheet_->presentViewController(camera, false);
    settle();
    steps_.clear();
    // Calls the camera's callback directly with no picture and an error. The sheet must still take
    // the camera down, but neither store an avatar nor post anything.
    sheet_->cameraViewControllerDidEndCaptureImage(*camera, nullptr, Error("camera", 1, "no photo"));
    settle();
    EXPECT_EQ(overSheet(), nullptr);
    EXPECT_TRUE(sheetShown());
    EXPECT_TRUE(steps_.empty());
    EXPECT_EQ(config().getUserLocalAvatarStr(), "");
}

// ---- Action sheet

struct ActionSheetCase {
    const char* profile;
    size_t titles;
    double panelHeight;
    // Tops of the rows measured inside the panel, the first at 0.
    std::vector<double> rowTops;
    double cancelTop;
};

class DQActionSheetGeometry : public AccountSheet, public ::testing::WithParamInterface<ActionSheetCase> {
public:
    // As with the layout tests, the profile has to be chosen before SetUp runs.
    DQActionSheetGeometry() { useProfile(GetParam().profile); }
};

TEST_P(DQActionSheetGeometry, RowsAndCancelSitOnTheGreyPanel) {
    const auto& c = GetParam();
    std::vector<std::string> titles;
    for (size_t i = 0; i < c.titles; ++i) titles.push_back("Title " + std::to_string(i));
    std::vector<int64_t> chosen;
    // The block gets the row's index counted from 0.
    DQActionSheet::dq_actionSheetWithActionTitles(titles, [&](int64_t index) { chosen.push_back(index); });
    settle();
    auto panel = DQActionSheet::panel();
    ASSERT_TRUE(panel);
    EXPECT_DOUBLE_EQ(panel->frame().height(), c.panelHeight);
    EXPECT_DOUBLE_EQ(panel->frame().maxY(), VeskScreen::height());
    std::vector<double> tops;
    for (size_t i = 0; i < c.titles; ++i)
        tops.push_back(panel->viewWithAccessibilityIdentifier("actionSheet.row." + std::to_string(i))->frame().minY());
    EXPECT_EQ(tops, c.rowTops);
    EXPECT_DOUBLE_EQ(panel->viewWithAccessibilityIdentifier("actionSheet.cancel")->frame().minY(), c.cancelTop);

    // Taps the last row, so the expected index is the count less one: 2 for three titles.
    // Collecting the calls in a list would also show a block that ran twice.
    tap("actionSheet.row." + std::to_string(c.titles - 1));
    EXPECT_EQ(chosen, std::vector<int64_t>{static_cast<int64_t>(c.titles - 1)});
    EXPECT_FALSE(DQActionSheet::backdrop());
    // Searched for in the window as well, since clearing the class's own reference would not prove
    // that the view was removed.
    EXPECT_EQ(window()->viewWithAccessibilityIdentifier("actionSheet.backdrop"), nullptr) << "off the window";
}

// Rows are 56.5 apart and cancel starts 5.5 after the last one's slot: 56.5 + 5.5 = 62 for one
// row, 3 x 56.5 + 5.5 = 175 for three. From the top of cancel to the panel's end it is 56 on
// phone-320x568 and 90 on phone-375, 34 more.
INSTANTIATE_TEST_SUITE_P(Phones, DQActionSheetGeometry,
                         ::testing::Values(ActionSheetCase{"phone-375", 1, 152, {0}, 62},
                                           ActionSheetCase{"phone-320x568", 3, 231, {0, 56.5, 113}, 175}));

TEST_F(AccountSheet, AnEmptyActionSheetShowsNothing) {
    DQActionSheet::dq_actionSheetWithActionTitles({}, [](int64_t) {});
    // Checked without settling: with no titles the backdrop is not even put up for a moment.
    EXPECT_FALSE(DQActionSheet::backdrop());
}

// ---- Banner

struct BannerCase {
    bool forCollect, forDown;
    const char* text;
    const char* icon;
};

class BackupBannerTexts : public AccountSheet, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BackupBannerTexts, TheFlagsPickTextAndIcon) {
    auto banner = RBAutoBackupDoneView::initWithNib();
    ASSERT_TRUE(banner);
    banner->forCollect = GetParam().forCollect;
    banner->forDown = GetParam().forDown;
    banner->showInterval = 1.5F;
    banner->show();
    // Text and icon are read straight after show(), before the slide has run, so the flags have to
    // be set by then.
    EXPECT_EQ(banner->textLabel()->text(), GetParam().text);
    EXPECT_EQ(banner->iconView()->image(), imageNamed(GetParam().icon));
    // The banner covers the status bar and a strip of 44 below it. The icon's centre lies 22 above
    // the lower edge, in the middle of that strip.
    const double height = VeskScreen::statusBarHeight() + 44;
    // Long enough for the slide in and well short of the 1.5 s after which the banner leaves.
    settle(0.4);
    EXPECT_DOUBLE_EQ(banner->frame().minY(), 0);
    EXPECT_DOUBLE_EQ(banner->iconView()->frame().midY(), height - 22);
    EXPECT_DOUBLE_EQ(banner->textLabel()->frame().minX(), 48);
    EXPECT_DOUBLE_EQ(banner->textLabel()->frame().maxX(), VeskScreen::width() - 16);
}

// forDown alone gives the error text and icon; with forCollect set as well, the favourites text
// wins.
INSTANTIATE_TEST_SUITE_P(Flags, BackupBannerTexts,
                         ::testing::Values(BannerCase{true, true, "Added to favorites", "done"},
                                           BannerCase{false, true, "Network error", "error"},
                                           BannerCase{false, false, "Replaced", "done"}));

TEST_F(AccountSheet, ASecondBannerRemovesTheFirstAtOnceAndRestartsTheTimer) {
    auto first = RBAutoBackupDoneView::initWithNib();
    first->showInterval = 1.5F;
    first->show();
    settle(1);
    auto second = RBAutoBackupDoneView::initWithNib();
    second->showInterval = 1.5F;
    second->show();
    // No time passes between show() and this check, so the first banner is taken off without a
    // slide.
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(window()->viewWithTag(RBAutoBackupDoneView::kBannerTag), second);
    // The first banner's 1.5 s are over by now. Had its timer lived on and hidden whatever banner
    // is up, the second would already be moving.
    advance(1.2);
    EXPECT_EQ(second->superview(), window()) << "2.2 s after the first, 1.2 s after the second";
    EXPECT_DOUBLE_EQ(second->frame().minY(), 0);
    // Makes 2 s since the second was shown: 1.5 s of display and up to half a second for the slide
    // out.
    settle(0.8);
    EXPECT_EQ(second->superview(), nullptr) << "gone 1.5 s after it was shown, plus its slide";
}

TEST_F(AccountSheet, ATapInTheRightmostFiftySixPointsOnlyHidesTheBanner) {
    // Twenty points from the right edge lies inside the strip of 56, where the tap closes the
    // banner without calling the block. At x = 100 the block is called once, and the banner goes
    // too.
    for (const auto& [x, calls] : {std::pair{VeskScreen::width() - 20, 0}, std::pair{100.0, 1}}) {
        auto banner = RBAutoBackupDoneView::initWithNib();
        int tapped = 0;
        banner->tapDone = [&tapped](RBAutoBackupDoneView&) { ++tapped; };
        // Longer than both waits below, so a banner that has gone was hidden by the tap and not by
        // its timer.
        banner->showInterval = 5;
        banner->show();
        settle(0.4);
        ASSERT_TRUE(driver().tap(Point{x, banner->frame().midY()}));
        settle(0.5);
        EXPECT_EQ(tapped, calls) << x;
        EXPECT_EQ(banner->superview(), nullptr) << x;
    }
}

TEST_F(AccountSheet, TheSyncToastStatesLeaveTheBannerToTheOthers) {
    config().showAlertViewForLoginAndSyncState(WVSyncConfig::kSyncStateSucceeded);
    EXPECT_EQ(window()->viewWithTag(RBAutoBackupDoneView::kBannerTag), nullptr);
    // State 1 does raise the banner, which receives the number as its showType and stays for 1.5
    // s.
    config().showAlertViewForLoginAndSyncState(1);
    auto banner = std::dynamic_pointer_cast<RBAutoBackupDoneView>(window()->viewWithTag(RBAutoBackupDoneView::kBannerTag));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->showType, 1);
    EXPECT_FLOAT_EQ(banner->showInterval, 1.5F);
    EXPECT_EQ(banner->textLabel()->text(), "Replaced");
}

// ---- Help page

struct HelpCase {
    const char* language;
    const char* folder;
};

class ICloudHelpPage : public AccountSheet, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(ICloudHelpPage, TheHostPushesTheHelpInTheLanguagesFolder) {
    // Written before the help is asked for, since the language decides the folder in the page's
    // address.
    UserDefaults::standardUserDefaults().setObject("userLanguage", Value(GetParam().language));
    auto root = std::make_shared<ViewController>();
    auto stack = NavigationController::make<NavigationController>(root);
    host_->presentViewController(stack, false);
    settle();
    // The call names no controller, so the host has to find the stack on screen by itself. That is
    // why the stack is presented and settled first.
    VeskWorkoutLibApi::share().iCloudNotAvailable();
    settle();
    auto page = std::dynamic_pointer_cast<FZUserServerRuleViewController>(stack->topViewController());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->forIcloud);
    EXPECT_EQ(page->title(), "iCloud");
    // Only the end of the address is compared, as the folder and the page name are what the
    // language affects.
    EXPECT_TRUE(text::hasSuffix(page->ruleUrl, std::string("/icloud/vesk/") + GetParam().folder + "/help_ios_icloud.html"))
        << page->ruleUrl;
    EXPECT_EQ(page->webView()->url(), page->ruleUrl);
    const double top = VeskScreen::statusBarAndNavigationBarHeight();
    EXPECT_DOUBLE_EQ(page->webView()->frame().minY(), top);
    // The page takes the height below the navigation bar and leaves 34 points free at the bottom.
    EXPECT_DOUBLE_EQ(page->webView()->frame().height(), VeskScreen::height() - top - 34);
    EXPECT_EQ(page->navigationView()->nameLabel()->text(), "iCloud");
    tap("serverRule.back");
    EXPECT_EQ(stack->topViewController(), root);
}

// Two codes are renamed for their folder, zh-Hant to zh-Hant-TW and in to id; de is used as it
// stands.
INSTANTIATE_TEST_SUITE_P(Languages, ICloudHelpPage,
                         ::testing::Values(HelpCase{"zh-Hant", "zh-Hant-TW"}, HelpCase{"in", "id"},
                                           HelpCase{"de", "de"}));

struct ActivityCase {
    const char* name;
    std::optional<Error> error;
    // Tells an error that arrives before any content from one that breaks off a page already
    // coming in.
    bool failsAfterCommit;
};

class ICloudHelpActivity : public AccountSheet, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(ICloudHelpActivity, TheIndicatorShowsWhileALoadRuns) {
    auto page = std::make_shared<FZUserServerRuleViewController>();
    page->ruleUrl = "about:blank";
    // Has to be scripted before the page is presented, because presenting it starts the load. With
    // a latency of 1 s, the first check falls inside the load and the one after 1.5 s behind it.
    WebView::scriptNextLoad(WebLoadScript{.latency = 1, .error = GetParam().error, .failsAfterCommit = GetParam().failsAfterCommit});
    auto stack = NavigationController::make<NavigationController>(page);
    host_->presentViewController(stack, false);
    drain();
    drain();
    // Expected on for a load still running, whether it will finish or break off later, and off for
    // the one that fails early.
    EXPECT_EQ(StatusBar::shared().isNetworkActivityIndicatorVisible(), !GetParam().error || GetParam().failsAfterCommit);
    settle(1.5);
    // A failure after content arrived is left alone, as nothing reports it.
    EXPECT_EQ(StatusBar::shared().isNetworkActivityIndicatorVisible(), GetParam().failsAfterCommit);
    EXPECT_FALSE(page->webView()->scrollView()->bounces());
}

INSTANTIATE_TEST_SUITE_P(Loads, ICloudHelpActivity,
                         ::testing::Values(ActivityCase{"Finishes", std::nullopt, false},
                                           ActivityCase{"FailsEarly", Error("web", -1009, "offline"), false},
                                           ActivityCase{"FailsLate", Error("web", -1001, "timed out"), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pictures

class AccountSheetPictures : public AccountSheet, public ::testing::WithParamInterface<const char*> {};

// Keeps pictures to look at, named by language, and compares none of them. It fails only if one of
// the taps on the way finds nothing.
TEST_P(AccountSheetPictures, TheSheetTheActionSheetAndTheBanner) {
    const std::string language = GetParam();
    // Set before the sheet opens, so its texts are made in that language.
    setAppLanguage(language);
    signIn(WVSyncConfig::kLoginGoogle);
    config().setUserNickName(std::string("Mia Laurent"));
    open();
    keepPNG("account-sheet-" + language);
    tap("account.row.202103");
    keepPNG("account-logout-" + language);
    // Closes the action sheet first, so the banner is pictured over the account sheet alone.
    tap("actionSheet.cancel");
    auto banner = RBAutoBackupDoneView::initWithNib();
    // Keeps the banner up well past the 0.4 s at which its picture is taken.
    banner->showInterval = 5;
    banner->show();
    settle(0.4);
    keepPNG("backup-banner-" + language);
}

// Arabic is written from right to left, so the pair shows the layout in both directions.
INSTANTIATE_TEST_SUITE_P(Languages, AccountSheetPictures, ::testing::Values("en", "ar"));

}  // namespace
