// View: the tree of subviews, kept in step with the tree of their layers, and the move hooks.
#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// Runs before anything changes, a view ahead of its subviews, so each hook still finds the old
// window_ and is told the coming one.
void willMoveTree(View& view, Window* window) {
    view.willMoveToWindow(window);
    for (const auto& sub : view.subviews()) willMoveTree(*sub, window);
}

void didMoveTree(View& view) {
    view.didMoveToWindow();
    for (const auto& sub : view.subviews()) didMoveTree(*sub);
}

}  // namespace

// Gives an owning pointer from the raw window_; the result is also null once no shared pointer
// holds the window, as during its destruction.
std::shared_ptr<Window> View::window() const {
    if (!window_) return nullptr;
    return std::static_pointer_cast<Window>(window_->weak_from_this().lock());
}

// A view counts as its own descendant. attachSubview relies on this walk to refuse an ancestor as
// a subview, which would close a loop in the tree.
bool View::isDescendantOfView(const View* view) const {
    if (!view) return false;
    for (const View* v = this; v; v = v->superview_)
        if (v == view) return true;
    return false;
}

void View::moveToWindow(Window* window) {
    if (window_ && window_ != window && window_ != this) {
        // A first responder leaving its window gives the status up.
        if (window_->firstResponder().get() == this) {
            resignFirstResponder();
            // Resigning may leave the status in place, so it is then taken away by force; the old
            // window must not keep pointing at a view that has left it.
            if (window_->firstResponder().get() == this) window_->setFirstResponder(nullptr);
        }
    }
    // A view that is its own window keeps that value and hands it, not the argument, to its
    // subviews.
    if (window_ != this) window_ = window;
    for (const auto& sub : subviews_) sub->moveToWindow(window_);
}

// Puts view at a gap in subviews_, counted before the view is taken from its old place. A null
// view, this view, one of its ancestors or a window is ignored. A view that is already a subview
// is only reordered, without move hooks or loss of constraints.
void View::attachSubview(ViewPtr view, size_t index) {
    assert(RunLoop::isMainThread());
    if (!view || view.get() == this || isDescendantOfView(view.get()) || dynamic_cast<Window*>(view.get())) return;
    View* oldSuper = view->superview_;
    if (oldSuper == this) {
        // Only the order changes.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        size_t at = static_cast<size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // Taking the view out shifts the later gaps down by one. Moving A in [A, B, C] to gap 2
        // leaves [B, C], so the gap becomes 1 and the result is [B, A, C].
        if (index > at) --index;
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    } else {
        Window* newWindow = window_;
        bool windowChanges = view->window_ != newWindow;
        view->willMoveToSuperview(this);
        if (windowChanges) willMoveTree(*view, newWindow);
        if (oldSuper) {
            std::vector<LayoutItem*> moved;
            view->collectLayoutItems(moved);
            // Constraints held by the old superview or its ancestors that name something in the
            // moved subtree go; those held inside the subtree stay.
            deactivateConstraintsNaming(oldSuper, moved);
            oldSuper->willRemoveSubview(view.get());
            std::erase(oldSuper->subviews_, view);
            oldSuper->setNeedsLayout();
        }
        // Clamped only now, because the hooks above may have changed the number of subviews.
        index = std::min(index, subviews_.size());
        subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
        view->superview_ = this;
        if (windowChanges) view->moveToWindow(newWindow);
        // The layer joins before the hooks run, so that they see the finished tree.
        index = static_cast<size_t>(std::find(subviews_.begin(), subviews_.end(), view) - subviews_.begin());
        if (index + 1 < subviews_.size())
            layer_->insertSublayerBelow(view->layer_, subviews_[index + 1]->layer_.get());
        else
            layer_->addSublayer(view->layer_);
        if (windowChanges) didMoveTree(*view);
        view->didMoveToSuperview();
        didAddSubview(view.get());
        setNeedsLayout();
        view->setNeedsLayout();
        return;
    }
    // Reordering ends here: the layer follows the view's new place, below the next sibling's
    // layer, or on top when the view is last.
    size_t at = static_cast<size_t>(std::find(subviews_.begin(), subviews_.end(), view) - subviews_.begin());
    if (at + 1 < subviews_.size())
        layer_->insertSublayerBelow(view->layer_, subviews_[at + 1]->layer_.get());
    else
        layer_->addSublayer(view->layer_);
    setNeedsLayout();
}

