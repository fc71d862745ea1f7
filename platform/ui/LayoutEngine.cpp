#include "platform/ui/LayoutEngine.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "platform/foundation/Log.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutItem.h"
#include "platform/ui/LayoutSolver.h"

namespace platform {

namespace {

constexpr double kRequired = LayoutPriority::Required;
constexpr int kMaxWidthPasses = 3;
// Walks of one pass after trees that lay out on their own were refused (each refusal is for good).
constexpr int kMaxRefusalPasses = 8;

// One constraint in the solver on the engine's behalf: what it is, and whether the solver took it.
struct Owned {
    SolverConstraintId id;
    bool failed = false;  // could not hold; not in the solver
    LinearExpression expression;
    LayoutRelation relation = LayoutRelation::Equal;
    double priority = kRequired;

    bool present() const { return id || failed; }
};

struct ItemState {
    LayoutItem* item = nullptr;  // valid during a pass only
    uint64_t generation = 0;
    uint64_t parent = 0;  // the superitem's serial in this tree; 0 for the root
    bool rightToLeft = false;
    LayoutVariable left, top, width, height;
    Owned hug[2], resist[2];
    Owned fixed[4];
    uint64_t fixedParent = 0;
    LayoutItem::FrameResizing fixedShares;
    bool widthAsked = false;  // whether its height was asked at a laid-out width
    double askedWidth = 0;
};

struct Installed {
    std::shared_ptr<LayoutConstraint> constraint;
    Owned owned;
    uint64_t generation = 0;
    bool firstRightToLeft = false, secondRightToLeft = false;
};

LinearExpression attributeExpression(const ItemState& s, LayoutAttribute a, bool rightToLeft) {
    switch (a) {
        case LayoutAttribute::Left:
            return LinearExpression(s.left);
        case LayoutAttribute::Right:
            return LinearExpression(s.left) + LinearExpression(s.width);
        case LayoutAttribute::Top:
            return LinearExpression(s.top);
        case LayoutAttribute::Bottom:
            return LinearExpression(s.top) + LinearExpression(s.height);
        case LayoutAttribute::Leading:
            return attributeExpression(s, rightToLeft ? LayoutAttribute::Right : LayoutAttribute::Left, false);
        case LayoutAttribute::Trailing:
            return attributeExpression(s, rightToLeft ? LayoutAttribute::Left : LayoutAttribute::Right, false);
        case LayoutAttribute::Width:
            return LinearExpression(s.width);
        case LayoutAttribute::Height:
            return LinearExpression(s.height);
        case LayoutAttribute::CenterX:
            return LinearExpression(s.left) + LinearExpression(s.width, 0.5);
        case LayoutAttribute::CenterY:
            return LinearExpression(s.top) + LinearExpression(s.height, 0.5);
        case LayoutAttribute::NotAnAttribute:
            break;
    }
    return LinearExpression();
}

}  // namespace

struct LayoutEngine::Impl {
    LayoutSolver solver;
    std::unordered_map<uint64_t, ItemState> items;      // by item serial
    std::unordered_map<uint64_t, Installed> installed;  // by constraint serial
    uint64_t generation = 0;
    uint64_t rootSerial = 0;
    Owned rootPins[4];
    bool changed = false;            // the solver changed during this pass
    std::vector<Owned*> retry;       // failed constraints to try again when something changed
    std::vector<LayoutItem*> order;  // the items of this pass, parents first
    std::unordered_set<uint64_t> ownTrees;  // the items left out of this pass, as they lay out on their own
    bool refused = false;                   // an item was refused laying out on its own during this pass
    LayoutItem* rootItem = nullptr;         // the root of the pass, during it

    enum class Mode { Frame, Fitting };

    ItemState* state(uint64_t serial) {
        auto it = items.find(serial);
        return it == items.end() ? nullptr : &it->second;
    }
    const ItemState* state(uint64_t serial) const {
        auto it = items.find(serial);
        return it == items.end() ? nullptr : &it->second;
    }
    bool inPass(const LayoutItem* item) const {
        if (!item) return false;
        const ItemState* s = state(item->layoutSerial());
        return s && s->generation == generation;
    }

    // ---- engine-owned constraints

    static void logBroken(const std::string& what) {
        Log::warning("Unable to simultaneously satisfy constraints; breaking " + what);
    }

