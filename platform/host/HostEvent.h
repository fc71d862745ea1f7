#pragma once
// HostEvent: what happens to the desktop window, and what each means to the application's life cycle:
//   FocusLost   → resign active (the host also cancels a touch in progress)
//   FocusGained → become active
//   Minimised   → enter the background (resigning first)
//   Restored    → enter the foreground, then become active
//   Closed      → enter the background and terminate (the host then stops)
// Debug keys, tours and tests raise the same events.
#include <optional>
#include <string_view>

namespace platform {

enum class HostEvent { FocusLost, FocusGained, Minimised, Restored, Closed };

// Carries the event's life-cycle change out on the shared application life cycle.
void applyToLifecycle(HostEvent event);

// The event's name in tours: "focus-lost", "focus-gained", "minimise", "restore", "close".
std::string_view hostEventName(HostEvent event);
std::optional<HostEvent> hostEventNamed(std::string_view name);

}  // namespace platform
