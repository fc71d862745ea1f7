#pragma once
// Fingers on a test window: touches made, moved and lifted through Window::sendEvent, stamped with the manual
// clock, and a view that records the touches it is handed.
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Touch.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace uitest {

// Records the phases it gets, as "began", "moved", "ended", "cancelled".
class TouchRecorder : public platform::View {
public:
    using View::View;
    void touchesBegan(const platform::TouchSet&, const platform::Event*) override { phases.push_back("began"); }
    void touchesMoved(const platform::TouchSet&, const platform::Event*) override { phases.push_back("moved"); }
    void touchesEnded(const platform::TouchSet&, const platform::Event*) override { phases.push_back("ended"); }
    void touchesCancelled(const platform::TouchSet&, const platform::Event*) override {
        phases.push_back("cancelled");
    }
    std::vector<std::string> phases;
};

class TouchTest : public UiTest {
protected:
    using TouchPtr = platform::TouchPtr;
    static double now() { return platform::Clock::monotonicNow(); }

    void send(const platform::TouchSet& touches) { window->sendEvent(*platform::Event::make(touches, now())); }
    TouchPtr down(platform::Point p, int64_t tapCount = 1) {
        auto t = platform::Touch::make(window, p, now(), tapCount);
        send({t});
        return t;
    }
    void move(const TouchPtr& t, platform::Point p) {
        t->update(platform::TouchPhase::Moved, p, now());
        send({t});
    }
    void up(const TouchPtr& t) { up(t, t->locationInView(nullptr)); }
    void up(const TouchPtr& t, platform::Point p) {
        t->update(platform::TouchPhase::Ended, p, now());
        send({t});
    }
    void cancel(const TouchPtr& t) {
        t->update(platform::TouchPhase::Cancelled, t->locationInView(nullptr), now());
        send({t});
    }
    void tap(platform::Point p) { up(down(p)); }
    // Moves a finger in even steps, `seconds` apart on the clock.
    void drag(const TouchPtr& t, platform::Point to, int steps, double seconds = 0.016) {
        platform::Point from = t->locationInView(nullptr);
        for (int i = 1; i <= steps; ++i) {
            advance(seconds);
            move(t, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        }
    }
};

}  // namespace uitest
