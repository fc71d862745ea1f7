#pragma once
// VeskTrainTimeEditItemView: the start or the end card of the time editor: its title, the time and the day on
// a rounded control, with a small arrow under the selected card pointing at the panel below. Selected, the
// card is accent-coloured with white texts; not selected, grey with black texts and no arrow (which keeps its
// place). A tap on the card runs tapedBlock.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainTimeEditItemView : public platform::View {
public:
    VeskTrainTimeEditItemView();
    std::string className() const override { return "VeskTrainTimeEditItemView"; }

    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool selected);
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& timeStr() const { return timeStr_; }
    void setTimeStr(std::string text);
    const std::string& dayStr() const { return dayStr_; }
    void setDayStr(std::string text);
    void setTapedBlock(std::function<void()> block) { tapedBlock_ = std::move(block); }

    const std::shared_ptr<platform::Control>& backgroundControl() const { return bgControl_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& dayLabel() const { return dayLabel_; }
    const std::shared_ptr<platform::ImageView>& indicatorImageView() const { return indicatorImageView_; }

private:
    bool isSelected_ = false;
    std::string title_, timeStr_, dayStr_;
    std::function<void()> tapedBlock_;
    std::shared_ptr<platform::Control> bgControl_;
    std::shared_ptr<platform::Label> titleLabel_, timeLabel_, dayLabel_;
    std::shared_ptr<platform::ImageView> indicatorImageView_;
};
