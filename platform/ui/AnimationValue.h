#pragma once
// AnimationValue: a value that an animation moves a layer's key path through (the platform's boxed values of
// fromValue, toValue, byValue and key-frame values), with the arithmetic animations need, and the layer key
// paths that animations can drive.
#include <optional>
#include <string_view>
#include <variant>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/LayerState.h"

namespace platform {

using AnimationValue = std::variant<double, Point, Size, Rect, Color, Transform3D>;

namespace animvalue {

// a + (b − a)·t, component by component; transforms through their translation, rotation and scale, colours
// through their RGBA components. Values of different kinds give b.
AnimationValue interpolate(const AnimationValue& a, const AnimationValue& b, double t);
// a + b (transforms: b applied after a).
AnimationValue add(const AnimationValue& a, const AnimationValue& b);
// a − b (transforms: a with b undone).
AnimationValue subtract(const AnimationValue& a, const AnimationValue& b);
// a added to itself n times (n ≥ 0; 0 gives the value's zero).
AnimationValue multiply(const AnimationValue& a, double n);

// The key paths of a layer's state that animations drive: "position" (and ".x", ".y"), "bounds" ("bounds.origin",
// "bounds.size" and their components), "anchorPoint", "zPosition", "opacity", "hidden" (0 or 1), "cornerRadius",
// "borderWidth", "borderColor", "backgroundColor" (none reads as clear), "shadowColor", "shadowOpacity",
// "shadowOffset", "shadowRadius", "strokeStart", "strokeEnd", "transform" and its parts ("transform.scale",
// ".scale.x/.y/.z", "transform.rotation" = ".rotation.z", "transform.translation", ".translation.x/.y/.z").
// Transform parts are read from and written into the transform's translation, z rotation and scale.
std::optional<AnimationValue> get(const LayerState& state, std::string_view keyPath);
// False when the key path is not one of these or the value is of another kind.
bool set(LayerState& state, std::string_view keyPath, const AnimationValue& value);

}  // namespace animvalue
}  // namespace platform
