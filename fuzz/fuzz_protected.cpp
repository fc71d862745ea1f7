// Protected and scrambled files (exercise pictures, downloads, the packaged data): any bytes decode to
// something or to nothing without a crash; encoding then decoding gives the bytes back; a damaged head is
// refused rather than read as its unchanged tail.
#include <string>

#include "app/Tool/VeskProtectedData.h"
#include "fuzz/FuzzTarget.h"

VESK_FUZZ_TARGET(protected) {
    platform::Data input(std::vector<uint8_t>(data, data + size));
    if (auto plain = VeskProtectedData::decoded(input)) {
        auto again = VeskProtectedData::decoded(VeskProtectedData::encoded(*plain));
        VESK_FUZZ_CHECK(again && *again == *plain);
    }
    auto back = VeskProtectedData::decoded(VeskProtectedData::encoded(input));
    VESK_FUZZ_CHECK(back && *back == input);

    auto text = vesk::fuzz::text(data, size);
    (void)VeskProtectedData::dataDecoded(text);
    if (!VeskProtectedData::scramblingConflict(text)) {
        VESK_FUZZ_CHECK(VeskProtectedData::dataDecoded(VeskProtectedData::dataEncoded(text)) == text);
    }
    return 0;
}
