/*
 * Free functions that add to the platform button without subclassing it. Insets are turned for the
 * reading direction before they reach the platform's setters, and the looks per state are thin
 * forwards to the button's own. The block and the flag have no place on the button, so they sit in
 * a table keyed by its serial: reading looks an entry up without making one, and writing makes it
 * on first use. The button's events reach the block through that entry's ButtonValues.
 */
#include "app/Tool/VeskButton.h"

#include <memory>
#include <unordered_map>

#include "app/Tool/RBInternationalHandler.h"

// ---- Insets ----

void installButtonInsetMirroring() {
    platform::Button::setEdgeInsetsMirroring([] { return RBInternationalHandler::isNeedRTL(); });
}

platform::EdgeInsets getRTLEdgeInsetsWith(const platform::EdgeInsets& insets) {
    // Equal sides read the same both ways, so the language is not asked for them.
    if (insets.left == insets.right || !RBInternationalHandler::isNeedRTL()) return insets;
    // The order is top, left, bottom, right: {1, 2, 3, 4} becomes {1, 4, 3, 2}.
    return {insets.top, insets.right, insets.bottom, insets.left};
}

namespace {

// What to hand the platform's setter so that it stores `wanted`: the setter mirrors again when the rule is
// installed, and mirroring twice gives the insets back.
platform::EdgeInsets toStore(const platform::EdgeInsets& insets) {
    // Take left 2 and right 10 in a right-to-left language. The inner call gives 10 and 2; with
    // the rule installed the outer call turns them back to 2 and 10, and the setter then stores 10
    // and 2. Without the rule neither the outer call nor the setter swaps, and 10 and 2 are stored
    // just the same.
    return platform::Button::insetsForCurrentDirection(getRTLEdgeInsetsWith(insets));
}

}  // namespace

void rtl_setContentEdgeInsets(platform::Button& button, const platform::EdgeInsets& insets) {
    button.setContentEdgeInsets(toStore(insets));
}
void rtl_setImageEdgeInsets(platform::Button& button, const platform::EdgeInsets& insets) {
    button.setImageEdgeInsets(toStore(insets));
}
void rtl_setTitleEdgeInsets(platform::Button& button, const platform::EdgeInsets& insets) {
    button.setTitleEdgeInsets(toStore(insets));
}

// ---- Looks per state ----

#define VESK_BUTTON_STATE_LOOKS(state, State, bits)                                                        \
    std::optional<std::string> state##Title(const platform::Button& button) {                             \
        return button.titleForState(bits);                                                                 \
    }                                                                                                      \
    void set##State##Title(platform::Button& button, std::optional<std::string> title) {                  \
        button.setTitle(std::move(title), bits);                                                           \
    }                                                                                                      \
    std::optional<platform::Color> state##TitleColor(const platform::Button& button) {                    \
        return button.titleColorForState(bits);                                                            \
    }                                                                                                      \
    void set##State##TitleColor(platform::Button& button, std::optional<platform::Color> color) {         \
        button.setTitleColor(color, bits);                                                                 \
    }                                                                                                      \
    platform::Image::Ptr state##Image(const platform::Button& button) { return button.imageForState(bits); } \
    void set##State##Image(platform::Button& button, platform::Image::Ptr image) {                        \
        button.setImage(std::move(image), bits);                                                           \
    }                                                                                                      \
    platform::Image::Ptr state##BackgroudImage(const platform::Button& button) {                          \
        return button.backgroundImageForState(bits);                                                       \
    }                                                                                                      \
    void set##State##BackgroudImage(platform::Button& button, platform::Image::Ptr image) {               \
        button.setBackgroundImage(std::move(image), bits);                                                 \
    }
// Each use defines eight functions: a getter and a setter for title, title colour, image and
// background image. The lower-case word begins the getters' names and the capitalised one goes
// into the setters'. The header declares them with a macro of the same name, so a signature has to
// change in both.
VESK_BUTTON_STATE_LOOKS(normal, Normal, platform::kControlStateNormal)
VESK_BUTTON_STATE_LOOKS(highlight, Highlight, platform::kControlStateHighlighted)
VESK_BUTTON_STATE_LOOKS(disabled, Disabled, platform::kControlStateDisabled)
VESK_BUTTON_STATE_LOOKS(selected, Selected, platform::kControlStateSelected)
#undef VESK_BUTTON_STATE_LOOKS

