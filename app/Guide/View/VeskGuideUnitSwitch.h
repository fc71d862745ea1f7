#pragma once
// What the height and weight questions share: their unit switch and their Next button.
//
// The two-button unit switch of the height and weight questions: a bordered capsule with a black pill behind
// the chosen button (its title white, the other's black). The pill is the chosen button's width + 8, at the
// capsule's left edge for the first button and its right edge for the second. A tap on the other button
// while the pill stands still moves the pill over 0.25 s and reports the button's index; taps on the chosen
// button and taps while the pill moves do nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class VeskGuideUnitSwitch : public platform::View {
public:
    // Titles and tags of the two buttons, the first chosen when `first` is set.
    static std::shared_ptr<VeskGuideUnitSwitch> make(const std::array<std::string, 2>& titles,
                                                     const std::array<int64_t, 2>& tags, bool first);
    VeskGuideUnitSwitch();
    std::string className() const override { return "VeskGuideUnitSwitch"; }

    std::function<void(int64_t index)> onSelect;

    int64_t selectedIndex() const { return selected_; }
    bool isAnimating() const { return isAnimating_; }
    // Chooses a button and places the pill at once (a change made elsewhere).
    void selectIndex(int64_t index);
    void tapButton(int64_t index);

    const std::array<std::shared_ptr<platform::Button>, 2>& switchBtns() const { return buttons_; }
    const platform::ViewPtr& btnBackView() const { return pill_; }

private:
    void build(const std::array<std::string, 2>& titles, const std::array<int64_t, 2>& tags, bool first);
    void choose(int64_t index);
    void placePill();

    std::array<std::shared_ptr<platform::Button>, 2> buttons_{};
    platform::ViewPtr pill_;
    int64_t selected_ = 0;
    bool isAnimating_ = false;
};

// The Next button of the measure questions: W − 74 wide and 60 high, centred, its bottom 15 above the
// questionnaire's bottom (34 higher with a home indicator); ignores repeated taps for 2 seconds.
std::shared_ptr<platform::Button> measureNextButton(const std::string& accessibilityId, std::function<void()> action);
