#include "app/debug/ConsoleTextView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;
using platform::Rect;

Color ConsoleTextView::ctv_defaultBackgroundColor() { return Color::white(0, 1.0); }
Color ConsoleTextView::ctv_defaultTextColor() { return Color::white(1, 0.8); }
Color ConsoleTextView::ctv_defaultNextTextColor() { return Color::greenColor(); }
platform::FontPtr ConsoleTextView::ctv_defaultFont() { return platform::Font::systemFontOfSize(13); }

ConsoleTextView::ConsoleTextView(const Rect& frame) : platform::TextView(frame) {
    setEditable(false);
    setBackgroundColor(ctv_defaultBackgroundColor());
    setTextContainerInset({0, 0, 0, 0});
    setPrefixFormat(std::string("[MM-dd mm:ss]\t"));
    toolBarItems_ = {{"Clear", &ConsoleTextView::clear},
                     {"Paste", &ConsoleTextView::paste},
                     {"向下", &ConsoleTextView::down},
                     {"向上", &ConsoleTextView::up}};
    setAccessibilityIdentifier("console");
}

void ConsoleTextView::setScrollDirection(int32_t direction) {
    scrollDirection_ = direction;
    placeToolBar();
}

void ConsoleTextView::setPrefixFormat(std::optional<std::string> format) {
    if (!format || (*format == prefixFormat_ && prefixFormatter_)) return;
    prefixFormat_ = *format;
    prefixFormatter_ = std::make_unique<platform::DateFormatter>(prefixFormat_, platform::Locale::posix());
}

void ConsoleTextView::setShowToolBar(bool show) {
    showToolBar_ = show;
    if (toolBar_) toolBar_->setHidden(!show);
}

void ConsoleTextView::log(const std::string& text) {
    if (text.empty()) return;
    std::string entryText = (prefixFormatter_ ? prefixFormatter_->stringFromDate(platform::Clock::now()) : "") + text;
    platform::TextAttributes newest;
    newest.foregroundColor = ctv_defaultNextTextColor();
    newest.font = ctv_defaultFont();
    platform::AttributedString entry(entryText, newest);
    platform::AttributedString earlier = attributedText();
    if (earlier.length() == 0) {
        setAttributedText(entry);
    } else {
        platform::TextAttributes older;
        older.foregroundColor = ctv_defaultTextColor();
        earlier.addAttributes(older, {0, earlier.length()});
        platform::AttributedString joined;
        if (scrollDirection_ == 0) {
            joined = earlier;
            joined.append("\n", newest);
            joined.append(entry);
        } else {
            joined = entry;
            joined.append("\n", newest);
            joined.append(earlier);
        }
        setAttributedText(joined);
    }
    updateVisibleArea();
}

void ConsoleTextView::updateVisibleArea() {
    if (scrollDirection_ != 0 || !hasText()) return;
    double contentHeight = contentSize().height, height = bounds().height();
    if (contentHeight < height) return;
    if (contentHeight - height - contentOffset().y <= kFollowDistance) setContentOffset({0, contentHeight - height});
}

void ConsoleTextView::clear() { setText(""); }
void ConsoleTextView::paste() { platform::Pasteboard::general().setString(text()); }
void ConsoleTextView::close() { removeFromSuperview(); }
void ConsoleTextView::up() {
    Rect f = frame();
    f.origin.y -= 10;
    platform::View::setFrame(f);
}
void ConsoleTextView::down() {
    Rect f = frame();
    f.origin.y += 10;
    platform::View::setFrame(f);
}

void ConsoleTextView::buildToolBar() {
    if (built_) return;
    built_ = true;
    toolBar_ = std::make_shared<platform::View>();
    toolBar_->setBackgroundColor(Color::clearColor());
    auto panel = std::make_shared<platform::View>(Rect{0, 0, bounds().width(), kToolBarHeight});
    panel->setBackgroundColor(Color::whiteColor());
    panel->setAlpha(0.6);
    panel->setAutoresizingMask(platform::kAutoresizingFlexibleWidth);
    toolBar_->addSubview(panel);
    toolBarScrollView_ = std::make_shared<platform::ScrollView>(Rect{0, 0, bounds().width(), kToolBarHeight});
    toolBarScrollView_->setAutoresizingMask(platform::kAutoresizingFlexibleWidth);
    toolBar_->addSubview(toolBarScrollView_);
    std::weak_ptr<ConsoleTextView> weak = std::static_pointer_cast<ConsoleTextView>(shared_from_this());
    for (size_t i = 0; i < toolBarItems_.size(); ++i) {
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        button->setFrame({60.0 * double(i), 0, 60, kToolBarHeight});
        button->setTitle(toolBarItems_[i].title, platform::kControlStateNormal);
        button->setTitleColor(ctv_defaultNextTextColor(), platform::kControlStateNormal);
        button->titleLabel()->setFont(platform::Font::boldSystemFontOfSize(14));
        auto action = toolBarItems_[i].action;
        button->addTarget([weak, action](platform::Control&, const platform::Event*) {
            if (auto console = weak.lock()) ((*console).*action)();
        }, platform::kControlEventTouchUpInside);
        toolBarScrollView_->addSubview(button);
    }
    toolBarScrollView_->setContentSize({60.0 * double(toolBarItems_.size()), kToolBarHeight});
    toolBar_->setHidden(!showToolBar_);
    auto tap = std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& g) {
        auto console = weak.lock();
        if (console && g.state() == platform::GestureRecognizerState::Ended) console->setShowToolBar(!console->showToolBar());
    });
    addGestureRecognizer(tap);
}

void ConsoleTextView::placeToolBar() {
    if (!toolBar_) return;
    Rect f = frame();
    double y = scrollDirection_ == 1 ? f.maxY() - kToolBarHeight : f.minY();
    toolBar_->setFrame({f.minX(), y, f.width(), kToolBarHeight});
}

void ConsoleTextView::didMoveToSuperview() {
    platform::TextView::didMoveToSuperview();
    buildToolBar();
    if (auto parent = superview()) {
        parent->addSubview(toolBar_);
        placeToolBar();
    } else if (toolBar_) {
        toolBar_->removeFromSuperview();
    }
}

void ConsoleTextView::layoutSubviews() {
    platform::TextView::layoutSubviews();
    placeToolBar();
    updateVisibleArea();
    if (auto parent = superview()) {
        parent->bringSubviewToFront(this);
        if (toolBar_) parent->bringSubviewToFront(toolBar_.get());
    }
}
