// JSON from outside (downloads, remote configuration, packaged files): what parses writes out and reads back
// to the same text.
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/foundation/Json.h"

VESK_FUZZ_TARGET(json) {
    using platform::Json;
    auto value = Json::parse(vesk::fuzz::text(data, size));
    if (!value) return 0;
    platform::JsonWriteOptions sorted{.pretty = false, .sortedKeys = true};
    auto once = Json::write(*value, sorted);
    VESK_FUZZ_CHECK(once.has_value());
    auto back = Json::parse(*once);
    VESK_FUZZ_CHECK(back.has_value());
    auto twice = Json::write(*back, sorted);
    VESK_FUZZ_CHECK(twice.has_value() && *twice == *once);
    return 0;
}
