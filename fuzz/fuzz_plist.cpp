// Property lists from outside (packaged tables, the app's info): what parses writes out and reads back to
// the same text, carriage returns and other control characters included.
#include "fuzz/FuzzTarget.h"
#include "platform/foundation/PropertyList.h"

VESK_FUZZ_TARGET(plist) {
    using platform::PropertyList;
    auto value = PropertyList::parse(vesk::fuzz::text(data, size));
    if (!value) return 0;
    auto once = PropertyList::write(*value);
    if (!once) return 0;  // a value a property list cannot hold, such as a NUL in a key, is refused
    auto back = PropertyList::parse(*once);
    VESK_FUZZ_CHECK(back.has_value());
    auto twice = PropertyList::write(*back);
    VESK_FUZZ_CHECK(twice.has_value() && *twice == *once);
    return 0;
}
