/*
 * Lets controller tests compare life-cycle calls, in order, with a list of strings. Controllers
 * made by the fixture append to one shared log, so the calls of several controllers appear
 * interleaved as they happened, and a test empties the log between steps. The fixture also resets
 * the process-wide animation engine, status bar and main screen around each test.
 */
#pragma once
// Controller tests: a phone-sized stage with the animation engine, controllers that write their life-cycle
// calls into one shared log ("A will-appear" …), and fingers for the back swipe.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ViewController.h"
#include "tests/platform/ui/TouchTestSupport.h"

namespace uitest {

using Log = std::shared_ptr<std::vector<std::string>>;

// Wraps any controller class that can be built without arguments. The load and appearance
// overrides note the call without passing it to Base, while the layout pair runs Base first.
template <class Base = platform::ViewController>
class Recording : public Base {
public:
    Recording(std::string name, Log log) : name_(std::move(name)), log_(std::move(log)) {}
    void viewDidLoad() override { note("did-load"); }
    void viewWillAppear(bool) override { note("will-appear"); }
    void viewDidAppear(bool) override { note("did-appear"); }
    void viewWillDisappear(bool) override { note("will-disappear"); }
    void viewDidDisappear(bool) override { note("did-disappear"); }
    void viewWillLayoutSubviews() override {
        Base::viewWillLayoutSubviews();
        if (logLayout) note("will-layout");
    }
    void viewDidLayoutSubviews() override {
        Base::viewDidLayoutSubviews();
        if (logLayout) note("did-layout");
    }
    bool backGestureShouldRespond() override { return allowBack; }
    platform::StatusBarStyle preferredStatusBarStyle() const override { return style; }

    // Off by default, so that layout passes do not add entries between the appearance calls.
    bool logLayout = false;
    bool allowBack = true;
    platform::StatusBarStyle style = platform::StatusBarStyle::Default;

private:
    void note(const char* what) { log_->push_back(name_ + " " + what); }
    std::string name_;
    Log log_;
};

class ControllerTest : public TouchTest {
protected:
    // The base comes first, and the stage must exist before its screen can become the main one.
    void SetUp() override {
        TouchTest::SetUp();
        platform::AnimationEngine::resetForTesting();
        platform::AnimationEngine::install();
        platform::StatusBar::shared().resetForTesting();
        makeStage(375, 667, 1);
        platform::Screen::setMain(screen);
        log = std::make_shared<std::vector<std::string>>();
    }
    void TearDown() override {
        // Detached first, while the window and the engine are still there; the base is torn down
        // last.
        platform::setRootViewController(window, nullptr);
        platform::Screen::resetMainForTesting();
        platform::AnimationEngine::resetForTesting();
        platform::StatusBar::shared().resetForTesting();
        TouchTest::TearDown();
    }
    template <class Base = platform::ViewController>
    std::shared_ptr<Recording<Base>> controller(const std::string& name) {
        return std::make_shared<Recording<Base>>(name, log);
    }
    // What the log holds, emptied.
    std::vector<std::string> take() {
        // Copied and then cleared in place, because the controllers hold this same vector and must
        // go on writing to it.
        auto out = *log;
        log->clear();
        return out;
    }

    Log log;
};

}  // namespace uitest
