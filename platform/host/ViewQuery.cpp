/*
 * Finds views by walking the trees of the screen's visible windows and sorting each match by
 * whether it can be seen. findViews joins the two lists with the visible matches first, and
 * findView takes the head, so a hidden view comes back only when no visible one matches.
 * ViewQuery::parse and description convert between a query and its text form.
 */
#include "platform/host/ViewQuery.h"


#include "platform/foundation/Numbers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// An alpha of exactly 0.01 counts as invisible. collect and isViewVisible have to test it alike,
// or a search and a visibility check would disagree.
constexpr double kInvisibleAlpha = 0.01;

void collect(const ViewPtr& view, const ViewQuery& query, std::vector<ViewPtr>& visible, std::vector<ViewPtr>& hidden,
             bool shown) {
    // Carries the superviews' state down, so a view under a hidden parent counts as hidden. Alphas
    // are not multiplied: 0.1 inside 0.1 is still shown.
    shown = shown && !view->isHidden() && view->alpha() > kInvisibleAlpha;
    if (query.matches(*view)) (shown ? visible : hidden).push_back(view);
    // Goes on below a hidden view too, so that its subviews are still found.
    for (const auto& sub : view->subviews()) collect(sub, query, visible, hidden, shown);
}

}  // namespace

std::optional<ViewQuery> ViewQuery::parse(std::string_view text) {
    auto colon = text.find(':');
    // Only the first colon divides, so text:Time: 9:41 looks for "Time: 9:41".
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view kind = text.substr(0, colon);
    std::string value(text.substr(colon + 1));
    if (kind == "id" && !value.empty()) return identifier(std::move(value));
    if (kind == "class" && !value.empty()) return className(std::move(value));
    // An empty text is accepted, to match an empty label; id and class need a value.
    if (kind == "text") return withText(std::move(value));
    if (kind == "tag") {
        if (auto tag = numbers::parseInt64(value)) return withTag(*tag);
    }
    return std::nullopt;
}

std::string ViewQuery::description() const {
    switch (kind) {
        case Kind::Identifier: return "id:" + text;
        case Kind::Tag: return "tag:" + std::to_string(tag);
        case Kind::ClassName: return "class:" + text;
        case Kind::Text: return "text:" + text;
    }
    return {};
}

bool ViewQuery::matches(const View& view) const {
    switch (kind) {
        case Kind::Identifier: return view.accessibilityIdentifier() == text;
        case Kind::Tag: return view.tag() == tag;
        case Kind::ClassName: return view.className() == text;
        case Kind::Text: return view.accessibilityLabel() == text;
    }
    return false;
}

bool isViewVisible(const View& view) {
    for (const View* v = &view; v; v = v->superview().get())
        if (v->isHidden() || v->alpha() <= kInvisibleAlpha) return false;
    return view.window() != nullptr;
}

std::vector<ViewPtr> findViews(const Screen& screen, const ViewQuery& query) {
    std::vector<ViewPtr> visible, hidden;
    auto windows = screen.visibleWindows();
    // Walked in reverse so that matches in the front window come first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) collect(*it, query, visible, hidden, true);
    visible.insert(visible.end(), hidden.begin(), hidden.end());
    return visible;
}

ViewPtr findView(const Screen& screen, const ViewQuery& query) {
    auto all = findViews(screen, query);
    return all.empty() ? nullptr : all.front();
}

}  // namespace platform
