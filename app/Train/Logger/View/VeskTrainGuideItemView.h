#pragma once
// VeskTrainGuideItemView: one sample set row of the logger tutorial's card: the check circle, the set's
// number, the weight field with the user's weight unit and the repetitions field with its label, on a
// rounded background 15 inside the row. The texts are the owner's to set; changeStateWithIsSelected gives
// the row its done look (green, white texts) or its not-done look (grey, dimmed values). A new row is not
// done. On screens narrower than 375 points the gaps between the fields are 10 and 7 instead of 25 and 13.
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainGuideItemView : public platform::View {
public:
    explicit VeskTrainGuideItemView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskTrainGuideItemView"; }

    void changeStateWithIsSelected(bool selected);
    bool isSelected() const { return selected_; }

    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Button>& selectButton() const { return selectButton_; }
    const std::shared_ptr<platform::Label>& indexLabel() const { return indexLabel_; }
    const std::shared_ptr<platform::Label>& weightValueLabel() const { return weightValueLabel_; }
    const std::shared_ptr<platform::Label>& weightUnitLabel() const { return weightUnitLabel_; }
    const std::shared_ptr<platform::Label>& repsValueLabel() const { return repsValueLabel_; }
    const std::shared_ptr<platform::Label>& repsLabel() const { return repsLabel_; }

private:
    void setContentUI();

    bool selected_ = false;
    platform::ViewPtr bgView_;
    std::shared_ptr<platform::Button> selectButton_;
    std::shared_ptr<platform::Label> indexLabel_;
    std::shared_ptr<platform::Label> weightValueLabel_;
    std::shared_ptr<platform::Label> weightUnitLabel_;
    std::shared_ptr<platform::Label> repsValueLabel_;
    std::shared_ptr<platform::Label> repsLabel_;
};
