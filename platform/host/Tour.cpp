/*
 * Reads a tour's text into checked steps and plays them on a TestDriver. Tour::parse splits each
 * line, holds the number of values against kVerbs and their form against checkStep; runStep relies
 * on that and dereferences parsed numbers, keys and queries without testing them again. Tour::run
 * takes the steps in order and turns an exception from a step into an error text with its line.
 * The steps share one driver, so a finger put down by press stays down through the following steps
 * until lift.
 */
#include "platform/host/Tour.h"

#include <chrono>
#include <csignal>
#include <sstream>
#include <stdexcept>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/RunLoop.h"
#include "platform/host/TestDriver.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// A step's name and how many values it takes, both bounds included.
struct Verb {
    const char* name;
    size_t minArguments;
    size_t maxArguments;
};

// A verb added here needs its branch in runStep too, or the step passes and does nothing, and one
// in checkStep when its values have a form to keep.
constexpr Verb kVerbs[] = {
    {"tap", 1, 1},   {"longpress", 1, 2}, {"drag", 2, 3}, {"type", 1, 1},   {"key", 1, 1},
    {"raise", 1, 1}, {"wait", 1, 1},      {"shot", 1, 1}, {"expect", 1, 1}, {"await", 1, 2},
    {"press", 1, 1}, {"move", 1, 2},      {"lift", 0, 0},
};

// How long await waits, in real seconds, unless told.
constexpr double kDefaultAwaitSeconds = 10;

const Verb* verbNamed(const std::string& name) {
    for (const auto& v : kVerbs)
        if (name == v.name) return &v;
    return nullptr;
}

// Splits on spaces; a double-quoted part keeps its spaces ("text:\"Start workout\"" is one word).
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        // Quotes switch the mode and are dropped, even in the middle of a word: text:"A B" 10,20
        // gives the words text:A B and 10,20. Setting inWord lets an empty pair of quotes count as
        // an empty word.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no space after it to push it.
    if (inWord) words.push_back(word);
    return !quoted;
}

std::optional<double> number(const std::string& text) { return numbers::parseDouble(text); }

