#pragma once
// LinearConstraint: lhs REL rhs at a priority, kept as one expression (lhs − rhs) REL 0.
#include "platform/ui/LayoutAttribute.h"
#include "platform/ui/LinearExpression.h"

namespace platform {

struct LinearConstraint {
    LinearExpression expression;  // lhs − rhs
    LayoutRelation relation = LayoutRelation::Equal;
    double priority = LayoutPriority::Required;

    LinearConstraint() = default;
    LinearConstraint(const LinearExpression& lhs, LayoutRelation rel, const LinearExpression& rhs,
                     double priority_ = LayoutPriority::Required)
        : expression(lhs - rhs), relation(rel), priority(priority_) {}
};

}  // namespace platform
