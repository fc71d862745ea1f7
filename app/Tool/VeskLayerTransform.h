#pragma once
// Transform values of a layer by key path ("transform.rotation", "transform.scale.x" …), as named numbers: the
// setter stores the number under its key path, the getter reads it back (0 when the layer has none).
#include "platform/ui/Layer.h"

namespace VeskLayerTransform {

#define VESK_LAYER_TRANSFORM(name, Name)                      \
    double name(const platform::Layer& layer);                \
    void set##Name(platform::Layer& layer, double value);
// transformRotation / setTransformRotation: "transform.rotation"; …X, …Y, …Z: "transform.rotation.x" …
VESK_LAYER_TRANSFORM(transformRotation, TransformRotation)
VESK_LAYER_TRANSFORM(transformRotationX, TransformRotationX)
VESK_LAYER_TRANSFORM(transformRotationY, TransformRotationY)
VESK_LAYER_TRANSFORM(transformRotationZ, TransformRotationZ)
// transformScale …: "transform.scale", "transform.scale.x" …
VESK_LAYER_TRANSFORM(transformScale, TransformScale)
VESK_LAYER_TRANSFORM(transformScaleX, TransformScaleX)
VESK_LAYER_TRANSFORM(transformScaleY, TransformScaleY)
VESK_LAYER_TRANSFORM(transformScaleZ, TransformScaleZ)
// transformTranslationX …: "transform.translation.x" …
VESK_LAYER_TRANSFORM(transformTranslationX, TransformTranslationX)
VESK_LAYER_TRANSFORM(transformTranslationY, TransformTranslationY)
VESK_LAYER_TRANSFORM(transformTranslationZ, TransformTranslationZ)
#undef VESK_LAYER_TRANSFORM

}  // namespace VeskLayerTransform
