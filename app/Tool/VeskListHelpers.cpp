#include "app/Tool/VeskListHelpers.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>

std::string reuseIdentifierOfType(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The last component outside template arguments.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

namespace {

void scrollTo(platform::ScrollView& scroll, std::optional<double> x, std::optional<double> y, bool animated) {
    auto offset = scroll.contentOffset();
    scroll.setContentOffset({x.value_or(offset.x), y.value_or(offset.y)}, animated);
}

}  // namespace

void scrollToTop(platform::ScrollView& scroll, bool animated) {
    scrollTo(scroll, std::nullopt, -scroll.contentInset().top, animated);
}

void scrollToBottom(platform::ScrollView& scroll, bool animated) {
    double y = scroll.contentSize().height - scroll.bounds().size.height + scroll.contentInset().bottom;
    scrollTo(scroll, std::nullopt, y, animated);
}

void scrollToLeft(platform::ScrollView& scroll, bool animated) {
    scrollTo(scroll, -scroll.contentInset().left, std::nullopt, animated);
}

void scrollToRight(platform::ScrollView& scroll, bool animated) {
    double x = scroll.contentSize().width - scroll.bounds().size.width + scroll.contentInset().right;
    scrollTo(scroll, x, std::nullopt, animated);
}
