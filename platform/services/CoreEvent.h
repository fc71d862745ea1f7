#pragma once
// CoreEvent: the utility framework's core events (WVCoreEvent), sent through Analytics on the "core" channel.
#include <string_view>

namespace platform {

class CoreEvent {
public:
    static constexpr const char* kFirstOpen = "first_open";

    // sendFirstOpen — the core event "first_open".
    static void sendFirstOpen();
    // sendCoreEvent: — a core event of that name, without parameters.
    static void sendCoreEvent(std::string_view name);
};

}  // namespace platform
