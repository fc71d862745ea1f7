#pragma once
// Images of the app package by name, for the launch screen and the tabs, until the app's shared image
// helper is there.
#include <string_view>

#include "platform/graphics/Image.h"

namespace shell {
platform::Image::Ptr imageNamed(std::string_view name);
}  // namespace shell