    void drop(Owned& o) {
        if (o.id) {
            solver.removeConstraint(o.id);
            changed = true;
        }
        o = Owned();
    }

    template <class Describe>
    bool tryAdd(Owned& o, Describe&& what) {
        LayoutSolverError e;
        o.id = solver.addConstraint(LinearConstraint(o.expression, o.relation, 0, o.priority), &e);
        if (o.id) {
            o.failed = false;
            changed = true;
            return true;
        }
        logBroken(what() + " (" + describe(e) + ")");
        o.failed = true;
        return false;
    }

    // Brings o to expression (with its constant), relation and priority. make() builds the expression when
    // the constraint is new or was left out; a kept constraint only gets its constant and priority passed on.
    // what() names it in the log when it breaks.
    template <class Make, class Describe>
    void keep(Owned& o, Make&& make, double constant, LayoutRelation relation, double priority, Describe&& what) {
        if (o.id) {
            auto newPriority = [&] {
                if (o.priority == priority) return;
                if (o.id && solver.setPriority(o.id, priority) != LayoutSolverError::None) {
                    solver.removeConstraint(o.id);
                    o.id = {};
                    o.failed = true;
                    logBroken(what());
                }
                o.priority = priority;
                changed = true;
            };
            auto newConstant = [&] {
                if (!o.id || o.expression.constant() == constant) return;
                if (solver.setConstant(o.id, constant) != LayoutSolverError::None) {
                    solver.removeConstraint(o.id);
                    o.id = {};
                    o.failed = true;
                    logBroken(what());
                }
                changed = true;
            };
            // An optional constraint takes any constant: a constraint that becomes required takes its new
            // constant first, one that stops being required its new priority first.
            if (priority > o.priority) {
                newConstant();
                newPriority();
            } else {
                newPriority();
                newConstant();
            }
            o.expression.setConstant(constant);
            if (o.failed) retry.push_back(&o);
            return;
        }
        const bool same =
            o.failed && o.relation == relation && o.priority == priority && o.expression.constant() == constant;
        if (!o.failed) o.expression = make();
        o.expression.setConstant(constant);
        o.relation = relation;
        o.priority = priority;
        if (same) {
            retry.push_back(&o);  // unchanged since it broke: only worth trying once something else moved
        } else if (!tryAdd(o, what)) {
            retry.push_back(&o);
        }
    }

    // ---- a pass

    ItemState& stateFor(LayoutItem& item) {
        auto [it, added] = items.try_emplace(item.layoutSerial());
        if (added) {
            it->second.left = solver.addVariable();
            it->second.top = solver.addVariable();
            it->second.width = solver.addVariable();
            it->second.height = solver.addVariable();
        }
        return it->second;
    }

    void walk(LayoutItem& root) {
        order.clear();
        ownTrees.clear();
        std::vector<std::pair<LayoutItem*, uint64_t>> stack{{&root, 0}};
        while (!stack.empty()) {
            auto [item, parent] = stack.back();
            stack.pop_back();
            // A tree that lays out on its own is left to its own engine.
            if (item != &root && item->laysOutOnItsOwn()) {
                ownTrees.insert(item->layoutSerial());
                continue;
            }
            ItemState& s = stateFor(*item);
            if (s.generation == generation) continue;  // reached twice: keep the first place
            s.generation = generation;
            s.item = item;
            s.parent = parent;
            s.rightToLeft = item->layoutRightToLeft();
            order.push_back(item);
            std::vector<LayoutItem*> subitems = item->layoutSubitems();
            for (auto it = subitems.rbegin(); it != subitems.rend(); ++it) {
                if (*it) stack.emplace_back(*it, item->layoutSerial());
            }
        }
    }

    void dropItem(ItemState& s) {
        for (Owned* o :
             {&s.hug[0], &s.hug[1], &s.resist[0], &s.resist[1], &s.fixed[0], &s.fixed[1], &s.fixed[2], &s.fixed[3]}) {
            drop(*o);
        }
        for (LayoutVariable v : {s.left, s.top, s.width, s.height}) solver.removeVariable(v);
    }

