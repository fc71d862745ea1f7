#pragma once
// VeskTrainNavigationView: the header of the tab pages, a large upper-case title on the leading side and an
// optional icon button on the trailing side. The screen places it at its top and gives it its height; the
// content sits against the view's bottom edge (44 points of it), anything above stays empty.
#include <functional>
#include <memory>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainNavigationView : public platform::View {
public:
    explicit VeskTrainNavigationView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainNavigationView"; }

    // Shows the title upper-cased; with an image the right button shows it, with none the button hides (its
    // earlier image stays on it).
    void configWithTitle(const std::string& title, platform::Image::Ptr rightItemImage);

    const platform::FontPtr& titleFont() const { return titleFont_; }
    void setTitleFont(platform::FontPtr font);
    const std::function<void()>& rightItemBlock() const { return rightItemBlock_; }
    void setRightItemBlock(std::function<void()> block) { rightItemBlock_ = std::move(block); }
    // The right button's action: runs the block when there is one.
    void rightItemAction();

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& rightItemView() const { return rightItemView_; }

private:
    std::shared_ptr<platform::Label> titleLabel_;
    platform::FontPtr titleFont_;
    std::shared_ptr<platform::Button> rightItemView_;
    std::function<void()> rightItemBlock_;
};
