#pragma once
// VeskExerciseRestTimeSettingItemView: one rest-time setting in the rest sheets: a title and subtitle with a
// switch beside them, and under them a minutes and a seconds field joined by ":" while the switch is on, or
// a tip in their place while it is off. The values live only in the fields; turning the switch keeps them.
//
// Each field takes at most two characters (a deletion is always taken); when either field's editing ends,
// both are normalised to a rest of 5 seconds to 20 minutes. The view is its fields' delegate once it is in a
// superview.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class VeskExerciseRestTimeSettingItemView : public platform::View, public platform::TextFieldDelegate {
public:
    VeskExerciseRestTimeSettingItemView();
    std::string className() const override { return "VeskExerciseRestTimeSettingItemView"; }

    void configWithSeconds(int64_t seconds, bool isEnable, const std::string& title, const std::string& subTitle,
                           const std::string& tip);
    bool switcherStatus() const;
    // Seconds field + 60 × minutes field, each read as an integer (empty or non-numeric: 0); not clamped.
    int64_t seconds() const;

    // The switch's value changed: the fields and ":" show while on, the tip while off.
    void swithAction();
    // Either field's editing ended: both fields normalised.
    void editEnd();
    // The two fields' texts for a total of seconds, clamped to 5 s … 20 min ("%02ld" each).
    struct Fields {
        std::string minutes, seconds;
    };
    static Fields normalisedFields(int64_t totalSeconds);

    bool textFieldShouldChangeCharactersInRange(platform::TextField& field, platform::Range range,
                                                const std::string& string) override;

    void didMoveToSuperview() override;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& subTitleLabel() const { return subTitleLabel_; }
    const std::shared_ptr<platform::Label>& tipLabel() const { return tipLabel_; }
    const std::shared_ptr<platform::Label>& spaceLabel() const { return spaceLabel_; }
    const std::shared_ptr<platform::Switch>& switcher() const { return switcher_; }
    const std::shared_ptr<platform::TextField>& minuteTF() const { return minuteTF_; }
    const std::shared_ptr<platform::TextField>& secondTF() const { return secondTF_; }

private:
    void setContentUI();
    void showFields(bool show);

    platform::ViewPtr containerView_;
    std::shared_ptr<platform::Label> titleLabel_, subTitleLabel_, spaceLabel_, tipLabel_;
    std::shared_ptr<platform::Switch> switcher_;
    std::shared_ptr<platform::TextField> minuteTF_, secondTF_;
};
