#pragma once
// TabBarItem: what a tab shows in the tab bar (the platform's UITabBarItem): a title, an image and the image
// of the selected tab. Every controller has one (ViewController::tabBarItem()).
#include <memory>
#include <string>

#include "platform/graphics/Image.h"

namespace platform {

class TabBarItem {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, Image::Ptr image, Image::Ptr selectedImage)
        : title_(std::move(title)), image_(std::move(image)), selectedImage_(std::move(selectedImage)) {}

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const Image::Ptr& image() const { return image_; }
    void setImage(Image::Ptr image) { image_ = std::move(image); }
    // The image of the selected tab (the plain image when none).
    const Image::Ptr& selectedImage() const { return selectedImage_ ? selectedImage_ : image_; }
    void setSelectedImage(Image::Ptr image) { selectedImage_ = std::move(image); }
    int64_t tag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }

private:
    std::string title_;
    Image::Ptr image_;
    Image::Ptr selectedImage_;
    int64_t tag_ = 0;
};

}  // namespace platform
