#pragma once
// A picture of a view as it stands now (drawViewHierarchyInRect / renderInContext into an image context):
// its layer tree in the model state, in the view's own coordinates, at the main screen's scale unless given.
// A window snapshots what the app shows; blur it with Image::blurred for a frosted cover.
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

namespace platform {

Image::Ptr snapshotView(const View& view, double scale = 0);

}  // namespace platform
