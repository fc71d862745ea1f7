#pragma once
// AnimatedImageView: the image view for animated pictures. Its one user never sets a picture, so it is the
// plain image view under its own class name.
#include "platform/ui/ImageView.h"

namespace platform {

class AnimatedImageView : public ImageView {
public:
    using ImageView::ImageView;
    std::string className() const override { return "AnimatedImageView"; }
};

}  // namespace platform
