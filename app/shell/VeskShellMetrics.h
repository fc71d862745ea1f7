#pragma once
// Stand-ins for the shared screen metrics and package images until the app's helpers land.
#include <string_view>

#include "platform/graphics/Image.h"

namespace shell {
double aspect375();
double statusBarHeight();
double bottomSafeHeight();
double screenWidth();
platform::Image::Ptr imageNamed(std::string_view name);
}  // namespace shell
