// View: the layout pass, autoresizing, fitting sizes and the safe area.
#include <algorithm>
#include <functional>

#include "platform/ui/LayoutEngine.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

View::LayoutEngineHooks& engineHooks() {
    static View::LayoutEngineHooks hooks;
    return hooks;
}

// Counts layout passes, so that a tree's constraints are solved once in each.
uint64_t& layoutPass() {
    static uint64_t pass = 1;
    return pass;
}

// Shares a change of the superview's length among the flexible parts of one axis (leading margin, length,
// trailing margin), in proportion to their current sizes, or evenly when those are all zero.
void distribute(double delta, bool flexStart, bool flexLength, bool flexEnd, double& start, double& length, double end) {
    int count = int(flexStart) + int(flexLength) + int(flexEnd);
    if (count == 0 || delta == 0) return;
    double sum = (flexStart ? start : 0) + (flexLength ? length : 0) + (flexEnd ? end : 0);
    auto share = [&](bool flexible, double size) {
        if (!flexible) return 0.0;
        return sum > 0 ? delta * size / sum : delta / count;
    };
    double dStart = share(flexStart, start);
    double dLength = share(flexLength, length);
    start += dStart;
    length += dLength;
}

}  // namespace

void View::setLayoutEngineHooks(LayoutEngineHooks hooks) { engineHooks() = std::move(hooks); }

void View::markLayoutUp() {
    for (auto p = superview(); p && !p->subtreeNeedsLayout_; p = p->superview()) p->subtreeNeedsLayout_ = true;
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    markLayoutUp();
}

void View::layoutIfNeeded() {
    // From the topmost of the marked ancestors that directly enclose this view.
    View* start = this;
    for (auto p = superview(); p && p->needsLayout_; p = p->superview()) start = p.get();
    auto keep = start->weak_from_this().lock();
    ++layoutPass();
    start->updateConstraintsIfNeeded();
    if (start->needsLayout_ || start->subtreeNeedsLayout_) start->layoutBelow();
}

void View::layoutBelow() {
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    subtreeNeedsLayout_ = false;
    auto subs = subviews_;  // layout may add or remove subviews
    for (const auto& sub : subs)
        if (sub->needsLayout_ || sub->subtreeNeedsLayout_) sub->layoutBelow();
}

void View::layoutSubviews() {
    if (engineHooks().layoutSubviews) {
        engineHooks().layoutSubviews(*this);
        return;
    }
    applyConstraintLayout();
}

std::vector<LayoutItem*> View::layoutSubitems() const {
    std::vector<LayoutItem*> out;
    out.reserve(subviews_.size());
    for (const auto& s : subviews_) out.push_back(s.get());
    return out;
}

void View::applyConstraintLayout() {
    bool constrained = std::any_of(subviews_.begin(), subviews_.end(), [](const ViewPtr& s) {
        return !s->translatesAutoresizingMaskIntoConstraints();
    });
    if (!constrained) return;
    View* root = this;
    for (auto p = superview(); p; p = p->superview()) root = p.get();
    if (root->solvedPass_ == layoutPass() && root->layoutEngine_) return;
    if (!root->layoutEngine_) root->layoutEngine_ = std::make_unique<LayoutEngine>();
    root->solvedPass_ = layoutPass();
    LayoutEngine& engine = *root->layoutEngine_;
    engine.layout(*root, root->frame());
    // Every view of the tree that follows constraints takes its frame now, so that overrides of
    // layoutSubviews below see them; a view whose size changes is laid out in turn.
    std::function<void(View&)> apply = [&](View& v) {
        for (const auto& sub : v.subviews_) {
            if (!sub->translatesAutoresizingMaskIntoConstraints() && engine.contains(*sub)) {
                Rect f = engine.frameInSuperitem(*sub);
                if (sub->transform().isIdentity()) {
                    sub->setFrame(f);
                } else {
                    sub->setCenter(f.center());
                    sub->setBounds(Rect(sub->bounds().origin, f.size));
                }
            }
            apply(*sub);
        }
    };
    apply(*root);
}

