#pragma once
// VeskCollectionViewFlowLayout: a flow layout whose items mirror in a right-to-left layout (the first item at
// the right).
#include <string>

#include "platform/ui/CollectionViewFlowLayout.h"

class VeskCollectionViewFlowLayout : public platform::CollectionViewFlowLayout {
public:
    using platform::CollectionViewFlowLayout::CollectionViewFlowLayout;
    std::string className() const override { return "VeskCollectionViewFlowLayout"; }
    bool flipsHorizontallyInOppositeLayoutDirection() const override { return true; }
};
