#pragma once
// The header square of a custom exercise's creation sheet and edit view: a 90-point rounded square that shows
// the exercise's photo, or the initials of its name (the upper-cased text of "name" while the name is empty),
// with a camera badge in its lower trailing corner. A tap on the square runs onTap.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskCustomExerciseHeader {
public:
    static constexpr double kSide = 90;

    // Builds the square (not yet placed: the owner sets its top and centres it).
    explicit VeskCustomExerciseHeader(std::function<void()> onTap);

    // Initials of the name, upper-cased, in style 13 at 32; for none or an empty name the upper-cased text
    // of "name" in style 13 at 22. The label keeps its hidden state.
    void changeNameShowWithName(const std::optional<std::string>& name);
    // Shows the photo over the whole square and hides the initials.
    void showPhoto(const platform::Image::Ptr& photo);

    const std::shared_ptr<platform::ImageView>& nameBgView() const { return nameBgView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ImageView>& cameraIconView() const { return cameraIconView_; }

private:
    std::shared_ptr<platform::ImageView> nameBgView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::ImageView> cameraIconView_;
};

// The two wide buttons at the bottom of the creation sheet and the edit view, 10-point corners, titles
// upper-cased in style 13 at 18: the filled one blue with a white title (half white while disabled), the
// outlined one white with a black title and a one-pixel grey border.
std::shared_ptr<platform::Button> customExerciseFilledButton(const std::string& title, const char* identifier);
std::shared_ptr<platform::Button> customExerciseOutlinedButton(const std::string& title, const char* identifier);

// A form row's title (style 10 at 16, black) at its top, 15 in from its leading edge, and its grey box
// ("#ECECEE", 10-point corners), both added to the row; the caller places the box.
std::shared_ptr<platform::Label> addFormRowTitle(platform::View& row);
std::shared_ptr<platform::View> addFormRowBox(platform::View& row);
