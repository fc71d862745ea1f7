#pragma once
// VeskLoggerActionView: the logger's 70-point bottom bar: a square all-sets button and a wide button that
// logs the next set, or reads "finish" once every exercise is done. The logger decides what the buttons mean
// and tells the bar through "kLoggerAllBtnShowAllHide" (show or collapse the all-sets button) and
// "kLoggerNextBtnOrFinish" (YES: the wide button finishes), whose objects are numbers; any other object
// changes nothing. A locked button takes no touches.
#include <functional>
#include <memory>
#include <string>

#include "app/Tool/VeskImageTitleButton.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/View.h"

class VeskLoggerActionView : public platform::View {
public:
    static constexpr const char* kLoggerAllBtnShowAllHide = "kLoggerAllBtnShowAllHide";
    static constexpr const char* kLoggerNextBtnOrFinish = "kLoggerNextBtnOrFinish";

    explicit VeskLoggerActionView(const platform::Rect& frame = platform::Rect());
    ~VeskLoggerActionView() override;
    std::string className() const override { return "VeskLoggerActionView"; }

    static double heightForView() { return 70; }

    void setAllBlock(std::function<void()> block) { allBlock_ = std::move(block); }
    void setNextBlock(std::function<void()> block) { nextBlock_ = std::move(block); }
    void changeAllButtonWithIsShow(bool isShow);
    void changeNextButtonWithIsFinish(bool isFinish);
    void setAllButtonWithLock(bool lock) { allButton_->setUserInteractionEnabled(!lock); }
    void setNextButtonWithLock(bool lock) { nextButton_->setUserInteractionEnabled(!lock); }

    const std::shared_ptr<VeskImageTitleButton>& allButton() const { return allButton_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    bool isAllButtonShown() const { return allShown_; }

private:
    void setContentUI();

    std::shared_ptr<VeskImageTitleButton> allButton_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::MakerConstraint> allWidth_, allGap_;
    std::function<void()> allBlock_, nextBlock_;
    platform::NotificationToken logAllBtnObs_, logNextBtnObs_;
    bool allShown_ = true;
};
