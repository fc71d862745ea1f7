#pragma once
// VeskWorkoutFinishCell: one exercise of a finished workout as a white card: the name, the memo folded to
// three lines (its unfolded state kept in the row), and one line per finished set. Cards of one superset join
// into one tall card with a bracket along their leading edge. The finish page lists these cards; a stored
// workout's detail page reuses them and makes the name tappable.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Daily/VeskHistoryItemModel.h"
#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/Tool/VeskSupersetImages.h"
#include "app/Train/Finish/VeskWorkoutFinishSetItemView.h"
#include "app/Train/Logger/View/VeskExpandAnimationLab.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskWorkoutFinishCell : public VeskBaseTableViewCell {
public:
    using VeskBaseTableViewCell::VeskBaseTableViewCell;
    std::string className() const override { return "VeskWorkoutFinishCell"; }
    void setContentUI() override;

    // Shows the exercise row; a reused card rebuilds its set lines.
    void configWithItem(const VeskHistoryItemModel::Ptr& model);
    const VeskHistoryItemModel::Ptr& model() const { return model_; }
    // Applies to the set lines shown now; lines of a later configWithItem start regular.
    bool isBoldRMText() const { return isBoldRMText_; }
    void setIsBoldRMText(bool bold);
    int64_t index() const { return index_; }
    // The white strip behind the card's top shows for the first card only.
    void setIndex(int64_t index);
    void setNameClickedBlock(std::function<void()> block) { nameClickedBlock_ = std::move(block); }
    void setExpandBtnClickedBlock(std::function<void(bool)> block) { expandBtnClickedBlock_ = std::move(block); }
    void nameClicked();

    // The three texts of one set line: the set text ("" for an unknown type), the 1RM and the effort texts.
    struct SetTexts {
        std::string sku;
        std::optional<std::string> rm, rpe;
    };
    static SetTexts setTextsOf(const VeskHistoryItemModel& set, bool rightToLeft);

    const std::shared_ptr<platform::ImageView>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const platform::ViewPtr& memocontentBgView() const { return memocontentBgView_; }
    const std::shared_ptr<VeskExpandAnimationLab>& memoContentLab() const { return memoContentLab_; }
    const platform::ViewPtr& setsView() const { return setsView_; }
    const platform::ViewPtr& topFgView() const { return topFgView_; }
    const std::shared_ptr<platform::ImageView>& supersetLineView() const { return supersetLineView_; }


private:
    VeskHistoryItemModel::Ptr model_;
    std::function<void()> nameClickedBlock_;
    std::function<void(bool)> expandBtnClickedBlock_;
    bool isBoldRMText_ = false;
    int64_t index_ = 0;
    std::shared_ptr<platform::ImageView> bgView_;
    std::shared_ptr<platform::Control> nameBgControl_;
    std::shared_ptr<platform::Label> nameLabel_;
    platform::ViewPtr memocontentBgView_;
    std::shared_ptr<platform::ImageView> memoIconImageView_;
    std::shared_ptr<VeskExpandAnimationLab> memoContentLab_;
    platform::ViewPtr setsView_;
    platform::ViewPtr topFgView_;
    std::shared_ptr<platform::ImageView> supersetLineView_;
    VeskSupersetCardImages images_;
};
