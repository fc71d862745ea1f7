#pragma once
// A row of the questionnaire's plain option lists: an emoji (or a small image in its place) at the leading
// side, the option's title beside it and a tick at the trailing side when chosen. An unchosen row is a
// white rounded card with a soft shadow, a chosen one the same rectangle with a black border and the tick;
// exactly one of the two cards shows. The row's height follows from its constraints (10 around the card, 19
// around the 28-point emoji place). The cell keeps no model: every configure sets all its views.
#include <memory>
#include <optional>
#include <string>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// The two cards of an option row over one rectangle: the white one with its soft shadow (the white view
// inside the clear shadowed one) and the one with the black border, corners rounded 12.
struct OptionCards {
    platform::ViewPtr shadowView, cornerView, bgView;
    static OptionCards make();
};

class VeskIconTitleCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskIconTitleCell"; }

    void setContentUI() override;
    // Shows one option. An image name hides the emoji and shows that image in its place. A title that
    // takes three lines or more at the room left for it gets the largest font (down from style 12 at 18) at
    // which its widest word fits.
    void configWithEmoji(const std::string& emoji, const std::string& title, bool isSelected,
                         const std::optional<std::string>& imageName);

    // The title's room: the screen width less the card insets, the emoji, the tick and their gaps.
    static double titleRoom();

    const platform::ViewPtr& shadowView() const { return shadowView_; }
    const platform::ViewPtr& cornerView() const { return cornerView_; }
    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& emojiLabel() const { return emojiLabel_; }
    const std::shared_ptr<platform::ImageView>& emojiImageView() const { return emojiImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& selectImageView() const { return selectImageView_; }

private:
    platform::ViewPtr shadowView_, cornerView_, bgView_;
    std::shared_ptr<platform::Label> emojiLabel_;
    std::shared_ptr<platform::ImageView> emojiImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> selectImageView_;
};