platform::FontPtr titleFont(const platform::Button& button) { return button.titleLabel()->font(); }
// The font belongs to the title label, so one font serves every state, unlike the title and its
// colour.
void setTitleFont(platform::Button& button, platform::FontPtr font) { button.titleLabel()->setFont(std::move(font)); }

// ---- Block action and flag ----

namespace {

// The values the app keeps for a button, as long as the button lives. Buttons are main-thread objects, so the
// table is too.
struct ButtonValues {
    // Empty while only the flag has been set; clicked then does nothing.
    VeskButtonBlock block;
    bool select = false;
    void clicked(platform::Button& sender) {
        // Without the copy, a block that sets a new one on its button would destroy the function
        // object it is running in. The new block takes over from the next event.
        auto run = block;  // the block may replace itself
        if (run) run(sender);
    }
};

struct Entry {
    // Weak, so that the table does not keep the button alive; it serves only to tell whether the
    // button is gone.
    std::weak_ptr<const platform::Object> owner;
    bool owned = false;  // held by a shared pointer, so the entry goes with the button
    std::shared_ptr<ButtonValues> values;
};

// Keyed by serial and not by address, since a new button may be given the address of a destroyed
// one.
std::unordered_map<uint64_t, Entry>& table() {
    static std::unordered_map<uint64_t, Entry> entries;
    return entries;
}

// Null when nothing has been stored for the button, so the readers below leave no entry behind.
// The table keeps ownership of the result.
ButtonValues* existingValues(const platform::Button& button) {
    auto it = table().find(button.serial());
    return it == table().end() ? nullptr : it->second.values.get();
}

// Finds the button's values or makes them. The reference points into the table; an unordered_map
// keeps it valid when other entries are added, until this entry is erased.
const std::shared_ptr<ButtonValues>& valuesOf(platform::Button& button) {
    auto& entries = table();
    auto it = entries.find(button.serial());
    if (it != entries.end()) return it->second.values;
    // Clears out entries of destroyed buttons only when a new entry is about to be made, so that
    // ordinary lookups do not pay for a walk through the table.
    std::erase_if(entries, [](const auto& item) { return item.second.owned && item.second.owner.expired(); });
    Entry entry;
    entry.owner = button.weak_from_this();
    // A button not held by a shared pointer has an empty weak pointer from the start, which looks
    // the same as one that has expired. Recording the difference now keeps the sweep from dropping
    // the values of such a button while it is in use.
    entry.owned = !entry.owner.expired();
    entry.values = std::make_shared<ButtonValues>();
    return entries.emplace(button.serial(), std::move(entry)).first->second.values;
}

}  // namespace

// The target registered on the button is its ButtonValues, not the block, so events registered by
// an earlier call reach the new block with no further work. An empty block leaves the target in
// place with nothing to run.
void addTargetEventforControlEvents(platform::Button& button, uint64_t events, VeskButtonBlock block) {
    const auto& values = valuesOf(button);
    values->block = std::move(block);
    // One action per event, however often the block is set.
    button.removeTarget(values.get(), events);
    button.addTarget(values, &ButtonValues::clicked, events);
}

void blcokButtonClicked(platform::Button& sender) {
    if (auto values = existingValues(sender)) values->clicked(sender);
}

// Returns a copy, which stays usable after the button's block is replaced; empty when none was
// set.
VeskButtonBlock buttonTargetBlock(const platform::Button& button) {
    auto values = existingValues(button);
    return values ? values->block : VeskButtonBlock();
}

// A button whose flag was never set reads as false.
bool buttonSelect(const platform::Button& button) {
    auto values = existingValues(button);
    return values && values->select;
}

// Makes the entry if there is none, even when the flag is false.
void setButtonSelect(platform::Button& button, bool select) { valuesOf(button)->select = select; }
