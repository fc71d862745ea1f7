/*
 * Builds the keyboard bar for one input and hands it over as the accessory view; tapping its
 * button ends editing through doneAction.
 */
#include "app/Tool/VeskDoneToolbar.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskLocalizedText.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Toolbar.h"

void setDoneToolBar(platform::TextInputControl& input) {
    auto toolbar = std::make_shared<platform::Toolbar>();
    // The input keeps the toolbar, which keeps the button, so a strong capture here would be a
    // cycle. An input not owned by a shared_ptr gives an empty pointer, and the button then does
    // nothing.
    std::weak_ptr<platform::TextInputControl> weakInput =
        std::static_pointer_cast<platform::TextInputControl>(input.weak_from_this().lock());
    auto done = std::make_shared<platform::BarButtonItem>(localizedText("done"), platform::BarButtonItemStyle::Done,
                                                          [weakInput](platform::BarButtonItem&) {
                                                              if (auto field = weakInput.lock()) doneAction(*field);
                                                          });
    done->setTintColor(colorWithHexString("#354AD8"));
    toolbar->setItems({platform::BarButtonItem::flexibleSpace(), done});
    toolbar->sizeToFit();
    input.setInputAccessoryView(toolbar);
}

void doneAction(platform::TextInputControl& input) { input.resignFirstResponder(); }
