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

void MainScheduler::schedule(std::function<void()> work) const {
    if (runsImmediately()) {
        work();
        return;
    }
    ++queued_;
    DispatchQueue::main().async([this, work = std::move(work)] {
        --queued_;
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
