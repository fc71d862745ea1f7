#include "platform/reactive/Scheduler.h"

#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"

namespace platform::rx {

const MainScheduler& MainScheduler::instance() {
    static auto* scheduler = new MainScheduler;
    return *scheduler;
}

double MainScheduler::now() const { return Clock::monotonicNow(); }

bool MainScheduler::runsImmediately() const { return DispatchQueue::isMain() && queued_ == 0; }

namespace {

// One queued block's place in the count: given back when the block runs, or when the main queue drops it
// unrun (a run loop reset), so that a dropped block never holds later work back from running at once.
class QueuedTicket {
public:
    explicit QueuedTicket(std::atomic<long>& count) : count_(count) { ++count_; }
    ~QueuedTicket() { release(); }
    QueuedTicket(const QueuedTicket&) = delete;
    QueuedTicket& operator=(const QueuedTicket&) = delete;
    void release() {
        if (!released_.exchange(true)) --count_;
    }

private:
    std::atomic<long>& count_;
    std::atomic<bool> released_{false};
};

}  // namespace

void MainScheduler::schedule(std::function<void()> work) const {
    if (runsImmediately()) {
        work();
        return;
    }
    auto ticket = std::make_shared<QueuedTicket>(queued_);
    DispatchQueue::main().async([ticket, work = std::move(work)] {
        ticket->release();
        work();
    });
}

Disposable MainScheduler::scheduleAfter(double seconds, std::function<void()> work) const {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    DispatchQueue::main().after(seconds, [cancelled, work = std::move(work)] {
        if (!*cancelled) work();
    });
    return Disposable::create([cancelled] { *cancelled = true; });
}

}  // namespace platform::rx