// Both sides of the first comma must be numbers, so 10,20 is a point, while text:Yes, please is
// not one and is left for ViewQuery::parse.
std::optional<Point> pointOf(const std::string& text) {
    auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto x = number(text.substr(0, comma)), y = number(text.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

bool isTarget(const std::string& text) { return pointOf(text) || ViewQuery::parse(text); }

// The text must have passed isTarget, since the parsed query is dereferenced as it is. A query
// that matches no view throws from require.
Point targetPoint(const TestDriver& driver, const std::string& text) {
    if (auto p = pointOf(text)) return *p;
    return TestDriver::centerOf(*driver.require(*ViewQuery::parse(text)));
}

// Returns what is wrong with the step, or an empty string when its values can be used. It indexes
// the arguments unchecked, so their number must have been tested before. type and lift have no
// branch here: parse sees to the text of type, and lift takes no values.
std::string checkStep(const Tour::Step& step) {
    const auto& a = step.arguments;
    auto seconds = [](const std::string& s) {
        auto n = number(s);
        return n && *n >= 0;
    };
    // These two take a view only: a point such as 10,20 has no colon and fails as a query.
    if (step.verb == "expect" || step.verb == "await") {
        if (!ViewQuery::parse(a[0])) return "not a view: " + a[0];
        if (a.size() > 1 && !seconds(a[1])) return "not a duration: " + a[1];
    } else if (step.verb == "tap" || step.verb == "longpress" || step.verb == "press" || step.verb == "move") {
        if (!isTarget(a[0])) return "not a target: " + a[0];
        if (a.size() > 1 && !seconds(a[1])) return "not a duration: " + a[1];
    } else if (step.verb == "drag") {
        if (!isTarget(a[0]) || !isTarget(a[1])) return "drag needs two targets";
        if (a.size() > 2 && !seconds(a[2])) return "not a duration: " + a[2];
    } else if (step.verb == "key") {
        if (!keyNamed(a[0])) return "unknown key: " + a[0];
    } else if (step.verb == "raise") {
        if (a[0] != "kill" && !hostEventNamed(a[0])) return "unknown event: " + a[0];
    } else if (step.verb == "wait") {
        if (!seconds(a[0])) return "not a duration: " + a[0];
    } else if (step.verb == "shot") {
        // A slash would make the name a path, and "." and ".." name folders rather than a picture.
        if (a[0].find('/') != std::string::npos || a[0] == "." || a[0] == "..") return "not a shot name: " + a[0];
    }
    return {};
}

// A person touches what a frame has shown, and a frame follows the one that asked for it: the windows are laid
// out before a touch over a few passes (a list that learns its rows' heights resizes what holds it on the next).
void layOutWindows() {
    auto screen = Screen::main();
    if (!screen) return;
    for (int pass = 0; pass < 3; ++pass)
        for (const auto& window : screen->windows()) window->layoutIfNeeded();
}

void runStep(const Tour::Step& step, TestDriver& driver, const Tour::ShotWriter& shot) {
    const auto& a = step.arguments;
    auto duration = [&](size_t i, double fallback) { return a.size() > i ? *number(a[i]) : fallback; };
    // Must come before the targets are looked up: find sees only the views that exist by then, and
    // centerOf reads the frames that layout sets.
    if (step.verb == "tap" || step.verb == "longpress" || step.verb == "drag" || step.verb == "press") layOutWindows();
    if (step.verb == "tap") {
        // A point asks only that some window takes the touch, whereas a view named by a query must
        // also be what the touch lands on.
        if (auto p = pointOf(a[0])) {
            if (!driver.tap(*p)) throw std::runtime_error("nothing takes a touch at " + a[0]);
        } else if (!driver.tap(*ViewQuery::parse(a[0]))) {
            throw std::runtime_error("another view covers " + a[0]);
        }
    } else if (step.verb == "longpress") {
        driver.longPress(targetPoint(driver, a[0]), duration(1, TestDriver::kDefaultLongPressSeconds));
    } else if (step.verb == "drag") {
        // Both places are worked out before the finger goes down, so the end is where the second
        // view stood before the drag moved anything.
        driver.drag(targetPoint(driver, a[0]), targetPoint(driver, a[1]), duration(2, TestDriver::kDefaultDragSeconds));
    } else if (step.verb == "press") {
        // press answers false both for a finger already held and for a point that takes no touch;
        // testing the first here leaves one meaning for the error below.
        if (driver.isHolding()) throw std::runtime_error("a finger is already down");
        if (!driver.press(targetPoint(driver, a[0]))) throw std::runtime_error("nothing takes a touch at " + a[0]);
    } else if (step.verb == "move") {
        if (!driver.moveHeld(targetPoint(driver, a[0]), duration(1, TestDriver::kDefaultDragSeconds)))
            throw std::runtime_error("no finger is down");
    } else if (step.verb == "lift") {
        if (!driver.lift()) throw std::runtime_error("no finger is down");
    } else if (step.verb == "type") {
        if (!driver.typeText(a[0])) throw std::runtime_error("nothing takes the typed text");
    } else if (step.verb == "key") {
        if (!driver.pressKey(*keyNamed(a[0]))) throw std::runtime_error("nothing takes the key " + a[0]);
    } else if (step.verb == "raise") {
        // A kill ends the process at once, with no life-cycle notice: what is not on disk is lost.
        if (a[0] == "kill") std::raise(SIGKILL);
        driver.raise(*hostEventNamed(a[0]));
    } else if (step.verb == "wait") {
        driver.advance(*number(a[0]));
    } else if (step.verb == "shot") {
        std::string error;
        // An empty writer is tested first, as calling an empty std::function throws an error of
        // its own that would not name the shot.
        if (!shot || !shot(a[0], &error)) throw std::runtime_error("shot " + a[0] + ": " + error);
    } else if (step.verb == "await") {
        // Work of other threads (the global queue) takes real time; the manual clock stands still meanwhile.
        auto query = *ViewQuery::parse(a[0]);
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(duration(1, kDefaultAwaitSeconds)));
        // Each round drains the queue, lays out, then searches, so rows made from newly arrived
        // data can be found in the same round. The deadline is tested after the search, so even
        // await with 0 seconds looks once.
        for (;;) {
            driver.drain();
            // Lists make their rows in a layout pass, as a frame on screen would.
            if (auto screen = Screen::main()) {
                for (const auto& window : screen->windows()) window->layoutIfNeeded();
            }
            auto view = driver.find(query);
            if (view && isViewVisible(*view)) break;
            if (std::chrono::steady_clock::now() >= deadline) {
                throw std::runtime_error("no visible view matches " + query.description() + " in time");
            }
            RunLoop::main().runOnce(0.02);
        }
    } else if (step.verb == "expect") {
        // Looks once at the tree as it stands, with no draining, layout or waiting as in await.
        // Testing the one view found is enough, because findView prefers a visible match to a
        // hidden one.
        auto query = *ViewQuery::parse(a[0]);
        auto view = driver.find(query);
        if (!view || !isViewVisible(*view)) throw std::runtime_error("no visible view matches " + query.description());
    }
}

}  // namespace

