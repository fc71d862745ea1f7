#pragma once
// VeskMineHeaderViewModel: what the mine tab's header shows, as relays the header view binds to: signed in,
// a sync running, the status line's text and whether the status line is collapsed. Every accepted value
// reaches the view, also one equal to the last.
#include <string>

#include "platform/reactive/Subjects.h"

struct VeskMineHeaderViewModel {
    platform::rx::BehaviorRelay<bool> isLogin{false};
    platform::rx::BehaviorRelay<bool> isSyncing{false};
    platform::rx::BehaviorRelay<std::string> syncTitle{std::string()};
    platform::rx::BehaviorRelay<bool> isHideStatus{false};
};
