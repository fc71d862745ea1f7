#pragma once
// ConstraintMaker: the block form of making constraints for one item.
//
//     label->mas_makeConstraints([&](ConstraintMaker& make) {
//         make.leading().equalTo(superview).offset(16);
//         make.top().equalTo(icon->mas_bottom()).offset(8);
//         make.width().height().equalTo(40);
//         topConstraint = make.top().equalTo(superview).priorityHigh();
//     });
//
// make installs every line once the block has run; remake first uninstalls what earlier blocks of this
// item installed; update changes the constant of an installed constraint that matches a line in everything
// but its constant (items, attributes, relation, multiplier, priority), and installs the others. All three
// switch off the item's translatesAutoresizingMaskIntoConstraints, and return the lines.
#include <memory>
#include <vector>

#include "platform/ui/MakerConstraint.h"

namespace platform {

class ConstraintMaker {
public:
    using Block = LayoutItem::MakerBlock;

    static std::vector<std::shared_ptr<MakerConstraint>> make(LayoutItem& item, const Block& block);
    static std::vector<std::shared_ptr<MakerConstraint>> remake(LayoutItem& item, const Block& block);
    static std::vector<std::shared_ptr<MakerConstraint>> update(LayoutItem& item, const Block& block);

    MakerConstraint& left() { return line().left(); }
    MakerConstraint& right() { return line().right(); }
    MakerConstraint& top() { return line().top(); }
    MakerConstraint& bottom() { return line().bottom(); }
    MakerConstraint& leading() { return line().leading(); }
    MakerConstraint& trailing() { return line().trailing(); }
    MakerConstraint& width() { return line().width(); }
    MakerConstraint& height() { return line().height(); }
    MakerConstraint& centerX() { return line().centerX(); }
    MakerConstraint& centerY() { return line().centerY(); }
    MakerConstraint& edges() { return line().edges(); }
    MakerConstraint& size() { return line().size(); }
    MakerConstraint& center() { return line().center(); }

private:
    ConstraintMaker(LayoutItem& item, bool updateExisting) : item_(item), update_(updateExisting) {}
    static std::vector<std::shared_ptr<MakerConstraint>> run(LayoutItem& item, const Block& block, bool update);
    MakerConstraint& line();

    LayoutItem& item_;
    bool update_;
    std::vector<std::shared_ptr<MakerConstraint>> lines_;
};

}  // namespace platform
