#pragma once
// The content of an exercise row: the thumbnail (or the custom exercise's photo, or the name's initials) with
// a faint tint, and a text column of the popular mark, the name and the body-part text. With a keyword the
// name and the body-part text each show where the keyword matched, in the accent colour.
//
// Not touch-enabled, so touches fall through to the row's controls beneath it. Every configuration resets the
// texts, the mark and the picture.
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseListModel.h"
#include "platform/foundation/Range.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskExerciseContentView : public platform::View {
public:
    static constexpr double kPictureSide = 60;
    static constexpr double kHotSide = 16;

    VeskExerciseContentView();
    std::string className() const override { return "VeskExerciseContentView"; }

    void configWithModel(const VeskExerciseListModel& model, const std::string& keywords, bool isRecent);

    // Where a keyword shows in a text: the first case-insensitive occurrence when the lower-cased text
    // contains the lower-cased keyword; otherwise the in-order walk of its characters, which stops at the first
    // character not found and keeps the finds made so far. Ranges in UTF-16 units.
    static std::vector<platform::Range> highlightRanges(const std::string& text, const std::string& keywords);

    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& abbreviatedNameLabel() const { return abbreviatedNameLabel_; }
    const std::shared_ptr<platform::View>& coverView() const { return coverView_; }
    const std::shared_ptr<platform::ImageView>& hotImageView() const { return hotImageView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& typeLabel() const { return typeLabel_; }
    const std::shared_ptr<platform::View>& containerView() const { return containerView_; }

private:
    void setContentUI();
    void setHotShown(bool shown);

    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> abbreviatedNameLabel_;
    std::shared_ptr<platform::View> coverView_;
    std::shared_ptr<platform::ImageView> hotImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> typeLabel_;
    std::shared_ptr<platform::View> containerView_;
};
