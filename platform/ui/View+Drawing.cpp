// View: custom drawing into the layer's backing, and learning which classes draw at all.
#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// Whether a view class draws, learnt from the first backing one of its views drew: a class whose drawRect is
// View's own (it marks that it ran) and that left the backing clear draws nothing.
std::unordered_map<std::type_index, bool>& viewDrawingClasses() {
    // The platform's own plain classes are known; the first window need not find out.
    static std::unordered_map<std::type_index, bool> classes = {{std::type_index(typeid(View)), false},
                                                                {std::type_index(typeid(Window)), false}};
    return classes;
}

bool isClear(const Image& image) {
    const uint32_t* p = image.pixels();
    return std::all_of(p, p + static_cast<size_t>(image.pixelWidth()) * image.pixelHeight(),
                       [](uint32_t v) { return v == 0; });
}

}  // namespace

void View::drawRect(Painter&, const Rect&) { baseDrawRectRan_ = true; }

void View::setNeedsDisplay() { setNeedsDisplayInRect(bounds()); }

void View::setNeedsDisplayInRect(const Rect& rect) {
    auto it = viewDrawingClasses().find(std::type_index(typeid(*this)));
    if (it != viewDrawingClasses().end() && !it->second) return;
    layer_->setNeedsDisplayInRect(rect);
}

bool View::drawsLayerContent(const Layer&) {
    auto it = viewDrawingClasses().find(std::type_index(typeid(*this)));
    return it == viewDrawingClasses().end() || it->second;
}

void View::drawLayer(Layer&, Painter& painter, const Rect& dirty) {
    baseDrawRectRan_ = false;
    drawRect(painter, dirty);
}

bool View::keepsBacking(const Layer&, const Image& drawn) {
    auto key = std::type_index(typeid(*this));
    auto it = viewDrawingClasses().find(key);
    if (it != viewDrawingClasses().end()) return it->second;
    bool draws = !(baseDrawRectRan_ && isClear(drawn));
    viewDrawingClasses()[key] = draws;
    return draws;
}

double View::backingScale(const Layer&) const {
    if (window_) return window_->screen()->scale();
    return Screen::main()->scale();
}

}  // namespace platform
