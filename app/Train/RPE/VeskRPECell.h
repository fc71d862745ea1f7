#pragma once
// VeskRPECell: one value of the effort panel, a rounded grey pill that turns the accent colour while chosen.
#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskRPECell : public platform::CollectionViewCell {
public:
    VeskRPECell();
    std::string className() const override { return "VeskRPECell"; }

    const std::shared_ptr<platform::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<platform::View>& selectView() const { return selectView_; }
    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }

private:
    std::shared_ptr<platform::Label> numLabel_;
    std::shared_ptr<platform::View> selectView_;
    std::shared_ptr<platform::View> bgView_;
};
