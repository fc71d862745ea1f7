#pragma once
// VeskActionSetTF: the weight, repetitions and time field of a set row. It never offers the edit menu: every
// edit action is refused and the shared menu is hidden whenever it asks, so no select, copy, cut or paste bar
// shows on a set field.
#include "platform/ui/TextField.h"

class VeskActionSetTF : public platform::TextField {
public:
    using platform::TextField::TextField;
    std::string className() const override { return "VeskActionSetTF"; }

    bool canPerformAction(std::string_view action, platform::Object* sender) const override;
};
