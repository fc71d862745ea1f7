#pragma once
// VeskSettingRestTimeSetViewController: the overall rest timer of the general settings as a bottom sheet:
// the overall row over Cancel and Save on a white panel with rounded top corners. The keyboard lifts the
// panel by its height; when it goes, the panel returns to the bottom in 0.2 s.
#include <string>

#include "app/Train/Rest/VeskRestTimeSheetController.h"

class VeskSettingRestTimeSetViewController : public VeskRestTimeSheetController {
public:
    std::string className() const override { return "VeskSettingRestTimeSetViewController"; }

    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

protected:
    void setContentUI() override;
    void trackSave() override;
    void keyboadWillShow(const VeskKeyboardChange& change) override;
    void keyboardWillHide() override;

private:
    void placePanel(double keyboardHeight);
};
