#pragma once
// BarButtonItem: an item of a toolbar (the platform's UIBarButtonItem): a titled or image button with a
// target, or a flexible or fixed space. The toolbar makes the item's button; the item keeps what it shows.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace platform {

// The platform's raw values of the items used here.
enum class BarButtonSystemItem : int64_t { Done = 0, Cancel = 1, FlexibleSpace = 5, FixedSpace = 6 };
enum class BarButtonItemStyle : int64_t { Plain = 0, Done = 2 };

class BarButtonItem : public Object {
public:
    using Action = std::function<void(BarButtonItem&)>;

    // initWithTitle:style:target:action:
    BarButtonItem(std::string title, BarButtonItemStyle style, Action action);
    // initWithImage:style:target:action:
    BarButtonItem(Image::Ptr image, BarButtonItemStyle style, Action action);
    // initWithBarButtonSystemItem:target:action: (Done reads "Done", Cancel "Cancel").
    explicit BarButtonItem(BarButtonSystemItem item, Action action = nullptr);
    static std::shared_ptr<BarButtonItem> flexibleSpace() {
        return std::make_shared<BarButtonItem>(BarButtonSystemItem::FlexibleSpace);
    }
    std::string className() const override { return "UIBarButtonItem"; }

    bool isSpace() const { return space_; }
    bool isFlexibleSpace() const { return space_ && system_ == BarButtonSystemItem::FlexibleSpace; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const Image::Ptr& image() const { return image_; }
    BarButtonItemStyle style() const { return style_; }
    std::optional<Color> tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> color) { tint_ = color; }
    // The width of a fixed space, or of a button (0: its own size).
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    void setAction(Action action) { action_ = std::move(action); }
    // What a tap on the item's button runs.
    void perform();

private:
    std::string title_;
    Image::Ptr image_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    BarButtonSystemItem system_ = BarButtonSystemItem::Done;
    bool space_ = false;
    std::optional<Color> tint_;
    double width_ = 0;
    bool enabled_ = true;
    Action action_;
};

using BarButtonItemPtr = std::shared_ptr<BarButtonItem>;

}  // namespace platform
