#pragma once
// VeskTrainTimeEditSwitchView: the time editor's panel that sets the selected card's time automatic (0) or
// manual (1): its title over two image-and-title buttons with a hairline between. A tap on either button
// toggles the panel between the two and runs selectBlock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/Tool/VeskImageTitleButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskTrainTimeEditSwitchView : public platform::View {
public:
    VeskTrainTimeEditSwitchView();
    std::string className() const override { return "VeskTrainTimeEditSwitchView"; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    int64_t type() const { return type_; }
    // 0 selects automatic, 1 manual; other values leave the buttons as they are.
    void setType(int64_t type);
    void setSelectBlock(std::function<void()> block) { selectBlock_ = std::move(block); }

    void autoAction();
    void manualAction();

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<VeskImageTitleButton>& autoButton() const { return autoButton_; }
    const std::shared_ptr<VeskImageTitleButton>& manualButton() const { return manualButton_; }

private:
    std::string title_;
    int64_t type_ = 0;
    std::function<void()> selectBlock_;
    std::shared_ptr<platform::Label> titleLabel_;
    platform::ViewPtr autoArea_, manualArea_, lineView_;
    std::shared_ptr<VeskImageTitleButton> autoButton_, manualButton_;
};
