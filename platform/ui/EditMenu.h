#pragma once
// EditMenu: the shared cut / copy / paste / select-all bar over a text input (the platform's shared menu
// controller). It offers only the actions the input's canPerformAction answers yes to, and does not show at
// all when it answers no to every one. A long press on an input shows it; choosing an item performs the
// action on the input and hides the bar; ending editing hides it too.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class TextInputControl;

class EditMenu {
public:
    struct Item {
        std::string title;
        std::string action;
    };

    static EditMenu& shared();

    // Shows the bar over the input with the actions it performs; says whether it shows.
    bool showFor(TextInputControl& input);
    void hide();
    bool isMenuVisible() const { return view_ != nullptr; }
    const std::vector<Item>& items() const { return items_; }
    // Performs an item as a tap on it would.
    void choose(const std::string& action);

private:
    EditMenu() = default;

    std::vector<Item> items_;
    ViewPtr view_;
    std::weak_ptr<TextInputControl> input_;
};

}  // namespace platform
