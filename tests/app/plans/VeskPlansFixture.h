#pragma once
// The plan tabs on a headless screen: the app package the build made, a fresh store and user defaults
// (AppShellFixture), fresh consent and tracking stand-ins, and helpers that store the built-in plans of a
// gender, keep an unfinished workout and host a screen as the root of its own stack.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/data/VeskWorkoutModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "tests/app/shell/AppShellFixture.h"

class VeskPlansFixture : public AppShellFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Gender 1, goal 0 and a bench press of 30 kg × 5, with the built-in plans of that gender generated; then the rows of `missing` removed.
    static void storeDefaultPlans(const std::vector<int64_t>& missing = {});
    // A custom plan stored under this id and title.
    static void storeCustomPlan(int64_t workoutId, const std::string& title, int64_t orderIndex = 0);
    // An unfinished workout kept in the user defaults, or none.
    static void keepUnfinishedWorkout();
    static void clearUnfinishedWorkout();
    // A plan entry of the exercise with one set per repetition count.
    static std::shared_ptr<VeskActionModel> entry(int64_t actionId, const std::vector<int64_t>& reps);
    // A finished workout of the plan: one exercise record per entry, each set of weight pounds (a default
    // weight where the set's index is odd), started at startMs.
    static void addFinishedWorkout(int64_t templateId, int64_t startMs, const std::vector<int64_t>& actionIds,
                                   double pounds);

    // The screen as the root of a navigation stack in the window, loaded and on screen.
    template <class T>
    std::shared_ptr<T> host() {
        auto screen = platform::ViewController::make<T>();
        stack_ = platform::NavigationController::make<platform::NavigationController>(screen);
        platform::setRootViewController(window(), stack_);
        drain();
        window()->layoutIfNeeded();
        return screen;
    }
    // A view's frame in window coordinates.
    static platform::Rect frameOf(const platform::View& view);
    static size_t events(const char* name);

    std::shared_ptr<platform::NavigationController> stack_;
};

// A resume card of a fixed height, standing for the rest and finish screens' card.
class FixedHeightCard : public platform::View {
public:
    static constexpr double kHeight = 80;
    platform::Size intrinsicContentSize() const override { return {kNoIntrinsicMetric, kHeight}; }
    int reloads = 0;
};
