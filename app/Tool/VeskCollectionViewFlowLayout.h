#pragma once
// VeskCollectionViewFlowLayout: a flow layout whose items mirror in a right-to-left layout (the first item at
// the right).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/CollectionViewFlowLayout.h"

class VeskCollectionViewFlowLayout : public platform::CollectionViewFlowLayout {
public:
    using platform::CollectionViewFlowLayout::CollectionViewFlowLayout;
    std::string className() const override { return "VeskCollectionViewFlowLayout"; }
    bool flipsHorizontallyInOppositeLayoutDirection() const override { return true; }

    // The section inset that pushes a row of count items (side wide, gap apart) shorter than the collection
    // to its trailing end in right-to-left, so that the first item stands at the right: the collection mirrors
    // inside its content width, not its own. None in left-to-right or for no items.
    static std::optional<platform::EdgeInsets> mirroredShortRowInset(double collectionWidth, int64_t count,
                                                                      double side, double gap);
};
