#pragma once
// VeskRecordDetailNavigationView: the top bar of a finished workout's detail: a back button at the leading
// edge, the title "detail" in the middle and a more button at the trailing edge, all in the 44 points under
// the status bar. The back arrow is mirrored in right-to-left. Each button runs its callback when one is set.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskRecordDetailNavigationView : public platform::View {
public:
    explicit VeskRecordDetailNavigationView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskRecordDetailNavigationView"; }

    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& menuBtn() const { return menuBtn_; }

    std::function<void()> backBlock;
    std::function<void()> menuBlock;

    void back();
    void menu();

private:
    void setContentUI();

    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> menuBtn_;
};
