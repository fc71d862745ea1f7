#pragma once
// The vocabulary of constraint-based layout: the attributes of a layout item, the relations between two
// attributes, the two axes, and the priority levels in use.
//
// Priorities run from 1 to 1000. 1000 is required: such a constraint holds exactly or is reported as
// unsatisfiable. Below that, priorities are strict levels: a constraint of a higher priority wins over any
// number of constraints of lower priorities together, and constraints of one priority share its errors.
#include <cmath>
#include <string>

namespace platform {

enum class LayoutAttribute {
    NotAnAttribute,
    Left,
    Right,
    Top,
    Bottom,
    Leading,
    Trailing,
    Width,
    Height,
    CenterX,
    CenterY,
};

enum class LayoutRelation { LessThanOrEqual = -1, Equal = 0, GreaterThanOrEqual = 1 };

enum class LayoutAxis { Horizontal = 0, Vertical = 1 };

namespace LayoutPriority {
inline constexpr double Required = 1000;
inline constexpr double DefaultHigh = 750;
inline constexpr double Medium = 500;
inline constexpr double DefaultLow = 250;
inline constexpr double FittingSizeLevel = 50;
}  // namespace LayoutPriority

// A priority within 1 … 1000 (not a NaN or an infinity).
inline bool isValidPriority(double p) { return std::isfinite(p) && p >= 1 && p <= LayoutPriority::Required; }

// The size an item reports on an axis where it has no intrinsic size of its own.
inline constexpr double kNoIntrinsicMetric = -1;

// Width and height.
constexpr bool isSizeAttribute(LayoutAttribute a) {
    return a == LayoutAttribute::Width || a == LayoutAttribute::Height;
}
// The four edges and leading and trailing.
constexpr bool isEdgeAttribute(LayoutAttribute a) {
    switch (a) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Right:
        case LayoutAttribute::Top:
        case LayoutAttribute::Bottom:
        case LayoutAttribute::Leading:
        case LayoutAttribute::Trailing:
            return true;
        default:
            return false;
    }
}
// Leading and trailing: left or right by the item's layout direction.
constexpr bool isDirectionalAttribute(LayoutAttribute a) {
    return a == LayoutAttribute::Leading || a == LayoutAttribute::Trailing;
}
constexpr LayoutAxis axisOf(LayoutAttribute a) {
    switch (a) {
        case LayoutAttribute::Top:
        case LayoutAttribute::Bottom:
        case LayoutAttribute::Height:
        case LayoutAttribute::CenterY:
            return LayoutAxis::Vertical;
        default:
            return LayoutAxis::Horizontal;
    }
}

// "left", "width", "centerX" …; "notAnAttribute".
const char* attributeName(LayoutAttribute a);
// "==", "<=", ">=".
const char* relationSymbol(LayoutRelation r);

}  // namespace platform
