#pragma once
// Turns the main run loop until done() holds or the real-time limit passes, for tests whose work runs on
// other threads (the HTTP worker, a loopback server) and completes on the main queue.
#include <chrono>
#include <functional>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/HttpClient.h"

namespace testsupport {

inline bool runMainLoopUntil(const std::function<bool()>& done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        platform::RunLoop::main().runOnce(0.01);
    }
    return true;
}

// Turns the main loop until the process is quiet: every HTTP task finished and handed back (its completion
// and progress reports run on their queues), every block of the global and named queues run, and what they
// queued on the main queue run too. For a test to see that what must not come did not, once the work that
// could bring it is over; false if the limit passed first.
inline bool runMainLoopUntilQuiet(double seconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const auto idle = [] {
        return platform::HttpClient::unfinishedTasks() == 0 && platform::DispatchQueue::unfinishedBackgroundBlocks() == 0;
    };
    for (;;) {
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (!runMainLoopUntil(idle, left)) return false;
        if (platform::RunLoop::main().drainMainQueue() == 0 && idle()) return true;
    }
}

}  // namespace testsupport
