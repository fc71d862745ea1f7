/*
 * Shows a list of items on a card at the bottom of a dimmed screen and logs each appearance in a
 * process-wide list. loadView fills rows_ in display order, heading, items, then button, and the
 * layout pass stacks whatever rows_ holds, so a new row needs only a place in that list. The only
 * way out that is wired here is the button, which dismisses and then calls the completion.
 */
#include "platform/ui/ActivityViewController.h"

#include "platform/foundation/TextSearch.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {
constexpr double kRowHeight = 28;
constexpr double kMargin = 16;

std::vector<std::vector<std::string>>& sheets() {
    static std::vector<std::vector<std::string>> list;
    return list;
}
}  // namespace

ActivityViewController::ActivityViewController(std::vector<std::string> items) : items_(std::move(items)) {
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

std::string ActivityViewController::displayText(const std::string& item) {
    constexpr std::string_view kFileScheme = "file://";
    return text::hasPrefix(item, kFileScheme) ? item.substr(kFileScheme.size()) : item;
}

void ActivityViewController::loadView() {
    auto view = std::make_shared<View>(Screen::main()->bounds());
    view->setBackgroundColor(Color::white(0, 0.4));
    setView(view);
    card_ = std::make_shared<View>();
    card_->setBackgroundColor(Color::whiteColor());
    card_->layer().setCornerRadius(13);
    view->addSubview(card_);
    auto heading = std::make_shared<Label>();
    heading->setText("Share");
    heading->setFont(Font::systemFontOfSize(17, SystemFontWeight::Bold));
    rows_.push_back(heading);
    for (const auto& item : items_) {
        auto row = std::make_shared<Label>();
        row->setText(displayText(item));
        row->setFont(Font::systemFontOfSize(13));
        // Cutting in the middle keeps both the start of a long path and its file name readable.
        row->setLineBreakMode(LineBreakMode::TruncatingMiddle);
        rows_.push_back(row);
    }
    auto button = Button::buttonWithType(ButtonType::System);
    button->setTitle("Done", kControlStateNormal);
    // The controller owns the button through rows_, so a strong capture here would form a cycle
    // and keep both alive.
    std::weak_ptr<Object> weak = weak_from_this();
    button->addTarget(
        [weak](Control&, const Event*) {
            if (auto self = std::static_pointer_cast<ActivityViewController>(
                    std::static_pointer_cast<ViewController>(weak.lock())))
                self->done();
        },
        kControlEventTouchUpInside);
    rows_.push_back(button);
    for (const auto& row : rows_) card_->addSubview(row);
}

void ActivityViewController::viewDidLayoutSubviews() {
    Rect b = viewIfLoaded()->bounds();
    double width = b.width() - 16;
    double y = kMargin;
    for (const auto& row : rows_) {
        row->setFrame({{kMargin, y}, {width - 2 * kMargin, kRowHeight}});
        y += kRowHeight + 4;
    }
    // Replaces the 4-point gap after the last row with the full margin. Two items make four rows,
    // so y goes 16, then 144, then 156, which is the card's height.
    y += kMargin - 4;
    // The card stays at least 8 points above the bottom edge, or clear of the safe area where that
    // is larger: an inset of 34 wins over 8.
    double bottom = b.maxY() - std::max(8.0, viewIfLoaded()->safeAreaInsets().bottom);
    card_->setFrame({{8, bottom - y}, {width, y}});
}

void ActivityViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Recorded on appearance, not on creation, so a sheet that appears twice is listed twice and
    // one that is never shown is not listed.
    sheets().push_back(items_);
}

void ActivityViewController::done() {
    // Copied so that the dismissal's callback does not depend on this controller still existing.
    auto completion = completion_;
    dismissViewControllerAnimated(true, [completion] {
        if (completion) completion("", false);
    });
}

// Refers to the live list, so later sheets and a reset show through a reference that was kept.
const std::vector<std::vector<std::string>>& ActivityViewController::recorded() { return sheets(); }

void ActivityViewController::resetForTesting() { sheets().clear(); }

}  // namespace platform
