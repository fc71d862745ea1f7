// The vector animation player over the package's loading animation: frames that draw something and change
// as the clock runs, looping or stopping at the end, stop going back to the start; files that are missing,
// truncated, malformed or not animations draw nothing, are logged once and never crash.
#include "platform/ui/VectorAnimationView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempSandbox.h"


using namespace platform;
namespace fs = std::filesystem;

namespace {

// An unset VESK_SOURCE_DIR falls back to the current folder. A file that cannot be read gives an
// empty string, which SetUp then reports as a failure.
std::string loadingAnimation() {
    const char* source = std::getenv("VESK_SOURCE_DIR");
    auto text = FileManager::readText((fs::path(source ? source : ".") / "resources/art/lf20_vndsLD.json").string());
    return text ? *text : std::string();
}

// The good animation is read from the source tree once per test and written into a temporary
// package that acts as the main bundle, so a test can add broken files beside it without touching
// the resources.
class VectorAnimationViewTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        Bundle::resetForTesting();
        Bundle::setMainPath(package_.path().string());
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown.
        ASSERT_FALSE(original_.empty());
        put("lf20_vndsLD", original_);
        // The observer holds this fixture's address, so TearDown must remove it before the fixture
        // goes. Only records that name the view are counted; other log output leaves errors_
        // alone.
        logs_ = Log::addObserver([this](const LogRecord& record) {
            if (record.message.find("VectorAnimationView") != std::string::npos) ++errors_;
        });
    }
    void TearDown() override {
        Log::removeObserver(logs_);
        Bundle::resetForTesting();
        MainLoopFixture::TearDown();
    }
    // ASSERT_TRUE returns from the function it stands in, so put must return void, and a failed
    // write marks the test as failed without ending the caller's body.
    void put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(FileManager::writeText((package_.path() / (name + ".json")).string(), text));
    }
    std::shared_ptr<VectorAnimationView> make(const std::string& name) {
        auto view = VectorAnimationView::animationNamed(name);
        view->setFrame({0, 0, 60, 60});
        return view;
    }
    // Pixels of the view's picture that are not transparent.
    static int inkOf(const Image::Ptr& picture) {
        int ink = 0;
        for (int y = 0; y < picture->pixelHeight(); ++y)
            for (int x = 0; x < picture->pixelWidth(); ++x) ink += picture->pixelAt(x, y).a > 0;
        return ink;
    }

    testsupport::TempSandbox package_;
    std::string original_ = loadingAnimation();
    int errors_ = 0;
    uint64_t logs_ = 0;
};

TEST_F(VectorAnimationViewTest, TheLoadingAnimationDrawsFramesThatMoveAndLoops) {
    auto view = make("lf20_vndsLD");
    ASSERT_TRUE(view->hasAnimation());
    EXPECT_NEAR(view->animationDuration(), 2.0, 1e-9);
    view->setLoopAnimation(true);
    // Taken before play, this picture is what the view must show again, byte for byte, after stop.
    auto first = snapshotView(*view, 2);
    EXPECT_EQ(first->pixelWidth(), 120);  // at the scale asked for
    EXPECT_GT(inkOf(first), 200);

    view->play();
    EXPECT_TRUE(view->isAnimationPlaying());
    advance(0.5);
    // Two seconds hold 60 frames, so 0.5 s lands on frame 15, give or take one.
    EXPECT_NEAR(view->currentFrame(), 15, 1);
    auto later = snapshotView(*view, 2);
    EXPECT_GT(inkOf(later), 200);
    EXPECT_NE(first->rgbaBytes(), later->rgbaBytes());

    // The clock is now 2.5 s past play; less one round of 2 s that is 0.5 s, so frame 15 again.
    advance(2.0);  // past the end: round again
    EXPECT_TRUE(view->isAnimationPlaying());
    EXPECT_NEAR(view->currentFrame(), 15, 1);

    view->stop();
    EXPECT_FALSE(view->isAnimationPlaying());
    EXPECT_EQ(view->currentFrame(), 0);
    EXPECT_EQ(snapshotView(*view, 2)->rgbaBytes(), first->rgbaBytes());
    EXPECT_EQ(errors_, 0);
}

