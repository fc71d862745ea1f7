#include "programs/vesk-gallery/GalleryApp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/foundation/DispatchQueue.h"
#include "platform/graphics/Font.h"
#include "platform/host/Host.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/StatusBar.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace gallery {
namespace {

using platform::Color;
using platform::Rect;
using platform::View;
using platform::ViewPtr;

const Color kTint = Color::fromHex("#354AD8").value();
const Color kLine = Color::fromHex("#E0E0E6").value();
const Color kPressed = Color::fromHex("#EEF0FB").value();

std::shared_ptr<platform::TextLayer> textLayer(const std::string& text, double size, bool bold, const Color& color,
                                               double scale) {
    auto layer = platform::TextLayer::make();
    layer->setString(text);
    layer->setFont(bold ? platform::Font::boldSystemFontOfSize(size) : platform::Font::systemFontOfSize(size));
    layer->setFontSize(size);
    layer->setForegroundColor(color);
    layer->setContentsScale(scale);
    layer->setTruncationMode(platform::TextLayer::TruncationMode::End);
    return layer;
}

// A row that runs its action when a touch that began on it ends on it.
class Row : public View {
public:
    struct Look {
        Color text = Color::blackColor();
        std::optional<Color> background = Color::whiteColor();
        bool separator = true;
    };

    Row(const Rect& frame, std::string title, double scale, Look look, std::function<void()> action)
        : View(frame), look_(look), action_(std::move(action)) {
        setAccessibilityLabel(title);
        setBackgroundColor(look_.background);
        auto text = textLayer(title, 16, false, look_.text, scale);
        text->setFrame({16, (frame.height() - 20) / 2, frame.width() - 24, 20});
        layer().addSublayer(text);
        if (!look_.separator) return;
        auto line = std::make_shared<platform::Layer>();
        line->setBackgroundColor(kLine);
        line->setFrame({16, frame.height() - 0.5, frame.width() - 16, 0.5});
        layer().addSublayer(line);
    }
    std::string className() const override { return "VeskGalleryRow"; }

    void touchesBegan(const platform::TouchSet&, const platform::Event*) override {
        setBackgroundColor(look_.background ? kPressed : look_.text.withAlphaComponent(0.2));
    }
    void touchesCancelled(const platform::TouchSet&, const platform::Event*) override {
        setBackgroundColor(look_.background);
    }
    void touchesEnded(const platform::TouchSet& touches, const platform::Event*) override {
        setBackgroundColor(look_.background);
        if (!touches.empty() && bounds().contains(touches.front()->locationInView(this)) && action_) {
            // The action replaces the screen this row is on: run it once the touch is delivered.
            platform::DispatchQueue::main().async(action_);
        }
    }

private:
    Look look_;
    std::function<void()> action_;
};

// The list of screens; the wheel scrolls it when it is longer than the window.
class List : public View, public platform::WheelInput {
public:
    using View::View;
    void scrollWheel(platform::Point delta) override {
        double contentHeight = subviews().empty() ? 0 : subviews().back()->frame().maxY();
        double maxOffset = std::max(0.0, contentHeight - bounds().height());
        Rect b = bounds();
        b.origin.y = std::clamp(b.origin.y + delta.y, 0.0, maxOffset);
        setBounds(b);
    }
};

}  // namespace

GalleryApp::GalleryApp(std::shared_ptr<platform::Screen> screen) : window_(platform::Window::make(screen)) {
    double scale = screen->scale();
    double top = screen->profile().statusBarHeight;
    Rect bounds = window_->bounds();
    window_->setBackgroundColor(Color::whiteColor());
    platform::StatusBar::shared().setStyleSource([] { return platform::StatusBarStyle::LightContent; });
    root_ = std::make_shared<View>(bounds);
    root_->setBackgroundColor(Color::whiteColor());
    window_->setRootView(root_);

    header_ = std::make_shared<View>(Rect{0, 0, bounds.width(), top + kHeaderHeight});
    header_->setBackgroundColor(kTint);
    header_->setAccessibilityIdentifier("gallery.header");
    title_ = textLayer("", 17, true, Color::whiteColor(), scale);
    title_->setAlignmentMode(platform::TextLayer::AlignmentMode::Center);
    title_->setFrame({80, top + 12, bounds.width() - 160, 22});
    header_->layer().addSublayer(title_);
    back_ = std::make_shared<Row>(Rect{0, top, 80, kHeaderHeight}, "‹ Back", scale,
                                  Row::Look{Color::whiteColor(), std::nullopt, false}, [this] { showList(); });
    back_->setAccessibilityIdentifier("gallery.back");
    header_->addSubview(back_);
    root_->addSubview(header_);
    window_->makeKeyAndVisible();
    showList();
}

void GalleryApp::setContent(const std::string& title, ViewPtr content, bool back) {
    if (content_) content_->removeFromSuperview();
    content_ = std::move(content);
    title_->setString(title);
    back_->setHidden(!back);
    Rect bounds = root_->bounds();
    double top = header_->frame().maxY();
    content_->setFrame({0, top, bounds.width(), bounds.height() - top});
    root_->insertSubviewBelow(content_, header_.get());
}

void GalleryApp::showList() {
    Rect bounds = root_->bounds();
    double top = header_->frame().maxY();
    auto list = std::make_shared<List>(Rect{0, top, bounds.width(), bounds.height() - top});
    list->setBackgroundColor(Color::whiteColor());
    list->setAccessibilityIdentifier("gallery.list");
    auto all = screens();
    double scale = window_->screen()->scale();
    for (size_t i = 0; i < all.size(); ++i) {
        auto row = std::make_shared<Row>(Rect{0, i * kRowHeight, bounds.width(), kRowHeight}, all[i].title, scale, Row::Look{},
                                         [this, i] { showScreen(i); });
        row->setAccessibilityIdentifier("gallery.row." + fileName(all[i].title));
        list->addSubview(row);
    }
    setContent("Gallery", list, false);
}

bool GalleryApp::showScreen(size_t index, std::string* error) {
    auto all = screens();
    if (index >= all.size()) return false;
    Rect bounds = root_->bounds();
    platform::Size size{bounds.width(), bounds.height() - header_->frame().maxY()};
    ViewPtr view;
    try {
        view = all[index].build(size);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    if (!view) {
        if (error) *error = "the builder made no view";
        return false;
    }
    view->setAccessibilityIdentifier(view->accessibilityIdentifier().empty() ? "gallery.screen." + fileName(all[index].title)
                                                                             : view->accessibilityIdentifier());
    setContent(all[index].title, view, true);
    return true;
}

int GalleryApp::renderAll(platform::Host& host, const std::string& folder) {
    int failures = 0;
    auto shoot = [&](const std::string& name) {
        std::string error;
        auto path = (std::filesystem::path(folder) / (name + ".png")).string();
        if (!host.screenshot(path, 0, &error)) {
            std::fprintf(stderr, "vesk-gallery: %s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    };
    showList();
    shoot("index");
    auto all = screens();
    std::set<std::string> names{"index"};
    for (size_t i = 0; i < all.size(); ++i) {
        std::string name = fileName(all[i].title);
        if (!names.insert(name).second) {
            std::fprintf(stderr, "vesk-gallery: two screens are named '%s'\n", name.c_str());
            ++failures;
            continue;
        }
        std::string error;
        if (!showScreen(i, &error)) {
            std::fprintf(stderr, "vesk-gallery: screen '%s' failed: %s\n", all[i].title.c_str(), error.c_str());
            ++failures;
            continue;
        }
        shoot(name);
    }
    showList();
    return failures;
}

}  // namespace gallery
