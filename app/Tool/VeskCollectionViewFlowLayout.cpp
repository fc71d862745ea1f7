/*
 * Works out how much room a single row leaves in its collection, as a section inset for
 * right-to-left layouts. No value, as opposed to a zero inset, means that there is nothing to
 * mirror.
 */
#include "app/Tool/VeskCollectionViewFlowLayout.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"

std::optional<platform::EdgeInsets> VeskCollectionViewFlowLayout::mirroredShortRowInset(double collectionWidth,
                                                                                         int64_t count, double side,
                                                                                         double gap) {
    if (!RBInternationalHandler::isNeedRTL() || count <= 0) return std::nullopt;
    const double items = static_cast<double>(count);
    // There is one gap fewer than items: three items of 100 with gaps of 10 take 320, which leaves
    // 55 in a collection 375 wide. A row wider than the collection gets 0, so the inset is never
    // negative.
    const double row = items * side + (items - 1) * gap;
    // The layout is mirrored afterwards, so the room goes after the row.
    return platform::EdgeInsets(0, 0, 0, std::max(0.0, collectionWidth - row));
}
