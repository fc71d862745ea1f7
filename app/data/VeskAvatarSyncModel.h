#pragma once
// The avatar or the nickname as the backup carries it: the text ("avatar": the avatar's Base64 JPEG, or the
// nickname, under the same key) and the time of the profile's last avatar or nickname change, in
// milliseconds since 1970 ("ProfileUpdateTime" of the sync library's update times).
#include <cstdint>
#include <string>

#include "platform/foundation/FieldTable.h"

struct VeskAvatarSyncModel {
    std::string avatar;
    int64_t updateTime = 0;

    bool operator==(const VeskAvatarSyncModel&) const = default;

    static const platform::FieldTable<VeskAvatarSyncModel>& fields() {
        using M = VeskAvatarSyncModel;
        static const platform::FieldTable<M> table{{"avatar", &M::avatar}, {"updateTime", &M::updateTime}};
        return table;
    }
};
