#pragma once
// The few accessors the data manager's files all use, defined once so that those files compile together in
// one unit (one file's own copy of db() would clash with its neighbour's there).
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"

namespace vesk_data {

// The store of the person's data.
inline platform::Database& db() { return VeskDataManager::sharedInstance().globalHelper(); }

// Now, in milliseconds since 1970.
inline int64_t now() { return platform::Clock::nowMs(); }

inline platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

// The path of name inside folder.
inline std::string join(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace vesk_data
