#include "platform/services/ServiceStateFile.h"

#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Sandbox.h"

namespace platform {

std::string ServiceStateFile::path() const {
    return (std::filesystem::path(Sandbox::current()->libraryPath()) / "Services" / (name_ + ".json")).string();
}

Dict ServiceStateFile::read() const {
    std::string file = path();
    if (!FileManager::exists(file)) return {};
    std::string error;
    auto text = FileManager::readText(file, &error);
    if (!text) {
        Log::error("services: cannot read " + file + ": " + error);
        return {};
    }
    auto dict = Json::dictFromText(*text, &error);
    if (!dict) {
        Log::error("services: " + file + " holds no state (" + error + "); starting afresh");
        return {};
    }
    return *dict;
}

bool ServiceStateFile::write(const Dict& state) const { return writeAt(path(), state); }

bool ServiceStateFile::writeAt(const std::string& file, const Dict& state) {
    std::string error;
    if (!FileManager::writeText(file, Json::toText(Value(state), {.pretty = true, .sortedKeys = true}), &error)) {
        Log::error("services: cannot write " + file + ": " + error);
        return false;
    }
    return true;
}

bool ServiceStateFile::sandboxChanged() const { return Sandbox::current()->root() != root_; }

std::optional<Dict> ServiceStateFile::loadIfSandboxChanged() {
    std::string root = Sandbox::current()->root();
    if (root == root_) return std::nullopt;
    root_ = root;
    return read();
}

}  // namespace platform
