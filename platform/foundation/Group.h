#pragma once
// Group: counts outstanding work (the platform's dispatch group). A handle: copies share one count, so blocks
// can capture it by value. notify() queues a block on a queue once the count is back at zero (at once when it
// is zero already); wait() blocks until then, the timed form gives up after real seconds and says whether the
// group emptied. A leave() without its enter() is ignored.
#include <functional>
#include <memory>

namespace platform {

class DispatchQueue;

class Group {
public:
    Group();

    void enter() const;
    void leave() const;
    void notify(const DispatchQueue& queue, std::function<void()> block) const;
    void wait() const;
    bool wait(double timeoutSeconds) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
