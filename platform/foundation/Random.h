#pragma once
// Random: uniformly random unsigned 32-bit numbers (the platform's arc4random) from the secure random bytes
// of Crypto::fillRandom. A choice among n things takes random32() % n.
//
// Tests replace the source with a scripted one (setSourceForTesting), so that the numbers a screen draws are
// known; an empty function returns to the secure source. Callable from any thread.
#include <cstdint>
#include <functional>

namespace platform {

class Random {
public:
    using Source = std::function<uint32_t()>;

    // arc4random
    static uint32_t random32();
    static void setSourceForTesting(Source source);
};

}  // namespace platform
