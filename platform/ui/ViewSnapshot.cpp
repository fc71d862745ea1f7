#include "platform/ui/ViewSnapshot.h"

#include "platform/graphics/ImageContext.h"
#include "platform/ui/Screen.h"

namespace platform {

Image::Ptr snapshotView(const View& view, double scale) {
    if (scale <= 0) {
        auto screen = Screen::main();
        scale = screen ? screen->scale() : 1;
    }
    return ImageContext::draw(view.bounds().size, false, scale, [&](Painter& painter) { view.layer().renderInContext(painter); });
}

}  // namespace platform
