#include "programs/vesk-gallery/GalleryScreens.h"

#include <algorithm>
#include <cctype>

namespace gallery {
namespace {

std::vector<ScreenEntry>& registry() {
    static std::vector<ScreenEntry> entries;
    return entries;
}

}  // namespace

bool addScreen(std::string title, Builder build) {
    registry().push_back({std::move(title), std::move(build)});
    return true;
}

std::vector<ScreenEntry> screens() {
    auto all = registry();
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.title < b.title; });
    return all;
}

std::string fileName(const std::string& title) {
    std::string name;
    for (unsigned char c : title) {
        if (std::isalnum(c))
            name += static_cast<char>(std::tolower(c));
        else if (!name.empty() && name.back() != '-')
            name += '-';
    }
    while (!name.empty() && name.back() == '-') name.pop_back();
    return name.empty() ? "screen" : name;
}

}  // namespace gallery
