#pragma once
// Tour: a scripted walk through the app, one step a line, run by the test driver. Blank lines and lines
// starting with '#' are skipped; a value with spaces is written in double quotes.
//
//   tap TARGET                    TARGET: id:NAME, tag:N, class:NAME, text:TEXT, or X,Y (screen points)
//   longpress TARGET [SECONDS]    held 1 s unless given
//   drag TARGET TARGET [SECONDS]  from one place to another, 0.25 s unless given
//   press TARGET                  a finger put down and held, so that steps can run in the middle of a drag
//   move TARGET [SECONDS]         the held finger to another place, 0.25 s unless given
//   lift                          the held finger raised where it is
//   type TEXT                     the rest of the line, to the first responder
//   key NAME                      return, backspace, delete, tab, escape, left, right, up, down, home, end
//   raise EVENT                   focus-lost, focus-gained, minimise, restore, close; or kill: the process ends
//                                 at once by SIGKILL, without any life-cycle notice (a crash)
//   wait SECONDS                  lets time pass
//   shot NAME                     a screenshot NAME.png in the shots folder
//   expect TARGET                 fails unless a visible view matches
//   await TARGET [SECONDS]        runs the main queue until a visible view matches, failing after SECONDS
//                                 of real time (10 unless given); for work of other threads
//
// A tour stops at its first failing step; the error names the line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TestDriver;

class Tour {
public:
    struct Step {
        int line = 0;
        std::string verb;
        std::vector<std::string> arguments;
    };

    // The steps of a tour's text; none (and *error naming the line) when a step is malformed.
    static std::optional<Tour> parse(const std::string& text, std::string* error);
    static std::optional<Tour> load(const std::string& path, std::string* error);

    const std::vector<Step>& steps() const { return steps_; }

    // Takes a screenshot under a name; false (and *error) when it cannot be written.
    using ShotWriter = std::function<bool(const std::string& name, std::string* error)>;
    // Runs every step; false (and *error naming the line) at the first that fails.
    bool run(TestDriver& driver, const ShotWriter& shot, std::string* error) const;

private:
    std::vector<Step> steps_;
};

}  // namespace platform
