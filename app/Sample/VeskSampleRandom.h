#pragma once
// The random source of a sample: splitmix64 from a seed. Only integer arithmetic and exact floating-point
// steps, so every machine draws the same numbers (the standard library's distributions may differ between
// implementations).
#include <cstdint>

class VeskSampleRandom {
public:
    explicit VeskSampleRandom(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 … n − 1 (0 for n 0).
    int64_t below(int64_t n) { return n <= 0 ? 0 : static_cast<int64_t>(next() % static_cast<uint64_t>(n)); }
    // low … high, both included.
    int64_t between(int64_t low, int64_t high) { return low + below(high - low + 1); }
    // True in perMille of a thousand draws.
    bool chance(int64_t perMille) { return below(1000) < perMille; }
    // [0, 1) in steps of 2^-53.
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // A number spread evenly around 1: 1 − spread … 1 + spread.
    double around(double spread) { return 1.0 + spread * (2.0 * unit() - 1.0); }
    // A new source drawn from this one, for a part of the sample that must not shift the others.
    VeskSampleRandom fork() { return VeskSampleRandom(next()); }

private:
    uint64_t state_;
};
