#include "platform/ui/Toolbar.h"

#include "platform/ui/Screen.h"

namespace platform {

Toolbar::Toolbar(const Rect& frame) : View(frame) { setBackgroundColor(Color::fromRGB24(0xF7F7F7)); }

Size Toolbar::sizeThatFits(Size size) const {
    double width = size.width > 0 ? size.width : Screen::main()->bounds().width();
    return {width, kHeight};
}

void Toolbar::setItems(std::vector<BarButtonItemPtr> items) {
    items_ = std::move(items);
    built_ = false;
    setNeedsLayout();
}

void Toolbar::setBarTintColor(std::optional<Color> color) {
    barTint_ = color;
    setBackgroundColor(color.value_or(Color::fromRGB24(0xF7F7F7)));
}

void Toolbar::setTintColor(std::optional<Color> color) {
    tint_ = color;
    built_ = false;
    setNeedsLayout();
}

ButtonPtr Toolbar::buttonForItem(const BarButtonItem* item) const {
    for (size_t i = 0; i < items_.size() && i < buttons_.size(); ++i)
        if (items_[i].get() == item) return buttons_[i];
    return nullptr;
}

void Toolbar::rebuild() {
    for (const auto& b : buttons_)
        if (b) b->removeFromSuperview();
    buttons_.clear();
    for (const auto& item : items_) {
        if (item->isSpace()) {
            buttons_.push_back(nullptr);
            continue;
        }
        auto button = Button::buttonWithType(ButtonType::System);
        button->setTintColor(item->tintColor().value_or(tintColor()));
        if (!item->title().empty()) button->setTitle(item->title(), kControlStateNormal);
        if (item->image()) button->setImage(item->image(), kControlStateNormal);
        bool bold = item->style() == BarButtonItemStyle::Done;
        button->titleLabel()->setFont(Font::systemFontOfSize(17, bold ? SystemFontWeight::Bold : SystemFontWeight::Regular));
        button->setEnabled(item->isEnabled());
        std::weak_ptr<BarButtonItem> weak = item;
        button->addTarget([weak](Control&, const Event*) {
            if (auto i = weak.lock()) i->perform();
        }, kControlEventTouchUpInside);
        button->setAccessibilityLabel(item->title());
        addSubview(button);
        buttons_.push_back(std::move(button));
    }
    built_ = true;
}

void Toolbar::layoutSubviews() {
    View::layoutSubviews();
    if (!built_) rebuild();
    Rect b = bounds();
    std::vector<double> widths(items_.size(), 0);
    double used = 0;
    size_t flexible = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        if (item->isFlexibleSpace()) ++flexible;
        else if (item->isSpace()) widths[i] = item->width();
        else widths[i] = item->width() > 0 ? item->width() : buttons_[i]->intrinsicContentSize().width;
        used += widths[i];
    }
    double gaps = items_.empty() ? 0 : kSpacing * double(items_.size() - 1);
    double room = std::max(0.0, b.width() - 2 * kEdgeMargin - used - gaps);
    bool rtl = isRightToLeft();
    double x = kEdgeMargin;
    for (size_t i = 0; i < items_.size(); ++i) {
        double w = items_[i]->isFlexibleSpace() ? room / double(flexible) : widths[i];
        if (buttons_[i]) {
            double left = rtl ? b.width() - x - w : x;
            buttons_[i]->setFrame({left, 0, w, b.height()});
        }
        x += w + kSpacing;
    }
}

}  // namespace platform
