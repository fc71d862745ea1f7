#include "platform/ui/DeviceProfile.h"

namespace platform {

const std::vector<DeviceProfile>& DeviceProfile::all() {
    static const std::vector<DeviceProfile> profiles = {
        {"phone-375", {375, 812}, 3, 44, {44, 0, 34, 0}, true, false, 291},
        {"phone-320x480", {320, 480}, 2, 20, {20, 0, 0, 0}, false, false, 216},
        {"phone-320x568", {320, 568}, 2, 20, {20, 0, 0, 0}, false, false, 216},
        {"phone-375x667", {375, 667}, 2, 20, {20, 0, 0, 0}, false, false, 216},
        {"phone-390x844", {390, 844}, 3, 47, {47, 0, 34, 0}, true, false, 291},
        {"phone-414x896", {414, 896}, 2, 48, {48, 0, 34, 0}, true, false, 301},
        {"tablet-768x1024", {768, 1024}, 2, 20, {20, 0, 0, 0}, false, true, 264},
    };
    return profiles;
}

const DeviceProfile& DeviceProfile::defaultProfile() { return all().front(); }

std::optional<DeviceProfile> DeviceProfile::named(std::string_view name) {
    for (const auto& p : all())
        if (p.name == name) return p;
    return std::nullopt;
}

}  // namespace platform