    // The items' own constraints: marks those that belong to this pass and takes the others out. Marked ones
    // whose items changed direction are taken out too and go in again as new.
    std::vector<Installed*> collectConstraints() {
        std::vector<Installed*> wanted;
        for (LayoutItem* item : order) {
            for (const auto& c : item->constraints()) {
                if (!c->isActive()) continue;
                LayoutItem* first = c->firstItem();
                LayoutItem* second = c->secondItem();
                if (!inPass(first) || (c->hasSecondItem() && !inPass(second))) {
                    crossesOwnTree(first);
                    crossesOwnTree(second);
                    continue;
                }
                Installed& e = installed[c->serial()];
                if (e.generation == generation) continue;
                e.generation = generation;
                e.constraint = c;
                const bool firstRtl = state(first->layoutSerial())->rightToLeft;
                const bool secondRtl = second && state(second->layoutSerial())->rightToLeft;
                if (e.owned.present() && (e.firstRightToLeft != firstRtl || e.secondRightToLeft != secondRtl)) {
                    drop(e.owned);
                }
                e.firstRightToLeft = firstRtl;
                e.secondRightToLeft = secondRtl;
                wanted.push_back(&e);
            }
        }
        for (auto it = installed.begin(); it != installed.end();) {
            if (it->second.generation != generation) {
                drop(it->second.owned);
                it = installed.erase(it);
            } else {
                ++it;
            }
        }
        return wanted;
    }

    // A constraint of the tree names an item outside the pass: when that item lies in a tree left to its own
    // engine, that tree is laid out with this one from now on (the pass walks again).
    // And when the pass itself is of such a tree and the item lies outside it in the same window, the tree
    // goes back to the enclosing one, which lays out again.
    void crossesOwnTree(LayoutItem* item) {
        if (!item || inPass(item)) return;
        LayoutItem* top = item;
        for (LayoutItem* p = item; p; p = p->layoutSuperitem()) {
            if (inPass(p)) return;
            if (ownTrees.count(p->layoutSerial())) {
                p->refuseLayoutOnItsOwn();
                refused = true;
                return;
            }
            top = p;
        }
        if (!rootItem || !rootItem->laysOutOnItsOwn()) return;
        LayoutItem* rootTop = rootItem;
        while (LayoutItem* up = rootTop->layoutSuperitem()) rootTop = up;
        if (rootTop != top) return;
        rootItem->refuseLayoutOnItsOwn();
        if (LayoutItem* up = rootItem->layoutSuperitem()) up->layoutConstraintsChanged();
    }

    // The item whose attribute a side of c stands for: the content item of the item c is installed on when
    // the other side lies inside it.
    LayoutItem* standIn(const LayoutConstraint& c, LayoutItem* item, LayoutAttribute attribute, LayoutItem* other) {
        if (!item || !other || other == item || item != c.installedItem() || !isEdgeAttribute(attribute)) return item;
        LayoutItem* content = item->layoutContentItem();
        return content && content != other && inPass(content) ? content : item;
    }

    void keepItemConstraint(Installed& e) {
        const LayoutConstraint& c = *e.constraint;
        auto make = [&] {
            LayoutItem* firstItem = c.firstItem();
            LayoutItem* secondItem = c.secondItem();
            const ItemState& first = *state(standIn(c, firstItem, c.firstAttribute(), secondItem)->layoutSerial());
            LinearExpression terms = attributeExpression(first, c.firstAttribute(), first.rightToLeft);
            if (secondItem) {
                const ItemState& s = *state(standIn(c, secondItem, c.secondAttribute(), firstItem)->layoutSerial());
                terms.add(attributeExpression(s, c.secondAttribute(), s.rightToLeft), -c.multiplier());
            }
            // Leading and trailing of a right-to-left item: the relation is measured leftwards.
            if (isDirectionalAttribute(c.firstAttribute()) && first.rightToLeft) terms *= -1;
            return terms;
        };
        keep(e.owned, make, -c.constant(), c.relation(), c.priority(), [&] { return c.description(); });
    }

