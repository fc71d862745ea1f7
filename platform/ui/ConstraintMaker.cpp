#include "platform/ui/ConstraintMaker.h"

#include "platform/ui/LayoutConstraint.h"

namespace platform {

MakerConstraint& ConstraintMaker::line() {
    lines_.push_back(std::shared_ptr<MakerConstraint>(new MakerConstraint(item_, update_)));
    return *lines_.back();
}

std::vector<std::shared_ptr<MakerConstraint>> ConstraintMaker::run(LayoutItem& item, const Block& block, bool update) {
    item.setTranslatesAutoresizingMaskIntoConstraints(false);
    ConstraintMaker maker(item, update);
    if (block) block(maker);
    for (const auto& l : maker.lines_) l->install();
    return std::move(maker.lines_);
}

std::vector<std::shared_ptr<MakerConstraint>> ConstraintMaker::make(LayoutItem& item, const Block& block) {
    return run(item, block, false);
}

std::vector<std::shared_ptr<MakerConstraint>> ConstraintMaker::remake(LayoutItem& item, const Block& block) {
    auto installed = item.mas_installedConstraints();
    LayoutConstraint::deactivateConstraints(installed);
    return run(item, block, false);
}

std::vector<std::shared_ptr<MakerConstraint>> ConstraintMaker::update(LayoutItem& item, const Block& block) {
    return run(item, block, true);
}

}  // namespace platform
