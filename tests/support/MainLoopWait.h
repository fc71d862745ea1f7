#pragma once
// Turns the main run loop until done() holds or the real-time limit passes, for tests whose work runs on
// other threads (the HTTP worker, a loopback server) and completes on the main queue.
#include <chrono>
#include <functional>

#include "platform/foundation/RunLoop.h"

namespace testsupport {

inline bool runMainLoopUntil(const std::function<bool()>& done, double seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        platform::RunLoop::main().runOnce(0.01);
    }
    return true;
}

}  // namespace testsupport
