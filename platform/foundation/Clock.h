#pragma once
// Clock: where the program reads the time. Two readings, kept apart:
//   wallNowMs()  — milliseconds since 1970-01-01 UTC, for records and the texts shown to people;
//   monotonic()  — seconds on a clock that never jumps, for timers, delays and animations.
// The system clock is installed by default. Tests install a ManualClock and move it forward themselves
// (normally through the main run loop's advance(), which fires what falls due on the way).
// Reading and installing are thread-safe.
#include <cstdint>
#include <memory>

#include "platform/foundation/Date.h"

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t wallNowMs() const = 0;
    virtual double monotonic() const = 0;

    // The installed clock. Never null.
    static std::shared_ptr<Clock> current();
    // Installs a clock for the whole process; null puts the system clock back.
    static void install(std::shared_ptr<Clock> clock);
    static std::shared_ptr<Clock> system();

    // Readings of the installed clock.
    static int64_t nowMs() { return current()->wallNowMs(); }
    static Date now() { return Date::fromMilliseconds(nowMs()); }
    static double monotonicNow() { return current()->monotonic(); }
};

class SystemClock final : public Clock {
public:
    int64_t wallNowMs() const override;
    double monotonic() const override;
};

// A clock that moves only when told. advance() moves both readings together, as time passing does;
// setWallMs()/advanceWallMs() move the wall clock alone (the user changing the device time), and
// advanceMonotonic() the monotonic clock alone.
class ManualClock final : public Clock {
public:
    explicit ManualClock(int64_t wallMs = kDefaultWallMs, double monotonicSeconds = kDefaultMonotonic);

    int64_t wallNowMs() const override;
    double monotonic() const override;

    void advance(double seconds);
    // Moves both readings until monotonic() reads exactly the given value; a value in the past does nothing.
    void advanceTo(double monotonicSeconds);
    void setWallMs(int64_t ms);
    void advanceWallMs(int64_t ms);
    void advanceMonotonic(double seconds);

    // 2024-01-15 09:00:00 UTC, a Monday.
    static constexpr int64_t kDefaultWallMs = 1705309200000;
    static constexpr double kDefaultMonotonic = 1000.0;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// The platform's "distant future" date (year 4001); a timer whose fire date is at or after it never fires.
constexpr Date distantFuture() { return Date{64092211200.0}; }

}  // namespace platform
