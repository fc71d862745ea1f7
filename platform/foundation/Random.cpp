#include "platform/foundation/Random.h"

#include <mutex>

#include "platform/foundation/Crypto.h"

namespace platform {

namespace {

std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}

Random::Source& scriptedSource() {
    static Random::Source source;
    return source;
}

}  // namespace

uint32_t Random::random32() {
    {
        std::lock_guard lock(sourceMutex());
        if (scriptedSource()) return scriptedSource()();
    }
    uint32_t value = 0;
    Crypto::fillRandom(&value, sizeof value);
    return value;
}

void Random::setSourceForTesting(Source source) {
    std::lock_guard lock(sourceMutex());
    scriptedSource() = std::move(source);
}

}  // namespace platform
