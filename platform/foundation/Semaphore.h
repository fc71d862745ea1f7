#pragma once
// Semaphore: a counting semaphore (the platform's dispatch semaphore). A handle: copies share one counter,
// so blocks can capture it by value. wait() takes one unit, blocking until there is one; the timed wait
// gives up after the time-out (real seconds, whatever clock is installed) and says whether it got one.
// A pool worker blocked here lets the pool start another worker.
#include <memory>

namespace platform {

class Semaphore {
public:
    explicit Semaphore(long initial = 0);

    void signal() const;
    void wait() const;
    bool wait(double timeoutSeconds) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
