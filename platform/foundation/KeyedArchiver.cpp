#include "platform/foundation/KeyedArchiver.h"

#include "platform/foundation/PropertyList.h"

namespace platform {
namespace {

constexpr const char* kArchiver = "KeyedArchiver";
constexpr int64_t kVersion = 1;

bool allowed(const Value& v) {
    switch (v.type()) {
        case Value::Type::Bool:
        case Value::Type::Integer:
        case Value::Type::Double:
        case Value::Type::String:
            return true;
        case Value::Type::Array:
            for (const Value& e : *v.asArray()) {
                if (!allowed(e)) return false;
            }
            return true;
        case Value::Type::Dict:
            for (const auto& [key, e] : *v.asDict()) {
                if (!allowed(e)) return false;
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

std::optional<Data> KeyedArchiver::archivedData(const Value& root, std::string* error) {
    Value archive(Dict{{"$archiver", kArchiver}, {"$version", kVersion}, {"$top", Dict{{"root", root}}}});
    auto text = PropertyList::write(archive, error);
    if (!text) return std::nullopt;
    return Data::fromString(*text);
}

std::optional<Value> KeyedArchiver::unarchive(const Data& data, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<Value> {
        if (error) *error = why;
        return std::nullopt;
    };
    auto chars = reinterpret_cast<const char*>(data.bytes.data());
    std::string why;
    auto archive = PropertyList::parse(std::string_view(chars, data.bytes.size()), &why);
    if (!archive) {
        if (error) *error = "not an archive: " + why;
        return std::nullopt;
    }
    if ((*archive)["$archiver"].stringValue() != kArchiver || !(*archive)["$top"].isDict()) {
        return fail("not an archive of this kind");
    }
    const Value* root = (*archive)["$top"].asDict()->find("root");
    if (!root) return fail("the archive has no root");
    if (!allowed(*root)) return fail("the archive holds a kind that is not allowed");
    return *root;
}

}  // namespace platform
