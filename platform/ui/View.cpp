/*
 * Builds and tears down a view, and handles its geometry, look, search, layout direction and the
 * end of editing. Most geometry and look values live in the layer: getters read it and setters
 * write to it, so there is no second copy to keep in step. The two setters that can change the
 * bounds size report the old size once the layer holds the new one. Searches walk down through
 * subviews_, while direction is resolved by walking up superview_.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <functional>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/LayoutEngine.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// Returned by reference so the static setter writes through it. The constructor copies the value,
// so a later change leaves existing views as they are.
SemanticContentAttribute& defaultAttribute() {
    static SemanticContentAttribute attribute = SemanticContentAttribute::Unspecified;
    return attribute;
}

}  // namespace

View::View(const Rect& frame) : View(std::make_shared<Layer>(), frame) {}

// A null layer becomes a plain one, which lets the accessors dereference layer_ without a check.
View::View(LayerPtr layer, const Rect& frame)
    : layer_(layer ? std::move(layer) : std::make_shared<Layer>()), semanticContentAttribute_(defaultAttribute()) {
    init(frame);
}

void View::init(const Rect& frame) {
    assert(RunLoop::isMainThread());
    layer_->setDelegate(this);
    // Goes straight to the layer rather than through setFrame: there are no subviews to resize
    // yet, and needsLayout_ already starts true.
    layer_->setFrame(frame);
    // Views keep the frames code gives them until constraints take them over.
    setTranslatesAutoresizingMaskIntoConstraints(true);
    // A class that draws fills its backing on the first frame; the others learn then that they do not draw.
    layer_->setNeedsDisplay();
}

View::~View() {
    // layerPtr() lets others keep the layer after the view dies, so its pointer back to this view
    // must go.
    layer_->setDelegate(nullptr);
    for (auto& g : layoutGuides_) g->owner_ = nullptr;
    // Subviews that outlive this view (held elsewhere) are no longer in any window through it.
    std::function<void(View&)> forget = [&](View& v) {
        // Cleared directly, so willMoveToWindow and didMoveToWindow do not run here.
        v.window_ = nullptr;
        for (auto& sub : v.subviews_) forget(*sub);
    };
    for (auto& sub : subviews_) {
        sub->superview_ = nullptr;
        forget(*sub);
    }
}

// ---- Geometry ----

Rect View::frame() const { return layer_->frame(); }

// With no transform, going from (0, 0, 100, 50) to (20, 0, 100, 50) keeps the bounds size and only
// moves the view; a width of 120 calls boundsSizeChanged with the old 100 by 50.
void View::setFrame(const Rect& frame) {
    Size old = layer_->bounds().size;
    layer_->setFrame(frame);
    if (!(layer_->bounds().size == old)) boundsSizeChanged(old);
}

Rect View::bounds() const { return layer_->bounds(); }

void View::setBounds(const Rect& bounds) {
    Size old = layer_->bounds().size;
    layer_->setBounds(bounds);
    if (!(layer_->bounds().size == old)) boundsSizeChanged(old);
}

Point View::center() const { return layer_->position(); }

void View::setCenter(Point center) { layer_->setPosition(center); }

AffineTransform View::transform() const { return layer_->affineTransform(); }

void View::setTransform(const AffineTransform& transform) { layer_->setAffineTransform(transform); }

// ---- Look ----

double View::alpha() const { return layer_->opacity(); }

void View::setAlpha(double alpha) { layer_->setOpacity(alpha); }

bool View::isHidden() const { return layer_->isHidden(); }

void View::setHidden(bool hidden) { layer_->setHidden(hidden); }

std::optional<Color> View::backgroundColor() const { return layer_->backgroundColor(); }

void View::setBackgroundColor(const std::optional<Color>& color) { layer_->setBackgroundColor(color); }

bool View::clipsToBounds() const { return layer_->masksToBounds(); }

void View::setClipsToBounds(bool clips) { layer_->setMasksToBounds(clips); }

ContentsGravity View::gravityFor(ContentMode mode) {
    switch (mode) {
        case ContentMode::ScaleToFill:
        case ContentMode::Redraw: return ContentsGravity::Resize;
        case ContentMode::ScaleAspectFit: return ContentsGravity::ResizeAspect;
        case ContentMode::ScaleAspectFill: return ContentsGravity::ResizeAspectFill;
        case ContentMode::Center: return ContentsGravity::Center;
        case ContentMode::Top: return ContentsGravity::Top;
        case ContentMode::Bottom: return ContentsGravity::Bottom;
        case ContentMode::Left: return ContentsGravity::Left;
        case ContentMode::Right: return ContentsGravity::Right;
        case ContentMode::TopLeft: return ContentsGravity::TopLeft;
        case ContentMode::TopRight: return ContentsGravity::TopRight;
        case ContentMode::BottomLeft: return ContentsGravity::BottomLeft;
        case ContentMode::BottomRight: return ContentsGravity::BottomRight;
    }
    // Reached only by a value outside the enumerators, such as one cast from a raw integer; it
    // stretches like ScaleToFill.
    return ContentsGravity::Resize;
}

void View::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    layer_->setContentsGravity(gravityFor(mode));
    // Set on every call, so leaving Redraw also turns the redraw on size changes off.
    layer_->setNeedsDisplayOnBoundsChange(mode == ContentMode::Redraw);
}

// ---- Identity and search ----

ViewPtr View::findView(const std::function<bool(const View&)>& accept) {
    // A matching view must already be held by a shared_ptr, or shared_from_this throws; a
    // constructor therefore cannot find its own view.
    if (accept(*this)) return std::static_pointer_cast<View>(shared_from_this());
    for (const auto& sub : subviews_)
        if (auto found = sub->findView(accept)) return found;
    return nullptr;
}

// Tags start at 0, so searching for 0 returns this view itself unless it was given another tag.
ViewPtr View::viewWithTag(int64_t tag) {
    return findView([tag](const View& v) { return v.tag() == tag; });
}

ViewPtr View::viewWithAccessibilityIdentifier(std::string_view id) {
    return findView([id](const View& v) { return v.accessibilityIdentifier() == id; });
}

// ---- Direction ----

SemanticContentAttribute View::defaultSemanticContentAttribute() { return defaultAttribute(); }

void View::setDefaultSemanticContentAttribute(SemanticContentAttribute attribute) { defaultAttribute() = attribute; }

void View::setSemanticContentAttribute(SemanticContentAttribute attribute) {
    if (attribute == semanticContentAttribute_) return;
    semanticContentAttribute_ = attribute;
    setNeedsLayout();
}

// The nearest specified attribute decides: an unspecified label in a Playback row on a
// ForceRightToLeft screen resolves to left-to-right, as the walk stops at the row.
UserInterfaceLayoutDirection View::effectiveUserInterfaceLayoutDirection() const {
    for (const View* v = this; v; v = v->superview_) {
        switch (v->semanticContentAttribute_) {
            case SemanticContentAttribute::ForceRightToLeft: return UserInterfaceLayoutDirection::RightToLeft;
            case SemanticContentAttribute::ForceLeftToRight:
            case SemanticContentAttribute::Playback:
            case SemanticContentAttribute::Spatial: return UserInterfaceLayoutDirection::LeftToRight;
            case SemanticContentAttribute::Unspecified: break;
        }
    }
    return UserInterfaceLayoutDirection::LeftToRight;
}

// ---- Responder ----

std::shared_ptr<Responder> View::nextResponder() const {
    if (auto c = controller_.lock()) return c;
    return superview();
}

bool View::endEditing(bool force) {
    Window* w = window_;
    if (!w) return true;
    auto first = w->firstResponder();
    auto* view = dynamic_cast<View*>(first.get());
    // A first responder that is not a view, or sits outside this tree, counts as nothing to
    // resign.
    if (!view || !view->isDescendantOfView(this)) return true;
    bool resigned = view->resignFirstResponder();
    if (!resigned && force) {
        // The window lets go first, so the view is told after the status has gone.
        w->setFirstResponder(nullptr);
        view->firstResponderStatusTakenAway();
        resigned = true;
    }
    return resigned;
}

}  // namespace platform
