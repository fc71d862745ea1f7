// The questionnaire's pager, headless on the manual clock, with a recording page in every slot of its table.
#include <gtest/gtest.h>

#include <map>

#include "app/Guide/VeskGuideView.h"
#include "platform/services/Analytics.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

// Counts calls by page type. Reading a type that was never logged through operator[] gives zero or
// an empty list, so tests need no check for a missing key.
struct PageLog {
    std::map<int64_t, int> made, saved, focused, rebuilt, animated;
    std::map<int64_t, std::vector<uint64_t>> configured;
};

// Stands in for a real page and writes each call the pager makes to the shared log. Construction
// is counted as well, which shows whether a page was kept or made afresh.
class RecordingPage : public platform::View, public VeskGuidePage {
public:
    RecordingPage(int64_t type, PageLog& log) : platform::View(platform::Rect()), type_(type), log_(log) {
        ++log_.made[type];
    }
    void saveData() override { ++log_.saved[type_]; }
    void activeInput() override { ++log_.focused[type_]; }
    void reInitUI() override { ++log_.rebuilt[type_]; }
    void startAnimation() override { ++log_.animated[type_]; }
    // Keeps the value passed in, filed under the page's own slot, because the two can differ.
    void configWithType(uint64_t type) override { log_.configured[type_].push_back(type); }

private:
    int64_t type_;
    PageLog& log_;
};

class RecordingHost : public VeskGuideViewDelegate {
public:
    void finishWithIsExsit(bool isExsit) override { finishes.push_back(isExsit); }
    void explainRM() override { ++explains; }
    std::vector<bool> finishes;
    int explains = 0;
};

// Fills the pager's slots with recording pages and drives it by the manual clock. The makers are
// static and capture the fixture, so they are installed before a pager is made and reset before
// the fixture goes.
class GuidePager : public AppShellFixture {
protected:
    void SetUp() override {
        AppShellFixture::SetUp();
        for (int64_t t = 0; t < VeskGuideView::kPageCount; ++t)
            VeskGuideView::setPageMaker(t, [this, t](VeskGuideView&) { return std::make_shared<RecordingPage>(t, log_); });
    }
    void TearDown() override {
        // Makers left behind would point to a destroyed fixture and would also serve later tests.
        VeskGuideView::resetPageMakers();
        pager_.reset();
        AppShellFixture::TearDown();
    }
    void show(bool rtl) {
        setAppLanguage(rtl ? "ar" : "en");
        pager_ = VeskGuideView::make();
        pager_->setDelegate(host_);
        pager_->setFrame(stage()->bounds());
        stage()->addSubview(pager_);
        stage()->layoutIfNeeded();
        drain();
        // Long enough for the delayed jump to the strip's end in right-to-left, which has happened
        // by 0.11 seconds.
        advance(0.2);
    }
    // Goes on from the first page to a type's page.
    void goTo(int64_t type) {
        // Takes that many steps from wherever the pager stands, so it lands on the named type only
        // from page 0. From page 1, goTo(5) ends on page 6.
        for (int64_t i = 0; i < type; ++i) {
            pager_->next();
            advance(0.4);
        }
    }
    const platform::ViewPtr& stage() const { return testsupport::UiDriverFixture::root(); }
    // The slot counts from the strip's left edge, so in right-to-left type 0 sits in slot 15.
    double slot() const { return pager_->scrollView()->contentOffset().x / pager_->scrollView()->bounds().width(); }
    static size_t shown(int64_t type) {
        return platform::Analytics::recordedEvents(VeskGuideView::showEventName(type)).size();
    }
    static size_t allShown() {
        size_t n = 0;
        for (int64_t t = 0; t < VeskGuideView::kPageCount; ++t) n += shown(t);
        return n;
    }

    // Pages hold a reference to this log. It is declared before the pager and so is destroyed
    // after it.
    PageLog log_;
    std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
    std::shared_ptr<VeskGuideView> pager_;
};

// One step of the pager and what it should cause. At either end from equals to, because the pager
// has nowhere to go.
struct Move {
    bool rtl;
    bool forward;
    int64_t from;           // the type of the page shown before the move
    int64_t to;             // the type shown after it
    bool built;             // the page reached is made afresh
    int64_t savedType;      // the page saved, or −1
    bool finishes;
};

