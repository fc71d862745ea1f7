#pragma once
// Images of the app package by name (imageNamed:): the bundle's "Images" folder at the main screen's scale.
#include <string_view>

#include "platform/graphics/Image.h"

// Null when the package has no image of that name.
platform::Image::Ptr imageNamed(std::string_view name);
