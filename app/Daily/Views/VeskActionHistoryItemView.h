#pragma once
// VeskActionHistoryItemView: one past workout of an exercise on its records page: the workout's name and
// start, the memo written for the exercise that day (folded to three lines, its unfolded state kept in the
// row), one line per distinct set, and at the trailing end the marks of the exercise's best estimated 1RM and
// heaviest workout. A workout that holds a set without an estimate shows no mark; without a mark the card
// ends at its last set line. Every configuration rebuilds the lines, so a reused card keeps nothing.
#include <functional>
#include <memory>
#include <string>

#include "app/Daily/VeskHistoryItemModel.h"
#include "app/Train/Logger/View/VeskExpandAnimationLab.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskActionHistoryItemView : public platform::View {
public:
    explicit VeskActionHistoryItemView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskActionHistoryItemView"; }

    void configWithModel(const VeskHistoryItemModel::Ptr& model);
    const VeskHistoryItemModel::Ptr& model() const { return model_; }
    // Told, with the new state, after the memo folded or unfolded.
    std::function<void(bool)> expandBtnClickedBlock;

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const platform::ViewPtr& memocontentBgView() const { return memocontentBgView_; }
    const std::shared_ptr<VeskExpandAnimationLab>& memoContentLab() const { return memoContentLab_; }
    const platform::ViewPtr& containerView() const { return containerView_; }
    const std::shared_ptr<platform::Button>& bestBtn() const { return bestBtn_; }
    const std::shared_ptr<platform::Button>& maxBtn() const { return maxBtn_; }

private:
    void setContentUI();

    VeskHistoryItemModel::Ptr model_;
    std::shared_ptr<platform::Label> nameLabel_, timeLabel_;
    platform::ViewPtr memocontentBgView_;
    std::shared_ptr<platform::ImageView> memoIconImageView_;
    std::shared_ptr<VeskExpandAnimationLab> memoContentLab_;
    platform::ViewPtr lineView_;
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::Button> bestBtn_, maxBtn_;
};
