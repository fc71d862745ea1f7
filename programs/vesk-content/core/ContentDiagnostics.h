#pragma once
// What a content check found: errors fail the build, warnings are reported. Each finding carries a stable code
// ("catalogue.tag-type") that tests and scripts can match, and a message for people.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace veskcontent {

struct Finding {
    enum class Severity { Warning, Error };
    Severity severity = Severity::Error;
    std::string code;
    std::string message;
};

class ContentDiagnostics {
public:
    void error(std::string code, std::string message);
    void warning(std::string code, std::string message);

    const std::vector<Finding>& findings() const { return findings_; }
    size_t errorCount() const;
    size_t warningCount() const;
    bool hasErrors() const { return errorCount() > 0; }
    // True when some finding has the code (at the severity, when given).
    bool has(const std::string& code) const;
    bool hasError(const std::string& code) const;

    // One line per finding, "error [code] message", errors first; at most the given number of each kind, then a
    // count of the rest.
    void print(std::FILE* out, size_t errorLimit = SIZE_MAX, size_t warningLimit = SIZE_MAX) const;

private:
    std::vector<Finding> findings_;
};

}  // namespace veskcontent
