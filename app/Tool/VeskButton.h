#pragma once
// Button helpers every screen shares: right-to-left edge insets, the app's inset-mirroring rule, per-state
// looks under short names, one block action per button, and a free flag.
//
// Mirroring: installButtonInsetMirroring() (start-up, and test fixtures that build buttons) makes every
// button's content, image and title insets mirror while the app language reads right to left
// (RBInternationalHandler::isNeedRTL, asked at each set). getRTLEdgeInsetsWith gives insets as they apply in
// the current language: left and right swapped in right-to-left when they differ, top and bottom kept. The
// rtl_set…EdgeInsets setters store exactly that, whether the rule is installed or not.
//
// The repeat guard (a plain button ignores further taps for timeInterval seconds, 1 unless set; isIgnore
// exempts it; subclasses are never held back) is the platform button's own: setIsIgnore, setTimeInterval,
// isIgnoreEvent, resetState on platform::Button.
//
// Block action: addTargetEventforControlEvents keeps one block per button; a second call replaces it, and the
// events of both calls then run the new block (blcokButtonClicked runs it with the sender; nothing without one).
// The block and buttonSelect live as long as the button.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"

// ---- Insets ----
void installButtonInsetMirroring();
platform::EdgeInsets getRTLEdgeInsetsWith(const platform::EdgeInsets& insets);
void rtl_setContentEdgeInsets(platform::Button& button, const platform::EdgeInsets& insets);
void rtl_setImageEdgeInsets(platform::Button& button, const platform::EdgeInsets& insets);
void rtl_setTitleEdgeInsets(platform::Button& button, const platform::EdgeInsets& insets);

// ---- Looks per state ----
// normalTitle, normalTitleColor, normalImage, normalBackgroudImage (and setNormalTitle …) for the normal
// state; highlight…, disabled… and selected… likewise for the highlighted, disabled and selected states.
#define VESK_BUTTON_STATE_LOOKS(state, State)                                                                \
    std::optional<std::string> state##Title(const platform::Button& button);                           \
    void set##State##Title(platform::Button& button, std::optional<std::string> title);               \
    std::optional<platform::Color> state##TitleColor(const platform::Button& button);                 \
    void set##State##TitleColor(platform::Button& button, std::optional<platform::Color> color);      \
    platform::Image::Ptr state##Image(const platform::Button& button);                                 \
    void set##State##Image(platform::Button& button, platform::Image::Ptr image);                      \
    platform::Image::Ptr state##BackgroudImage(const platform::Button& button);                        \
    void set##State##BackgroudImage(platform::Button& button, platform::Image::Ptr image);
VESK_BUTTON_STATE_LOOKS(normal, Normal)
VESK_BUTTON_STATE_LOOKS(highlight, Highlight)
VESK_BUTTON_STATE_LOOKS(disabled, Disabled)
VESK_BUTTON_STATE_LOOKS(selected, Selected)
#undef VESK_BUTTON_STATE_LOOKS

platform::FontPtr titleFont(const platform::Button& button);
void setTitleFont(platform::Button& button, platform::FontPtr font);

// ---- Block action and flag ----
using VeskButtonBlock = std::function<void(platform::Button& sender)>;
void addTargetEventforControlEvents(platform::Button& button, uint64_t events, VeskButtonBlock block);
void blcokButtonClicked(platform::Button& sender);
VeskButtonBlock buttonTargetBlock(const platform::Button& button);
bool buttonSelect(const platform::Button& button);
void setButtonSelect(platform::Button& button, bool select);
