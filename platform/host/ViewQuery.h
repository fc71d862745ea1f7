#pragma once
// ViewQuery: how tests and tours name a view on the screen: by accessibility identifier, tag, class name or
// text (the accessibility label, which labels and buttons answer).
//
// The search runs over the screen's visible windows, front to back, and each window's tree depth first in
// subview order. A view that can be seen (neither it nor a superview hidden or fully transparent) wins over
// one that cannot; among equals the first found wins.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

class Screen;

struct ViewQuery {
    enum class Kind { Identifier, Tag, ClassName, Text };
    Kind kind = Kind::Identifier;
    std::string text;
    int64_t tag = 0;

    static ViewQuery identifier(std::string id) { return {Kind::Identifier, std::move(id), 0}; }
    static ViewQuery withTag(int64_t tag) { return {Kind::Tag, {}, tag}; }
    static ViewQuery className(std::string name) { return {Kind::ClassName, std::move(name), 0}; }
    static ViewQuery withText(std::string text) { return {Kind::Text, std::move(text), 0}; }
    // "id:NAME", "tag:N", "class:NAME" or "text:TEXT"; none for anything else.
    static std::optional<ViewQuery> parse(std::string_view text);
    // The same form, for messages.
    std::string description() const;

    bool matches(const View& view) const;
};

// Whether the view can be seen: it and its superviews are shown and not fully transparent, and it is in a
// shown window.
bool isViewVisible(const View& view);

// The first view matching the query, or null.
ViewPtr findView(const Screen& screen, const ViewQuery& query);
// Every view matching the query, visible ones first.
std::vector<ViewPtr> findViews(const Screen& screen, const ViewQuery& query);

}  // namespace platform
