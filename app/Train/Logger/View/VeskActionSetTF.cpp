/*
 * Answers each edit-action query with false, hiding the shared menu as a side effect.
 */
#include "app/Train/Logger/View/VeskActionSetTF.h"

#include "platform/ui/EditMenu.h"

bool VeskActionSetTF::canPerformAction(std::string_view action, platform::Object* sender) const {
    (void)action;
    (void)sender;
    platform::EditMenu::shared().hide();
    return false;
}
