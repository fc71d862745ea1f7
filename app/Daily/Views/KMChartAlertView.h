#pragma once
// KMChartAlertView: the 270 × 215 card of the daily weight entry. A title line on top; below it the date half
// on the leading side and the weight half on the trailing side, each a key over a value with a button over
// the whole half; Cancel and Save side by side at the bottom, under a hairline. Built in code and registered
// with platform::ViewFactory under "KMChartAlertView"; awakeFromNib gives it its look (the colours and fonts).
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class KMChartAlertView : public platform::View {
public:
    static constexpr const char* kNibName = "KMChartAlertView";
    static constexpr double kWidth = 270;
    static constexpr double kHeight = 215;

    KMChartAlertView();
    std::string className() const override { return "KMChartAlertView"; }

    // Registers the builder under kNibName (once).
    static void registerNib();
    void awakeFromNib() override;

    const std::shared_ptr<platform::Button>& cancleButton() const { return cancleButton_; }
    const std::shared_ptr<platform::Button>& saveButton() const { return saveButton_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& leftKeyLabel() const { return leftKeyLabel_; }
    const std::shared_ptr<platform::Label>& leftValueLabel() const { return leftValueLabel_; }
    const std::shared_ptr<platform::Label>& rightKeyLabel() const { return rightKeyLabel_; }
    const std::shared_ptr<platform::Label>& rightValueLabel() const { return rightValueLabel_; }
    // Over the date half and over the weight half.
    const std::shared_ptr<platform::Button>& firstButton() const { return firstButton_; }
    const std::shared_ptr<platform::Button>& secondButton() const { return secondButton_; }

private:
    std::shared_ptr<platform::Button> cancleButton_;
    std::shared_ptr<platform::Button> saveButton_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> leftKeyLabel_;
    std::shared_ptr<platform::Label> leftValueLabel_;
    std::shared_ptr<platform::Label> rightKeyLabel_;
    std::shared_ptr<platform::Label> rightValueLabel_;
    std::shared_ptr<platform::Button> firstButton_;
    std::shared_ptr<platform::Button> secondButton_;
};
