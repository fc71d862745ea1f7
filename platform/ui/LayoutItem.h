#pragma once
// LayoutItem: what constraint-based layout needs of a thing it places (a view or a layout guide), and the
// layout state such a thing keeps.
//
// A subclass tells layout where the item sits in its tree (superitem, subitems), its layout direction, its
// intrinsic content size, and, when its frame is set by code rather than by constraints
// (translatesAutoresizingMaskIntoConstraints), that frame. LayoutEngine reads all of this at each pass and
// gives frames back. The item itself keeps:
// - the constraints installed on it (an active constraint is installed on the nearest common ancestor of its
//   items), which is where a layout pass finds them;
// - its content hugging and compression resistance priorities per axis (250 and 750 by default);
// - the constraints its own make/remake/update blocks installed (what remake removes).
//
// Constraints refer to their items weakly: once an item is gone, constraints that name it are skipped.
// A new LayoutItem does not translate its frame into constraints; a view sets that on in its constructor.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/LayoutAttribute.h"

namespace platform {

class LayoutConstraint;
class LayoutItem;
class ConstraintMaker;
class MakerConstraint;

// One attribute of one item, the right-hand side of a constraint ("view.mas_bottom"). With NotAnAttribute it
// stands for the item itself: each attribute relates to the same attribute of that item.
struct ItemAttribute {
    LayoutItem* item = nullptr;
    LayoutAttribute attribute = LayoutAttribute::NotAnAttribute;
};

class LayoutItem {
public:
    LayoutItem();
    virtual ~LayoutItem();
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;

    // ---- what the item tells layout

    virtual LayoutItem* layoutSuperitem() const = 0;
    // The items laid out inside this one (subviews, and layout guides it owns).
    virtual std::vector<LayoutItem*> layoutSubitems() const = 0;
    // Whether leading is the right edge.
    virtual bool layoutRightToLeft() const { return false; }
    // Per axis, kNoIntrinsicMetric when the item has no size of its own on it.
    virtual Size intrinsicContentSize() const { return {kNoIntrinsicMetric, kNoIntrinsicMetric}; }
    // Items whose height follows from the width they get (text that wraps): the engine asks them again with
    // the width it laid them out at and solves once more.
    virtual bool intrinsicHeightDependsOnWidth() const { return false; }
    virtual Size intrinsicContentSizeForWidth(double width) const;
    // For the constraints between this item and the items inside it: the item that stands for this one's
    // edges (left, right, top, bottom, leading, trailing), as a scrolling view's content guide stands for its
    // content area; sizes and centres stay this item's own. Constraints with the content item itself are not
    // redirected (that is how the owner places it). Null: this item itself.
    virtual LayoutItem* layoutContentItem() const { return nullptr; }
    // The frame code gave it, in the superitem's coordinates; used while it translates its frame.
    virtual Rect layoutFrameFromCode() const { return {}; }
    // While it translates its frame: how that frame follows a change of the superitem's size (a view's
    // autoresizing mask). Per axis, the shares of the change that go to the leading margin and to the
    // length, and the superitem's size that the frame from code was given against. By default the frame
    // holds whatever the superitem's size.
    struct FrameResizing {
        double x = 0, width = 0, y = 0, height = 0;
        Size superitemSize;
        bool sameShares(const FrameResizing& o) const {
            return x == o.x && width == o.width && y == o.y && height == o.height;
        }
    };
    virtual FrameResizing layoutFrameResizing() const { return {}; }
    // Whether the item and the items inside it may be laid out by an engine of their own rather than the
    // enclosing tree's: an item placed by code (whose frame no constraint of the tree changes) whose tree no
    // outside constraint names. The enclosing tree's engine leaves such an item out; the engine that finds a
    // constraint across its edge refuses it for good, and the tree lays it out with the rest from then on.
    virtual bool laysOutOnItsOwn() const { return false; }
    void refuseLayoutOnItsOwn() { ownLayoutRefused_ = true; }
    bool layoutOnItsOwnRefused() const { return ownLayoutRefused_; }
    // A short name for logs ("UILabel 0x2a").
    virtual std::string layoutDescription() const;
    // Told when the constraints installed on it or naming it, or its own priorities, change (one is added or
    // removed, or a constant or priority is set), so that a view can mark itself and the view that places it
    // for the next layout pass.
    virtual void layoutConstraintsChanged() {}

