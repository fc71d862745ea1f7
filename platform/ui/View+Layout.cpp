// View: the layout pass, autoresizing, fitting sizes and the safe area.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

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

// The shares of a change of the superview's length along one axis that go to the leading margin and to the
// length, when the flexible parts (leading margin, length, trailing margin) share it in proportion to their
// current sizes, or evenly when those are all zero.
std::pair<double, double> autoresizingShares(bool flexStart, bool flexLength, bool flexEnd, double start,
                                             double length, double end) {
    int count = int(flexStart) + int(flexLength) + int(flexEnd);
    if (count == 0) return {0, 0};
    double sum = (flexStart ? start : 0) + (flexLength ? length : 0) + (flexEnd ? end : 0);
    auto share = [&](bool flexible, double size) {
        if (!flexible) return 0.0;
        return sum > 0 ? size / sum : 1.0 / count;
    };
    return {share(flexStart, start), share(flexLength, length)};
}

bool nearlyEqual(const Rect& a, const Rect& b) {
    constexpr double e = 1e-6;
    return std::fabs(a.minX() - b.minX()) < e && std::fabs(a.minY() - b.minY()) < e &&
           std::fabs(a.width() - b.width()) < e && std::fabs(a.height() - b.height()) < e;
}

// A pass whose held guides moved (a safe area that depends on where the pass put its view) is solved again,
// this many times at most.
constexpr int kMaxGuidePasses = 3;

}  // namespace

void View::setLayoutEngineHooks(LayoutEngineHooks hooks) { engineHooks() = std::move(hooks); }

void View::markLayoutUp() {
    for (View* p = superview_; p && !p->subtreeNeedsLayout_; p = p->superview_) p->subtreeNeedsLayout_ = true;
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    markLayoutUp();
}

void View::layoutIfNeeded() {
    // From the topmost of the marked ancestors that directly enclose this view.
    View* start = this;
    for (View* p = superview_; p && p->needsLayout_; p = p->superview_) start = p;
    auto keep = start->weak_from_this().lock();
    ++layoutPass();
    start->updateConstraintsIfNeeded();
    if (start->needsLayout_ || start->subtreeNeedsLayout_) start->layoutBelow();
}

void View::layoutBelow() {
    if (needsLayout_) {
        needsLayout_ = false;
        auto controller = controller_.lock();
        if (controller) controller->viewWillLayoutSubviews();
        layoutSubviews();
        if (controller) controller->viewDidLayoutSubviews();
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
    out.reserve(subviews_.size() + layoutGuides_.size());
    for (const auto& s : subviews_) out.push_back(s.get());
    for (const auto& g : layoutGuides_) out.push_back(g.get());
    return out;
}

bool View::laysOutOnItsOwn() const {
    if (!superview_ || !translatesAutoresizingMaskIntoConstraints() || layoutOnItsOwnRefused()) return false;
    // A frame that takes a share of a change of the superview's size moves with what the superview's tree
    // solves; so does what is inside it.
    if (autoresizingMask_ == kAutoresizingNone || !superview_->autoresizesSubviews_) return true;
    const FrameResizing r = layoutFrameResizing();
    return r.x == 0 && r.width == 0 && r.y == 0 && r.height == 0;
}

void View::layoutConstraintsChanged() {
    setNeedsLayout();
    if (superview_) superview_->setNeedsLayout();
}

LayoutItem::FrameResizing View::layoutFrameResizing() const {
    FrameResizing r;
    const View* sup = superview_;
    if (!sup) return r;
    r.superitemSize = sup->bounds().size;
    uint32_t m = autoresizingMask_;
    if (m == kAutoresizingNone || !sup->autoresizesSubviews_) return r;
    Rect f = frame();
    Size s = r.superitemSize;
    std::tie(r.x, r.width) = autoresizingShares(m & kAutoresizingFlexibleLeftMargin, m & kAutoresizingFlexibleWidth,
                                                m & kAutoresizingFlexibleRightMargin, f.minX(), f.width(),
                                                s.width - f.maxX());
    std::tie(r.y, r.height) = autoresizingShares(m & kAutoresizingFlexibleTopMargin, m & kAutoresizingFlexibleHeight,
                                                 m & kAutoresizingFlexibleBottomMargin, f.minY(), f.height(),
                                                 s.height - f.maxY());
    return r;
}

void View::applyConstraintLayout() {
    bool constrained = std::any_of(subviews_.begin(), subviews_.end(), [](const ViewPtr& s) {
        return !s->translatesAutoresizingMaskIntoConstraints();
    }) || std::any_of(layoutGuides_.begin(), layoutGuides_.end(), [](const auto& g) { return !g->isHeld(); });
    if (!constrained) return;
    // The tree's root: the nearest view (this one included) that lays out on its own, or the topmost.
    View* root = this;
    while (!root->laysOutOnItsOwn() && root->superview_) root = root->superview_;
    if (root->solvedPass_ == layoutPass() && root->layoutEngine_) return;
    if (!root->layoutEngine_) root->layoutEngine_ = std::make_unique<LayoutEngine>();
    root->solvedPass_ = layoutPass();
    LayoutEngine& engine = *root->layoutEngine_;
    // Every view of the tree that follows constraints takes its frame now, so that overrides of
    // layoutSubviews below see them; a view whose size changes is laid out in turn. Guides note where they
    // are; a held guide whose frame moved with the new frames (a safe area) has the tree solved again.
    bool heldGuidesMoved = false;
    std::function<void(View&)> apply = [&](View& v) {
        for (const auto& g : v.layoutGuides_) {
            if (!engine.contains(*g)) continue;
            g->layoutFrame_ = engine.frameInSuperitem(*g);
            if (g->isHeld() && !nearlyEqual(g->layoutFrameFromCode(), g->layoutFrame_)) heldGuidesMoved = true;
        }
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
            // What the engine left out lays out on its own.
            if (engine.contains(*sub)) apply(*sub);
        }
    };
    for (int pass = 0; pass < kMaxGuidePasses; ++pass) {
        engine.layout(*root, root->frame());
        heldGuidesMoved = false;
        apply(*root);
        if (!heldGuidesMoved) break;
    }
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
    if (superview_) superview_->setNeedsLayout();
}

