// The gender question headless on the manual clock: the profile reset of a new gender, choosing by tap and
// by drag, the restored choice, Next's events, the existing-account row and what follows the sign-in.
#include <gtest/gtest.h>

#include <set>

#include "app/Guide/VeskGuideAccountSync.h"
#include "app/Guide/View/VeskGuideGenderView.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskWorkoutModel.h"
#include "app/data/VeskWorkoutRecordModel.h"
#include "app/data/VeskUserDataModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ToastView.h"
#include "platform/ui/ViewController.h"
#include "app/Tool/RBInternationalHandler.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

using DM = VeskDataManager;

// The two ways out of the page are counted apart: going on after a choice, and continuing with an
// account that already has its data.
class RecordingGenderPager : public VeskGuideGenderViewDelegate {
public:
    void next() override { ++nexts; }
    void continueWithExsitAccount() override { ++continues; }
    int nexts = 0, continues = 0;
};

// Shows no sheet. It notes who asked and keeps the closure, so a test decides when and how the
// sign-in ends. The two answers have to be set before the page asks for them.
class ScriptedSync : public VeskGuideAccountSync {
public:
    void presentSignIn(const std::shared_ptr<platform::ViewController>& from,
                       std::function<void(bool)> closeBlock) override {
        presentedFrom = from;
        close = std::move(closeBlock);
        ++presents;
    }
    bool SyncSuccess() const override { return success; }
    bool hideSyncToast() const override { return hideToast; }
    void hideHUB() override { ++hudsHidden; }

    bool success = false, hideToast = false;
    int presents = 0, hudsHidden = 0;
    std::shared_ptr<platform::ViewController> presentedFrom;
    // Empty until a sign-in is requested, and calling an empty function throws, so tests assert on
    // presents first.
    std::function<void(bool)> close;
};

// The fifteen tables a new gender drops.
const std::set<std::string>& profileTables() {
    // Built on the first call and kept from then on. The names come from the schemas, so a renamed
    // table needs no change here, and a set compares without regard to order.
    static const std::set<std::string> names = {
        VeskUserDataModel::dbTable().schema().name,
        VeskUserGenderInfoModel::dbTable().schema().name,
        VeskUserDataValueBoolModel::dbTable().schema().name,
        VeskUserDataValueNumberModel::dbTable().schema().name,
        VeskUserGoalInfoModel::dbTable().schema().name,
        VeskUserEquipmentsInfoModel::dbTable().schema().name,
        VeskFirstGuideSettingInfoModel::dbTable().schema().name,
        VeskFirstGuideSettingInfoItemModel::dbTable().schema().name,
        VeskUserWeightInfosModel::dbTable().schema().name,
        VeskUserGuidePartListInfoModel::dbTable().schema().name,
        VeskUserWeightUnitModel::dbTable().schema().name,
        VeskUserHeightUnitModel::dbTable().schema().name,
        VeskUserBenchmarkInfoModel::dbTable().schema().name,
        VeskUserDataValueStringModel::dbTable().schema().name,
        VeskRecentExerciseModel::dbTable().schema().name,
    };
    return names;
}

class GuideGender : public AppShellFixture {
protected:
    // The installed sync is shared beyond this fixture, so it is taken out first and can't reach
    // the next test. The window then lets go of the controller, if one was shown, before the last
    // references are dropped.
    void TearDown() override {
        VeskGuideAccountSync::install(nullptr);
        if (controller_) platform::setRootViewController(window(), nullptr);
        controller_.reset();
        page_.reset();
        AppShellFixture::TearDown();
    }
    // The page inside a screen of its own, as the questionnaire hosts it, with its items placed.
    void show(const std::string& language = "en") {
        // Language and direction must be in force before the page is made, since the two figures
        // swap sides in Arabic.
        setAppLanguage(language);
        RBInternationalHandler::applyViewDirection();
        controller_ = std::make_shared<platform::ViewController>();
        platform::setRootViewController(window(), controller_);
        page_ = VeskGuideGenderView::make();
        page_->setDelegate(pager_);
        // A controller of its own gives the page a screen to present from, which the sign-in and
        // sync tests check.
        controller_->view()->addSubview(page_);
        window()->layoutIfNeeded();
        drain();
        // Runs the opening animations to their end, so that tests start from a page at rest.
        advance(1.2);
    }
    platform::Database& db() { return DM::sharedInstance().globalHelper(); }
    // Asks the database afresh on every call, so two calls show what changed between them.
    // Filtering by type leaves out indexes, which sqlite_master lists as well.
    std::set<std::string> tables() {
        std::set<std::string> names;
        db().select(platform::SqlText("SELECT name FROM sqlite_master WHERE type = ?"), {platform::Value("table")},
                    [&](const platform::Database::Row& row) { names.insert(std::string(row.text(0))); });
        return names;
    }
    // The model's offset, which jumps to its target at once even while the strip is still moving
    // on screen.
    double stripX() const { return page_->bgScrollView()->contentOffset().x; }
    double stripWidth() const { return page_->bgScrollView()->bounds().width(); }
    // Gives an empty string when there is no toast or it has no such label, so expecting "" means
    // that nothing was told.
    std::string toastText() const {
        auto toast = platform::ToastView::find(window());
        auto label = toast ? std::dynamic_pointer_cast<platform::Label>(toast->viewWithAccessibilityIdentifier("toast.text"))
                           : nullptr;
        return label ? label->text() : "";
    }

