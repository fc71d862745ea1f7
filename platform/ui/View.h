#pragma once
// View: a rectangle of the screen that draws, lays out its subviews and takes touches (the platform's UIView).
//
// Views live in std::shared_ptr: a view owns its subviews, while the superview, the window and the owning
// controller are weak back references. A subclass may add subviews (and make their constraints) in its
// constructor, as the design's initWithFrame: does. Each view has a layer (a plain Layer, or the subclass's layer class
// passed to the protected constructor); the view's geometry and look are its layer's, and the subviews'
// layers are sublayers of its layer, in the subviews' order.
//
// Layout runs in passes: setNeedsLayout() marks a view, layoutIfNeeded() lays out the marked views from the
// topmost marked ancestor down (updateConstraints first where asked, then layoutSubviews), and the renderer
// does the same for every window before a frame. A change of the bounds size marks the view and resizes its
// subviews by their autoresizing masks at once.
//
// Drawing: a class that overrides drawRect() gets a backing, drawn at the screen's scale and kept until
// setNeedsDisplay() marks it (or a part of it) again; a size change only stretches the backing by the
// content mode, except with ContentMode::Redraw. Classes that do not override drawRect keep no backing.
//
// Hit testing finds the deepest visible, interactive view under a point whose pointInside() answers yes; a
// subview outside its superview's bounds is drawn (unless the superview clips) but takes no touches unless
// the superview widens its pointInside or overrides hitTest. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/WeakRef.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/LayoutItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewAnimation.h"

namespace platform {

class GestureRecognizer;
class LayoutEngine;
class Painter;
class Window;
class View;
using ViewPtr = std::shared_ptr<View>;

// How a view's content (its drawn backing or image) fills its bounds; the platform's raw values.
enum class ContentMode : int64_t {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,
    Center = 4,
    Top = 5,
    Bottom = 6,
    Left = 7,
    Right = 8,
    TopLeft = 9,
    TopRight = 10,
    BottomLeft = 11,
    BottomRight = 12,
};

// Which parts of a view follow its superview's size changes (bit mask, the platform's values).
enum AutoresizingMask : uint32_t {
    kAutoresizingNone = 0,
    kAutoresizingFlexibleLeftMargin = 1u << 0,
    kAutoresizingFlexibleWidth = 1u << 1,
    kAutoresizingFlexibleRightMargin = 1u << 2,
    kAutoresizingFlexibleTopMargin = 1u << 3,
    kAutoresizingFlexibleHeight = 1u << 4,
    kAutoresizingFlexibleBottomMargin = 1u << 5,
};

// The platform's raw values.
enum class SemanticContentAttribute : int64_t {
    Unspecified = 0,
    Playback = 1,
    Spatial = 2,
    ForceLeftToRight = 3,
    ForceRightToLeft = 4,
};

enum class UserInterfaceLayoutDirection : int64_t { LeftToRight = 0, RightToLeft = 1 };

class View : public Responder, public LayoutItem, protected LayerDelegate {
public:
    // No intrinsic size along an axis (intrinsicContentSize).
    static constexpr double kNoIntrinsicMetric = platform::kNoIntrinsicMetric;

    explicit View(const Rect& frame = Rect());
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    std::string className() const override { return "UIView"; }

    // ---- Layer ----
    Layer& layer() const { return *layer_; }
    const LayerPtr& layerPtr() const { return layer_; }
    template <class L>
    L* layerAs() const {
        return dynamic_cast<L*>(layer_.get());
    }

    // ---- Geometry ----
    // The frame in the superview (the transformed bounds' bounding box when a transform is set).
    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const;
    void setBounds(const Rect& bounds);
    Point center() const;
    void setCenter(Point center);
    // Applied about the centre.
    AffineTransform transform() const;
    void setTransform(const AffineTransform& transform);

    // ---- Look ----
    double alpha() const;
    void setAlpha(double alpha);
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    std::optional<Color> backgroundColor() const;
    virtual void setBackgroundColor(const std::optional<Color>& color);
    bool clipsToBounds() const;
    void setClipsToBounds(bool clips);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);

