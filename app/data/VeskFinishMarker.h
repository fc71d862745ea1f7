#pragma once
// VeskFinishMarker: the mark a finish under way leaves in the user defaults. It names the key the finished
// workout's record is stored under, is on disk before the finish's writes begin, and goes with the
// unfinished workout in one write once they are committed. After a kill, settle tells which side the finish
// was on.
#include <cstdint>
#include <optional>

class VeskFinishMarker {
public:
    static constexpr const char* kUserWorkoutFinishingKey = "UserWorkoutFinishingKey";
    // Stores the key and writes the defaults to disk.
    static void mark(int64_t recordKey);
    static std::optional<int64_t> key();
    // Removes the mark without writing to disk (the caller's next write takes it along).
    static void remove();
    // A finish that a kill cut short: when the marked record is stored, the unfinished workout it came from
    // is removed with the mark (true); otherwise only the mark goes and the workout stays to be resumed.
    // Nothing without a mark.
    static bool settle();
};
