#pragma once
// callOnce: runs a block once per flag, however many threads ask at the same time (the platform's
// dispatch_once); every caller returns after the block has finished.
#include <mutex>
#include <utility>

namespace platform {

using OnceFlag = std::once_flag;

template <class F>
void callOnce(OnceFlag& flag, F&& f) {
    std::call_once(flag, std::forward<F>(f));
}

}  // namespace platform
