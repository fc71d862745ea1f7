#include "app/data/VeskJsonFile.h"

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

std::optional<platform::Array> veskReadJsonArrayFile(const std::optional<std::string>& path, std::string_view what) {
    std::optional<std::string> text = path ? platform::FileManager::readText(*path) : std::nullopt;
    std::string error;
    auto entries = text ? platform::Json::arrayFromText(*text, &error) : std::nullopt;
    if (!entries) {
        platform::Log::error("VeskDataManager: no usable " + std::string(what) + " at " +
                             path.value_or("(none in the package)") + (error.empty() ? "" : ": " + error));
    }
    return entries;
}
