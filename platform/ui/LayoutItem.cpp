#include "platform/ui/LayoutItem.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>

#include "platform/foundation/Log.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LayoutConstraint.h"

namespace platform {

namespace {
std::atomic<uint64_t> nextSerial{1};
}  // namespace

LayoutItem::LayoutItem() : serial_(nextSerial++), self_(std::make_shared<LayoutItem*>(this)) {}

LayoutItem::~LayoutItem() {
    // Constraints installed here lose their place; the ones that name this item elsewhere see it gone.
    for (const auto& c : constraints_) {
        c->active_ = false;
        c->installedOn_.reset();
        if (LayoutItem* maker = lock(c->madeBy_); maker && maker != this) maker->forgetMade(c.get());
    }
    self_.reset();
}

Size LayoutItem::intrinsicContentSizeForWidth(double) const { return intrinsicContentSize(); }

std::string LayoutItem::layoutDescription() const { return "item " + std::to_string(serial_); }

void LayoutItem::setContentHuggingPriority(double priority, LayoutAxis axis) {
    if (!isValidPriority(priority)) {
        Log::warning("Refused content hugging priority " + std::to_string(priority) + " of " + layoutDescription());
        return;
    }
    hugging_[index(axis)] = priority;
    layoutConstraintsChanged();
}

void LayoutItem::setContentCompressionResistancePriority(double priority, LayoutAxis axis) {
    if (!isValidPriority(priority)) {
        Log::warning("Refused compression resistance priority " + std::to_string(priority) + " of " +
                     layoutDescription());
        return;
    }
    resistance_[index(axis)] = priority;
    layoutConstraintsChanged();
}

void LayoutItem::addConstraint(const std::shared_ptr<LayoutConstraint>& c) {
    if (c) c->setActive(true);
}

void LayoutItem::addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& list) {
    LayoutConstraint::activateConstraints(list);
}

void LayoutItem::removeConstraint(const std::shared_ptr<LayoutConstraint>& c) {
    if (c && c->installedItem() == this) c->setActive(false);
}

void LayoutItem::removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& list) {
    for (const auto& c : list) removeConstraint(c);
}

LayoutItem* LayoutItem::closestCommonAncestor(LayoutItem* other) {
    if (!other || other == this) return this;
    std::unordered_set<LayoutItem*> mine;
    for (LayoutItem* i = this; i; i = i->layoutSuperitem()) mine.insert(i);
    for (LayoutItem* i = other; i; i = i->layoutSuperitem()) {
        if (mine.contains(i)) return i;
    }
    return nullptr;
}

void LayoutItem::install(const std::shared_ptr<LayoutConstraint>& c) {
    constraints_.push_back(c);
    layoutConstraintsChanged();
}

void LayoutItem::uninstall(const LayoutConstraint* c) {
    std::erase_if(constraints_, [&](const auto& p) { return p.get() == c; });
    layoutConstraintsChanged();
}

void LayoutItem::noteMade(const std::shared_ptr<LayoutConstraint>& c) {
    if (std::none_of(installed_.begin(), installed_.end(), [&](const auto& p) { return p == c; })) {
        installed_.push_back(c);
    }
}

void LayoutItem::forgetMade(const LayoutConstraint* c) {
    std::erase_if(installed_, [&](const auto& p) { return p.get() == c; });
}

std::vector<std::shared_ptr<MakerConstraint>> LayoutItem::mas_makeConstraints(const MakerBlock& block) {
    return ConstraintMaker::make(*this, block);
}

std::vector<std::shared_ptr<MakerConstraint>> LayoutItem::mas_remakeConstraints(const MakerBlock& block) {
    return ConstraintMaker::remake(*this, block);
}

std::vector<std::shared_ptr<MakerConstraint>> LayoutItem::mas_updateConstraints(const MakerBlock& block) {
    return ConstraintMaker::update(*this, block);
}

}  // namespace platform
