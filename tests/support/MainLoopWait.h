#pragma once
// Turns the main run loop until done() holds or the real-time limit passes, for tests whose work runs on
// other threads (the HTTP worker, a loopback server) and completes on the main queue.
#include <chrono>
#include <functional>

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

// Turns the main loop until every HTTP task of the process has finished and handed back (its completion and
// progress reports run on their queues), then runs what they queued on the main queue: for a test to see
// that what must not come did not, once the answer was handled.
inline bool runMainLoopUntilNetworkQuiet(double seconds = 10) {
    const bool quiet = runMainLoopUntil([] { return platform::HttpClient::unfinishedTasks() == 0; }, seconds);
    platform::RunLoop::main().drainMainQueue();
    return quiet;
}

}  // namespace testsupport
