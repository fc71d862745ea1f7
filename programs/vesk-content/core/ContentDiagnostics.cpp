#include "programs/vesk-content/core/ContentDiagnostics.h"

#include <algorithm>

namespace veskcontent {

void ContentDiagnostics::error(std::string code, std::string message) {
    findings_.push_back({Finding::Severity::Error, std::move(code), std::move(message)});
}

void ContentDiagnostics::warning(std::string code, std::string message) {
    findings_.push_back({Finding::Severity::Warning, std::move(code), std::move(message)});
}

size_t ContentDiagnostics::errorCount() const {
    return static_cast<size_t>(std::count_if(findings_.begin(), findings_.end(),
                                             [](const Finding& f) { return f.severity == Finding::Severity::Error; }));
}

size_t ContentDiagnostics::warningCount() const { return findings_.size() - errorCount(); }

bool ContentDiagnostics::has(const std::string& code) const {
    return std::any_of(findings_.begin(), findings_.end(), [&](const Finding& f) { return f.code == code; });
}

bool ContentDiagnostics::hasError(const std::string& code) const {
    return std::any_of(findings_.begin(), findings_.end(),
                       [&](const Finding& f) { return f.code == code && f.severity == Finding::Severity::Error; });
}

void ContentDiagnostics::print(std::FILE* out, size_t errorLimit, size_t warningLimit) const {
    for (auto severity : {Finding::Severity::Error, Finding::Severity::Warning}) {
        size_t limit = severity == Finding::Severity::Error ? errorLimit : warningLimit;
        size_t shown = 0, total = 0;
        for (const auto& f : findings_) {
            if (f.severity != severity) continue;
            ++total;
            if (shown >= limit) continue;
            ++shown;
            std::fprintf(out, "%s [%s] %s\n", severity == Finding::Severity::Error ? "error" : "warning",
                         f.code.c_str(), f.message.c_str());
        }
        if (total > shown && limit > 0) {
            std::fprintf(out, "... and %zu more %s\n", total - shown,
                         severity == Finding::Severity::Error ? "errors" : "warnings");
        }
    }
}

}  // namespace veskcontent
