#pragma once
// VeskActionThumbImageView: the square picture of one exercise as a control: the packaged thumbnail, else a
// custom exercise's header photo, else the upper-cased abbreviation of its name, under a faint shade. Setting
// exerciseId (decimal text) loads the picture at once, with no cache of its own; a text that is not a decimal
// 64-bit number keeps what the control showed. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskActionThumbImageView : public platform::Control {
public:
    static std::shared_ptr<VeskActionThumbImageView> create();
    std::string className() const override { return "VeskActionThumbImageView"; }

    const platform::FontPtr& font() const { return font_; }
    void setFont(platform::FontPtr font);
    const std::optional<std::string>& exerciseId() const { return exerciseId_; }
    void setExerciseId(std::optional<std::string> exerciseId);

    // The text read as a decimal 64-bit number (an optional sign, then digits only); none otherwise.
    static std::optional<int64_t> parseExerciseId(const std::optional<std::string>& text);

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const platform::ViewPtr& coverView() const { return coverView_; }

private:
    VeskActionThumbImageView() = default;
    void setContentUI();
    void reloadPicture(int64_t id);

    std::shared_ptr<platform::ImageView> imageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    platform::ViewPtr coverView_;
    platform::FontPtr font_;
    std::optional<std::string> exerciseId_;
};