void View::setNeedsUpdateConstraints() {
    needsUpdateConstraints_ = true;
    for (View* p = superview_; p && !p->subtreeNeedsUpdateConstraints_; p = p->superview_)
        p->subtreeNeedsUpdateConstraints_ = true;
    // A layout pass runs the update.
    markLayoutUp();
    if (!superview_) subtreeNeedsLayout_ = true;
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
    const View* sup = superview_;
    if (!sup) return;
    Size now = sup->bounds().size;
    Rect f = frame();
    auto [sx, sw] = autoresizingShares(m & kAutoresizingFlexibleLeftMargin, m & kAutoresizingFlexibleWidth,
                                       m & kAutoresizingFlexibleRightMargin, f.minX(), f.width(),
                                       oldSize.width - f.maxX());
    auto [sy, sh] = autoresizingShares(m & kAutoresizingFlexibleTopMargin, m & kAutoresizingFlexibleHeight,
                                       m & kAutoresizingFlexibleBottomMargin, f.minY(), f.height(),
                                       oldSize.height - f.maxY());
    double dw = now.width - oldSize.width, dh = now.height - oldSize.height;
    setFrame(Rect(f.minX() + sx * dw, f.minY() + sy * dh, std::max(0.0, f.width() + sw * dw),
                  std::max(0.0, f.height() + sh * dh)));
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

namespace platform {

const std::shared_ptr<LayoutGuide>& View::safeAreaLayoutGuide() {
    if (!safeAreaGuide_) {
        safeAreaGuide_ = LayoutGuide::make();
        safeAreaGuide_->setIdentifier("UIViewSafeAreaLayoutGuide");
        LayoutGuide* guide = safeAreaGuide_.get();
        guide->setFrameSource([guide] {
            const View* owner = guide->owningView();
            if (!owner) return Rect();
            Size size = owner->bounds().size;
            EdgeInsets in = owner->safeAreaInsets();
            return Rect(in.left, in.top, std::max(0.0, size.width - in.left - in.right),
                        std::max(0.0, size.height - in.top - in.bottom));
        });
        addLayoutGuide(safeAreaGuide_);
    }
    return safeAreaGuide_;
}

void View::addLayoutGuide(std::shared_ptr<LayoutGuide> guide) {
    if (!guide || guide->owner_ == this) return;
    if (guide->owner_) guide->owner_->removeLayoutGuide(guide.get());
    guide->owner_ = this;
    layoutGuides_.push_back(std::move(guide));
    setNeedsLayout();
}

void View::removeLayoutGuide(const LayoutGuide* guide) {
    auto it = std::find_if(layoutGuides_.begin(), layoutGuides_.end(), [&](const auto& g) { return g.get() == guide; });
    if (it == layoutGuides_.end()) return;
    std::shared_ptr<LayoutGuide> keep = *it;
    deactivateConstraintsNaming(this, {keep.get()});
    layoutGuides_.erase(it);
    keep->owner_ = nullptr;
    if (keep == safeAreaGuide_) safeAreaGuide_.reset();
    setNeedsLayout();
}

}  // namespace platform
