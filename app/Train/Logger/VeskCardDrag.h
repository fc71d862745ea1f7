#pragma once
// What the logger and the plan editor share of dragging their exercise cards: the order the list's drag data
// ends in, each card open or closed again as before the drag, and the clean-up of cards the drag left hidden.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/data/VeskActionModel.h"
#include "platform/ui/DragReorderTableView.h"

namespace VeskCardDrag {

using Exercises = std::vector<std::shared_ptr<VeskActionModel>>;
using Rows = platform::ReorderableArrayOf<std::shared_ptr<VeskActionModel>>;

// The entries in the drag data's order (the list as it was when there is none), each with the open state it
// had before the drag (by identity) and its cached cell dropped through dropCell.
Exercises droppedOrder(const Rows* rows, const Exercises& before, const std::map<std::string, bool>& openBefore,
                       const std::function<void(const VeskActionModel&)>& dropCell);

// Removes the hidden exercise cards a drag and the reload after it left among the list's subviews.
void removeHiddenCards(platform::View& list);

}  // namespace VeskCardDrag
