#pragma once
// Sample sandboxes: a user's data as the app itself writes it, for tours, tests and benchmarks.
//
// A sample fills the current sandbox (platform::Sandbox::current(), with the main bundle set) through the
// data manager and the models: a completed questionnaire profile with every value and its update time, the
// built-in plans generated for it, and by profile a few custom plans, custom exercises with notes and rest
// times, years of training and a daily body weight. Profiles by name:
//   "heavy"           five years of training: 1,560 workouts, about 49,000 sets over about 160 exercises,
//                     custom exercises (three with header photos), notes, rest times and custom plans;
//   "month"           the last month of the same history;
//   "fresh-complete"  the completed questionnaire and its plans, no history.
//
// The same profile, seed, unit and language give the same rows, byte for byte, on every machine and in
// every time zone: times are UTC arithmetic over the calendar of a fixed zone (kZone), every random choice
// comes from the seed, and the clock is a manual one stepped through the history while the rows are
// written (the previous clock is put back afterwards). The history ends on the morning of the headless
// host's manual clock (2024-01-15), so a headless tour opens on a history that reaches today.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class VeskSampleSandbox {
public:
    struct Options {
        std::string profile;
        uint64_t seed = 1;
        // 1 kilograms, 0 pounds.
        int64_t weightUnit = 1;
        // An app language code ("en", "ar", …).
        std::string language = "en";
    };

    // Rows per table after the fill, in a fixed table order.
    struct Report {
        std::vector<std::pair<std::string, int64_t>> tables;
        int64_t count(const std::string& table) const;
    };

    // Called between batches: the share done (0 to 1) and what is being written.
    using Progress = std::function<void(double done, const std::string& step)>;

    // The zone the sample's local times are in.
    static constexpr const char* kZone = "Europe/Berlin";

    static const std::vector<std::string>& profileNames();
    static bool isProfile(const std::string& name);

    // Whether the folder is missing or holds nothing: a sample is only written into such a sandbox.
    static bool isEmptyFolder(const std::string& path);
    // Makes the folder ready for a sample: an empty or missing one as it is; with replace, one that holds
    // nothing but a sandbox's folders (Documents, Library, tmp) is emptied first. Anything else is refused
    // (false, with *error), so that no other data is lost.
    static bool prepareFolder(const std::string& path, bool replace, std::string* error);

    // Pictures put into the device's photo library with every sample (the album picker's road).
    static constexpr int kLibraryPhotos = 6;
    static bool writeLibraryPhotos(std::string* error);

    // Fills the current sandbox, which should be empty. None (with *error) for an unknown profile or
    // language, or when something could not be written.
    static std::optional<Report> fill(const Options& options, const Progress& progress = {},
                                      std::string* error = nullptr);

    // The rows of every table the sample writes.
    static Report tableCounts();
    // "workout_record 1560, set_record 49012, …": one line of the counts.
    static std::string describe(const Report& report);

private:
    class Writer;
};
