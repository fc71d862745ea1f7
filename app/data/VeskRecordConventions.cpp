#include "app/data/VeskRecordConventions.h"

#include "platform/foundation/Uuid.h"

namespace {

template <class Fields, class Long>
Long& longAt(Fields& f, int n) {
    switch (n) {
        case 1:
            return f.longBak1;
        case 2:
            return f.longBak2;
        case 3:
            return f.longBak3;
        case 4:
            return f.longBak4;
        default:
            return f.longBak5;
    }
}

template <class Fields, class Text>
Text& stringAt(Fields& f, int n) {
    switch (n) {
        case 1:
            return f.stringBak1;
        case 2:
            return f.stringBak2;
        case 3:
            return f.stringBak3;
        case 4:
            return f.stringBak4;
        default:
            return f.stringBak5;
    }
}

}  // namespace

int64_t& VeskSpareFields::longBak(int n) { return longAt<VeskSpareFields, int64_t>(*this, n); }
int64_t VeskSpareFields::longBak(int n) const { return longAt<const VeskSpareFields, const int64_t>(*this, n); }
std::optional<std::string>& VeskSpareFields::stringBak(int n) {
    return stringAt<VeskSpareFields, std::optional<std::string>>(*this, n);
}
const std::optional<std::string>& VeskSpareFields::stringBak(int n) const {
    return stringAt<const VeskSpareFields, const std::optional<std::string>>(*this, n);
}

void VeskSpareFields::writeTo(platform::Dict& dict, Range range) const {
    for (int n = range.firstLong; n <= 5; ++n) dict.set("longBak" + std::to_string(n), longBak(n));
    for (int n = range.firstString; n <= 5; ++n) veskPutText(dict, "stringBak" + std::to_string(n), stringBak(n));
}

void VeskSpareFields::readFrom(const platform::Dict& dict, Range range) {
    for (int n = range.firstLong; n <= 5; ++n) longBak(n) = dict.get("longBak" + std::to_string(n)).integerValue();
    for (int n = range.firstString; n <= 5; ++n) {
        stringBak(n) = veskOptionalText(dict.get("stringBak" + std::to_string(n)));
    }
}

std::string veskNewRecordKey() { return platform::Uuid::random().lowercaseString(); }