    std::shared_ptr<RecordingGenderPager> pager_ = std::make_shared<RecordingGenderPager>();
    std::shared_ptr<platform::ViewController> controller_;
    std::shared_ptr<VeskGuideGenderView> page_;
};

// ---- The reset of a new gender

class GuideGenderReset : public GuideGender {
protected:
    // Every profile table with rows of its own, beside a plan and a finished workout.
    void fillFixture() {
        // ensureTable makes each table even if nothing has been saved in it, so the reset has all
        // fifteen to drop. The name and goal stored at the end are the answers the tests read
        // back.
        for (auto* table : {&VeskUserDataModel::dbTable().schema(), &VeskUserGenderInfoModel::dbTable().schema(),
                            &VeskUserDataValueBoolModel::dbTable().schema(), &VeskUserDataValueNumberModel::dbTable().schema(),
                            &VeskUserGoalInfoModel::dbTable().schema(), &VeskUserEquipmentsInfoModel::dbTable().schema(),
                            &VeskFirstGuideSettingInfoModel::dbTable().schema(),
                            &VeskFirstGuideSettingInfoItemModel::dbTable().schema(),
                            &VeskUserWeightInfosModel::dbTable().schema(),
                            &VeskUserGuidePartListInfoModel::dbTable().schema(),
                            &VeskUserWeightUnitModel::dbTable().schema(), &VeskUserHeightUnitModel::dbTable().schema(),
                            &VeskUserBenchmarkInfoModel::dbTable().schema(),
                            &VeskUserDataValueStringModel::dbTable().schema(),
                            &VeskRecentExerciseModel::dbTable().schema()})
            ASSERT_TRUE(db().ensureTable(*table));
        // The plan and the finished workout are not part of the profile and have to survive the
        // reset.
        VeskWorkoutModel plan(1700000000000);
        plan.setTitle("Push day");
        ASSERT_TRUE(db().save(plan));
        VeskWorkoutRecordModel record;
        record.timeStamp = 1700000360000;
        record.title = "Push day";
        ASSERT_TRUE(db().save(record));
        DM::setUserName("Kim");
        DM::setUserSelectGoal(2);
    }
};

// Man is stored first and woman tapped after, which makes it a real change of gender.
TEST_F(GuideGenderReset, ANewGenderDropsExactlyTheProfileTables) {
    fillFixture();
    DM::updateUserGender(1);
    show();
    // Taken once the page is up, so tables made while it opens are not mistaken for effects of the
    // tap. The loop below makes sure that each profile table exists, as one that was never there
    // could not show up as dropped.
    const auto before = tables();
    for (const auto& name : profileTables()) ASSERT_TRUE(before.count(name)) << name;

    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.gender.woman")));
    drain();
    // What was there before and is gone now. Comparing whole sets also catches a table that was
    // dropped without belonging to the profile.
    std::set<std::string> dropped;
    for (const auto& name : before)
        if (!tables().count(name)) dropped.insert(name);
    dropped.erase(VeskUserDataModel::dbTable().schema().name);  // made again by the new gender's save
    std::set<std::string> expected = profileTables();
    // Left out on both sides, because after the save that table exists again and can't show that
    // it was dropped.
    expected.erase(VeskUserDataModel::dbTable().schema().name);
    EXPECT_EQ(dropped, expected);
    EXPECT_EQ(db().count<VeskWorkoutModel>(), 1);
    EXPECT_EQ(db().count<VeskWorkoutRecordModel>(), 1);
    EXPECT_EQ(DM::getUserGender(), 2);
    EXPECT_EQ(DM::getUserName(), "") << "the earlier answers went with the profile";
    // -1 is what the goal reads as with no answer stored, so the earlier 2 is gone.
    EXPECT_EQ(DM::getUserSelectGoal(), -1);
}

