#pragma once
// Superset membership over a list of exercise entries, shared by the logger and the plan editor: the members
// of one superset in list order, and the renumbering that keeps every superset at two or more members with
// consecutive inside indexes (a superset left with one member dissolves).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/VeskActionModel.h"

namespace VeskSupersetNumbering {

using Exercises = std::vector<std::shared_ptr<VeskActionModel>>;

// The entries of the list in that superset, in list order; none for no id.
Exercises membersOf(const Exercises& exercises, const std::optional<std::string>& supersetId);

// Group renumbering of one superset's members in list order: with fewer than two, the one left (if any)
// leaves the superset; with more, member i gets inside index i and the member count, so the first is the
// head and the last the foot.
void renumberGroup(const Exercises& members);

}  // namespace VeskSupersetNumbering