void View::addSubview(ViewPtr view) { attachSubview(std::move(view), subviews_.size()); }

void View::insertSubviewAt(ViewPtr view, size_t index) { attachSubview(std::move(view), index); }

void View::insertSubviewBelow(ViewPtr view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewPtr& v) { return v.get() == sibling; });
    // A sibling that is not found puts the view in front of all the others.
    attachSubview(std::move(view), it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(ViewPtr view, const View* sibling) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewPtr& v) { return v.get() == sibling; });
    // The gap after the sibling: inserting A above B in [A, B, C] passes 2, which attachSubview
    // lowers to 1, giving [B, A, C].
    attachSubview(std::move(view),
                  it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1);
}

void View::exchangeSubviews(size_t index1, size_t index2) {
    if (index1 >= subviews_.size() || index2 >= subviews_.size() || index1 == index2) return;
    std::swap(subviews_[index1], subviews_[index2]);
    // Put each moved layer back in its place among the siblings' layers, the upper one first.
    for (size_t i : {std::max(index1, index2), std::min(index1, index2)}) {
        // Exchanging 0 and 2 in [A, B, C] gives [C, B, A]: A's layer goes on top, making B, C, A,
        // then C's goes below B's, making C, B, A.
        if (i + 1 < subviews_.size())
            layer_->insertSublayerBelow(subviews_[i]->layer_, subviews_[i + 1]->layer_.get());
        else
            layer_->addSublayer(subviews_[i]->layer_);
    }
}

void View::bringSubviewToFront(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewPtr& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    // Already in front (a cell's separator after each layout): nothing moves, and nothing is drawn again.
    if (it + 1 == subviews_.end() && !layer_->sublayers().empty() && layer_->sublayers().back() == (*it)->layer_) return;
    attachSubview(*it, subviews_.size());
}

void View::sendSubviewToBack(const View* view) {
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](const ViewPtr& v) { return v.get() == view; });
    if (it == subviews_.end()) return;
    // Copied before the erase, which invalidates the iterator and drops the list's reference.
    ViewPtr keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
    layer_->insertSublayerAt(keep->layer_, 0);
}

void View::removeFromSuperview() {
    assert(RunLoop::isMainThread());
    View* sup = superview_;
    if (!sup) return;
    // The superview's list may hold the last reference to this view, and a hook may release the
    // superview; both are held until the end.
    ViewPtr keep = std::static_pointer_cast<View>(shared_from_this());
    auto keepSuper = sup->weak_from_this().lock();
    bool windowChanges = window_ != nullptr;
    willMoveToSuperview(nullptr);
    if (windowChanges) willMoveTree(*this, nullptr);
    std::vector<LayoutItem*> leaving;
    collectLayoutItems(leaving);
    deactivateConstraintsNaming(sup, leaving);
    sup->willRemoveSubview(this);
    std::erase(sup->subviews_, keep);
    superview_ = nullptr;
    layer_->removeFromSuperlayer();
    if (windowChanges) {
        // The whole subtree loses its window before the first didMoveToWindow runs, so no hook
        // sees it half moved.
        moveToWindow(nullptr);
        didMoveTree(*this);
    }
    didMoveToSuperview();
    sup->setNeedsLayout();
}

// Gathers what a constraint could name in this subtree: the view, its layout guides, and the same
// for each view below.
void View::collectLayoutItems(std::vector<LayoutItem*>& out) {
    out.push_back(this);
    for (const auto& g : layoutGuides_) out.push_back(g.get());
    for (const auto& sub : subviews_) sub->collectLayoutItems(out);
}

void View::deactivateConstraintsNaming(View* from, const std::vector<LayoutItem*>& items) {
    std::unordered_set<const LayoutItem*> named(items.begin(), items.end());
    // Goes up to the root, since a constraint that crosses the subtree's edge may be held by any
    // ancestor. Matches are gathered first, so that deactivating them cannot disturb the list
    // being walked.
    for (View* v = from; v; v = v->superview_) {
        std::vector<std::shared_ptr<LayoutConstraint>> crossing;
        for (const auto& c : v->constraints())
            if (named.contains(c->firstItem()) || named.contains(c->secondItem())) crossing.push_back(c);
        LayoutConstraint::deactivateConstraints(crossing);
    }
}

void View::removeAllSubviews() {
    // Each removal erases from subviews_, so the loop walks a copy.
    auto subs = subviews_;
    for (auto& s : subs) s->removeFromSuperview();
}

}  // namespace platform