    // ---- Identity and search ----
    int64_t tag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }
    // This view or the first view below it (depth first, in subview order) with the tag.
    ViewPtr viewWithTag(int64_t tag);
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(std::string id) { accessibilityIdentifier_ = std::move(id); }
    // The text a view shows or speaks; labels and buttons answer with their text.
    virtual std::string accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(std::string label) { accessibilityLabel_ = std::move(label); }
    // This view or the first below it whose accessibility identifier is `id`.
    ViewPtr viewWithAccessibilityIdentifier(std::string_view id);
    // This view or the first below it (depth first) that the predicate accepts.
    ViewPtr findView(const std::function<bool(const View&)>& accept);

    // ---- Hierarchy ----
    // Null while the superview is still being constructed (its subviews are in place already).
    ViewPtr superview() const {
        return superview_ ? std::static_pointer_cast<View>(superview_->weak_from_this().lock()) : nullptr;
    }
    // The superview also while it is being constructed (for walks up the tree).
    View* superviewPointer() const { return superview_; }
    const std::vector<ViewPtr>& subviews() const { return subviews_; }
    std::shared_ptr<Window> window() const;
    void addSubview(ViewPtr view);
    void insertSubviewAt(ViewPtr view, size_t index);
    void insertSubviewBelow(ViewPtr view, const View* sibling);
    void insertSubviewAbove(ViewPtr view, const View* sibling);
    void exchangeSubviews(size_t index1, size_t index2);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void removeFromSuperview();
    void removeAllSubviews();
    // Whether this view is `view` or lies below it.
    bool isDescendantOfView(const View* view) const;
    // The nearest superview (not this view) of class T.
    template <class T>
    std::shared_ptr<T> nearestAncestor() const {
        for (View* v = superview_; v; v = v->superview_)
            if (dynamic_cast<T*>(v)) return std::dynamic_pointer_cast<T>(v->weak_from_this().lock());
        return nullptr;
    }

    // Called once a view built by a named factory (ViewFactory) is complete.
    virtual void awakeFromNib() {}

    // Hooks, called around moves (the window ones for every view of a moved tree).
    virtual void willMoveToSuperview(View* newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* subview) { (void)subview; }
    virtual void willRemoveSubview(View* subview) { (void)subview; }

    // ---- Layout ----
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    // Places the subviews. View's own gives the views that follow constraints their frames: the constraints
    // of the whole tree are solved once per layout pass (by the tree's root) and every constrained view takes
    // its frame; overrides call it first.
    virtual void layoutSubviews();
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    Size intrinsicContentSize() const override { return {kNoIntrinsicMetric, kNoIntrinsicMetric}; }
    void invalidateIntrinsicContentSize();
    // The size the constraints inside the view give it, the target size held at the priorities.
    Size systemLayoutSizeFittingSize(Size target, double horizontalPriority = LayoutPriority::FittingSizeLevel,
                                     double verticalPriority = LayoutPriority::FittingSizeLevel);
    uint32_t autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(uint32_t mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool resizes) { autoresizesSubviews_ = resizes; }
    void setNeedsUpdateConstraints();
    bool needsUpdateConstraints() const { return needsUpdateConstraints_; }
    // Runs updateConstraints for this view and the marked views below it (deepest first).
    void updateConstraintsIfNeeded();
    virtual void updateConstraints() {}
    // The safe area of the window that overlaps this view, as insets from its bounds (none outside a window).
    EdgeInsets safeAreaInsets() const;
    // The guide held at the bounds less the safe-area insets (made on first use).
    const std::shared_ptr<LayoutGuide>& safeAreaLayoutGuide();
    // Guides laid out inside this view. A guide belongs to one view: adding it here takes it from another.
    // Removing one deactivates the constraints that name it.
    void addLayoutGuide(std::shared_ptr<LayoutGuide> guide);
    void removeLayoutGuide(const LayoutGuide* guide);
    const std::vector<std::shared_ptr<LayoutGuide>>& layoutGuides() const { return layoutGuides_; }

    // Replaces constraint layout in View::layoutSubviews and hears of intrinsic size changes (tests, tools).
    struct LayoutEngineHooks {
        std::function<void(View&)> layoutSubviews;
        std::function<void(View&)> intrinsicContentSizeChanged;
    };
    static void setLayoutEngineHooks(LayoutEngineHooks hooks);

    // ---- Drawing ----
    // Draws the view's content in its bounds coordinates; `rect` is the part being redrawn (drawing outside
    // it is clipped). View's own draws nothing and marks the class as one that does not draw.
    virtual void drawRect(Painter& painter, const Rect& rect);
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const Rect& rect);

    // ---- Coordinates (null: the window's coordinates) ----
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(const Rect& rect, const View* view) const;
    Rect convertRectFromView(const Rect& rect, const View* view) const;

    // ---- Direction ----
    SemanticContentAttribute semanticContentAttribute() const { return semanticContentAttribute_; }
    void setSemanticContentAttribute(SemanticContentAttribute attribute);
    // The attribute new views start with (the design sets it once for right-to-left languages).
    static SemanticContentAttribute defaultSemanticContentAttribute();
    static void setDefaultSemanticContentAttribute(SemanticContentAttribute attribute);
    // Forced directions win; unspecified views follow their superview, and at the top left-to-right.
    UserInterfaceLayoutDirection effectiveUserInterfaceLayoutDirection() const;
    bool isRightToLeft() const {
        return effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::RightToLeft;
    }

    // ---- Hit testing and touches ----
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }
    // How far the touch area reaches beyond each edge (positive widens it: 10 takes touches 10 points out).
    EdgeInsets hitEdgeInsets() const { return hitEdgeInsets_; }
    void setHitEdgeInsets(const EdgeInsets& insets) { hitEdgeInsets_ = insets; }
    // The deepest descendant (or this view) that takes a touch at the point (this view's coordinates);
    // null when the view is hidden, nearly transparent (alpha below 0.01), not interactive, or the point is
    // not inside.
    virtual ViewPtr hitTest(Point point, const Event* event);
    // Whether the point lies in the bounds widened by the hit edge insets.
    virtual bool pointInside(Point point, const Event* event) const;

    // ---- Gesture recognisers (View+Gestures.cpp) ----
    // Attaches a recogniser (taking it from a view it was on); it sees the touches on this view and below.
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }
    // Asked, for a view a touch began on, before a recogniser tracking that touch leaves Possible; no fails
    // the recogniser (yes by default).
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer);

    // Resigns the first responder in this view's tree (force: even when it would refuse). View's own
    // returns whether the first responder resigned (true when there was none to resign).
    virtual bool endEditing(bool force);
    // Told when endEditing(true) took the first-responder status from this view after it refused to resign.
    virtual void firstResponderStatusTakenAway() {}

    // ---- Animations (View+Animation.cpp; see AnimationEngine.h) ----
    // Runs `animations` at once and animates the view changes it makes from their old values over `duration`
    // after `delay`, with the options' curve, repeat and autoreverse. `completion` runs when every animation
    // of the block stopped, with whether all finished (not when one was removed or replaced first); it runs
    // on a later turn of the main queue, never inside this call.
    using AnimationCompletion = std::function<void(bool finished)>;
    static void animateWithDuration(double duration, double delay, uint64_t options,
                                    const std::function<void()>& animations, AnimationCompletion completion = {});
    static void animateWithDuration(double duration, const std::function<void()>& animations,
                                    AnimationCompletion completion = {});
    // Shows the changes `animations` makes to the view as one transition (cross-dissolve or a flip, from
    // the options) over `duration`.
    static void transitionWithView(const ViewPtr& view, double duration, uint64_t options,
                                   const std::function<void()>& animations, AnimationCompletion completion = {});
    // The off switch: while off, animation blocks apply their changes at once and complete as finished.
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    static void performWithoutAnimation(const std::function<void()>& actions);
    // The begin/commit form: the view changes between them animate with the settings in force at commit.
    static void beginAnimations(std::string name);
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    static void setAnimationCurve(ViewAnimationCurve curve);
    static void setAnimationTransition(ViewAnimationTransition transition, const ViewPtr& view, bool cache);
    static void commitAnimations();

    // ---- LayoutItem ----
    LayoutItem* layoutSuperitem() const override { return superview_; }
    std::vector<LayoutItem*> layoutSubitems() const override;
    bool layoutRightToLeft() const override { return isRightToLeft(); }
    Rect layoutFrameFromCode() const override { return frame(); }
    std::string layoutDescription() const override { return className() + " " + identityKey(); }
    // This view and its superview, which places it, lay out again.
    void layoutConstraintsChanged() override;
    FrameResizing layoutFrameResizing() const override;
    // A view placed by code inside another, at a frame that does not follow the other's size, lays out its
    // own tree with an engine of its own.
    bool laysOutOnItsOwn() const override;

    // ---- Responder ----
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<Window> responderWindow() const override { return window(); }
    // The controller whose root view this is sets itself here; it becomes the view's next responder.
    void setViewControllerResponder(WeakRef<Responder> controller) { controller_ = std::move(controller); }
    std::shared_ptr<Responder> viewControllerResponder() const { return controller_.lock(); }