std::optional<Tour> Tour::parse(const std::string& text, std::string* error) {
    Tour tour;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Captures by reference, so the message carries the number of the line being read at the time
    // of the failure. A null error pointer is allowed and just drops the message.
    auto fail = [&](const std::string& message) {
        if (error) *error = "line " + std::to_string(number) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        // Blank lines and remarks count as well, so the number agrees with the one an editor
        // shows.
        ++number;
        // getline leaves the carriage return of a CRLF line ending in place, where it would become
        // part of the last value.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        Step step;
        step.line = number;
        auto verbEnd = line.find_first_of(" \t", first);
        step.verb = line.substr(first, verbEnd == std::string::npos ? std::string::npos : verbEnd - first);
        const Verb* verb = verbNamed(step.verb);
        if (!verb) return fail("unknown step '" + step.verb + "'");
        // Drops just one space or tab after the verb; any more are cut away by splitWords but stay
        // part of the text for type.
        std::string rest = verbEnd == std::string::npos ? "" : line.substr(verbEnd + 1);
        if (step.verb == "type") {
            // The rest of the line as it is; quotes around it keep leading and trailing spaces.
            if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
            // Also reached by a pair of quotes with nothing between them.
            if (rest.empty()) return fail("type needs a text");
            step.arguments.push_back(rest);
        } else if (!splitWords(rest, step.arguments)) {
            return fail("unclosed quote");
        }
        // Has to come before checkStep, which reads the values by index.
        if (step.arguments.size() < verb->minArguments || step.arguments.size() > verb->maxArguments)
            return fail(step.verb + ": wrong number of values");
        if (auto problem = checkStep(step); !problem.empty()) return fail(problem);
        tour.steps_.push_back(std::move(step));
    }
    return tour;
}

std::optional<Tour> Tour::load(const std::string& path, std::string* error) {
    auto text = FileManager::readText(path, error);
    if (!text) return std::nullopt;
    return parse(*text, error);
}

bool Tour::run(TestDriver& driver, const ShotWriter& shot, std::string* error) const {
    for (const auto& step : steps_) {
        // Caught step by step, so that the line and verb are at hand for the message. The effects
        // of earlier steps remain, including a finger still held.
        try {
            runStep(step, driver, shot);
        } catch (const std::exception& e) {
            if (error) *error = "line " + std::to_string(step.line) + " (" + step.verb + "): " + e.what();
            return false;
        }
    }
    return true;
}

}  // namespace platform
