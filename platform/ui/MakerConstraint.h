#pragma once
// MakerConstraint: one line of a make block, "make.top().left().equalTo(other).offset(8)": one or more
// attributes of the block's item, one relation to one target, constants, a multiplier and a priority. When
// the block ends it installs one LayoutConstraint per attribute, and it stays the handle of those: offset,
// insets and priority change them in place later, uninstall/install (deactivate/activate) switch them.
//
// Targets: an item (each attribute relates to the same attribute of it), an item's attribute
// (other->mas_bottom()), or a value. A number sets the constant; for a width or height it stands alone,
// for a position it relates to the superitem's same attribute. A Size sets width and height, a Point the
// centre offsets, EdgeInsets the edges (bottom and right inwards).
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/LayoutAttribute.h"
#include "platform/ui/LayoutItem.h"

namespace platform {

class LayoutConstraint;

struct MakerTarget {
    enum class Kind { Item, Attribute, Number, Size, Point, Insets };
    Kind kind = Kind::Number;
    ItemAttribute attribute;  // Item and Attribute
    double number = 0;
    Size size;
    Point point;
    EdgeInsets insets;

    MakerTarget(LayoutItem& item) : kind(Kind::Item), attribute{&item, LayoutAttribute::NotAnAttribute} {}
    MakerTarget(LayoutItem* item) : kind(Kind::Item), attribute{item, LayoutAttribute::NotAnAttribute} {}
    template <class T, class = std::enable_if_t<std::is_base_of_v<LayoutItem, T>>>
    MakerTarget(const std::shared_ptr<T>& item) : MakerTarget(static_cast<LayoutItem*>(item.get())) {}
    MakerTarget(ItemAttribute a) : kind(Kind::Attribute), attribute(a) {}
    template <class N, class = std::enable_if_t<std::is_arithmetic_v<N>>>
    MakerTarget(N v) : kind(Kind::Number), number(static_cast<double>(v)) {}
    MakerTarget(Size s) : kind(Kind::Size), size(s) {}
    MakerTarget(Point p) : kind(Kind::Point), point(p) {}
    MakerTarget(EdgeInsets e) : kind(Kind::Insets), insets(e) {}
};

class MakerConstraint : public std::enable_shared_from_this<MakerConstraint> {
public:
    MakerConstraint(const MakerConstraint&) = delete;
    MakerConstraint& operator=(const MakerConstraint&) = delete;

    // More attributes on the same line (before the relation).
    MakerConstraint& left() { return attribute(LayoutAttribute::Left); }
    MakerConstraint& right() { return attribute(LayoutAttribute::Right); }
    MakerConstraint& top() { return attribute(LayoutAttribute::Top); }
    MakerConstraint& bottom() { return attribute(LayoutAttribute::Bottom); }
    MakerConstraint& leading() { return attribute(LayoutAttribute::Leading); }
    MakerConstraint& trailing() { return attribute(LayoutAttribute::Trailing); }
    MakerConstraint& width() { return attribute(LayoutAttribute::Width); }
    MakerConstraint& height() { return attribute(LayoutAttribute::Height); }
    MakerConstraint& centerX() { return attribute(LayoutAttribute::CenterX); }
    MakerConstraint& centerY() { return attribute(LayoutAttribute::CenterY); }
    MakerConstraint& edges();
    MakerConstraint& size();
    MakerConstraint& center();
    MakerConstraint& with() { return *this; }

    MakerConstraint& equalTo(const MakerTarget& target) { return relate(LayoutRelation::Equal, target); }
    MakerConstraint& greaterThanOrEqualTo(const MakerTarget& target) {
        return relate(LayoutRelation::GreaterThanOrEqual, target);
    }
    MakerConstraint& lessThanOrEqualTo(const MakerTarget& target) {
        return relate(LayoutRelation::LessThanOrEqual, target);
    }

    // Constants; on installed constraints they change the constants in place.
    MakerConstraint& offset(double v);
    MakerConstraint& inset(double v) { return insets(EdgeInsets::all(v)); }
    MakerConstraint& insets(EdgeInsets e);
    MakerConstraint& sizeOffset(Size s);
    MakerConstraint& centerOffset(Point p);
    MakerConstraint& multipliedBy(double m);  // before install only
    MakerConstraint& dividedBy(double d) { return multipliedBy(1.0 / d); }
    MakerConstraint& priority(double p);
    MakerConstraint& priorityLow() { return priority(LayoutPriority::DefaultLow); }
    MakerConstraint& priorityMedium() { return priority(LayoutPriority::Medium); }
    MakerConstraint& priorityHigh() { return priority(LayoutPriority::DefaultHigh); }

    // The handle, to keep ("topConstraint = make.top().equalTo(x)").
    std::shared_ptr<MakerConstraint> handle() { return shared_from_this(); }
    operator std::shared_ptr<MakerConstraint>() { return shared_from_this(); }

    // Installs (or activates again) its constraints; uninstall deactivates them and keeps them for later.
    void install();
    void uninstall();
    void activate() { install(); }
    void deactivate() { uninstall(); }
    bool isInstalled() const;

    const std::vector<LayoutAttribute>& attributes() const { return attributes_; }
    // The installed constraints, one per attribute (empty before install).
    const std::vector<std::shared_ptr<LayoutConstraint>>& layoutConstraints() const { return constraints_; }

private:
    friend class ConstraintMaker;
    MakerConstraint(LayoutItem& item, bool updateExisting) : item_(item.weakSelf()), update_(updateExisting) {}

    MakerConstraint& attribute(LayoutAttribute a);
    MakerConstraint& relate(LayoutRelation relation, const MakerTarget& target);
    void setConstantAt(size_t i, double v);
    LayoutItem* item() const;

    std::weak_ptr<LayoutItem*> item_;
    bool update_;
    std::vector<LayoutAttribute> attributes_;
    std::vector<double> constants_;
    bool related_ = false;
    LayoutRelation relation_ = LayoutRelation::Equal;
    bool targetIsItem_ = false;  // else a value: the superitem for positions, nothing for sizes
    std::weak_ptr<LayoutItem*> targetItem_;
    LayoutAttribute targetAttribute_ = LayoutAttribute::NotAnAttribute;
    double multiplier_ = 1;
    double priority_ = LayoutPriority::Required;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
};

}  // namespace platform
