#pragma once
// PKVPickerContainerCell: one row of a picker column, holding the row view its column was given for it.
//
// The first row view a cell is given stays its row view for good, pinned to the edges of its content view:
// data sources update the view they are handed back and return it.
#include <string>

#include "platform/ui/CollectionViewCell.h"

class PKVPickerContainerCell : public platform::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "PKVPickerContainerCell";

    explicit PKVPickerContainerCell(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "PKVPickerContainerCell"; }

    const platform::ViewPtr& customView() const { return customView_; }
    // Takes the view when the cell has none yet; a later, different view is ignored.
    void setCustomView(platform::ViewPtr view);

    void layoutSubviews() override;

private:
    platform::ViewPtr customView_;
};
