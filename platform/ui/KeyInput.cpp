#include "platform/ui/KeyInput.h"

#include "platform/foundation/NameTable.h"

namespace platform {
namespace {

constexpr NameTable<Key, 11> kNames({{
    {Key::Return, "return"},
    {Key::Backspace, "backspace"},
    {Key::Delete, "delete"},
    {Key::Tab, "tab"},
    {Key::Escape, "escape"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Up, "up"},
    {Key::Down, "down"},
    {Key::Home, "home"},
    {Key::End, "end"},
}});

}  // namespace

std::string_view keyName(Key key) { return kNames.name(key); }

std::optional<Key> keyNamed(std::string_view name) { return kNames.value(name); }

}  // namespace platform