Size View::systemLayoutSizeFittingSize(Size target, double horizontalPriority, double verticalPriority) {
    if (!layoutEngine_) layoutEngine_ = std::make_unique<LayoutEngine>();
    Size s = layoutEngine_->fittingSize(*this, target, horizontalPriority, verticalPriority);
    solvedPass_ = 0;  // the engine holds a fitting solution now, not the tree's frames
    return s;
}

Size View::sizeThatFits(Size) const { return bounds().size; }

void View::sizeToFit() {
    Rect f = frame();
    f.size = sizeThatFits(bounds().size);
    setFrame(f);
}

void View::invalidateIntrinsicContentSize() {
    if (engineHooks().intrinsicContentSizeChanged) engineHooks().intrinsicContentSizeChanged(*this);
    if (auto s = superview()) s->setNeedsLayout();
}

void View::setNeedsUpdateConstraints() {
    needsUpdateConstraints_ = true;
    for (auto p = superview(); p && !p->subtreeNeedsUpdateConstraints_; p = p->superview())
        p->subtreeNeedsUpdateConstraints_ = true;
    // A layout pass runs the update.
    markLayoutUp();
    if (!superview()) subtreeNeedsLayout_ = true;
}

void View::updateConstraintsIfNeeded() {
    if (!needsUpdateConstraints_ && !subtreeNeedsUpdateConstraints_) return;
    subtreeNeedsUpdateConstraints_ = false;
    auto subs = subviews_;
    for (const auto& sub : subs) sub->updateConstraintsIfNeeded();
    if (needsUpdateConstraints_) {
        needsUpdateConstraints_ = false;
        updateConstraints();
    }
}

void View::boundsSizeChanged(Size oldSize) {
    setNeedsLayout();
    if (autoresizesSubviews_) resizeSubviewsWithOldSize(oldSize);
}

void View::resizeSubviewsWithOldSize(Size oldSize) {
    auto subs = subviews_;
    for (const auto& sub : subs) sub->resizeWithOldSuperviewSize(oldSize);
}

void View::resizeWithOldSuperviewSize(Size oldSize) {
    uint32_t m = autoresizingMask_;
    if (m == kAutoresizingNone) return;
    auto sup = superview();
    if (!sup) return;
    Size now = sup->bounds().size;
    Rect f = frame();
    double x = f.minX(), y = f.minY(), w = f.width(), h = f.height();
    distribute(now.width - oldSize.width, m & kAutoresizingFlexibleLeftMargin, m & kAutoresizingFlexibleWidth,
               m & kAutoresizingFlexibleRightMargin, x, w, oldSize.width - f.maxX());
    distribute(now.height - oldSize.height, m & kAutoresizingFlexibleTopMargin, m & kAutoresizingFlexibleHeight,
               m & kAutoresizingFlexibleBottomMargin, y, h, oldSize.height - f.maxY());
    setFrame(Rect(x, y, std::max(0.0, w), std::max(0.0, h)));
}

EdgeInsets View::safeAreaInsets() const {
    Window* w = window_;
    if (!w) return {};
    EdgeInsets windowInsets = w->windowSafeAreaInsets();
    if (w == this) return windowInsets;
    Rect safe = w->bounds().inset(windowInsets);
    Rect r = convertRectToView(bounds(), nullptr);
    Size size = bounds().size;
    auto clamp = [](double v, double limit) { return std::clamp(v, 0.0, std::max(0.0, limit)); };
    return {clamp(safe.minY() - r.minY(), size.height), clamp(safe.minX() - r.minX(), size.width),
            clamp(r.maxY() - safe.maxY(), size.height), clamp(r.maxX() - safe.maxX(), size.width)};
}

}  // namespace platform
