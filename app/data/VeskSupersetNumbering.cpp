#include "app/data/VeskSupersetNumbering.h"

namespace VeskSupersetNumbering {

Exercises membersOf(const Exercises& exercises, const std::optional<std::string>& supersetId) {
    Exercises members;
    if (!supersetId || supersetId->empty()) return members;
    for (const auto& e : exercises)
        if (e && e->supersetId() == supersetId) members.push_back(e);
    return members;
}

void renumberGroup(const Exercises& members) {
    if (members.size() < 2) {
        for (const auto& e : members)
            if (e) e->removeFromSuperset();
        return;
    }
    for (size_t i = 0; i < members.size(); ++i) {
        members[i]->setSupersetInsideIndex(int64_t(i));
        members[i]->setSupersetActionCount(int64_t(members.size()));
    }
}

}  // namespace VeskSupersetNumbering
