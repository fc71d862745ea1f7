#pragma once
// LayoutConstraint: first.attribute REL second.attribute × multiplier + constant, at a priority.
//
// A constraint is made inactive; activating it installs it on the nearest common ancestor of its items,
// where the next layout pass finds it. Its constant, priority and active state can change at any time and
// take effect at the next pass, incrementally. Items are held weakly.
//
// Leading and trailing become left or right by each item's layout direction. When the first attribute is
// leading or trailing of a right-to-left item, the whole relation is mirrored: "a.leading == b.leading + 20"
// puts a 20 points in from b's right edge, and "<=" keeps its meaning along the reading direction.
//
// Invalid pairings are refused with a logged message and a null result, as the platform refuses them: a
// horizontal position with a vertical one, a size with a position, a position set to a constant (no second
// item or a zero multiplier), leading/trailing with left/right, an attribute of NotAnAttribute on the first
// item, a multiplier or constant that is not finite.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/LayoutAttribute.h"

namespace platform {

class LayoutItem;

class LayoutConstraint : public Object {
public:
    // constraintWithItem:attribute:relatedBy:toItem:attribute:multiplier:constant:
    static std::shared_ptr<LayoutConstraint> make(LayoutItem* first, LayoutAttribute firstAttribute,
                                                  LayoutRelation relation, LayoutItem* second,
                                                  LayoutAttribute secondAttribute, double multiplier = 1,
                                                  double constant = 0);
    // Whether make() would accept these; when not, *why says what is wrong.
    static bool isValidPairing(LayoutItem* first, LayoutAttribute firstAttribute, LayoutItem* second,
                               LayoutAttribute secondAttribute, double multiplier, std::string* why = nullptr);

    std::string className() const override { return "NSLayoutConstraint"; }

    LayoutItem* firstItem() const;
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutRelation relation() const { return relation_; }
    LayoutItem* secondItem() const;
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    double multiplier() const { return multiplier_; }
    // Whether it was made with a second item (which may be gone by now).
    bool hasSecondItem() const { return hasSecond_; }

    double constant() const { return constant_; }
    void setConstant(double constant);  // a value that is not finite is refused (logged)
    double priority() const { return priority_; }
    void setPriority(double priority);  // outside 1…1000 is refused (logged)

    bool isActive() const { return active_; }
    // Activating fails (logged, stays inactive) when the items have no common ancestor or one is gone.
    void setActive(bool active);
    static void activateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& list);
    static void deactivateConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& list);

    // The item it is installed on while active.
    LayoutItem* installedItem() const;

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(const std::string& identifier) { identifier_ = identifier; }

    // "<LayoutConstraint label.leading == superview.leading + 16 @750>"
    std::string description() const;

private:
    friend class LayoutItem;
    friend class MakerConstraint;
    LayoutConstraint() = default;
    // Tells the item it is installed on and the items it names that it changed.
    void tellItems() const;

    std::weak_ptr<LayoutItem*> first_, second_, installedOn_, madeBy_;
    LayoutAttribute firstAttribute_ = LayoutAttribute::NotAnAttribute;
    LayoutAttribute secondAttribute_ = LayoutAttribute::NotAnAttribute;
    LayoutRelation relation_ = LayoutRelation::Equal;
    bool hasSecond_ = false;
    double multiplier_ = 1;
    double constant_ = 0;
    double priority_ = LayoutPriority::Required;
    bool active_ = false;
    std::string identifier_;
};

}  // namespace platform
