#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Observable.h"


using platform::Observable;
using platform::Observation;

namespace {

struct Point {
    double x = 0, y = 0;
};

// A scroll view's observed property, and a screen that watches it for as long as it lives.
struct ScrollView {
    Observable<Point> contentOffset;
};

struct WatchingScreen {
    std::vector<std::string> log;
    Observation offsetObservation;
};

std::string text(const Point& p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

}  // namespace

TEST(Observable, TellsOldAndNewOnEverySet) {
    ScrollView scroll;
    WatchingScreen screen;
    screen.offsetObservation = scroll.contentOffset.observe(
        [&](const Point& o, const Point& n) { screen.log.push_back(text(o) + "->" + text(n)); }, true);
    scroll.contentOffset = Point{0, 40};
    scroll.contentOffset.set(Point{0, 40});  // the same value still notifies
    EXPECT_EQ(screen.log, (std::vector<std::string>{"0,0->0,0", "0,0->0,40", "0,40->0,40"}));
    EXPECT_DOUBLE_EQ(scroll.contentOffset.get().y, 40);
}

TEST(Observable, ObservationEndsWithItsHolderAndMayEndWhileTold) {
    Observable<int> size(1);
    std::vector<std::string> log;
    {
        WatchingScreen screen;
        screen.offsetObservation = size.observe([&](int, int n) { log.push_back("screen " + std::to_string(n)); });
        size = 2;
    }
    size = 3;
    EXPECT_EQ(log, (std::vector<std::string>{"screen 2"}));
    EXPECT_EQ(size.observerCount(), 0u);

    log.clear();
    Observation second;
    Observation first = size.observe([&](int, int n) {
        log.push_back("first " + std::to_string(n));
        second.cancel();
    });
    second = size.observe([&](int, int n) { log.push_back("second " + std::to_string(n)); });
    size = 4;
    EXPECT_EQ(log, (std::vector<std::string>{"first 4"}));

    // The property may go first; the observation then ends quietly.
    auto temporary = std::make_unique<Observable<int>>(0);
    Observation late = temporary->observe([](int, int) {});
    temporary.reset();
    late.cancel();
    EXPECT_FALSE(late.isActive());
}

TEST(Observable, CopiesTakeTheValueNotTheObservers) {
    Observable<std::string> a("x");
    int calls = 0;
    Observation o = a.observe([&](const std::string&, const std::string&) { ++calls; });
    Observable<std::string> b = a;
    b = std::string("y");
    EXPECT_EQ(calls, 0);
    a = b;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(a.get(), "y");
}
