#pragma once
// ViewFactory: views built in code under a name, standing in for the interface files the design loads views
// from. A builder makes the view with its subviews and fills the members that were outlets (views and
// constraint handles); load() runs it and then the view's awakeFromNib(), as loading an interface file does.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/View.h"

namespace platform {

class ViewFactory {
public:
    using Builder = std::function<ViewPtr()>;

    // Registers (or replaces) the builder of a name.
    static void registerView(std::string name, Builder builder);
    static bool has(std::string_view name);
    // A new view of the named kind, awoken; null for an unknown name.
    static ViewPtr load(std::string_view name);
    template <class T>
    static std::shared_ptr<T> loadAs(std::string_view name) {
        return std::dynamic_pointer_cast<T>(load(name));
    }
    static void resetForTesting();
};

// ViewFactory::load under the design's short name.
inline ViewPtr loadView(std::string_view name) { return ViewFactory::load(name); }

// Registers the platform's view and layer classes in the ClassRegistry under their design names ("UIView",
// "UIWindow", "CALayer", "CAShapeLayer", "CAGradientLayer", "CATextLayer").
void registerUIClasses();

}  // namespace platform
