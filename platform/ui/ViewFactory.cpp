#include "platform/ui/ViewFactory.h"

#include <map>

#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayer.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

std::map<std::string, ViewFactory::Builder, std::less<>>& builders() {
    static std::map<std::string, ViewFactory::Builder, std::less<>> map;
    return map;
}

}  // namespace

void ViewFactory::registerView(std::string name, Builder builder) { builders()[std::move(name)] = std::move(builder); }

bool ViewFactory::has(std::string_view name) { return builders().find(name) != builders().end(); }

ViewPtr ViewFactory::load(std::string_view name) {
    auto it = builders().find(name);
    if (it == builders().end() || !it->second) return nullptr;
    ViewPtr view = it->second();
    if (view) view->awakeFromNib();
    return view;
}

void ViewFactory::resetForTesting() { builders().clear(); }

void registerUIClasses() {
    auto& registry = ClassRegistry::shared();
    registry.add<View>("UIView");
    registry.add<Window>("UIWindow");
    registry.add<Layer>("CALayer");
    registry.add<ShapeLayer>("CAShapeLayer");
    registry.add<GradientLayer>("CAGradientLayer");
    registry.add<TextLayer>("CATextLayer");
}

}  // namespace platform
