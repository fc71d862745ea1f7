#pragma once
// VeskTrainLessonDetailSectionHeaderView: the header above a built-in plan's exercises on its detail page:
// the number of exercises and, under it, either the note that the user edited the plan, or the note that the
// plan comes from an earlier profile with an update button that asks for it to be made anew.
//
// The note wraps at a width that always leaves room for the update button and its icon, shown or not, so
// the header's height depends only on the two flags (and the screen width), never on the count.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainLessonDetailSectionHeaderView : public platform::View {
public:
    explicit VeskTrainLessonDetailSectionHeaderView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainLessonDetailSectionHeaderView"; }

    // Texts, what shows and the note's width for the number of exercises and the two flags.
    void configWithCount(int64_t count, bool isEditByUser, bool isCanUpdate);
    static double heightForViewWithIsEditByUser(bool isEditByUser, bool isCanUpdate);
    // The width the note wraps at; 0 when no note shows.
    static double getSubTitleWidthIsEditByUser(bool isEditByUser, bool isCanUpdate);
    // "one_exercise" below two, else "x_exercises" with the count; capitalised word by word.
    static std::string titleText(int64_t count);
    // The note's key for the flags: "edited_by_myself", "based_on_earlier_profile" or none.
    static const char* noteKey(bool isEditByUser, bool isCanUpdate);

    std::function<void()> updateBlock;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& leftImageView() const { return leftImageView_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    const std::shared_ptr<platform::ImageView>& rightImageView() const { return rightImageView_; }
    const std::shared_ptr<platform::Button>& updateBtn() const { return updateBtn_; }

private:
    void setContentUI();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> leftImageView_;
    std::shared_ptr<platform::Label> subTitleLabel_;
    std::shared_ptr<platform::ImageView> rightImageView_;
    std::shared_ptr<platform::Button> updateBtn_;
};
