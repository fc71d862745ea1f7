#pragma once
// DQActionSheet: the bottom action sheet of the account screen. On a black half-transparent backdrop over the
// key window, a grey panel slides up (0.25 s) with one white row per title (red text) and a white cancel row
// below a 6-point gap; the half-point gaps between the rows show the grey panel as separators. Choosing a row
// calls the handler with its index and closes the sheet; cancel and the backdrop only close it. One sheet at a
// time: opening another takes the shown one away first. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/sync/DQButton.h"
#include "platform/ui/View.h"

class DQActionSheet {
public:
    static constexpr double kRowHeight = 56;
    static constexpr double kRowPitch = 56.5;
    static constexpr double kAnimation = 0.25;

    using Handler = std::function<void(int64_t index)>;

    // dq_actionSheetWithActionTitles:actionHander: nothing for an empty list.
    static void dq_actionSheetWithActionTitles(const std::vector<std::string>& titles, Handler handler);
    // Slides the shown sheet out and removes it.
    static void removeView();

    // The shown sheet's backdrop and panel; null while none is shown.
    static std::shared_ptr<DQButton> backdrop();
    static platform::ViewPtr panel();
    // The panel's height for a number of titles on a phone with or without a screen notch.
    static double panelHeight(size_t titles, bool notched);
};
