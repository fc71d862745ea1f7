#include "app/data/VeskSupersetNumbering.h"

#include <algorithm>
#include <map>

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

namespace {

void renumberPositions(const Exercises& exercises) {
    for (size_t i = 0; i < exercises.size(); ++i)
        if (exercises[i]) exercises[i]->orderIndex = int64_t(i);
}

// The first and last position of a superset's members in the list.
std::pair<int64_t, int64_t> spanOf(const Exercises& exercises, const std::string& supersetId) {
    int64_t first = -1, last = -1;
    for (size_t i = 0; i < exercises.size(); ++i) {
        if (!exercises[i] || exercises[i]->supersetId() != supersetId) continue;
        if (first < 0) first = int64_t(i);
        last = int64_t(i);
    }
    return {first, last};
}

}  // namespace

Exercises takeOutOfSuperset(const Exercises& exercises, const std::shared_ptr<VeskActionModel>& entry) {
    Exercises list = exercises;
    auto at = std::find(list.begin(), list.end(), entry);
    if (!entry || !entry->inSuperset || at == list.end()) return list;
    auto members = membersOf(list, entry->supersetId());
    const int64_t here = int64_t(at - list.begin());
    int64_t target = here;
    if (members.size() >= 3) {
        auto last = std::find(list.begin(), list.end(), members.back());
        target = int64_t(last - list.begin());
    }
    members.erase(std::find(members.begin(), members.end(), entry));
    renumberGroup(members);
    entry->removeFromSuperset();
    list.erase(list.begin() + here);
    target = std::clamp<int64_t>(target, 0, int64_t(list.size()));
    list.insert(list.begin() + target, entry);
    renumberPositions(list);
    return list;
}

bool dropChangesMembership(const Exercises& before, int64_t from, int64_t to) {
    const int64_t count = int64_t(before.size());
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return false;
    const auto& dragged = before[size_t(from)];
    const auto& there = before[size_t(to)];
    if (!dragged) return false;
    bool changed = false;
    if (dragged->inSuperset) {
        auto [first, last] = spanOf(before, *dragged->supersetId());
        if (to < first || to > last) {
            dragged->removeFromSuperset();
            changed = true;
        }
    }
    if (there && there->inSuperset) {
        auto [first, last] = spanOf(before, *there->supersetId());
        const bool down = to > from;
        if ((down && first <= to && to < last) || (!down && first < to && to <= last)) {
            changed = changed || dragged->supersetId() != there->supersetId();
            dragged->setSupersetId(there->supersetId());
        }
    }
    return changed;
}

Exercises regroupDroppedOrder(const Exercises& order, bool* dissolved) {
    std::vector<std::string> groupOrder;
    std::map<std::string, Exercises> groups;
    for (const auto& e : order) {
        if (!e || !e->inSuperset) continue;
        const std::string& id = *e->supersetId();
        if (!groups.count(id)) groupOrder.push_back(id);
        groups[id].push_back(e);
    }
    for (const auto& id : groupOrder) {
        if (groups[id].size() < 2 && dissolved) *dissolved = true;
        renumberGroup(groups[id]);
    }
    // Each superset gathered where its first member stands.
    Exercises ordered;
    std::map<std::string, bool> placed;
    for (const auto& e : order) {
        if (!e) continue;
        if (!e->inSuperset) {
            ordered.push_back(e);
            continue;
        }
        const std::string id = *e->supersetId();
        if (placed[id]) continue;
        placed[id] = true;
        for (const auto& m : groups[id]) ordered.push_back(m);
    }
    renumberPositions(ordered);
    return ordered;
}

}  // namespace VeskSupersetNumbering
