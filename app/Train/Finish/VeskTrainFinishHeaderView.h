#pragma once
// VeskTrainFinishHeaderView: the accent-coloured top of the finish page: a praise line, the large line that
// counts the workouts completed so far, and a picture that pulses while the page shows. Its height follows
// from the count line's height.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainFinishHeaderView : public platform::View {
public:
    VeskTrainFinishHeaderView();
    std::string className() const override { return "VeskTrainFinishHeaderView"; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& des() const { return des_; }
    // With a line spacing of 2, aligned to the reading side.
    void setDes(std::string des);
    // The picture's pulse: grows to 1.25 and fades to 0.7 and back, over and over.
    void showAnimation();

    const std::shared_ptr<platform::ImageView>& picImageView() const { return picImageView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }

private:
    std::string title_, des_;
    platform::ViewPtr bgView_;
    std::shared_ptr<platform::ImageView> picImageView_;
    std::shared_ptr<platform::Label> titleLabel_, desLabel_;
};
