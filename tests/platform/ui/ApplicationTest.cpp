/*
 * Exercises the process-wide application object: the order of its delegate calls, the opening of
 * addresses, the search for the top controller, and the share sheet's record of what it was given.
 * Life-cycle changes enter through the shared lifecycle object and come out as words in a list,
 * which makes their order comparable in one check. The application and the share sheet's record
 * are shared state that outlives a test, so the fixture resets both after each one.
 */
#include "platform/ui/Application.h"

#include "platform/ui/ActivityViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "tests/platform/ui/ControllerTestSupport.h"

using namespace platform;
using Lines = std::vector<std::string>;

namespace {

class Delegate : public ApplicationDelegate {
public:
    // Only a reference is kept, so the list must still exist whenever the application calls this
    // delegate.
    explicit Delegate(Lines& log) : log_(log) {}
    bool didFinishLaunchingWithOptions(const Value&) override {
        log_.push_back("launched");
        return true;
    }
    void applicationWillResignActive() override { log_.push_back("resign"); }
    void applicationDidBecomeActive() override { log_.push_back("active"); }
    void applicationDidEnterBackground() override { log_.push_back("background"); }
    void applicationWillEnterForeground() override { log_.push_back("foreground"); }
    void applicationWillTerminate() override { log_.push_back("terminate"); }

private:
    Lines& log_;
};

class Sheet : public ViewController {
public:
    // The walk's filter recognises the sheet by this string and not by its C++ type, so the two
    // names may differ.
    std::string className() const override { return "StoreSheet"; }
};

}  // namespace

class ApplicationTest : public uitest::ControllerTest {
protected:
    // The shared objects are reset before the base fixture takes its own state down, so no
    // delegate, opener or recorded item reaches the next test.
    void TearDown() override {
        Application::shared().resetForTesting();
        ActivityViewController::resetForTesting();
        ControllerTest::TearDown();
    }
};

TEST_F(ApplicationTest, TheDelegateHearsTheLaunchAndEveryLifeCycleChange) {
    Lines events;
    auto& app = Application::shared();
    app.setDelegate(std::make_shared<Delegate>(events));
    EXPECT_TRUE(app.launch());
    auto& life = ApplicationLifecycle::shared();
    life.enterBackground();
    life.restore();
    life.terminate();
    // The launch adds just "launched". Going to the background gives two calls, resign then
    // background, and restoring gives foreground then active. Terminating from the active state
    // passes through resign and background first, which is why the final state is Background.
    EXPECT_EQ(events, (Lines{"launched", "resign", "background", "foreground", "active", "resign", "background",
                             "terminate"}));
    EXPECT_EQ(window->nextResponder().get(), &app);
    EXPECT_EQ(app.keyWindow(), window);
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
}

TEST_F(ApplicationTest, AddressesGoToTheInstalledOpenerAndNothingOpensWithoutOne) {
    auto& app = Application::shared();
    // Left empty at first, so comparing with false fails if the completion was never called.
    std::optional<bool> answer;
    app.openURL("mailto:a@b.c", Value(), [&](bool ok) { answer = ok; });
    // Without an opener the refusal is read after the queue is drained.
    drain();
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(app.canOpenURL("mailto:a@b.c"));

    Lines opened;
    // The opener is a pair: a test for whether an address can be opened, and the function that
    // opens it and reports back through a callback that may be empty.
    app.setURLOpener({[](std::string_view url) { return url.starts_with("mailto:"); },
                      [&](const std::string& url, std::function<void(bool)> done) {
                          opened.push_back(url);
                          if (done) done(true);
                      }});
    EXPECT_TRUE(app.canOpenURL("mailto:a@b.c"));
    EXPECT_FALSE(app.canOpenURL("ftp://x"));
    // The installed test accepts only "mailto:", yet this address still reaches the opener:
    // openURL does not ask canOpenURL first.
    app.openURL("app-settings:", Value(), [&](bool ok) { answer = ok; });
    EXPECT_EQ(opened, (Lines{"app-settings:"}));
    EXPECT_EQ(answer, true);
}

TEST_F(ApplicationTest, TheTopMostWalkFollowsPresentationsAndCanStopBelowASheet) {
    auto tabs = ViewController::make<TabBarController>();
    auto tabRoot = controller("T");
    tabs->setViewControllers({NavigationController::make(ViewControllerPtr(tabRoot))});
    setRootViewController(window, tabs);
    auto& app = Application::shared();
    // With nothing presented the answer is the root container itself, not the controller inside
    // its selected tab.
    EXPECT_EQ(app.topMostPresentedController(), tabs);

    auto presentedNav = NavigationController::make(ViewControllerPtr(controller("P")));
    tabRoot->presentViewController(presentedNav, false);
    auto sheet = std::make_shared<Sheet>();
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    presentedNav->topViewController()->presentViewController(sheet, false);
    EXPECT_EQ(app.topMostPresentedController(), sheet);
    // The filter matches the sheet, so the walk ends one step lower, at the navigation controller
    // that was presented, not at the controller on top of its stack.
    EXPECT_EQ(app.topMostPresentedController([](const ViewController& c) { return c.className() == "StoreSheet"; }),
              presentedNav);
}

TEST_F(ApplicationTest, AShareSheetRecordsItsItemsListsThePathsAndReportsNothingShared) {
    auto root = controller("R");
    setRootViewController(window, root);
    auto share = std::make_shared<ActivityViewController>(Lines{"file:///data/log.zip", "/data/db.sqlite"});
    std::optional<bool> completed;
    share->setCompletionWithItemsHandler([&](const std::string&, bool done) { completed = done; });
    root->presentViewController(share, true);
    advance(0.35);
    ASSERT_EQ(ActivityViewController::recorded().size(), 1u);
    EXPECT_EQ(ActivityViewController::recorded()[0], share->activityItems());
    EXPECT_EQ(ActivityViewController::displayText("file:///data/log.zip"), "/data/log.zip");
    auto done = share->view()->findView([](const View& v) { return v.accessibilityLabel() == "Done"; });
    ASSERT_TRUE(done);
    tap(done->convertPointToView(done->bounds().center(), nullptr));
    advance(0.35);
    // Closing with Done counts as not completed. The optional was empty before, so false also
    // proves that the handler ran.
    EXPECT_EQ(completed, false);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}