    // ---- layout state

    // A number no other item gets, which the engine keys its records by.
    uint64_t layoutSerial() const { return serial_; }

    bool translatesAutoresizingMaskIntoConstraints() const { return translates_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool on) { translates_ = on; }

    double contentHuggingPriority(LayoutAxis axis) const { return hugging_[index(axis)]; }
    void setContentHuggingPriority(double priority, LayoutAxis axis);
    double contentCompressionResistancePriority(LayoutAxis axis) const { return resistance_[index(axis)]; }
    void setContentCompressionResistancePriority(double priority, LayoutAxis axis);

    // The active constraints installed on this item.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return constraints_; }
    // Activates constraints (they install themselves on the common ancestor of their items), and deactivates.
    void addConstraint(const std::shared_ptr<LayoutConstraint>& c);
    void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& list);
    void removeConstraint(const std::shared_ptr<LayoutConstraint>& c);
    void removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>& list);

    // The nearest item that is this one or an ancestor of it and also this or an ancestor of other; null when
    // they are in different trees. Null other gives this item.
    LayoutItem* closestCommonAncestor(LayoutItem* other);

    // ---- the make / remake / update blocks

    using MakerBlock = std::function<void(ConstraintMaker&)>;
    std::vector<std::shared_ptr<MakerConstraint>> mas_makeConstraints(const MakerBlock& block);
    std::vector<std::shared_ptr<MakerConstraint>> mas_remakeConstraints(const MakerBlock& block);
    std::vector<std::shared_ptr<MakerConstraint>> mas_updateConstraints(const MakerBlock& block);
    // The constraints this item's blocks installed and that are still active.
    const std::vector<std::shared_ptr<LayoutConstraint>>& mas_installedConstraints() const { return installed_; }

    ItemAttribute mas_left() { return {this, LayoutAttribute::Left}; }
    ItemAttribute mas_right() { return {this, LayoutAttribute::Right}; }
    ItemAttribute mas_top() { return {this, LayoutAttribute::Top}; }
    ItemAttribute mas_bottom() { return {this, LayoutAttribute::Bottom}; }
    ItemAttribute mas_leading() { return {this, LayoutAttribute::Leading}; }
    ItemAttribute mas_trailing() { return {this, LayoutAttribute::Trailing}; }
    ItemAttribute mas_width() { return {this, LayoutAttribute::Width}; }
    ItemAttribute mas_height() { return {this, LayoutAttribute::Height}; }
    ItemAttribute mas_centerX() { return {this, LayoutAttribute::CenterX}; }
    ItemAttribute mas_centerY() { return {this, LayoutAttribute::CenterY}; }

private:
    friend class LayoutConstraint;
    friend class ConstraintMaker;
    friend class MakerConstraint;

    static size_t index(LayoutAxis axis) { return axis == LayoutAxis::Horizontal ? 0 : 1; }
    std::weak_ptr<LayoutItem*> weakSelf() const { return self_; }
    // The item a weak reference names, or null once it is gone.
    static LayoutItem* lock(const std::weak_ptr<LayoutItem*>& ref) {
        auto p = ref.lock();
        return p ? *p : nullptr;
    }
    void install(const std::shared_ptr<LayoutConstraint>& c);
    void uninstall(const LayoutConstraint* c);
    void noteMade(const std::shared_ptr<LayoutConstraint>& c);
    void forgetMade(const LayoutConstraint* c);

    uint64_t serial_;
    std::shared_ptr<LayoutItem*> self_;
    bool translates_ = false;
    bool ownLayoutRefused_ = false;
    double hugging_[2] = {LayoutPriority::DefaultLow, LayoutPriority::DefaultLow};
    double resistance_[2] = {LayoutPriority::DefaultHigh, LayoutPriority::DefaultHigh};
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    std::vector<std::shared_ptr<LayoutConstraint>> installed_;
};

}  // namespace platform