// Choosing the gender already stored must not count as a change, or a stray tap would wipe the
// answers.
TEST_F(GuideGenderReset, TheStoredGenderDropsAndStoresNothing) {
    fillFixture();
    DM::updateUserGender(1);
    show();
    const auto writes = db().writeCount();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.gender.man")));
    // A drag of 40 to the right also chooses man in English, so both ways of choosing are tried
    // against the stored value. The write count has to stay exactly the same.
    page_->dragWithTranslation(40, true, false);
    drain();
    EXPECT_EQ(db().writeCount(), writes);
    EXPECT_EQ(DM::getUserName(), "Kim");
}

// The reset runs for a first choice too: the unit set to 0 and the sound turned off beforehand are
// back at 1 and on afterwards.
TEST_F(GuideGenderReset, TheFirstChoiceLeavesTheProfileAsStartUpHasIt) {
    DM::setUserWeightUnit(0);
    DM::setUserSoundEffect(false);
    show();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.gender.man")));
    drain();
    EXPECT_EQ(DM::getUserGender(), 1);
    EXPECT_TRUE(DM::hasGuideUserGender());
    EXPECT_EQ(DM::getUserWeightUnit(), 1) << "kilograms, from the packaged profile";
    EXPECT_TRUE(DM::getUserSoundEffect());
}

// ---- Choosing

struct DragCase {
    const char* name;
    bool rtl;
    // Horizontal travel in points, negative to the left.
    double x;
    int64_t gender;  // 0: nothing chosen
};

class GuideGenderDrag : public GuideGender, public ::testing::WithParamInterface<DragCase> {};

// The limit is strict: 5 points choose nothing and 6 choose. The direction is mirrored, so 6 to
// the left means woman in English and man in Arabic.
TEST_P(GuideGenderDrag, ChoosesOnlyBeyondFivePointsMirroredInRightToLeft) {
    const DragCase c = GetParam();
    show(c.rtl ? "ar" : "en");
    // The last argument says that the strip is still decelerating. The same distance is sent again
    // with it false, so the flag alone makes the difference.
    page_->dragWithTranslation(c.x, true, true);
    EXPECT_EQ(DM::getUserGender(), 0) << "a decelerating strip chooses nothing";
    page_->dragWithTranslation(c.x, true, false);
    EXPECT_EQ(DM::getUserGender(), c.gender);
    EXPECT_EQ(page_->nextButton()->isEnabled(), c.gender != 0);
}

