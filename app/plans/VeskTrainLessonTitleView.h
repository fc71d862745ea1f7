#pragma once
// VeskTrainLessonTitleView: a plan's name, its use line and its round badge under the detail page's top bar.
// A built-in plan's block is 120 points high beside an 80-point body-part picture or a coloured badge; a
// custom plan's blue block grows with its texts and shows neither.
//
// The title takes the largest size from 30 points down, in steps of 0.1, at which it fits beside the use
// line (built-in plans: in the 120 points; custom plans: no taller than at the font set by the page), never
// below kSmallestTitleSize, and is then hyphenated where a line breaks inside a word.
#include <memory>
#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainLessonTitleView : public platform::View {
public:
    static constexpr double kLargestTitleSize = 30;
    static constexpr double kSmallestTitleSize = 12;

    explicit VeskTrainLessonTitleView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainLessonTitleView"; }

    const platform::FontPtr& titleFont() const { return titleFont_; }
    // Also given to the title label at once.
    void setTitleFont(platform::FontPtr font);

    void configWithTitle(const std::string& title, const std::string& time, const platform::Image::Ptr& image,
                         const platform::Color& color, const std::string& abbName, bool isInsideWorkout);

    // The largest font from style 13 at 30 down, in 0.1-point steps and not below kSmallestTitleSize, whose
    // text wrapped at the width is no taller than room.
    static platform::FontPtr fittingTitleFont(const std::string& title, double width, double room);

    const platform::ViewPtr& containerView() const { return containerView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& abbreviatedNameLabel() const { return abbreviatedNameLabel_; }

private:
    void layoutFromTop();

    platform::FontPtr titleFont_;
    platform::ViewPtr containerView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> abbreviatedNameLabel_;
};
