/*
 * Builds the sheet as nested views, with the rows in the panel and the panel in the backdrop, and
 * keeps the shown pair in one static record. Opening drops an earlier sheet without animation,
 * places the panel just below the screen and slides it up. Taps on a row, on cancel or on the
 * backdrop end in removeView(), which clears the record first and then slides the panel out.
 */
#include "app/sync/DQActionSheet.h"

#include "app/Tool/VeskScreen.h"
#include "app/sync/WVSyncTool.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

using platform::Color;
using platform::Rect;

namespace {

// Both members are set and cleared together, so a null backdrop means that no sheet is shown.
struct Shown {
    std::shared_ptr<DQButton> backdrop;
    platform::ViewPtr panel;
};

Shown& shown() {
    static Shown sheet;
    return sheet;
}

std::shared_ptr<DQButton> rowButton(const std::string& title, const Color& color, DQButton::Block block) {
    auto row = DQButton::initWithBlock(std::move(block), platform::kControlEventTouchUpInside);
    row->setBackgroundColor(Color::whiteColor());
    row->setTitle(title, platform::kControlStateNormal);
    row->setTitleColor(color, platform::kControlStateNormal);
    row->setTitleColor(color.withAlphaComponent(0.3), platform::kControlStateHighlighted);
    row->titleLabel()->setFont(platform::Font::systemFontOfSize(20));
    row->titleLabel()->setNumberOfLines(0);
    row->titleLabel()->setTextAlignment(platform::TextAlignment::Center);
    return row;
}

// Takes the shown sheet off the window at once.
void dropShown() {
    auto& sheet = shown();
    // The panel and its rows are subviews of the backdrop and leave the window with it.
    if (sheet.backdrop) sheet.backdrop->removeFromSuperview();
    sheet = Shown{};
}

}  // namespace

// Adds the rows to what lies below them: 62 is the 6-point gap plus the 56-point cancel row, and
// 96 adds the 34 points by which a notch raises that row. No separator follows the last title, so
// three titles take 3 * 56.5 - 0.5 = 169, giving 231 in all, or 265 with a notch.
double DQActionSheet::panelHeight(size_t titles, bool notched) {
    const double rows = titles == 1 ? kRowHeight : static_cast<double>(titles) * kRowPitch - 0.5;
    return (notched ? 96 : 62) + rows;
}

std::shared_ptr<DQButton> DQActionSheet::backdrop() { return shown().backdrop; }
platform::ViewPtr DQActionSheet::panel() { return shown().panel; }

void DQActionSheet::dq_actionSheetWithActionTitles(const std::vector<std::string>& titles, Handler handler) {
    // Both early returns come before dropShown(), so an empty list or a missing key window leaves
    // a sheet that is already shown in place.
    if (titles.empty()) return;
    auto window = platform::Application::shared().keyWindow();
    if (!window) return;
    dropShown();

    const double width = VeskScreen::width();
    const double height = VeskScreen::height();
    const bool notched = VeskScreen::hasNotch();
    const double panelH = panelHeight(titles.size(), notched);

    auto backdrop = DQButton::initWithBlock([](DQButton&) { removeView(); }, platform::kControlEventTouchUpInside);
    backdrop->setFrame(Rect(0, 0, width, height));
    backdrop->setBackgroundColor(Color::blackColor().withAlphaComponent(0.5));
    backdrop->setAccessibilityIdentifier("actionSheet.backdrop");

    auto panel = std::make_shared<platform::View>(Rect(0, height, width, panelH));
    panel->setBackgroundColor(Color::lightGrayColor());
    panel->setAccessibilityIdentifier("actionSheet.panel");
    backdrop->addSubview(panel);

    auto cancel = rowButton(WVSyncTool::wv_syncLocalized("cancel"), Color::blackColor(), [](DQButton&) { removeView(); });
    // Placed from the panel's bottom edge. With three titles and no notch it starts at 231 - 56 =
    // 175, which is 6 points below the last row's end at 169.
    cancel->setFrame(Rect(0, panelH - kRowHeight - (notched ? 34 : 0), width, kRowHeight));
    cancel->setAccessibilityIdentifier("actionSheet.cancel");
    panel->addSubview(cancel);

    // The row blocks share one handler, which lives as long as they do; an empty one is tested for
    // at the tap.
    auto shared = std::make_shared<Handler>(std::move(handler));
    for (size_t i = 0; i < titles.size(); ++i) {
        const auto index = static_cast<int64_t>(i);
        auto row = rowButton(titles[i], Color::redColor(), [shared, index](DQButton&) {
            if (*shared) (*shared)(index);
            removeView();
        });
        row->setFrame(Rect(0, titles.size() == 1 ? 0 : static_cast<double>(i) * kRowPitch, width, kRowHeight));
        row->setAccessibilityIdentifier("actionSheet.row." + std::to_string(i));
        panel->addSubview(row);
    }

    window->addSubview(backdrop);
    // Recorded before the animation starts, so that removeView() finds the sheet even while it is
    // still sliding in.
    shown() = Shown{backdrop, panel};
    platform::View::animateWithDuration(kAnimation, [panel, height, panelH, width] {
        panel->setFrame(Rect(0, height - panelH, width, panelH));
    });
}

void DQActionSheet::removeView() {
    // A copy, so that both views stay reachable after the record is cleared.
    auto sheet = shown();
    if (!sheet.backdrop) return;
    // Gone for the next sheet at once; the views leave the window when they have slid out.
    shown() = Shown{};
    // Stops further taps during the slide, so that a second tap cannot call the handler again.
    sheet.backdrop->setUserInteractionEnabled(false);
    const double height = VeskScreen::height();
    auto panel = sheet.panel;
    auto backdrop = sheet.backdrop;
    platform::View::animateWithDuration(
        kAnimation,
        [panel, height] {
            auto frame = panel->frame();
            panel->setFrame(Rect(frame.minX(), height, frame.width(), frame.height()));
        },
        [backdrop](bool) { backdrop->removeFromSuperview(); });
}
