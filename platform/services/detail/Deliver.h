#pragma once
// How stand-ins answer: on a queue, after a latency on the run loop's clock (a ManualClock drives it), or on
// the queue's next turn when there is none.
#include <functional>
#include <utility>

#include "platform/foundation/DispatchQueue.h"

namespace platform::detail {

inline void deliver(const DispatchQueue& queue, double latency, std::function<void()> block) {
    if (latency > 0) {
        queue.after(latency, std::move(block));
    } else {
        queue.async(std::move(block));
    }
}

inline void deliverOnMain(double latency, std::function<void()> block) {
    deliver(DispatchQueue::main(), latency, std::move(block));
}

}  // namespace platform::detail
