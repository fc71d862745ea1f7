#pragma once
// PKVPickerContainerFlowLayout: the vertical flow layout of a picker column, whose resting offset after a
// drag is decided by the column (it snaps a row to the centre and takes that row as its selection).
#include <functional>
#include <string>

#include "platform/ui/CollectionViewFlowLayout.h"

class PKVPickerContainerFlowLayout : public platform::CollectionViewFlowLayout {
public:
    // Given the proposed resting offset, answers the offset to rest at.
    using TargetOffsetHandler = std::function<platform::Point(platform::Point proposed)>;

    PKVPickerContainerFlowLayout();
    std::string className() const override { return "PKVPickerContainerFlowLayout"; }

    void setTargetOffsetHandler(TargetOffsetHandler handler) { handler_ = std::move(handler); }

    platform::Point targetContentOffsetForProposedContentOffset(platform::Point proposedContentOffset,
                                                                platform::Point velocity) const override;

private:
    TargetOffsetHandler handler_;
};