    void keepFixedFrame(ItemState& s) {
        LayoutItem& item = *s.item;
        const bool fixed = item.translatesAutoresizingMaskIntoConstraints() && item.layoutSerial() != rootSerial;
        const LayoutItem::FrameResizing r = fixed ? item.layoutFrameResizing() : LayoutItem::FrameResizing();
        if (!fixed || s.fixedParent != s.parent || !r.sameShares(s.fixedShares)) {
            for (Owned& o : s.fixed) drop(o);
        }
        if (!fixed) return;
        s.fixedParent = s.parent;
        s.fixedShares = r;
        const ItemState& p = *state(s.parent);
        const Rect f = item.layoutFrameFromCode();
        auto what = [&] { return "the frame of " + item.layoutDescription(); };
        // Each part takes its share of the superitem's change from the size the frame was given against:
        // part = given + share × (superitem length − that size).
        const Size given = r.superitemSize;
        keep(
            s.fixed[0],
            [&] { return LinearExpression(s.left) - LinearExpression(p.left) - LinearExpression(p.width, r.x); },
            -(f.origin.x - r.x * given.width), LayoutRelation::Equal, kRequired, what);
        keep(
            s.fixed[1],
            [&] { return LinearExpression(s.top) - LinearExpression(p.top) - LinearExpression(p.height, r.y); },
            -(f.origin.y - r.y * given.height), LayoutRelation::Equal, kRequired, what);
        keep(
            s.fixed[2], [&] { return LinearExpression(s.width) - LinearExpression(p.width, r.width); },
            -(f.size.width - r.width * given.width), LayoutRelation::Equal, kRequired, what);
        keep(
            s.fixed[3], [&] { return LinearExpression(s.height) - LinearExpression(p.height, r.height); },
            -(f.size.height - r.height * given.height), LayoutRelation::Equal, kRequired, what);
    }

    void keepIntrinsic(ItemState& s, LayoutAxis axis, double size) {
        const size_t i = axis == LayoutAxis::Horizontal ? 0 : 1;
        LayoutItem& item = *s.item;
        if (!(size >= 0) || !std::isfinite(size) || item.translatesAutoresizingMaskIntoConstraints()) {
            drop(s.hug[i]);
            drop(s.resist[i]);
            return;
        }
        LayoutVariable v = axis == LayoutAxis::Horizontal ? s.width : s.height;
        const char* name = axis == LayoutAxis::Horizontal ? "width" : "height";
        keep(
            s.hug[i], [&] { return LinearExpression(v); }, -size, LayoutRelation::LessThanOrEqual,
            item.contentHuggingPriority(axis),
            [&] { return std::string("the content hugging ") + name + " of " + item.layoutDescription(); });
        keep(
            s.resist[i], [&] { return LinearExpression(v); }, -size, LayoutRelation::GreaterThanOrEqual,
            item.contentCompressionResistancePriority(axis),
            [&] { return std::string("the compression resistance ") + name + " of " + item.layoutDescription(); });
    }

    void keepIntrinsicSizes(ItemState& s) {
        LayoutItem& item = *s.item;
        const Size natural = item.intrinsicContentSize();
        keepIntrinsic(s, LayoutAxis::Horizontal, natural.width);
        double height = natural.height;
        if (item.intrinsicHeightDependsOnWidth() && s.widthAsked) {
            height = item.intrinsicContentSizeForWidth(s.askedWidth).height;
        }
        keepIntrinsic(s, LayoutAxis::Vertical, height);
    }

    void keepRoot(ItemState& r, Mode mode, Rect frame, double horizontalPriority, double verticalPriority) {
        auto what = [&] {
            char size[64];
            std::snprintf(size, sizeof size, " (%g × %g)", frame.size.width, frame.size.height);
            return "the frame of the root " + r.item->layoutDescription() + size;
        };
        const bool fitting = mode == Mode::Fitting;
        keep(
            rootPins[0], [&] { return LinearExpression(r.left); }, fitting ? 0 : -frame.origin.x, LayoutRelation::Equal,
            kRequired, what);
        keep(
            rootPins[1], [&] { return LinearExpression(r.top); }, fitting ? 0 : -frame.origin.y, LayoutRelation::Equal,
            kRequired, what);
        keep(
            rootPins[2], [&] { return LinearExpression(r.width); }, -frame.size.width, LayoutRelation::Equal,
            fitting ? horizontalPriority : kRequired, what);
        keep(
            rootPins[3], [&] { return LinearExpression(r.height); }, -frame.size.height, LayoutRelation::Equal,
            fitting ? verticalPriority : kRequired, what);
    }