// Each direction is tried just at the limit and just past it, in both reading directions.
INSTANTIATE_TEST_SUITE_P(Translations, GuideGenderDrag,
                         ::testing::Values(DragCase{"LeftSix", false, -6, 2}, DragCase{"LeftFive", false, -5, 0},
                                           DragCase{"RightFive", false, 5, 0}, DragCase{"RightSix", false, 6, 1},
                                           DragCase{"RtlLeftSix", true, -6, 1}, DragCase{"RtlLeftFive", true, -5, 0},
                                           DragCase{"RtlRightFive", true, 5, 0}, DragCase{"RtlRightSix", true, 6, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Goes through a real touch on the strip instead of calling the rule directly, so it also covers
// the link between scrolling and choosing.
TEST_F(GuideGender, ARealDragOfTheStripChoosesTheFigureItMovesToward) {
    show();
    driver().drag(platform::ViewQuery::identifier("guide.gender.strip"), {60, 0});
    advance(0.5);
    EXPECT_EQ(DM::getUserGender(), 1) << "a drag to the right chooses the left-hand figure";
}

TEST_F(GuideGender, NothingStoredShowsBothFiguresSideBySideNotChosen) {
    show();
    EXPECT_FALSE(page_->nextButton()->isEnabled());
    // In English the man is centred at 0 and the woman at half a width, so a quarter lies midway
    // and shows both equally.
    EXPECT_DOUBLE_EQ(stripX(), 0.25 * stripWidth());
    for (auto& item : {page_->manView(), page_->womanView()}) {
        EXPECT_DOUBLE_EQ(item->coverView()->alpha(), 0.5);
        EXPECT_DOUBLE_EQ(item->nameLabel()->alpha(), 0);
        EXPECT_DOUBLE_EQ(item->genderImageView()->transform().a, 0.75);
    }
    keepPNG("guide-gender-none-en");

    // The first tap centres the figure in 0.3 s.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.gender.woman")));
    // Read without a drain in between: the gender is stored within the tap itself.
    EXPECT_EQ(DM::getUserGender(), 2);
    EXPECT_TRUE(page_->nextButton()->isEnabled());
    EXPECT_DOUBLE_EQ(stripX(), 0.5 * stripWidth()) << "the model moves at once";
    // The presentation state holds what is on screen at this moment. At 0.15 s of 0.3 s it must
    // lie strictly between start and end, which proves that the move is animated and not a jump.
    advance(0.15);
    const double halfway = page_->bgScrollView()->layer().presentationState().bounds.origin.x;
    EXPECT_GT(halfway, 0.25 * stripWidth());
    EXPECT_LT(halfway, 0.5 * stripWidth());
    // Now 0.35 s after the tap, past the end of the move, so the screen has caught up with the
    // model.
    advance(0.2);
    EXPECT_DOUBLE_EQ(page_->bgScrollView()->layer().presentationState().bounds.origin.x, 0.5 * stripWidth());
    // Leaves time for the name to fade in. The figure not chosen keeps its half-covered look.
    advance(0.5);
    EXPECT_DOUBLE_EQ(page_->womanView()->nameLabel()->alpha(), 1);
    EXPECT_DOUBLE_EQ(page_->manView()->coverView()->alpha(), 0.5);
    keepPNG("guide-gender-woman-en");
}

struct RestoreCase {
    const char* name;
    const char* language;
    int64_t gender;
    // Where the strip must stand for the chosen figure: 0 for the one on the left, 0.5 for the one
    // on the right. Man and woman trade these places in Arabic.
    double offset;  // in strip widths
};

class GuideGenderRestore : public GuideGender, public ::testing::WithParamInterface<RestoreCase> {};

// Builds the page by hand instead of through show(), whose wait of 1.2 s would hide an animation
// that should not be there.
TEST_P(GuideGenderRestore, AStoredGenderOpensCentredAndChosenWithoutAnimation) {
    const RestoreCase c = GetParam();
    DM::updateUserGender(c.gender);
    setAppLanguage(c.language);
    RBInternationalHandler::applyViewDirection();
    controller_ = std::make_shared<platform::ViewController>();
    platform::setRootViewController(window(), controller_);
    page_ = VeskGuideGenderView::make();
    controller_->view()->addSubview(page_);
    window()->layoutIfNeeded();
    // Far shorter than the 0.3 s of the animated move, so a strip still on its way would be caught
    // by the comparison of screen and model below.
    advance(0.06);
    EXPECT_DOUBLE_EQ(stripX(), c.offset * stripWidth());
    EXPECT_DOUBLE_EQ(page_->bgScrollView()->layer().presentationState().bounds.origin.x, stripX()) << "no animation";
    auto& chosen = c.gender == 1 ? page_->manView() : page_->womanView();
    EXPECT_DOUBLE_EQ(chosen->nameLabel()->alpha(), 1);
    EXPECT_DOUBLE_EQ(chosen->coverView()->alpha(), 0);
    EXPECT_TRUE(page_->nextButton()->isEnabled());
    // The chosen figure stands in the middle of the strip.
    const auto frame = chosen->convertRectToView(chosen->bounds(), page_->bgScrollView().get());
    // The frame is in the strip's content coordinates, so the offset is taken off to get the place
    // on screen.
    EXPECT_NEAR(frame.midX() - stripX(), stripWidth() / 2, 0.01);
    advance(1.2);
    keepPNG(std::string("guide-gender-restored-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Genders, GuideGenderRestore,
                         ::testing::Values(RestoreCase{"woman_en", "en", 2, 0.5}, RestoreCase{"man_en", "en", 1, 0},
                                           RestoreCase{"woman_ar", "ar", 2, 0}, RestoreCase{"man_ar", "ar", 1, 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A single tap must give one test event, one gender event and one step forward. Gender 2 appears
// as a number in the first event and as F in the second.
TEST_F(GuideGender, NextSendsItsTwoEventsThenGoesOnOnce) {
    DM::updateUserGender(2);
    show();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.gender.next")));
    drain();
    auto tests = platform::Analytics::recordedEvents(VeskEventTracker::kTestEventName);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].parameters,
              (platform::Dict{{"content_type", "gender_next"}, {"item_id", "{\"gender\":2,\"hasGuideGender\":true}"}}));
    auto nexts = platform::Analytics::recordedEvents("guide_gender_next");
    ASSERT_EQ(nexts.size(), 1u);
    EXPECT_EQ(nexts[0].parameters.get("item_id"), platform::Value("F"));
    EXPECT_EQ(pager_->nexts, 1);
}

// ---- The existing-account row and the sign-in

TEST_F(GuideGender, TheRowReachesItsControlAcrossItsHeightAndOnlyWithAClosure) {
    show();
    auto& row = *page_->exsitView();
    int taps = 0;
    // With no closure set the tap must pass without effect. It comes before the counter is
    // installed and adds nothing to the total.
    row.continueWithExsitAccountClosure = nullptr;
    const auto label = row.actionLabel()->convertRectToView(row.actionLabel()->bounds(), nullptr);
    ASSERT_TRUE(driver().tap(platform::Point{label.midX(), label.midY()}));
    row.continueWithExsitAccountClosure = [&] { ++taps; };
    const auto chevron = row.indicatorImageView()->convertRectToView(row.indicatorImageView()->bounds(), nullptr);
    const auto whole = row.convertRectToView(row.bounds(), nullptr);
    // The middle of the label and of the chevron, then two points inside the top and the bottom
    // edge of the row, where neither is drawn. All four must reach the control.
    for (platform::Point p : {platform::Point{label.midX(), label.midY()}, platform::Point{chevron.midX(), chevron.midY()},
                              platform::Point{label.midX(), whole.minY() + 2}, platform::Point{label.midX(), whole.maxY() - 2}}) {
        ASSERT_TRUE(driver().tap(p));
        advance(0.1);
    }
    EXPECT_EQ(taps, 4);
    // The control runs from the start of the label to the end of the chevron and is as high as the
    // row, which is why the edge taps count.
    const auto control = row.actionView()->convertRectToView(row.actionView()->bounds(), nullptr);
    EXPECT_NEAR(control.minX(), label.minX(), 0.01);
    EXPECT_NEAR(control.maxX(), chevron.maxX(), 0.01);
    EXPECT_NEAR(control.height(), whole.height(), 0.01);
    // The height follows the title's font with 29 added, so the row grows with the text instead of
    // being fixed.
    EXPECT_NEAR(whole.height(), row.titleLabel()->font()->lineHeight() + 29, 0.01);
}

TEST_F(GuideGender, InRightToLeftTheChevronStandsLeftOfTheLabelPointingLeft) {
    show("ar");
    auto& row = *page_->exsitView();
    const auto label = row.actionLabel()->convertRectToView(row.actionLabel()->bounds(), nullptr);
    const auto chevron = row.indicatorImageView()->convertRectToView(row.indicatorImageView()->bounds(), nullptr);
    EXPECT_LE(chevron.maxX(), label.minX() + 0.01);
    // Mirrored: along its middle row the chevron is drawn only near its tip, which lies in its left half.
    double inked = 0, count = 0;
    // Samples the middle row every half point and averages the x of the dark pixels; a red value
    // under 245 counts as drawn. If the picture were not mirrored, the tip and so the average
    // would lie in the right half.
    for (double x = chevron.minX(); x < chevron.maxX(); x += 0.5) {
        const auto c = colorAt({x, chevron.midY()});
        if (c.r < 245) inked += x, ++count;
    }
    // Without a drawn pixel the average would be 0 / 0, so a chevron that is missing altogether
    // fails here first.
    ASSERT_GT(count, 0);
    EXPECT_LT(inked / count, chevron.midX());
    // The two lines keep their physical sides in Arabic, each with a margin of 15 to the edge of
    // the screen.
    const auto left = row.leftLineView()->convertRectToView(row.leftLineView()->bounds(), nullptr);
    const auto right = row.rightLineView()->convertRectToView(row.rightLineView()->bounds(), nullptr);
    EXPECT_NEAR(left.minX(), 15, 0.01);
    EXPECT_NEAR(right.maxX(), window()->bounds().width() - 15, 0.01);
}

// The state at the moment the sheet closes, and what the page must do: tell the pager to continue,
// hide the row, or neither.
struct CloseCase {
    const char* name;
    bool complete, success, closedByUser;
    int continues;
    bool hidden;
};

class GuideGenderClose : public GuideGender, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(GuideGenderClose, TheSheetsCloseGoesOnHidesTheRowOrChangesNothing) {
    const CloseCase c = GetParam();
    auto sync = std::make_shared<ScriptedSync>();
    sync->success = c.success;
    // Put in place before the page is shown, so the tap on the row reaches this object.
    VeskGuideAccountSync::install(sync);
    show();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.gender.existing")));
    ASSERT_EQ(sync->presents, 1);
    EXPECT_EQ(sync->presentedFrom, controller_) << "from the questionnaire's screen";
    // Set while the sign-in is open, so the page has to look at it when the sheet closes; a value
    // remembered from the tap would be out of date.
    if (c.complete) DM::setHasGuideComplete();
    // Next's lower edge before the close, to be compared once the row has given up its space.
    const double nextBottom = page_->nextButton()->frame().maxY();
    sync->close(c.closedByUser);
    EXPECT_FALSE(page_->exsitView()->isHidden()) << "hidden on a later turn only";
    // Runs the turn in which the row is hidden; the layout pass after it gives the frames their
    // new values.
    drain();
    window()->layoutIfNeeded();
    EXPECT_EQ(pager_->continues, c.continues);
    EXPECT_EQ(page_->exsitView()->isHidden(), c.hidden);
    if (c.hidden) {
        // The row has to collapse to no height, not just turn invisible, for Next to move down.
        EXPECT_NEAR(page_->exsitView()->frame().height(), 0, 0.01);
        EXPECT_GT(page_->nextButton()->frame().maxY(), nextBottom) << "Next takes the row's room";
    }
}

// Continuing needs both a completed guide and a successful sync. With one of them missing the row
// is hidden and the user goes on with the questions. If the user closes the sheet, the row stays
// for another try.
INSTANTIATE_TEST_SUITE_P(
    Answers, GuideGenderClose,
    ::testing::Values(CloseCase{"CompletedAndSynced", true, true, false, 1, false},
                      CloseCase{"CompletedButSyncFailed", true, false, false, 0, true},
                      CloseCase{"SignedInWithoutBackup", false, true, false, 0, true},
                      CloseCase{"ClosedByTheUser", false, false, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The outcome of a sync and the text the user must see, in English, as show() is called without a
// language.
struct SyncDoneCase {
    const char* name;
    bool success, hideToast;
    const char* toast;
};

class GuideGenderSyncDone : public GuideGender, public ::testing::WithParamInterface<SyncDoneCase> {};

TEST_P(GuideGenderSyncDone, AFinishedSyncDismissesHidesTheOverlayAndTellsTheResult) {
    const SyncDoneCase c = GetParam();
    auto sync = std::make_shared<ScriptedSync>();
    sync->success = c.success;
    sync->hideToast = c.hideToast;
    VeskGuideAccountSync::install(sync);
    show();
    // Any presented screen will do, since the page has to dismiss whatever lies over its
    // controller. The assert below makes sure that there is something to dismiss.
    controller_->presentViewController(std::make_shared<platform::ViewController>(), false);
    advance(0.5);
    ASSERT_TRUE(controller_->presentedViewController());
    // The page learns of the end of the sync by this notification alone; the test calls nothing on
    // the page itself.
    platform::NotificationCenter::defaultCenter().post("SyncDone");
    drain();
    advance(0.5);
    EXPECT_FALSE(controller_->presentedViewController());
    // The overlay is taken away exactly once for each of the outcomes, even when no toast is
    // wanted.
    EXPECT_EQ(sync->hudsHidden, 1);
    EXPECT_EQ(toastText(), c.toast);
}

// The last case succeeds just like the first, so the missing text comes from hideToast and not
// from the result.
INSTANTIATE_TEST_SUITE_P(Results, GuideGenderSyncDone,
                         ::testing::Values(SyncDoneCase{"Success", true, false, "Your data is synced"},
                                           SyncDoneCase{"Failure", false, false, "Sync failed"},
                                           SyncDoneCase{"ToastHidden", true, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
