#pragma once
// One fuzz target per parser of outside input. A target is written once, as
//
//     VESK_FUZZ_TARGET(json) { ... return 0; }
//
// with `data` and `size` the input, and checks properties beyond "no crash" with VESK_FUZZ_CHECK, which
// aborts with the failed condition (the fuzzer then keeps the input). Built with -DVESK_LIBFUZZER each target
// is a libFuzzer program of its own; otherwise the targets register by name in one replay program, which runs
// a seed corpus through them on every test run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/foundation/Log.h"

namespace vesk::fuzz {

using TargetFunction = int (*)(const uint8_t* data, size_t size);

struct Registration {
    Registration(const char* name, TargetFunction function);
};

[[noreturn]] inline void checkFailed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::abort();
}

// Parsers log what they refuse; a fuzzer's millions of inputs would drown the terminal.
inline void quiet() {
    static const bool done = (platform::Log::setStderrEnabled(false), true);
    (void)done;
}

// A scratch folder of the process's own, made on first use and removed at exit; empty it per input.
const std::string& scratchFolder();

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vesk::fuzz

#define VESK_FUZZ_CHECK(condition) \
    ((condition) ? (void)0 : ::vesk::fuzz::checkFailed(#condition, __FILE__, __LINE__))

#ifdef VESK_LIBFUZZER
#define VESK_FUZZ_TARGET(name)                                                          \
    static int veskFuzz_##name(const uint8_t* data, size_t size);                       \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {           \
        ::vesk::fuzz::quiet();                                                          \
        return veskFuzz_##name(data, size);                                             \
    }                                                                                   \
    static int veskFuzz_##name([[maybe_unused]] const uint8_t* data, [[maybe_unused]] size_t size)
#else
#define VESK_FUZZ_TARGET(name)                                                          \
    static int veskFuzz_##name(const uint8_t* data, size_t size);                       \
    static const ::vesk::fuzz::Registration veskFuzzRegistration_##name(#name, veskFuzz_##name); \
    static int veskFuzz_##name([[maybe_unused]] const uint8_t* data, [[maybe_unused]] size_t size)
#endif
