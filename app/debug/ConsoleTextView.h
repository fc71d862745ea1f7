#pragma once
// The on-screen console: a read-only text view that takes log entries, each stamped with the time through its
// prefix format and written in the newest-entry colour while the earlier ones turn to the older colour. With
// scrollDirection 0 the newest entry goes at the bottom and the console follows it while the reader is near
// the end (40 pt); with 1 it goes at the top. A tap shows or hides a small tool bar ("Clear", "Paste", and two
// buttons that move the console 10 pt), which sits in the console's superview over its top or bottom 30 pt and
// is kept in front of the console.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/DateFormatter.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"

namespace platform {
class Button;
}

class ConsoleTextView : public platform::TextView {
public:
    static platform::Color ctv_defaultBackgroundColor();
    static platform::Color ctv_defaultTextColor();      // older entries
    static platform::Color ctv_defaultNextTextColor();  // the newest entry and the tool-bar titles
    static platform::FontPtr ctv_defaultFont();
    static constexpr double kToolBarHeight = 30;
    static constexpr double kFollowDistance = 40;

    struct ToolBarItem {
        std::string title;
        void (ConsoleTextView::*action)();
    };

    explicit ConsoleTextView(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "ConsoleTextView"; }

    // Appends (direction 0) or prepends (1) an entry; empty text is ignored.
    void log(const std::string& text);

    int32_t scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(int32_t direction);
    const std::string& prefixFormat() const { return prefixFormat_; }
    // A different format makes a new formatter; none keeps the old one.
    void setPrefixFormat(std::optional<std::string> format);
    bool showToolBar() const { return showToolBar_; }
    void setShowToolBar(bool show);

    const std::vector<ToolBarItem>& toolBarItems() const { return toolBarItems_; }
    const std::shared_ptr<platform::View>& toolBar() const { return toolBar_; }

    void clear();
    void paste();
    void close();
    void up();
    void down();

    void didMoveToSuperview() override;
    void layoutSubviews() override;

private:
    void buildToolBar();
    void placeToolBar();
    // Keeps the end of the text in view while the reader is near it (direction 0 only).
    void updateVisibleArea();

    bool showToolBar_ = false;
    int32_t scrollDirection_ = 1;
    std::string prefixFormat_;
    std::unique_ptr<platform::DateFormatter> prefixFormatter_;
    std::vector<ToolBarItem> toolBarItems_;
    std::shared_ptr<platform::View> toolBar_;
    std::shared_ptr<platform::ScrollView> toolBarScrollView_;
    bool built_ = false;
};
