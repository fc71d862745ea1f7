#include "platform/ui/LayoutAttribute.h"

namespace platform {

const char* attributeName(LayoutAttribute a) {
    switch (a) {
        case LayoutAttribute::NotAnAttribute:
            return "notAnAttribute";
        case LayoutAttribute::Left:
            return "left";
        case LayoutAttribute::Right:
            return "right";
        case LayoutAttribute::Top:
            return "top";
        case LayoutAttribute::Bottom:
            return "bottom";
        case LayoutAttribute::Leading:
            return "leading";
        case LayoutAttribute::Trailing:
            return "trailing";
        case LayoutAttribute::Width:
            return "width";
        case LayoutAttribute::Height:
            return "height";
        case LayoutAttribute::CenterX:
            return "centerX";
        case LayoutAttribute::CenterY:
            return "centerY";
    }
    return "notAnAttribute";
}

const char* relationSymbol(LayoutRelation r) {
    switch (r) {
        case LayoutRelation::LessThanOrEqual:
            return "<=";
        case LayoutRelation::GreaterThanOrEqual:
            return ">=";
        case LayoutRelation::Equal:
            break;
    }
    return "==";
}

}  // namespace platform
