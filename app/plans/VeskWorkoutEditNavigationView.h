#pragma once
// VeskWorkoutEditNavigationView: the plan editor's top bar. A back button, the plan's name on as many lines
// as it needs with a pencil after it, and under the name the "edit_mode" caption. While the name may be
// changed, a tap on the name area runs editBlock; the pencil collapses when it may not. The bar draws no
// background of its own and takes its height from its content.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskWorkoutEditNavigationView : public platform::View {
public:
    static constexpr double kPencilSize = 16;
    static constexpr double kPencilGap = 6;

    VeskWorkoutEditNavigationView();
    std::string className() const override { return "VeskWorkoutEditNavigationView"; }

    void configWithTitle(const std::string& title, bool isEditEnable);

    std::function<void()> backBlock;
    std::function<void()> editBlock;

    void backAction();
    void editAction();

    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Control>& titleBgView() const { return titleBgView_; }
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }

private:
    void setContentUI();

    std::shared_ptr<platform::Button> backButton_;
    platform::ViewPtr containerView_;
    std::shared_ptr<platform::Label> titleLabel_, desLabel_;
    std::shared_ptr<platform::Control> titleBgView_;
    std::shared_ptr<platform::ImageView> imageView_;
};