class GuidePagerMoves : public GuidePager, public ::testing::WithParamInterface<Move> {};

TEST_P(GuidePagerMoves, MoveToTheirSlotSavingAndAnnouncingOnce) {
    const Move m = GetParam();
    show(m.rtl);
    goTo(m.from);
    // Counted after goTo, which has already built and announced pages of its own.
    const int madeBefore = log_.made[m.to];
    const size_t eventsBefore = allShown(), toBefore = shown(m.to);
    const int savedBefore = m.savedType >= 0 ? log_.saved[m.savedType] : 0;
    if (m.forward) {
        pager_->next();
    } else {
        pager_->back();
    }
    advance(0.4);
    // Right-to-left mirrors the strip: a move from type 7 to 8 goes from slot 8 to slot 7.
    const double expectedSlot = m.rtl ? 15 - m.to : m.to;
    EXPECT_DOUBLE_EQ(slot(), expectedSlot);
    EXPECT_EQ(log_.made[m.to] - madeBefore, m.built ? 1 : 0);
    // A step that goes nowhere must not announce the page again.
    const size_t moved = m.from == m.to ? 0 : 1;
    EXPECT_EQ(allShown() - eventsBefore, moved) << "one show event, of the page reached";
    EXPECT_EQ(shown(m.to) - toBefore, moved);
    if (m.savedType >= 0) {
        EXPECT_EQ(log_.saved[m.savedType] - savedBefore, 1);
    }
    // The total runs from the pager's creation, so it also shows that walking forward in goTo
    // saved nothing.
    int saves = 0;
    for (auto& [type, n] : log_.saved) saves += n;
    EXPECT_EQ(saves, m.savedType >= 0 ? 1 : 0) << "only the page left backwards is saved";
    // Going on from the last page tells the host once, with false, the value for a questionnaire
    // that was filled in.
    EXPECT_EQ(host_->finishes, m.finishes ? std::vector<bool>{false} : std::vector<bool>{});
    if (m.finishes) {
        EXPECT_DOUBLE_EQ(pager_->navigationView()->progress(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothDirections, GuidePagerMoves,
    ::testing::Values(Move{false, true, 0, 1, true, -1, false}, Move{false, true, 7, 8, true, -1, false},
                      Move{false, true, 15, 15, false, -1, true}, Move{false, false, 0, 0, false, -1, false},
                      Move{false, false, 7, 6, false, 7, false}, Move{false, false, 15, 14, false, 15, false},
                      Move{true, true, 0, 1, true, -1, false}, Move{true, true, 7, 8, true, -1, false},
                      Move{true, true, 15, 15, false, -1, true}, Move{true, false, 0, 0, false, -1, false},
                      Move{true, false, 7, 6, false, 7, false}, Move{true, false, 15, 14, false, 15, false}),
    [](const ::testing::TestParamInfo<Move>& info) {
        const Move& m = info.param;
        return std::string(m.rtl ? "Rtl" : "Ltr") + (m.forward ? "Next" : "Back") + "From" + std::to_string(m.from);
    });

TEST_F(GuidePager, TheFirstScreenIsTheGenderPageWithoutBack) {
    show(false);
    EXPECT_TRUE(pager_->pageView(0));
    EXPECT_FALSE(pager_->pageView(1)) << "pages are made when they are reached";
    EXPECT_DOUBLE_EQ(slot(), 0);
    EXPECT_TRUE(pager_->navigationView()->backButton()->isHidden());
    // The bar starts at 1/16 here. Once scrolling drives it, it reads (type + 1) / 17, as the
    // tests below expect.
    EXPECT_DOUBLE_EQ(pager_->navigationView()->progress(), 1.0 / 16);
    EXPECT_EQ(shown(0), 1u);
    EXPECT_EQ(pager_->pageTypes().size(), 16u);
    EXPECT_FALSE(pager_->scrollView()->isScrollEnabled());
    EXPECT_NEAR(pager_->navigationView()->progressView()->frame().width(),
                VeskGuideNavigationView::trackWidth() / 16, 0.01);
}

TEST_F(GuidePager, RightToLeftStartsAtTheStripsEnd) {
    setAppLanguage("ar");
    pager_ = VeskGuideView::make();
    pager_->setFrame(stage()->bounds());
    stage()->addSubview(pager_);
    stage()->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(pager_->navigationView()->progress(), 15.0 / 16);
    // The strip is not moved to its end at once; this step takes the clock past the delay.
    advance(0.11);
    EXPECT_DOUBLE_EQ(slot(), 15);
    // The jump has scrolled the strip, so type 0 now gives 1/17 and not the 1/16 of a pager that
    // has not moved.
    EXPECT_DOUBLE_EQ(pager_->navigationView()->progress(), 1.0 / 17);
    EXPECT_TRUE(pager_->navigationView()->backButton()->isHidden());
    EXPECT_EQ(shown(0), 1u);
}

TEST_F(GuidePager, ProgressMovesSmoothlyWhileScrollingAndTheBackButtonShows) {
    show(false);
    goTo(4);
    EXPECT_FALSE(pager_->navigationView()->backButton()->isHidden());
    pager_->next();
    double last = 0;
    int steps = 0;
    // Twenty frames last a third of a second, within which the bar has to travel from 5/17 on type
    // 4 to 6/17 on type 5.
    for (int i = 0; i < 20; ++i) {
        advance(1.0 / 60);
        const double p = pager_->navigationView()->progress();
        EXPECT_GE(p, 5.0 / 17 - 1e-9);
        EXPECT_LE(p, 6.0 / 17 + 1e-9);
        EXPECT_GE(p, last);
        // Counts only rising values short of the target, so a bar that jumped straight there would
        // score 0.
        if (p > last && p < 6.0 / 17 - 1e-9) ++steps;
        last = p;
    }
    EXPECT_GT(steps, 3) << "values between the two pages";
    EXPECT_DOUBLE_EQ(last, 6.0 / 17);
}

TEST_F(GuidePager, ForwardArrivalsRebuildAndBackArrivalsKeep) {
    show(false);
    goTo(2);
    EXPECT_EQ(log_.rebuilt[1], 1);
    EXPECT_EQ(log_.animated[1], 1);
    // Page 2 is configured with 0, not with its own type number.
    EXPECT_EQ(log_.configured[2], std::vector<uint64_t>{0});
    pager_->back();
    advance(0.4);
    pager_->back();
    advance(0.4);
    EXPECT_EQ(log_.made[1], 1) << "the goal page is kept going back";
    goTo(1);
    EXPECT_EQ(log_.made[1], 2) << "and made afresh going forward";
    EXPECT_EQ(log_.made[0], 1) << "the gender page is made once";
    // The name and age pages take the focus on arrival; leaving the age page back focuses the name page.
    goTo(5);
    EXPECT_EQ(log_.focused[5], 1);
    EXPECT_EQ(log_.focused[6], 1);
    pager_->back();
    advance(0.4);
    EXPECT_EQ(log_.saved[6], 1);
    EXPECT_EQ(log_.focused[5], 2);
}

TEST_F(GuidePager, NoticesAndThePagesCallsReachTheHost) {
    show(false);
    platform::NotificationCenter::defaultCenter().post("guideNext");
    advance(0.4);
    EXPECT_DOUBLE_EQ(slot(), 1) << "\"guideNext\" goes on";
    pager_->explainRM();
    pager_->continueWithExsitAccount();
    EXPECT_EQ(host_->explains, 1);
    // The existing-account call passes true, where the last page's end passes false.
    EXPECT_EQ(host_->finishes, std::vector<bool>{true});
    // Without a host nothing happens.
    host_.reset();
    pager_->continueWithExsitAccount();
    pager_->explainRM();
    // Types outside the table build, save and announce nothing.
    const size_t before = allShown();
    // The pages run from 0 to 15, so 16 is the first type past the end; -1 and 99 try both sides
    // further.
    pager_->configPageWithType(16);
    pager_->indexViewSaveDataWithType(-1);
    pager_->addEventTrackerWithType(99);
    EXPECT_EQ(allShown(), before);
}

TEST_F(GuidePager, TheBuiltInPagesGoOnWithNext) {
    // SetUp has put recording pages in the slots. They must be cleared before show(), because the
    // first page is built there.
    VeskGuideView::resetPageMakers();
    show(false);
    EXPECT_TRUE(driver().byText("What is your gender?"));
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.gender.man")));
    advance(0.4);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.gender.next")));
    advance(0.4);
    EXPECT_DOUBLE_EQ(slot(), 1);
    EXPECT_TRUE(driver().byText("What is your main goal?"));
}

}  // namespace