protected:
    // For subclasses with their own layer class: View(std::make_shared<MyLayer>(), frame).
    View(LayerPtr layer, const Rect& frame);

    // LayerDelegate
    bool drawsLayerContent(const Layer& layer) override;
    void drawLayer(Layer& layer, Painter& painter, const Rect& dirty) override;
    bool keepsBacking(const Layer& layer, const Image& drawn) override;
    double backingScale(const Layer& layer) const override;

private:
    friend class Window;
    friend class Renderer;
    void init(const Rect& frame);
    void attachSubview(ViewPtr view, size_t index);
    void detachFromSuperview();
    void moveToWindow(Window* window);
    void boundsSizeChanged(Size oldSize);
    void resizeSubviewsWithOldSize(Size oldSize);
    void resizeWithOldSuperviewSize(Size oldSize);
    void layoutBelow();
    void markLayoutUp();
    void applyConstraintLayout();
    // Deactivates the constraints installed on `from` and its ancestors that name any of `items`.
    static void deactivateConstraintsNaming(View* from, const std::vector<LayoutItem*>& items);
    void collectLayoutItems(std::vector<LayoutItem*>& out);
    static ContentsGravity gravityFor(ContentMode mode);

    LayerPtr layer_;
    // The superview, which clears this when it lets the view go or dies. A plain pointer, so that a view can
    // build its subviews in its constructor, before anything holds it.
    View* superview_ = nullptr;
    std::vector<ViewPtr> subviews_;
    Window* window_ = nullptr;
    WeakRef<Responder> controller_;
    int64_t tag_ = 0;
    std::string accessibilityIdentifier_;
    std::string accessibilityLabel_;
    bool opaque_ = true;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    EdgeInsets hitEdgeInsets_;
    uint32_t autoresizingMask_ = kAutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    // Some view below this one needs layout.
    bool subtreeNeedsLayout_ = false;
    bool needsUpdateConstraints_ = false;
    bool subtreeNeedsUpdateConstraints_ = false;
    SemanticContentAttribute semanticContentAttribute_;
    bool baseDrawRectRan_ = false;
    // The engine of a tree whose root this view is, and the layout pass it last solved in.
    std::unique_ptr<LayoutEngine> layoutEngine_;
    std::vector<std::shared_ptr<LayoutGuide>> layoutGuides_;
    std::shared_ptr<LayoutGuide> safeAreaGuide_;
    uint64_t solvedPass_ = 0;
    std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
};

}  // namespace platform
