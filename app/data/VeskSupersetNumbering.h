#pragma once
// Superset membership over a list of exercise entries, shared by the logger and the plan editor: the members
// of one superset in list order, the renumbering that keeps every superset at two or more members with
// consecutive inside indexes (a superset left with one member dissolves), taking an entry out of its
// superset, and what a card dropped after a drag does to the supersets.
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

// The entry taken out of its superset (all three fields cleared), the others renumbered: out of three or more
// members it moves right behind the last member that stays, out of two it stays where it is and the superset
// ends for both. The list in its new order with every orderIndex its position; the list as it was when the
// entry is in no superset or not in the list.
Exercises takeOutOfSuperset(const Exercises& exercises, const std::shared_ptr<VeskActionModel>& entry);

// The membership a drop decides, over the list as it stood before the drag (the section at `from` was dragged
// and released at `to`): the dragged entry leaves its superset when released outside that superset's span, and
// joins the superset of the entry it was released on when it lands between two of its members (moving down:
// first <= to < last; moving up: first < to <= last). True when the dragged entry's superset changed.
bool dropChangesMembership(const Exercises& before, int64_t from, int64_t to);

// The list in its dragged order regrouped: every superset gathered where its first member stands and renumbered,
// a superset left with one member dissolved (*dissolved set), every orderIndex its position.
Exercises regroupDroppedOrder(const Exercises& order, bool* dissolved = nullptr);

}  // namespace VeskSupersetNumbering
