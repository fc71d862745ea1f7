#pragma once
// VeskImageTitleButton: a control showing an icon and a title together, the pair centred in the control, the
// icon above (direction 0), before (1), below (2) or after (3) the title at a chosen gap. It has a normal and
// a selected look (title, title colour, icon), switched by isSelected; taps come as the control's events.
//
// Nothing is laid out until a direction, an icon size or a gap is set; each of those lays the control out anew
// with the other two as stored, and a direction outside 0–3 leaves the layout as it was. Along the stacking
// direction the pair may spill over the control's edges (those constraints give way); across it the pair
// spans the control. In a right-to-left layout directions 1 and 3 mirror. No colour, font or size is set by
// default.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskImageTitleButton : public platform::Control {
public:
    explicit VeskImageTitleButton(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskImageTitleButton"; }

    const std::optional<std::string>& normalTitle() const { return normalTitle_; }
    void setNormalTitle(std::optional<std::string> title);
    const std::optional<platform::Color>& normalTitleColor() const { return normalTitleColor_; }
    void setNormalTitleColor(std::optional<platform::Color> color);
    const platform::Image::Ptr& normalImage() const { return normalImage_; }
    void setNormalImage(platform::Image::Ptr image);

    const std::optional<std::string>& selectedTitle() const { return selectedTitle_; }
    void setSelectedTitle(std::optional<std::string> title);
    const std::optional<platform::Color>& selectedTitleColor() const { return selectedTitleColor_; }
    void setSelectedTitleColor(std::optional<platform::Color> color);
    const platform::Image::Ptr& selectedImage() const { return selectedImage_; }
    void setSelectedImage(platform::Image::Ptr image);

    const platform::FontPtr& titleFont() const { return titleFont_; }
    void setTitleFont(platform::FontPtr font);
    // Which look shows (independent of the control's own selected state).
    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool selected);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSizeToFitWidth_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);

    int64_t imageDirection() const { return imageDirection_; }
    void setImageDirection(int64_t direction);
    const platform::Size& imageSize() const { return imageSize_; }
    void setImageSize(platform::Size size);
    double imageTextSpace() const { return imageTextSpace_; }
    void setImageTextSpace(double space);
    // Replaces the layout with this direction, icon size and gap.
    void configWithImageDirection(int64_t direction, platform::Size imageSize, double space);

    const platform::ViewPtr& containerView() const { return containerView_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

private:
    void showLook();

    std::optional<std::string> normalTitle_, selectedTitle_;
    std::optional<platform::Color> normalTitleColor_, selectedTitleColor_;
    platform::Image::Ptr normalImage_, selectedImage_;
    platform::FontPtr titleFont_;
    bool isSelected_ = false;
    bool adjustsFontSizeToFitWidth_ = false;
    int64_t imageDirection_ = 0;
    platform::Size imageSize_;
    double imageTextSpace_ = 0;

    platform::ViewPtr containerView_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
};