    // Items whose height follows their width: ask again at the width they got, until the answers settle.
    void settleWidthDependentHeights() {
        for (int pass = 0; pass < kMaxWidthPasses; ++pass) {
            bool again = false;
            for (LayoutItem* item : order) {
                if (!item->intrinsicHeightDependsOnWidth()) continue;
                ItemState& s = *state(item->layoutSerial());
                const double w = solver.value(s.width);
                if (s.widthAsked && std::fabs(w - s.askedWidth) < 1e-9) continue;
                s.widthAsked = true;
                s.askedWidth = w;
                keepIntrinsic(s, LayoutAxis::Vertical, item->intrinsicContentSizeForWidth(w).height);
                again = true;
            }
            if (!again) break;
        }
    }

    void run(LayoutItem& root, Mode mode, Rect frame, double horizontalPriority, double verticalPriority) {
        ++generation;
        changed = false;
        retry.clear();
        if (root.layoutSerial() != rootSerial) {
            for (Owned& o : rootPins) drop(o);
            rootSerial = root.layoutSerial();
        }
        rootItem = &root;
        walk(root);
        std::vector<Installed*> wanted = collectConstraints();
        for (int again = 0; refused && again < kMaxRefusalPasses; ++again) {
            refused = false;
            ++generation;
            walk(root);
            wanted = collectConstraints();
        }
        refused = false;
        for (auto it = items.begin(); it != items.end();) {
            if (it->second.generation != generation) {
                dropItem(it->second);
                it = items.erase(it);
            } else {
                ++it;
            }
        }
        keepRoot(*state(rootSerial), mode, frame, horizontalPriority, verticalPriority);
        for (LayoutItem* item : order) keepFixedFrame(*state(item->layoutSerial()));
        for (Installed* e : wanted) keepItemConstraint(*e);
        for (LayoutItem* item : order) keepIntrinsicSizes(*state(item->layoutSerial()));
        if (changed) {
            std::vector<Owned*> again;
            again.swap(retry);
            for (Owned* o : again) {
                if (!o->id && o->failed) {
                    LayoutSolverError e;
                    o->id = solver.addConstraint(LinearConstraint(o->expression, o->relation, 0, o->priority), &e);
                    o->failed = !o->id;
                }
            }
        }
        settleWidthDependentHeights();
        for (LayoutItem* item : order) state(item->layoutSerial())->item = nullptr;
        rootItem = nullptr;
    }
};

LayoutEngine::LayoutEngine() : impl_(std::make_unique<Impl>()) {}
LayoutEngine::~LayoutEngine() = default;

void LayoutEngine::layout(LayoutItem& root, const Rect& rootFrame) {
    impl_->run(root, Impl::Mode::Frame, rootFrame, kRequired, kRequired);
}

Size LayoutEngine::fittingSize(LayoutItem& root, Size target, double horizontalPriority, double verticalPriority) {
    impl_->run(root, Impl::Mode::Fitting, Rect(Point(), target), horizontalPriority, verticalPriority);
    Rect f = frame(root);
    return f.size;
}

bool LayoutEngine::contains(const LayoutItem& item) const { return impl_->inPass(&item); }

Rect LayoutEngine::frame(const LayoutItem& item) const {
    if (!contains(item)) return Rect();
    const ItemState& s = *impl_->state(item.layoutSerial());
    const LayoutSolver& v = impl_->solver;
    return Rect(v.value(s.left), v.value(s.top), v.value(s.width), v.value(s.height));
}

Rect LayoutEngine::frameInSuperitem(const LayoutItem& item) const {
    Rect f = frame(item);
    if (!contains(item)) return f;
    if (const ItemState* p = impl_->state(impl_->state(item.layoutSerial())->parent)) {
        f.origin.x -= impl_->solver.value(p->left);
        f.origin.y -= impl_->solver.value(p->top);
    }
    return f;
}

std::vector<std::shared_ptr<LayoutConstraint>> LayoutEngine::unsatisfiedConstraints() const {
    std::vector<std::shared_ptr<LayoutConstraint>> out;
    for (const auto& [serial, e] : impl_->installed) {
        if (e.owned.failed) out.push_back(e.constraint);
    }
    return out;
}

size_t LayoutEngine::solverConstraintCount() const { return impl_->solver.constraintCount(); }

}  // namespace platform