// Three seconds overrun the 2 s animation. The last of 60 frames is number 59, not 60, and it
// stays put. A second play starts over at 0, so 0.5 s later frame 15 shows.
TEST_F(VectorAnimationViewTest, WithoutLoopingItStopsOnTheLastFrameAndPlaysAgainFromTheStart) {
    auto view = make("lf20_vndsLD");
    view->play();
    advance(3);
    EXPECT_FALSE(view->isAnimationPlaying());
    EXPECT_EQ(view->currentFrame(), 59);
    view->play();
    advance(0.5);
    EXPECT_NEAR(view->currentFrame(), 15, 1);
}

// The name becomes the end of the test's name. The maker is a plain function pointer, so the
// lambdas given for it can capture nothing and get the good text as their argument.
struct BadFile {
    const char* name;
    std::string (*make)(const std::string& good);  // none: no file at all
};

class UnreadableAnimationTest : public VectorAnimationViewTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableAnimationTest, DrawsNothingAndIsLoggedOnce) {
    if (GetParam().make) put("broken", GetParam().make(original_));
    auto view = make("broken");
    EXPECT_FALSE(view->hasAnimation());
    view->setLoopAnimation(true);
    // Playing and looping without an animation must be harmless, so the clock runs on before the
    // view is drawn.
    view->play();
    advance(1);
    EXPECT_EQ(inkOf(snapshotView(*view, 1)), 0);
    // Loading, playing and drawing the first view may log one record between them, and a second
    // view of the same name must add none.
    auto again = make("broken");  // a second view of the same file
    EXPECT_EQ(errors_, 1);
}

// The cases go from no file, through text that is not whole JSON, to valid JSON that fails as an
// animation: a wrong top-level type, an empty frame range, no area, and layers that are not a
// list.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableAnimationTest,
    ::testing::Values(
        BadFile{"Missing", nullptr},
        BadFile{"Empty", [](const std::string&) { return std::string(); }},
        BadFile{"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        BadFile{"NotJson", [](const std::string&) { return std::string("spin, spin, spin"); }},
        BadFile{"AnArray", [](const std::string&) { return std::string("[1, 2, 3]"); }},
        BadFile{"NoFrames", [](const std::string&) {
            return std::string(R"({"v":"5.7.4","fr":30,"ip":0,"op":0,"w":60,"h":60,"layers":[]})");
        }},
        BadFile{"ZeroSize", [](const std::string&) {
            return std::string(R"({"v":"5.7.4","fr":30,"ip":0,"op":60,"w":0,"h":0,"layers":[]})");
        }},
        BadFile{"LayersOfTheWrongKind", [](const std::string&) {
            return std::string(R"({"v":"5.7.4","fr":30,"ip":0,"op":60,"w":60,"h":60,"layers":"ring"})");
        }}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage inside a well-formed file (values of the wrong kind, cut arrays) may still draw, but never crashes.
TEST_F(VectorAnimationViewTest, DamagedValuesInsideTheFileDoNotCrash) {
    // Each round starts from the good text and damages only the first match, so one kind of damage
    // is tried at a time.
    for (auto [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"\"k\":[30,30,0]", "\"k\":\"middle\""}, {"\"ty\":\"el\"", "\"ty\":7"}, {"\"s\":[360]", "\"s\":[]"},
             {"\"shapes\":[", "\"shapes\":[null,"}}) {
        std::string text = original_;
        auto at = text.find(from);
        // If the resource changes and a pattern is gone, this names the pattern; replace would
        // throw on npos.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        put("damaged", text);
        auto view = make("damaged");
        view->setLoopAnimation(true);
        view->play();
        // At 30 frames a second this reaches frame 9, so the damaged values are met while playing
        // as well. Nothing is checked about the picture: getting through the loop is the pass.
        advance(0.3);
        snapshotView(*view, 1);
    }
}

}  // namespace
