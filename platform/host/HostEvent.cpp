/*
 * Passes each window event to the shared application life cycle as one call, and translates events
 * to and from their names.
 */
#include "platform/host/HostEvent.h"

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/NameTable.h"

namespace platform {
namespace {

// Both lookups read this one table, so the two directions cannot disagree. A new HostEvent needs a
// row here, a larger size than 5 and a case in applyToLifecycle.
constexpr NameTable<HostEvent, 5> kNames({{
    {HostEvent::FocusLost, "focus-lost"},
    {HostEvent::FocusGained, "focus-gained"},
    {HostEvent::Minimised, "minimise"},
    {HostEvent::Restored, "restore"},
    {HostEvent::Closed, "close"},
}});

}  // namespace

void applyToLifecycle(HostEvent event) {
    auto& life = ApplicationLifecycle::shared();
    switch (event) {
        case HostEvent::FocusLost: life.resignActive(); break;
        case HostEvent::FocusGained: life.becomeActive(); break;
        case HostEvent::Minimised: life.enterBackground(); break;
        case HostEvent::Restored: life.restore(); break;
        case HostEvent::Closed: life.terminate(); break;
    }
}

std::string_view hostEventName(HostEvent event) { return kNames.name(event); }

std::optional<HostEvent> hostEventNamed(std::string_view name) { return kNames.value(name); }

}  // namespace platform
