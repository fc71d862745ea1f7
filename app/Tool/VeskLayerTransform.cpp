#include "app/Tool/VeskLayerTransform.h"

namespace VeskLayerTransform {

#define VESK_LAYER_TRANSFORM(name, Name, keyPath)                                                             \
    double name(const platform::Layer& layer) { return layer.valueForKeyPath(keyPath).value_or(0); }          \
    void set##Name(platform::Layer& layer, double value) { layer.setValueForKeyPath(keyPath, value); }
VESK_LAYER_TRANSFORM(transformRotation, TransformRotation, "transform.rotation")
VESK_LAYER_TRANSFORM(transformRotationX, TransformRotationX, "transform.rotation.x")
VESK_LAYER_TRANSFORM(transformRotationY, TransformRotationY, "transform.rotation.y")
VESK_LAYER_TRANSFORM(transformRotationZ, TransformRotationZ, "transform.rotation.z")
VESK_LAYER_TRANSFORM(transformScale, TransformScale, "transform.scale")
VESK_LAYER_TRANSFORM(transformScaleX, TransformScaleX, "transform.scale.x")
VESK_LAYER_TRANSFORM(transformScaleY, TransformScaleY, "transform.scale.y")
VESK_LAYER_TRANSFORM(transformScaleZ, TransformScaleZ, "transform.scale.z")
VESK_LAYER_TRANSFORM(transformTranslationX, TransformTranslationX, "transform.translation.x")
VESK_LAYER_TRANSFORM(transformTranslationY, TransformTranslationY, "transform.translation.y")
VESK_LAYER_TRANSFORM(transformTranslationZ, TransformTranslationZ, "transform.translation.z")
#undef VESK_LAYER_TRANSFORM

}  // namespace VeskLayerTransform
