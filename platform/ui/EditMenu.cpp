#include "platform/ui/EditMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/TextInputControl.h"
#include "platform/ui/Window.h"

namespace platform {

EditMenu& EditMenu::shared() {
    static EditMenu menu;
    return menu;
}

bool EditMenu::showFor(TextInputControl& input) {
    hide();
    static const std::vector<Item> all = {
        {"Cut", "cut:"}, {"Copy", "copy:"}, {"Paste", "paste:"}, {"Select All", "selectAll:"}};
    for (const auto& item : all)
        if (input.canPerformAction(item.action, nullptr)) items_.push_back(item);
    auto window = input.window();
    if (items_.empty() || !window) {
        items_.clear();
        return false;
    }
    input_ = std::static_pointer_cast<TextInputControl>(input.shared_from_this());

    auto bar = std::make_shared<View>(Rect());
    bar->setAccessibilityIdentifier("edit.menu");
    bar->setBackgroundColor(Color::white(0.15, 0.95));
    bar->layer().setCornerRadius(8);
    double x = 0;
    for (const auto& item : items_) {
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setTitle(item.title, kControlStateNormal);
        button->setTitleColor(Color::whiteColor(), kControlStateNormal);
        button->titleLabel()->setFont(Font::systemFontOfSize(14));
        double width = std::ceil(button->sizeThatFits({0, 0}).width) + 20;
        button->setFrame({x, 0, width, 36});
        std::string action = item.action;
        button->addTarget([action](Control&, const Event*) { EditMenu::shared().choose(action); },
                          kControlEventTouchUpInside);
        bar->addSubview(button);
        x += width;
    }
    Rect field = input.convertRectToView(input.bounds(), nullptr);
    double left = std::clamp(field.midX() - x / 2, 4.0, std::max(4.0, window->bounds().width() - x - 4));
    double top = field.minY() - 44 >= 0 ? field.minY() - 44 : field.maxY() + 8;
    bar->setFrame({left, top, x, 36});
    window->addSubview(bar);
    view_ = bar;
    return true;
}

void EditMenu::hide() {
    if (view_) view_->removeFromSuperview();
    view_.reset();
    items_.clear();
    input_.reset();
}

void EditMenu::choose(const std::string& action) {
    auto input = input_.lock();
    hide();
    if (input && input->canPerformAction(action, nullptr)) input->performAction(action, nullptr, nullptr);
}

}  // namespace platform
