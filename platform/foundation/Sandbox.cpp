#include "platform/foundation/Sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

std::mutex gSandboxMutex;
std::shared_ptr<const Sandbox> gCurrent;

std::string join(const std::string& root, const char* sub) { return (std::filesystem::path(root) / sub).string(); }

// The sandbox becomes current at the program's start, before anything writes into it: what writes that a
// kill interrupted left behind goes then.
void removeLeftovers(const Sandbox& sandbox) {
    if (size_t n = removeInterruptedWrites(sandbox.root())) {
        Log::info("sandbox: removed " + std::to_string(n) + " leftovers of interrupted writes");
    }
}

}  // namespace

Sandbox::Sandbox(const std::string& root) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(root.empty() ? "." : root, ec);
    if (ec) p = root;
    root_ = p.lexically_normal().string();
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string Sandbox::documentsPath() const { return join(root_, "Documents"); }
std::string Sandbox::libraryPath() const { return join(root_, "Library"); }
std::string Sandbox::preferencesPath() const { return join(root_, "Library/Preferences"); }
std::string Sandbox::cachesPath() const { return join(root_, "Library/Caches"); }
std::string Sandbox::tmpPath() const { return join(root_, "tmp"); }

bool Sandbox::prepare(std::string* error) const {
    for (const std::string& dir : {documentsPath(), preferencesPath(), cachesPath(), tmpPath()}) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec || !std::filesystem::is_directory(dir)) {
            if (error) *error = "cannot create " + dir + (ec ? ": " + ec.message() : std::string());
            return false;
        }
    }
    return true;
}

std::string Sandbox::defaultRoot() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vesk";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vesk";
    return "./vesk-data";
}

std::shared_ptr<const Sandbox> Sandbox::current() {
    std::lock_guard lock(gSandboxMutex);
    if (!gCurrent) {
        auto sandbox = std::make_shared<const Sandbox>(defaultRoot());
        std::string error;
        if (!sandbox->prepare(&error)) Log::error("sandbox: " + error);
        removeLeftovers(*sandbox);
        gCurrent = std::move(sandbox);
    }
    return gCurrent;
}

bool Sandbox::setCurrent(std::shared_ptr<const Sandbox> sandbox, std::string* error) {
    if (sandbox && !sandbox->prepare(error)) return false;
    if (sandbox) removeLeftovers(*sandbox);
    std::lock_guard lock(gSandboxMutex);
    gCurrent = std::move(sandbox);
    return true;
}

void Sandbox::resetForTesting() {
    std::lock_guard lock(gSandboxMutex);
    gCurrent.reset();
}

}  // namespace platform
