// View animations: animation blocks, the off switch, transitions and the begin/commit form, and the engine's
// action hook that turns layer changes into animations.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageContext.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/View.h"
#include "platform/ui/internal/LayerAnimations.h"
#include "platform/ui/internal/LayerRenderCache.h"

namespace platform {
namespace {

// The animations of one block; its completion runs when the last of them stopped.
struct BlockGroup {
    int pending = 0;
    bool finished = true;
    bool sealed = false;
    View::AnimationCompletion completion;

    void stopped(bool didFinish) {
        finished = finished && didFinish;
        if (--pending == 0 && sealed) complete();
    }
    void complete() {
        if (!completion) return;
        auto c = std::move(completion);
        completion = nullptr;
        c(finished);
    }
    // Called after the block ran: with nothing animating the completion runs on the next turn.
    static void seal(const std::shared_ptr<BlockGroup>& group) {
        group->sealed = true;
        if (group->pending == 0) RunLoop::main().enqueue([group] { group->complete(); });
    }
};

struct PendingChange {
    std::weak_ptr<Object> layer;
    std::string key;
    AnimationValue from;
};

struct Context {
    bool animates = true;
    double duration = 0.2;
    double delay = 0;
    uint64_t options = 0;
    std::shared_ptr<BlockGroup> group = std::make_shared<BlockGroup>();
    // The begin/commit form collects its changes and animates them at commit.
    bool deferred = false;
    std::vector<PendingChange> pending;
    ViewAnimationTransition transition = ViewAnimationTransition::None;
    std::weak_ptr<View> transitionView;
    Image::Ptr snapshot;
};

struct EngineState {
    bool enabled = true;
    bool atOnce = false;
    // Standalone layers animate their changes (install() turns it on; the entry points only hook in).
    bool implicit = false;
    std::vector<Context> contexts;
};

EngineState& engine() {
    static EngineState state;
    return state;
}

// Pops the context it pushed, also when the block throws.
class ContextScope {
public:
    explicit ContextScope(Context context) { engine().contexts.push_back(std::move(context)); }
    ~ContextScope() { engine().contexts.pop_back(); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
};

// What view animation blocks animate: frame, bounds, centre, transform, alpha and background colour.
bool isViewKey(std::string_view key) {
    return key == "bounds" || key == "position" || key == "transform" || key == "opacity" || key == "backgroundColor";
}

// What standalone layers animate implicitly: every animatable value of the state but visibility.
bool isImplicitKey(std::string_view key) { return key != "hidden" && animvalue::get(LayerState(), key).has_value(); }

void addBlockAnimation(Layer& layer, std::string_view key, const AnimationValue& before, const Context& ctx) {
    auto set = LayerAnimations::of(layer, true);
    const void* owner = ctx.group.get();
    bool inFlight = set->find(key) != nullptr;
    // A key this block animates already keeps its start; the end is the model value either way.
    if (inFlight && set->ownerOf(key) == owner) {
        auto anim = std::const_pointer_cast<Animation>(set->find(key));
        if (auto basic = std::dynamic_pointer_cast<BasicAnimation>(anim)) basic->toValue = animvalue::get(layer.modelState(), key);
        return;
    }
    AnimationValue from = before;
    if (inFlight && (ctx.options & kViewAnimationOptionBeginFromCurrentState))
        if (auto current = animvalue::get(layer.presentationState(), key)) from = *current;
    auto anim = BasicAnimation::animationWithKeyPath(std::string(key));
    anim->fromValue = from;
    anim->toValue = animvalue::get(layer.modelState(), key);
    anim->duration = ctx.duration;
    if (ctx.delay > 0) {
        anim->beginTime = Clock::monotonicNow() + ctx.delay;
        anim->fillMode = FillMode::Backwards;
    }
    anim->timingFunction = timingFunctionForCurve(viewAnimationCurveOf(ctx.options));
    if (ctx.options & kViewAnimationOptionRepeat) anim->repeatCount = Animation::kRepeatForever;
    anim->autoreverses = (ctx.options & kViewAnimationOptionAutoreverse) != 0;
    auto group = ctx.group;
    ++group->pending;
    set->add(layer, anim, std::string(key), [group](bool finished) { group->stopped(finished); }, owner);
}

void addImplicitAnimation(Layer& layer, std::string_view key, const AnimationValue& before) {
    // A layer that has never been on screen has nothing to animate from.
    if (!isImplicitKey(key) || layer.renderCache().treeVersion == 0) return;
    auto set = LayerAnimations::of(layer, true);
    AnimationValue from = before;
    if (set->find(key))
        if (auto current = animvalue::get(layer.presentationState(), key)) from = *current;
    auto anim = BasicAnimation::animationWithKeyPath(std::string(key));
    anim->fromValue = from;
    anim->toValue = animvalue::get(layer.modelState(), key);
    anim->duration = Animation::kDefaultDuration;
    anim->timingFunction = MediaTimingFunction::named(MediaTimingFunction::Name::Default);
    set->add(layer, anim, std::string(key));
}

void onLayerChange(Layer& layer, std::string_view key, const LayerState& before) {
    auto from = animvalue::get(before, key);
    if (!from) return;
    // Layers of views animate only inside animation blocks; others implicitly.
    auto& e = engine();
    if (!layer.delegate()) {
        if (e.implicit) addImplicitAnimation(layer, key, *from);
        return;
    }
    if (e.contexts.empty()) return;
    Context& ctx = e.contexts.back();
    if (!ctx.animates || !isViewKey(key)) return;
    if (!ctx.deferred) {
        addBlockAnimation(layer, key, *from, ctx);
        return;
    }
    for (const auto& p : ctx.pending)
        if (p.key == key && p.layer.lock().get() == &layer) return;
    ctx.pending.push_back({layer.weak_from_this(), std::string(key), *from});
}

Image::Ptr snapshotOf(View& view) {
    Layer& layer = view.layer();
    Size size = layer.bounds().size;
    if (size.width <= 0 || size.height <= 0) return nullptr;
    return ImageContext::draw(size, false, layer.contentsScale(), [&](Painter& p) { layer.renderInContext(p); });
}

// Shows the view's old look (the snapshot) giving way to the new one: a cross-dissolve, or a flip in which
// the view turns edge-on with the old look and back with the new.
void startTransition(View& view, uint64_t kind, double duration, const MediaTimingFunction& timing,
                     const Image::Ptr& snapshot, const std::shared_ptr<BlockGroup>& group) {
    Layer& layer = view.layer();
    auto overlay = Layer::make();
    overlay->setName("transition snapshot");
    overlay->setContents(snapshot);
    overlay->setContentsScale(snapshot ? snapshot->scale() : 1);
    overlay->setFrame(layer.bounds());
    layer.addSublayer(overlay);
    std::weak_ptr<Layer> weakOverlay = overlay;
    auto done = [group, weakOverlay](bool finished) {
        if (auto o = weakOverlay.lock()) o->removeFromSuperlayer();
        group->stopped(finished);
    };
    bool flip = kind == viewAnimationTransitionOf(kViewAnimationOptionTransitionFlipFromLeft) ||
                kind == viewAnimationTransitionOf(kViewAnimationOptionTransitionFlipFromRight) ||
                kind == viewAnimationTransitionOf(kViewAnimationOptionTransitionFlipFromTop) ||
                kind == viewAnimationTransitionOf(kViewAnimationOptionTransitionFlipFromBottom);
    if (!flip) {
        auto fade = BasicAnimation::animationWithKeyPath("opacity");
        fade->fromValue = 1.0;
        fade->toValue = 0.0;
        fade->duration = duration;
        fade->timingFunction = timing;
        fade->fillMode = FillMode::Forwards;
        fade->removedOnCompletion = false;
        ++group->pending;
        LayerAnimations::of(*overlay, true)->add(*overlay, fade, "transition", done);
        return;
    }
    bool vertical = kind == viewAnimationTransitionOf(kViewAnimationOptionTransitionFlipFromTop) ||
                    kind == viewAnimationTransitionOf(kViewAnimationOptionTransitionFlipFromBottom);
    auto turn = KeyframeAnimation::animationWithKeyPath(vertical ? "transform.scale.y" : "transform.scale.x");
    turn->values = {1.0, 0.0, 1.0};
    turn->keyTimes = {0, 0.5, 1};
    turn->duration = duration;
    turn->timingFunction = timing;
    ++group->pending;
    LayerAnimations::of(layer, true)->add(layer, turn, "transition", [group](bool f) { group->stopped(f); });
    auto hideOld = KeyframeAnimation::animationWithKeyPath("opacity");
    hideOld->values = {1.0, 0.0};
    hideOld->keyTimes = {0, 0.5};
    hideOld->calculationMode = KeyframeAnimation::CalculationMode::Discrete;
    hideOld->duration = duration;
    hideOld->timingFunction = timing;
    hideOld->fillMode = FillMode::Forwards;
    hideOld->removedOnCompletion = false;
    ++group->pending;
    LayerAnimations::of(*overlay, true)->add(*overlay, hideOld, "transition", done);
}

}  // namespace

// ---- The engine's switches ----

void AnimationEngine::install() {
    engine().implicit = true;
    Layer::setActionHandler(onLayerChange);
}

void AnimationEngine::hookIn() { Layer::setActionHandler(onLayerChange); }

void AnimationEngine::setFinishesAnimationsAtOnce(bool atOnce) { engine().atOnce = atOnce; }

bool AnimationEngine::finishesAnimationsAtOnce() { return engine().atOnce; }

void AnimationEngine::removeAllAnimationsForTesting() { LayerAnimations::removeEverywhere(); }

void AnimationEngine::resetForTesting() {
    auto& e = engine();
    e.enabled = true;
    e.atOnce = false;
    e.implicit = false;
    e.contexts.clear();
}

// ---- Blocks ----

namespace {

// Runs an animation block under its context; the caller seals the returned group once it added the rest.
std::shared_ptr<BlockGroup> runBlock(bool animates, double duration, double delay, uint64_t options,
                                     const std::function<void()>& animations, View::AnimationCompletion completion) {
    Context ctx;
    ctx.animates = animates;
    ctx.duration = duration;
    ctx.delay = delay;
    ctx.options = options;
    ctx.group->completion = std::move(completion);
    auto group = ctx.group;
    ContextScope scope(std::move(ctx));
    if (animations) animations();
    return group;
}

}  // namespace

void View::animateWithDuration(double duration, double delay, uint64_t options,
                               const std::function<void()>& animations, AnimationCompletion completion) {
    AnimationEngine::hookIn();
    BlockGroup::seal(runBlock(engine().enabled && duration > 0, duration, delay, options, animations,
                              std::move(completion)));
}

void View::animateWithDuration(double duration, const std::function<void()>& animations,
                               AnimationCompletion completion) {
    animateWithDuration(duration, 0, kViewAnimationOptionNone, animations, std::move(completion));
}

void View::setAnimationsEnabled(bool enabled) { engine().enabled = enabled; }

bool View::areAnimationsEnabled() { return engine().enabled; }

// The off switch is held for the actions, so animation blocks they start (a custom transition's animator run
// without animation, say) also apply at once and complete on the next turn.
void View::performWithoutAnimation(const std::function<void()>& actions) {
    struct Restore {
        bool was = engine().enabled;
        ~Restore() { engine().enabled = was; }
    } restore;
    engine().enabled = false;
    runBlock(false, 0, 0, 0, actions, {});
}

void View::transitionWithView(const ViewPtr& view, double duration, uint64_t options,
                              const std::function<void()>& animations, AnimationCompletion completion) {
    uint64_t kind = viewAnimationTransitionOf(options);
    if (!view || kind == 0) {
        animateWithDuration(duration, 0, options, animations, std::move(completion));
        return;
    }
    AnimationEngine::hookIn();
    bool animates = engine().enabled && duration > 0;
    Image::Ptr snapshot = animates ? snapshotOf(*view) : nullptr;
    auto group = runBlock(animates && (options & kViewAnimationOptionAllowAnimatedContent), duration, 0, options,
                          animations, std::move(completion));
    if (animates)
        startTransition(*view, kind, duration, timingFunctionForCurve(viewAnimationCurveOf(options)), snapshot, group);
    BlockGroup::seal(group);
}

// ---- The begin/commit form ----

namespace {

Context* openDeferred() {
    auto& c = engine().contexts;
    return !c.empty() && c.back().deferred ? &c.back() : nullptr;
}

}  // namespace

void View::beginAnimations(std::string name) {
    (void)name;
    AnimationEngine::hookIn();
    Context ctx;
    ctx.deferred = true;
    ctx.animates = engine().enabled;
    engine().contexts.push_back(std::move(ctx));
}

void View::setAnimationDuration(double duration) {
    if (auto c = openDeferred()) c->duration = duration;
}

void View::setAnimationDelay(double delay) {
    if (auto c = openDeferred()) c->delay = delay;
}

void View::setAnimationCurve(ViewAnimationCurve curve) {
    if (auto c = openDeferred()) c->options = (c->options & ~(uint64_t{0xF} << 16)) | (static_cast<uint64_t>(curve) << 16);
}

void View::setAnimationTransition(ViewAnimationTransition transition, const ViewPtr& view, bool cache) {
    (void)cache;
    auto c = openDeferred();
    if (!c || !view) return;
    c->transition = transition;
    c->transitionView = view;
    c->snapshot = c->animates ? snapshotOf(*view) : nullptr;
}

void View::commitAnimations() {
    if (!openDeferred()) return;
    Context ctx = std::move(engine().contexts.back());
    engine().contexts.pop_back();
    bool animates = ctx.animates && ctx.duration > 0;
    if (animates) {
        for (const auto& p : ctx.pending)
            if (auto layer = std::static_pointer_cast<Layer>(p.layer.lock())) addBlockAnimation(*layer, p.key, p.from, ctx);
        auto view = ctx.transitionView.lock();
        if (view && ctx.transition != ViewAnimationTransition::None) {
            // The begin/commit transitions are flips (and curls, shown as flips).
            uint64_t kind = ctx.transition == ViewAnimationTransition::FlipFromRight
                                ? viewAnimationTransitionOf(kViewAnimationOptionTransitionFlipFromRight)
                                : viewAnimationTransitionOf(kViewAnimationOptionTransitionFlipFromLeft);
            startTransition(*view, kind, ctx.duration, timingFunctionForCurve(viewAnimationCurveOf(ctx.options)),
                            ctx.snapshot, ctx.group);
        }
    }
    BlockGroup::seal(ctx.group);
}

}  // namespace platform
