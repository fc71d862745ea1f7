/*
 * Settles the exercise cards after a drag: one function reads the final order and restores the
 * open flags, the other drops hidden card views.
 */
#include "app/Train/Logger/VeskCardDrag.h"

#include "app/Train/Logger/View/VeskTrainLoggerTableCell.h"

namespace VeskCardDrag {

Exercises droppedOrder(const Rows* rows, const Exercises& before, const std::map<std::string, bool>& openBefore,
                       const std::function<void(const VeskActionModel&)>& dropCell) {
    Exercises list;
    if (rows) {
        for (const auto& row : rows->sections)
            if (!row.empty() && row[0]) list.push_back(row[0]);
    } else {
        list = before;
    }
    // A card whose identity is missing from openBefore ends up closed.
    for (const auto& e : list) {
        auto open = openBefore.find(e->identityKey());
        e->isOpening = open != openBefore.end() && open->second;
        if (dropCell) dropCell(*e);
    }
    return list;
}

void removeHiddenCards(platform::View& list) {
    // Removal changes the list's children, so the loop walks a copy.
    auto subviews = list.subviews();
    for (const auto& v : subviews)
        if (std::dynamic_pointer_cast<VeskTrainLoggerTableCell>(v) && v->isHidden()) v->removeFromSuperview();
}

}  // namespace VeskCardDrag
