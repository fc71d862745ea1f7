#pragma once
// VeskWorkoutExerciseCell: one exercise of a plan's detail page: a white card with the exercise's picture
// (or its initials over a faint square), its name and a one-line summary of its sets. The members of a
// superset join into one block: the first has the rounded top, the last the rounded bottom, those between
// no corners, and a line image runs down their leading edge; a standalone exercise is a fully rounded card.
//
// configWithExercise sets every text, image and visibility again, so a reused cell shows nothing of its
// previous entry. The summary is the plain rule summaryText, which the tests use without a cell.
#include <memory>
#include <string>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/data/VeskActionModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskWorkoutExerciseCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskWorkoutExerciseCell"; }
    static constexpr const char* kReuseIdentifier = "VeskWorkoutExerciseCell";

    void setContentUI() override;
    void configWithExercise(const std::shared_ptr<VeskActionModel>& exercise);
    // The row sizes itself from its constraints.
    static double heightForCell();

    // The sets of the entry: "n sets × reps" when every set has the same repetitions (or, timed, the same
    // time), else the number of sets; repetitions or time first in right-to-left, with left-to-right marks;
    // a superset member ends with "· superset". Capitalised word by word.
    static std::string summaryText(const VeskActionModel& exercise, bool isTimesCount, bool rightToLeft);

    const std::shared_ptr<VeskActionModel>& exercise() const { return exercise_; }
    const std::shared_ptr<platform::ImageView>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const platform::ViewPtr& coverView() const { return coverView_; }
    const std::shared_ptr<platform::Label>& abbreviatedNameLabel() const { return abbreviatedNameLabel_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::Button>& signImageView() const { return signImageView_; }
    const std::shared_ptr<platform::ImageView>& supersetLineView() const { return supersetLineView_; }

    // The card shapes and line pieces, made on first use and kept.
    const platform::Image::Ptr& headBgImage();
    const platform::Image::Ptr& bodyBgImage();
    const platform::Image::Ptr& footBgImage();
    const platform::Image::Ptr& cornerBodyBgImage();
    const platform::Image::Ptr& headLineImage();
    const platform::Image::Ptr& bodyLineImage();
    const platform::Image::Ptr& footLineImage();

private:
    std::shared_ptr<VeskActionModel> exercise_;
    std::shared_ptr<platform::ImageView> bgView_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    platform::ViewPtr coverView_;
    std::shared_ptr<platform::Label> abbreviatedNameLabel_;
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Button> signImageView_;
    std::shared_ptr<platform::ImageView> supersetLineView_;
    platform::Image::Ptr headBgImage_, bodyBgImage_, footBgImage_, cornerBodyBgImage_;
    platform::Image::Ptr headLineImage_, bodyLineImage_, footLineImage_;
};
