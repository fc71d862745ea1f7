/*
 * Runs a set of tab controllers and the bar that picks among them. A tap goes from the bar's
 * touchesEnded through its tap handler to select, which asks the delegate, updates the observed
 * selection, swaps the views in show and then lights the bar's item. The selected controller is
 * the source of truth; the index is looked up from it, and the bar keeps a copy that select and
 * syncItems refresh. The bar is made on first use, and views are swapped only once the
 * controller's own view is loaded.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/graphics/Font.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {
constexpr double kIconSize = 25;
constexpr double kIconTop = 6;
constexpr double kTitleHeight = 14;
constexpr double kTitleBottom = 4;
const Color kUnselectedGray = Color::white(0.57);

// An item's picture and title; the bar takes the touches.
class TabBarButton : public View {
public:
    TabBarButton() {
        setUserInteractionEnabled(false);
        setBackgroundColor(std::nullopt);
        image = std::make_shared<ImageView>();
        image->setContentMode(ContentMode::ScaleAspectFit);
        addSubview(image);
        title = std::make_shared<Label>();
        title->setTextAlignment(TextAlignment::Center);
        addSubview(title);
    }
    std::string className() const override { return "UITabBarButton"; }
    void layoutSubviews() override {
        View::layoutSubviews();
        Rect b = bounds();
        image->setFrame({{(b.width() - kIconSize) / 2, kIconTop}, {kIconSize, kIconSize}});
        title->setFrame({{0, TabBar::kHeight - kTitleBottom - kTitleHeight}, {b.width(), kTitleHeight}});
    }
    std::shared_ptr<ImageView> image;
    std::shared_ptr<Label> title;
};

}  // namespace

// ---- TabBar ----

TabBar::TabBar() { setBackgroundColor(std::nullopt); }

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    items_ = std::move(items);
    // The buttons are rebuilt so that subview i belongs to item i, which setSelectedIndex and
    // layoutSubviews rely on.
    removeAllSubviews();
    for (size_t i = 0; i < items_.size(); ++i) {
        auto button = std::make_shared<TabBarButton>();
        // Tours and tests find an item by its place in the list, in every reading direction.
        button->setAccessibilityIdentifier("tabbar.item." + std::to_string(i));
        addSubview(button);
    }
    // A selection past the end of a shorter list falls back to the first item, or to -1 when the
    // list is empty: index 3 with two items becomes 0.
    if (selected_ >= static_cast<int64_t>(items_.size())) selected_ = items_.empty() ? -1 : 0;
    setSelectedIndex(selected_);
    setNeedsLayout();
}

std::shared_ptr<TabBarItem> TabBar::selectedItem() const {
    if (selected_ < 0 || selected_ >= static_cast<int64_t>(items_.size())) return nullptr;
    return items_[static_cast<size_t>(selected_)];
}

// Also serves as the refresh after a change of appearance or tint, when it is called with the
// index already selected. The index isn't checked: one outside the list lights no button, and
// selectedItem() then returns null.
void TabBar::setSelectedIndex(int64_t index) {
    selected_ = index;
    const auto& look = currentAppearance();
    for (size_t i = 0; i < items_.size() && i < subviews().size(); ++i) {
        // The cast is unchecked, so the bar's first subviews must stay the buttons made in
        // setItems; another view inserted among them would break it.
        auto* button = static_cast<TabBarButton*>(subviews()[i].get());
        bool on = static_cast<int64_t>(i) == selected_;
        const auto& state = on ? look.selected : look.normal;
        const auto& item = *items_[i];
        button->image->setImage(on ? item.selectedImage() : item.image());
        button->image->setTintColor(state.iconColor);
        button->title->setText(item.title());
        button->title->setFont(state.titleFont ? state.titleFont : Font::systemFontOfSize(10, SystemFontWeight::Medium));
        // The appearance's own title colour wins; without one, the selected title takes the tint
        // or system blue, and the others take gray.
        button->title->setTextColor(state.titleColor.value_or(on ? tint_.value_or(Color::systemBlueColor())
                                                                 : kUnselectedGray));
        button->setAccessibilityLabel(item.title());
    }
}

void TabBar::setStandardAppearance(TabBarAppearance appearance) {
    standard_ = std::move(appearance);
    setSelectedIndex(selected_);
    setNeedsDisplay();
}

void TabBar::setScrollEdgeAppearance(std::optional<TabBarAppearance> appearance) {
    scrollEdge_ = std::move(appearance);
    setSelectedIndex(selected_);
    setNeedsDisplay();
}

void TabBar::setContentAtScrollEdge(bool atEdge) {
    if (atEdge == atScrollEdge_) return;
    atScrollEdge_ = atEdge;
    setSelectedIndex(selected_);
    setNeedsDisplay();
}

const TabBarAppearance& TabBar::currentAppearance() const {
    // The scroll-edge look needs both to be set and to have the content at the edge; otherwise the
    // standard look applies.
    return scrollEdge_ && atScrollEdge_ ? *scrollEdge_ : standard_;
}

void TabBar::setTintColor(std::optional<Color> color) {
    tint_ = color;
    setSelectedIndex(selected_);
}

Rect TabBar::itemFrame(size_t index) const {
    double n = std::max<double>(1, static_cast<double>(items_.size()));
    double w = bounds().width() / n;
    // Right to left, the slots are mirrored: with four items in a 400-point bar, item 0 takes slot
    // 3 and starts at x 300. The index must be below the item count, or the unsigned subtraction
    // wraps.
    size_t slot = isRightToLeft() ? items_.size() - 1 - index : index;
    return {{w * static_cast<double>(slot), 0}, {w, kHeight}};
}

void TabBar::layoutSubviews() {
    View::layoutSubviews();
    for (size_t i = 0; i < items_.size() && i < subviews().size(); ++i) subviews()[i]->setFrame(itemFrame(i));
}

void TabBar::drawRect(Painter& painter, const Rect&) {
    const auto& look = currentAppearance();
    Rect b = bounds();
    if (look.backgroundColor) {
        painter.setFillColor(*look.backgroundColor);
        painter.fillRect(b);
    }
    if (look.backgroundImage) painter.drawImage(*look.backgroundImage, b);
    if (look.shadowImage) {
        painter.drawImage(*look.shadowImage, {{0, 0}, {b.width(), look.shadowImage->size().height}});
    } else if (look.shadowColor) {
        painter.setFillColor(*look.shadowColor);
        painter.fillRect({{0, 0}, {b.width(), 0.5}});
    }
}

void TabBar::touchesEnded(const TouchSet& touches, const Event*) {
    if (touches.empty() || !tapHandler_) return;
    Point p = touches.front()->locationInView(this);
    if (!bounds().contains(p)) return;
    // The bar can be taller than the items by the screen's bottom inset. A touch down there is
    // lifted to y 48, so it counts for the item above it: y 60 is tested as 48.
    for (size_t i = 0; i < items_.size(); ++i)
        if (itemFrame(i).contains({p.x, std::min(p.y, kHeight - 1)})) {
            tapHandler_(i);
            return;
        }
}

// ---- TabBarController ----

TabBarController::TabBarController() = default;
TabBarController::~TabBarController() = default;

const std::shared_ptr<TabBar>& TabBarController::tabBar() {
    // Made lazily rather than in the constructor, where weak_from_this() would still be empty and
    // the handler could never reach the controller.
    if (!bar_) {
        bar_ = std::make_shared<TabBar>();
        // The controller owns the bar and the bar owns the handler, so a strong pointer here would
        // keep both alive forever.
        std::weak_ptr<Object> weak = weak_from_this();
        bar_->setTapHandler([weak](size_t index) {
            auto self = std::static_pointer_cast<TabBarController>(std::static_pointer_cast<ViewController>(weak.lock()));
            if (self) self->select(index, true);
        });
    }
    return bar_;
}

double TabBarController::tabBarHeight() const {
    return TabBar::kHeight + Screen::main()->profile().safeAreaInsets.bottom;
}

Rect TabBarController::barFrame() const {
    Rect b = view_ ? view_->bounds() : Screen::main()->bounds();
    // In a window the view's own safe area sets the height; before that, the main screen's profile
    // stands in. A bottom inset of 34 gives 49 + 34 = 83.
    double h = view_ && view_->window() ? TabBar::kHeight + view_->safeAreaInsets().bottom : tabBarHeight();
    return {{0, b.height() - h}, {b.width(), h}};
}

void TabBarController::loadView() {
    auto view = std::make_shared<View>(Screen::main()->bounds());
    setView(view);
    // The bar goes in first so that the selected tab's view can be inserted below it and the bar
    // stays on top.
    view->addSubview(tabBar());
    bar_->setFrame(barFrame());
    bar_->setHidden(barHidden_);
    if (auto selected = selectedViewController()) {
        selected->view()->setFrame(view->bounds());
        view->insertSubviewBelow(selected->view(), bar_.get());
    }
}

void TabBarController::viewDidLayoutSubviews() {
    // While the bar slides, its frame belongs to the animation; a layout pass would pull it back
    // to its home place. The completion sets the frame again.
    if (!barMoving_) bar_->setFrame(barFrame());
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded())
        selected->viewIfLoaded()->setFrame(view_->bounds());
}

StatusBarStyle TabBarController::preferredStatusBarStyle() const {
    auto s = selectedViewController();
    return s ? s->preferredStatusBarStyle() : StatusBarStyle::Default;
}

std::vector<ViewControllerPtr> TabBarController::appearanceChildren() const {
    auto s = selectedViewController();
    if (s && s->isViewLoaded()) return {s};
    return {};
}

void TabBarController::syncItems() {
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& tab : tabs_) items.push_back(tab->tabBarItem());
    tabBar()->setItems(std::move(items));
    // setItems keeps the bar's old index when it still fits, which may now point at another tab,
    // so the controller's own index is applied afterwards.
    bar_->setSelectedIndex(selectedIndex());
}

void TabBarController::setViewControllers(std::vector<ViewControllerPtr> controllers) {
    // With nulls removed, a null selection is never found among the tabs, and selectedIndex()
    // gives -1 for it.
    controllers.erase(std::remove(controllers.begin(), controllers.end(), nullptr), controllers.end());
    auto old = selectedViewController();
    for (const auto& tab : tabs_) {
        if (std::find(controllers.begin(), controllers.end(), tab) != controllers.end()) continue;
        tab->willMoveToParentViewController(nullptr);
        tab->removeFromParentViewController();
    }
    tabs_ = std::move(controllers);
    for (const auto& tab : tabs_) {
        // Read before addChildViewController makes this the parent; afterwards, new and kept tabs
        // would look alike and the didMove call couldn't be limited to new ones.
        bool added = tab->parentViewController().get() != this;
        addChildViewController(tab);
        if (added) tab->didMoveToParentViewController(this);
    }
    // The old selection is kept if its controller is still a tab, whatever its new position. This
    // path doesn't ask the delegate.
    ViewControllerPtr next = std::find(tabs_.begin(), tabs_.end(), old) != tabs_.end() ? old
                             : tabs_.empty()                                       ? nullptr
                                                                                   : tabs_.front();
    if (next != old) {
        selectedProperty_.set(next);
        show(old, next);
    }
    syncItems();
}

int64_t TabBarController::selectedIndex() const {
    auto s = selectedViewController();
    auto it = std::find(tabs_.begin(), tabs_.end(), s);
    return it == tabs_.end() ? -1 : static_cast<int64_t>(it - tabs_.begin());
}

void TabBarController::setSelectedIndex(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(tabs_.size())) return;
    select(static_cast<size_t>(index), false);
}

void TabBarController::setSelectedViewController(const ViewControllerPtr& controller) {
    auto it = std::find(tabs_.begin(), tabs_.end(), controller);
    if (it == tabs_.end()) return;
    select(static_cast<size_t>(it - tabs_.begin()), false);
}

void TabBarController::select(size_t index, bool tapped) {
    if (index >= tabs_.size()) return;
    // Copied rather than referenced, so the controller stays alive and valid if a delegate or
    // observer replaces the tabs during the calls below.
    auto to = tabs_[index];
    auto delegate = this->delegate();
    if (delegate && !delegate->tabBarControllerShouldSelect(*this, to)) return;
    auto from = selectedViewController();
    if (tapped && from == to) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(to)) nav->popToRootViewControllerAnimated(true);
    }
    // Set even when the tab is already selected, while the view swap below is skipped in that
    // case. The selection changes before show, because the status-bar style is read from the
    // selected controller.
    selectedProperty_.set(to);
    if (from != to) show(from, to);
    if (bar_) bar_->setSelectedIndex(static_cast<int64_t>(index));
    if (delegate) delegate->tabBarControllerDidSelect(*this, to);
}

void TabBarController::show(const ViewControllerPtr& from, const ViewControllerPtr& to) {
    // Nothing to swap yet; loadView inserts whichever tab is selected by then.
    if (!isViewLoaded()) return;
    // Tabs get appearance calls here only when this controller is itself on screen or coming on.
    // The begin calls go before the view swap and the end calls after it.
    bool shown = appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing;
    if (to) to->loadViewIfNeeded();
    if (shown) {
        if (from) from->beginAppearanceTransition(false, false);
        if (to) to->beginAppearanceTransition(true, false);
    }
    if (from)
        if (auto v = from->viewIfLoaded()) v->removeFromSuperview();
    if (to) {
        to->view()->setFrame(view_->bounds());
        view_->insertSubviewBelow(to->view(), tabBar().get());
        to->view()->layoutIfNeeded();
    }
    bool hides = false;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(to)) {
        const auto& stack = nav->viewControllers();
        // Starts at 1 because the root wasn't pushed. One pushed controller that asks for it hides
        // the bar, even when another lies on top of it.
        for (size_t i = 1; i < stack.size(); ++i) hides = hides || stack[i]->hidesBottomBarWhenPushed();
    }
    setTabBarHidden(hides, false, false, 0);
    if (shown) {
        if (from) from->endAppearanceTransition();
        if (to) to->endAppearanceTransition();
    }
    setNeedsStatusBarAppearanceUpdate();
}

void TabBarController::setTabBarHidden(bool hidden, bool animated, bool leaving, double duration) {
    auto bar = tabBar();
    // A request for the current state is ignored only when the bar is at rest; during a slide it
    // goes on, so the bar can be sent to its place at once or animated afresh.
    if (hidden == barHidden_ && !barMoving_) return;
    barHidden_ = hidden;
    Rect home = barFrame();
    if (!animated || !isViewLoaded()) {
        bar->setHidden(hidden);
        bar->setFrame(home);
        return;
    }
    // Flips the directions for right-to-left layouts, where the leading side is on the right.
    double d = view_->isRightToLeft() ? -1 : 1;
    double w = view_->bounds().width();
    barMoving_ = true;
    std::weak_ptr<Object> weak = weak_from_this();
    auto done = [weak, bar](bool) {
        auto self = std::static_pointer_cast<TabBarController>(std::static_pointer_cast<ViewController>(weak.lock()));
        if (!self) return;
        self->barMoving_ = false;
        // Reads the state at the end of the slide rather than the one asked for at its start, so a
        // request made in between decides whether the bar shows. The frame goes home even when
        // hidden, ready for the next time.
        bar->setHidden(self->barHidden_);
        bar->setFrame(self->barFrame());
    };
    if (hidden) {
        // Leaves with the screen going away under the pushed one.
        bar->setHidden(false);
        bar->setFrame(home);
        // In a 400-point view, left to right, the bar ends at x -400 when leaving and at 400
        // otherwise.
        Rect end = home.offsetBy(leaving ? -d * w : d * w, 0);
        View::animateWithDuration(duration, 0, kViewAnimationOptionCurveEaseInOut, [bar, end] { bar->setFrame(end); },
                                  done);
    } else {
        bar->setHidden(false);
        // Coming back, it starts at x 400 when leaving is set; otherwise at -120, three tenths of
        // the width, so it travels a shorter way home.
        bar->setFrame(home.offsetBy(leaving ? d * w : -d * w * 0.3, 0));
        View::animateWithDuration(duration, 0, kViewAnimationOptionCurveEaseInOut, [bar, home] { bar->setFrame(home); },
                                  done);
    }
}

}  // namespace platform
