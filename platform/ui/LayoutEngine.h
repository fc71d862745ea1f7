#pragma once
// LayoutEngine: solves the constraints of a tree of layout items and gives their frames.
//
// Each pass walks the tree from a root and brings one incremental solver up to date with what it finds, so
// that a pass after a small change (a constant, one constraint, one intrinsic size) costs little:
// - every item gets four unknowns: left, top, width and height, in the coordinates of the root's frame;
// - the active constraints installed on the items of the tree, whose items are all in the tree, are in the
//   solver; ones that left, or were deactivated, are taken out, changed constants and priorities are passed
//   on;
// - an item with an intrinsic size gets, per axis, "size <= intrinsic" at its hugging priority and
//   "size >= intrinsic" at its compression resistance priority; an item whose height depends on its width is
//   asked again at the width it got and the tree solved once more;
// - an item that translates its frame into constraints is held, at required priority, at the frame code gave
//   it, relative to its superitem;
// - the root is held at the frame given to the pass (or, when fitting, at a size with given priorities).
// A required constraint that cannot hold with the others is left out of the solution and logged once
// ("Unable to simultaneously satisfy constraints"); it is tried again after the next change.
#include <memory>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/LayoutAttribute.h"

namespace platform {

class LayoutConstraint;
class LayoutItem;
class LayoutSolver;

class LayoutEngine {
public:
    LayoutEngine();
    ~LayoutEngine();
    LayoutEngine(const LayoutEngine&) = delete;
    LayoutEngine& operator=(const LayoutEngine&) = delete;

    // Lays out the tree under root, root's frame being rootFrame.
    void layout(LayoutItem& root, const Rect& rootFrame);
    // The size root takes when its width is held to target.width at horizontalPriority and its height to
    // target.height at verticalPriority, everything inside it laid out accordingly (root at the origin).
    // At the fitting-size level (50) on both, this is the smallest size the content allows.
    Size fittingSize(LayoutItem& root, Size target, double horizontalPriority = LayoutPriority::FittingSizeLevel,
                     double verticalPriority = LayoutPriority::FittingSizeLevel);

    // Whether the item was in the last pass.
    bool contains(const LayoutItem& item) const;
    // The item's frame from the last pass, in the coordinates of the root's frame; empty when not in it.
    Rect frame(const LayoutItem& item) const;
    // The same, relative to the origin of its superitem's frame.
    Rect frameInSuperitem(const LayoutItem& item) const;

    // Required constraints that could not hold in the last pass.
    std::vector<std::shared_ptr<LayoutConstraint>> unsatisfiedConstraints() const;
    // How many constraints the solver holds (the items' own and the engine's).
    size_t solverConstraintCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
