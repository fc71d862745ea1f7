#pragma once
// A collection cell that hosts a question page filling its content view: a new gender page for index 0, a
// new focus-area page for index 1, nothing for another index (what was there goes in every case). No list
// registers it.
#include <cstdint>
#include <string>

#include "platform/ui/CollectionViewCell.h"

class VeskGuideCell : public platform::CollectionViewCell {
public:
    std::string className() const override { return "VeskGuideCell"; }
    void configWithIndex(int64_t index);
};
