#include "platform/ui/MakerConstraint.h"

#include <algorithm>

#include "platform/foundation/Log.h"
#include "platform/ui/LayoutConstraint.h"

namespace platform {

namespace {

// Whether two constraints differ at most in their constants: what an update block replaces.
bool similar(const LayoutConstraint& a, const LayoutConstraint& b) {
    return a.firstItem() == b.firstItem() && a.firstAttribute() == b.firstAttribute() &&
           a.secondItem() == b.secondItem() && a.secondAttribute() == b.secondAttribute() &&
           a.relation() == b.relation() && a.multiplier() == b.multiplier() && a.priority() == b.priority();
}

}  // namespace

LayoutItem* MakerConstraint::item() const { return LayoutItem::lock(item_); }

MakerConstraint& MakerConstraint::attribute(LayoutAttribute a) {
    if (related_) {
        Log::error(std::string("An attribute (") + attributeName(a) + ") added after the relation is ignored");
        return *this;
    }
    attributes_.push_back(a);
    constants_.push_back(0);
    return *this;
}

MakerConstraint& MakerConstraint::edges() { return top().left().bottom().right(); }

MakerConstraint& MakerConstraint::size() { return width().height(); }

MakerConstraint& MakerConstraint::center() { return centerX().centerY(); }

MakerConstraint& MakerConstraint::relate(LayoutRelation relation, const MakerTarget& target) {
    if (related_) {
        Log::error("A second relation on one constraint line is ignored");
        return *this;
    }
    related_ = true;
    relation_ = relation;
    switch (target.kind) {
        case MakerTarget::Kind::Item:
        case MakerTarget::Kind::Attribute:
            targetIsItem_ = true;
            if (target.attribute.item) targetItem_ = target.attribute.item->weakSelf();
            targetAttribute_ = target.attribute.attribute;
            break;
        case MakerTarget::Kind::Number:
            offset(target.number);
            break;
        case MakerTarget::Kind::Size:
            sizeOffset(target.size);
            break;
        case MakerTarget::Kind::Point:
            centerOffset(target.point);
            break;
        case MakerTarget::Kind::Insets:
            insets(target.insets);
            break;
    }
    return *this;
}

void MakerConstraint::setConstantAt(size_t i, double v) {
    constants_[i] = v;
    if (i < constraints_.size() && constraints_[i]) constraints_[i]->setConstant(v);
}

MakerConstraint& MakerConstraint::offset(double v) {
    for (size_t i = 0; i < attributes_.size(); ++i) setConstantAt(i, v);
    return *this;
}

MakerConstraint& MakerConstraint::insets(EdgeInsets e) {
    for (size_t i = 0; i < attributes_.size(); ++i) {
        switch (attributes_[i]) {
            case LayoutAttribute::Left:
            case LayoutAttribute::Leading:
                setConstantAt(i, e.left);
                break;
            case LayoutAttribute::Top:
                setConstantAt(i, e.top);
                break;
            case LayoutAttribute::Bottom:
                setConstantAt(i, -e.bottom);
                break;
            case LayoutAttribute::Right:
            case LayoutAttribute::Trailing:
                setConstantAt(i, -e.right);
                break;
            default:
                break;
        }
    }
    return *this;
}

MakerConstraint& MakerConstraint::sizeOffset(Size s) {
    for (size_t i = 0; i < attributes_.size(); ++i) {
        if (attributes_[i] == LayoutAttribute::Width) setConstantAt(i, s.width);
        if (attributes_[i] == LayoutAttribute::Height) setConstantAt(i, s.height);
    }
    return *this;
}

MakerConstraint& MakerConstraint::centerOffset(Point p) {
    for (size_t i = 0; i < attributes_.size(); ++i) {
        if (attributes_[i] == LayoutAttribute::CenterX) setConstantAt(i, p.x);
        if (attributes_[i] == LayoutAttribute::CenterY) setConstantAt(i, p.y);
    }
    return *this;
}

MakerConstraint& MakerConstraint::multipliedBy(double m) {
    if (!constraints_.empty()) {
        Log::error("The multiplier of an installed constraint cannot change");
        return *this;
    }
    multiplier_ = m;
    return *this;
}

MakerConstraint& MakerConstraint::priority(double p) {
    priority_ = p;
    for (const auto& c : constraints_) {
        if (c) c->setPriority(p);
    }
    return *this;
}

bool MakerConstraint::isInstalled() const {
    return !constraints_.empty() &&
           std::all_of(constraints_.begin(), constraints_.end(), [](const auto& c) { return c && c->isActive(); });
}

void MakerConstraint::install() {
    LayoutItem* first = item();
    if (!first) return;
    if (!constraints_.empty()) {
        // Installed before: the same constraints come back.
        for (const auto& c : constraints_) {
            if (c) c->setActive(true);
        }
        return;
    }
    if (!related_) {
        Log::error("A constraint line of " + first->layoutDescription() + " has no relation; nothing installed");
        return;
    }
    LayoutItem* targetItem = LayoutItem::lock(targetItem_);
    if (targetIsItem_ && !targetItem) {
        Log::error("A constraint line of " + first->layoutDescription() + " names an item that is gone");
        return;
    }
    constraints_.assign(attributes_.size(), nullptr);
    for (size_t i = 0; i < attributes_.size(); ++i) {
        const LayoutAttribute a = attributes_[i];
        LayoutItem* second = nullptr;
        LayoutAttribute secondAttribute = LayoutAttribute::NotAnAttribute;
        if (targetIsItem_) {
            second = targetItem;
            secondAttribute = targetAttribute_ == LayoutAttribute::NotAnAttribute ? a : targetAttribute_;
        } else if (!isSizeAttribute(a)) {
            second = first->layoutSuperitem();
            secondAttribute = a;
            if (!second) {
                Log::error(std::string("Cannot set the ") + attributeName(a) + " of " + first->layoutDescription() +
                           " to a value: it has no superitem");
                continue;
            }
        }
        auto made = LayoutConstraint::make(first, a, relation_, second, secondAttribute, multiplier_, constants_[i]);
        if (!made) continue;
        made->setPriority(priority_);
        if (update_) {
            for (const auto& existing : first->mas_installedConstraints()) {
                if (similar(*existing, *made)) {
                    existing->setConstant(constants_[i]);
                    made = existing;
                    break;
                }
            }
        }
        made->madeBy_ = first->weakSelf();
        made->setActive(true);
        constraints_[i] = made;
    }
}

void MakerConstraint::uninstall() {
    for (const auto& c : constraints_) {
        if (c) c->setActive(false);
    }
}

}  // namespace platform
