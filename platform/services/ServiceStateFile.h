#pragma once
// ServiceStateFile: what a service stand-in keeps between launches, as the real service keeps it on the device:
// one JSON dictionary in the current sandbox's Library/Services/<name>.json, written atomically. A missing or
// damaged file reads as empty (a damaged one is logged), so the service starts as on a fresh install.
//
// loadIfSandboxChanged() lets a service read its state once per sandbox: it answers the file's contents when
// the current sandbox differs from the one last seen (first use, or a test that switched sandboxes), and none
// otherwise.
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

class ServiceStateFile {
public:
    explicit ServiceStateFile(std::string name) : name_(std::move(name)) {}

    std::string path() const;
    Dict read() const;
    bool write(const Dict& state) const;
    // Writes a state to a file path fixed earlier (for writes that run later, off the caller's thread).
    static bool writeAt(const std::string& file, const Dict& state);

    std::optional<Dict> loadIfSandboxChanged();
    // Whether the next loadIfSandboxChanged() reads the file.
    bool sandboxChanged() const;
    // Forgets the sandbox last seen, so that the next loadIfSandboxChanged() reads again.
    void forget() { root_.clear(); }

private:
    std::string name_;
    std::string root_;
};

}  // namespace platform
