// The view tree: subview order kept in step with the layers, move hooks, search, the layout pass,
// autoresizing, direction, the safe area and views built by name.
#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/ViewFactory.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using uitest::UiTest;

namespace {

// The tag is the view's identity in these tests: order checks compare lists of tags, so a failure
// prints readable numbers instead of pointers.
ViewPtr makeView(int64_t tag, Rect frame = Rect(0, 0, 10, 10)) {
    auto v = std::make_shared<View>(frame);
    v->setTag(tag);
    return v;
}

// Follows the subviews from index 0 upwards, which is back to front: after insertSubviewAt(c, 0)
// the tag of c comes first, and after bringSubviewToFront it comes last.
std::vector<int64_t> tags(const View& v) {
    std::vector<int64_t> out;
    for (const auto& s : v.subviews()) out.push_back(s->tag());
    return out;
}

// The tags of the views whose layers are the sublayers, in layer order (-1 for a layer of no view).
std::vector<int64_t> layerTags(const View& v) {
    // Matches each sublayer by pointer against the direct subviews of v. A layer belonging to a
    // view deeper down or elsewhere would also give -1, so the views under test must not carry
    // that tag themselves.
    std::vector<int64_t> out;
    for (const auto& layer : v.layer().sublayers()) {
        int64_t tag = -1;
        for (const auto& s : v.subviews())
            if (s->layerPtr() == layer) tag = s->tag();
        out.push_back(tag);
    }
    return out;
}

// Records its hooks and layout passes into a shared log.
class LoggingView : public View {
public:
    // The log is borrowed, not owned, and must outlive the view. The tests declare it before the
    // views, so it is destroyed after them. One log shared by several views is what makes their
    // relative order visible.
    LoggingView(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void willMoveToSuperview(View* s) override { log_->push_back(name_ + ".willMoveToSuperview:" + (s ? "view" : "nil")); }
    void didMoveToSuperview() override { log_->push_back(name_ + ".didMoveToSuperview"); }
    void willMoveToWindow(Window* w) override { log_->push_back(name_ + ".willMoveToWindow:" + (w ? "window" : "nil")); }
    // Unlike willMoveToWindow, this hook gets no argument and asks window() instead, so its entry
    // also shows that the view's window had already changed when the hook ran.
    void didMoveToWindow() override { log_->push_back(name_ + ".didMoveToWindow:" + (window() ? "window" : "nil")); }
    void didAddSubview(View*) override { log_->push_back(name_ + ".didAddSubview"); }
    void willRemoveSubview(View*) override { log_->push_back(name_ + ".willRemoveSubview"); }
    // The entry is written after the base pass. Since the logs below list parents before children,
    // the base call cannot be laying out the children itself, or their entries would come first.
    void layoutSubviews() override {
        View::layoutSubviews();
        log_->push_back(name_ + ".layoutSubviews");
    }
    void updateConstraints() override { log_->push_back(name_ + ".updateConstraints"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

}  // namespace

TEST_F(UiTest, SubviewOrderAndLayerOrderStayInStep) {
    auto root = makeView(0);
    auto a = makeView(1), b = makeView(2), c = makeView(3), d = makeView(4);
    root->addSubview(a);
    root->addSubview(b);
    // A layer of no view between them stays where it is.
    auto extra = ShapeLayer::make();
    root->layer().addSublayer(extra);
    // The extra layer follows the layers of a and b at this point. The index counts subviews, and
    // the layer has to land at the matching place among the sublayers.
    root->insertSubviewAt(c, 0);
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{3, 1, 2}));
    root->insertSubviewBelow(d, b.get());
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{3, 1, 4, 2}));
    EXPECT_EQ(layerTags(*root), (std::vector<int64_t>{3, 1, 4, 2, -1}));
    // To be in front, the layer of c has to pass the extra layer as well, which is why -1 ends up
    // before 3 and no longer last.
    root->bringSubviewToFront(c.get());
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{1, 4, 2, 3}));
    EXPECT_EQ(layerTags(*root), (std::vector<int64_t>{1, 4, 2, -1, 3}));
    root->sendSubviewToBack(b.get());
    // Here a is already a subview of root, so inserting it moves it and adds no second entry.
    // Sending b back gives 2, 1, 4, 3, and lifting a over d gives 2, 4, 1, 3.
    root->insertSubviewAbove(a, d.get());
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{2, 4, 1, 3}));
    root->exchangeSubviews(0, 3);
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{3, 4, 1, 2}));
    // Where the extra layer sits after these moves is left open. Dropping its -1 leaves the
    // relative order of the view layers, which has to equal the subview order.
    std::vector<int64_t> viewLayers = layerTags(*root);
    std::erase(viewLayers, -1);
    EXPECT_EQ(viewLayers, tags(*root));

    // Moving a view elsewhere takes it out here.
    auto other = makeView(9);
    other->addSubview(d);
    EXPECT_EQ(tags(*root), (std::vector<int64_t>{3, 1, 2}));
    EXPECT_EQ(d->superview(), other);
    EXPECT_EQ(d->layer().superlayer(), &other->layer());
    d->removeFromSuperview();
    EXPECT_EQ(d->superview(), nullptr);
    EXPECT_EQ(d->layer().superlayer(), nullptr);
    root->removeAllSubviews();
    EXPECT_TRUE(root->subviews().empty());
    // The one sublayer left is the extra one: removing all subviews takes away their layers and no
    // others.
    EXPECT_EQ(root->layer().sublayers().size(), 1u);
}

// Either call would close a loop in the tree, and a walk up the superviews would then never end.
// The calls are ignored without an error, and the existing link from a to b survives them.
TEST_F(UiTest, AddingAnAncestorOrItselfIsRefused) {
    auto a = makeView(1), b = makeView(2);
    a->addSubview(b);
    b->addSubview(a);
    a->addSubview(a);
    EXPECT_EQ(a->superview(), nullptr);
    // A view counts as its own descendant, so the test for an ancestor also covers the view
    // itself.
    EXPECT_TRUE(a->isDescendantOfView(a.get()));
    EXPECT_TRUE(b->isDescendantOfView(a.get()));
    EXPECT_FALSE(a->isDescendantOfView(b.get()));
}

TEST_F(UiTest, MoveHooksComeInOrderAndReachTheWholeMovedTree) {
    makeStage();
    std::vector<std::string> log;
    auto parent = std::make_shared<LoggingView>("parent", &log);
    auto child = std::make_shared<LoggingView>("child", &log);
    // The parent is in no window yet, so no window hooks are logged. The child hears of its new
    // superview before the parent hears of its new subview.
    parent->addSubview(child);
    EXPECT_EQ(log, (std::vector<std::string>{"child.willMoveToSuperview:view", "child.didMoveToSuperview",
                                             "parent.didAddSubview"}));
    log.clear();
    // The whole tree gets the will hooks, parent first, before any did hook runs, and the parent's
    // didMoveToSuperview closes the sequence. The child logs no superview hooks because its
    // superview stays the same. The window is not a LoggingView, so its own didAddSubview leaves
    // no entry.
    window->addSubview(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent.willMoveToSuperview:view", "parent.willMoveToWindow:window",
                                             "child.willMoveToWindow:window", "parent.didMoveToWindow:window",
                                             "child.didMoveToWindow:window", "parent.didMoveToSuperview"}));
    EXPECT_EQ(child->window(), window);
    log.clear();
    parent->removeFromSuperview();
    EXPECT_EQ(log, (std::vector<std::string>{"parent.willMoveToSuperview:nil", "parent.willMoveToWindow:nil",
                                             "child.willMoveToWindow:nil", "parent.didMoveToWindow:nil",
                                             "child.didMoveToWindow:nil", "parent.didMoveToSuperview"}));
    EXPECT_EQ(child->window(), nullptr);
}

TEST_F(UiTest, ViewsAreFoundByTagIdentifierAndAncestorClass) {
    std::vector<std::string> log;
    auto root = makeView(1);
    auto cell = std::make_shared<LoggingView>("cell", &log);
    auto inner = makeView(7);
    inner->setAccessibilityIdentifier("weight.field");
    auto deep = makeView(8);
    root->addSubview(cell);
    cell->addSubview(inner);
    inner->addSubview(deep);
    // The search covers the whole subtree, here three levels down, and includes the view it starts
    // from, as the next check shows. A tag that is not found gives null.
    EXPECT_EQ(root->viewWithTag(8), deep);
    EXPECT_EQ(root->viewWithTag(1), root);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
    EXPECT_EQ(root->viewWithAccessibilityIdentifier("weight.field"), inner);
    EXPECT_EQ(deep->nearestAncestor<LoggingView>(), cell);
    // The search for an ancestor starts at the superview, so cell does not find itself although it
    // has the class asked for.
    EXPECT_EQ(cell->nearestAncestor<LoggingView>(), nullptr);
}

TEST_F(UiTest, LayoutRunsFromTheTopmostMarkedAncestorDownOnce) {
    std::vector<std::string> log;
    auto top = std::make_shared<LoggingView>("top", &log);
    auto mid = std::make_shared<LoggingView>("mid", &log);
    auto leaf = std::make_shared<LoggingView>("leaf", &log);
    auto sibling = std::make_shared<LoggingView>("sibling", &log);
    top->addSubview(mid);
    mid->addSubview(leaf);
    top->addSubview(sibling);
    // Building the tree has already logged move hooks, which would otherwise mix with the layout
    // entries.
    log.clear();
    leaf->layoutIfNeeded();
    // New views need layout: the pass starts at the top and covers everything marked.
    EXPECT_EQ(log, (std::vector<std::string>{"top.layoutSubviews", "mid.layoutSubviews", "leaf.layoutSubviews",
                                             "sibling.layoutSubviews"}));
    log.clear();
    // The first pass cleared every mark, so a second call has nothing to do.
    top->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
    // Marking twice is the same as marking once: the pass runs layoutSubviews a single time. The
    // ancestors were not marked and are not laid out, yet the pass from top still reaches the leaf
    // through them.
    leaf->setNeedsLayout();
    leaf->setNeedsLayout();
    top->layoutIfNeeded();
    EXPECT_EQ(log, (std::vector<std::string>{"leaf.layoutSubviews"}));
    log.clear();
    // A size change marks the view itself.
    mid->setFrame(Rect(0, 0, 50, 50));
    top->layoutIfNeeded();
    // The mark stays on the resized view: neither top above it nor leaf below it is laid out
    // again.
    EXPECT_EQ(log, (std::vector<std::string>{"mid.layoutSubviews"}));
    log.clear();
    mid->setFrame(Rect(5, 5, 50, 50));  // a move alone does not
    top->layoutIfNeeded();
    EXPECT_TRUE(log.empty());
}

TEST_F(UiTest, ConstraintUpdatesRunDeepestFirstBeforeLayout) {
    std::vector<std::string> log;
    auto top = std::make_shared<LoggingView>("top", &log);
    auto leaf = std::make_shared<LoggingView>("leaf", &log);
    top->addSubview(leaf);
    // A first pass clears the marks that new views start with, so the log below holds just what is
    // marked by hand.
    top->layoutIfNeeded();
    log.clear();
    top->setNeedsUpdateConstraints();
    leaf->setNeedsUpdateConstraints();
    top->setNeedsLayout();
    top->layoutIfNeeded();
    // The leaf has no layout entry: it was marked for a constraint update alone, and that does not
    // mark its layout. Constraints go from the leaf upwards and all come before the first layout,
    // so a layout pass works with updated constraints.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf.updateConstraints", "top.updateConstraints", "top.layoutSubviews"}));
}

TEST_F(UiTest, LayoutEngineHooksRunInLayoutSubviewsAndOnIntrinsicChanges) {
    int layouts = 0, invalidations = 0;
    // The hooks are set on the View class and not on one view. The first counts layout passes, the
    // second counts invalidated intrinsic sizes.
    View::setLayoutEngineHooks({[&](View&) { ++layouts; }, [&](View&) { ++invalidations; }});
    auto v = makeView(1);
    v->layoutIfNeeded();
    EXPECT_EQ(layouts, 1);
    v->invalidateIntrinsicContentSize();
    EXPECT_EQ(invalidations, 1);
    // A plain view has no natural size of its own and reports that on both axes.
    EXPECT_EQ(v->intrinsicContentSize(), Size(View::kNoIntrinsicMetric, View::kNoIntrinsicMetric));
}

TEST_F(UiTest, SizeToFitKeepsTheOriginAndTakesSizeThatFits) {
    class Fitting : public View {
    public:
        using View::View;
        // Ignores the size it is offered, so the result shows that sizeToFit takes the answer as
        // it is: 100 × 100 becomes 42 × 17 at the old origin.
        Size sizeThatFits(Size) const override { return {42, 17}; }
    };
    auto v = std::make_shared<Fitting>(Rect(3, 4, 100, 100));
    v->sizeToFit();
    EXPECT_EQ(v->frame(), Rect(3, 4, 42, 17));
    auto plain = makeView(1, Rect(1, 2, 30, 40));
    plain->sizeToFit();
    EXPECT_EQ(plain->frame(), Rect(1, 2, 30, 40));
}

struct AutoresizeCase {
    const char* name;
    uint32_t mask;
    // Across, the child has 10 to its left, 30 of width and 60 to its right, with 100 to share
    // out. Down, it has 20, 40 and 40, with 50 to share out. A single flexible part takes all the
    // growth, so a flexible width becomes 30 + 100 = 130 and a flexible top margin 20 + 50 = 70.
    Rect expected;  // of a child at (10, 20, 30, 40) in a 100 × 100 parent grown to 200 × 150
};

class AutoresizeTest : public uitest::UiTestWithParam<AutoresizeCase> {};

TEST_P(AutoresizeTest, ParentGrowthIsSharedByTheFlexibleParts) {
    auto parent = makeView(0, Rect(0, 0, 100, 100));
    auto child = makeView(1, Rect(10, 20, 30, 40));
    child->setAutoresizingMask(GetParam().mask);
    parent->addSubview(child);
    // The mask acts on a change of the parent's size, so the child must already be in the parent
    // at its old size when the frame is set.
    parent->setFrame(Rect(0, 0, 200, 150));
    EXPECT_EQ(child->frame(), GetParam().expected);
}

// A flexible bottom margin takes up the growth below the child, so its frame stays put. With
// everything flexible, all parts scale with the parent: by 2 across, 10 to 20 and 30 to 60, and by
// 1.5 down, 20 to 30 and 40 to 60. The name of each case becomes part of the test's name, so it
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Masks, AutoresizeTest,
    ::testing::Values(
        AutoresizeCase{"none", kAutoresizingNone, Rect(10, 20, 30, 40)},
        AutoresizeCase{"width", kAutoresizingFlexibleWidth, Rect(10, 20, 130, 40)},
        AutoresizeCase{"widthHeight", kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight, Rect(10, 20, 130, 90)},
        AutoresizeCase{"leftMargin", kAutoresizingFlexibleLeftMargin, Rect(110, 20, 30, 40)},
        AutoresizeCase{"bottomMargin", kAutoresizingFlexibleBottomMargin, Rect(10, 20, 30, 40)},
        AutoresizeCase{"topMargin", kAutoresizingFlexibleTopMargin, Rect(10, 70, 30, 40)},
        // Both margins: in proportion to them (10 and 60), which keeps the relative place.
        AutoresizeCase{"bothMargins", kAutoresizingFlexibleLeftMargin | kAutoresizingFlexibleRightMargin,
                       Rect(10 + 100.0 * 10 / 70, 20, 30, 40)},
        AutoresizeCase{"all", 0x3F, Rect(20, 30, 60, 60)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, AutoresizingCanBeSwitchedOffPerParent) {
    auto parent = makeView(0, Rect(0, 0, 100, 100));
    parent->setAutoresizesSubviews(false);
    auto child = makeView(1, Rect(10, 20, 30, 40));
    child->setAutoresizingMask(kAutoresizingFlexibleWidth);
    parent->addSubview(child);
    // With autoresizing on, the 200 points of growth would have made the child 230 wide.
    parent->setBounds(Rect(0, 0, 300, 100));
    EXPECT_EQ(child->frame(), Rect(10, 20, 30, 40));
}

TEST_F(UiTest, EffectiveDirectionFollowsForcedAttributesAndTheGlobalDefault) {
    auto root = makeView(0);
    auto child = makeView(1);
    root->addSubview(child);
    EXPECT_EQ(child->effectiveUserInterfaceLayoutDirection(), UserInterfaceLayoutDirection::LeftToRight);
    root->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    // The child has no forced direction of its own yet and takes the one of its superview. Once it
    // has its own, that one wins over the superview's.
    EXPECT_TRUE(child->isRightToLeft());
    child->setSemanticContentAttribute(SemanticContentAttribute::ForceLeftToRight);
    EXPECT_FALSE(child->isRightToLeft());

    // The right-to-left languages set the default once; later views start with it, and may still opt out.
    View::setDefaultSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    auto fresh = makeView(2);
    EXPECT_EQ(fresh->semanticContentAttribute(), SemanticContentAttribute::ForceRightToLeft);
    EXPECT_TRUE(fresh->isRightToLeft());
    auto chart = makeView(3);
    chart->setSemanticContentAttribute(SemanticContentAttribute::ForceLeftToRight);
    fresh->addSubview(chart);
    EXPECT_FALSE(chart->isRightToLeft());
    // Changing the default leaves alone an attribute that was set on a view earlier.
    EXPECT_EQ(child->semanticContentAttribute(), SemanticContentAttribute::ForceLeftToRight);
}

TEST_F(UiTest, SafeAreaInsetsComeFromTheProfileWhereTheViewOverlapsThem) {
    screen = std::make_shared<Screen>();  // phone-375: 44 at the top, 34 at the bottom
    window = Window::make(screen);
    window->makeKeyAndVisible();
    EXPECT_EQ(window->safeAreaInsets(), EdgeInsets(44, 0, 34, 0));
    auto full = makeView(0, Rect(0, 0, 375, 812));
    auto middle = makeView(1, Rect(0, 300, 375, 100));
    auto top = makeView(2, Rect(10, 20, 100, 100));
    window->addSubview(full);
    window->addSubview(middle);
    window->addSubview(top);
    EXPECT_EQ(full->safeAreaInsets(), EdgeInsets(44, 0, 34, 0));
    EXPECT_EQ(middle->safeAreaInsets(), EdgeInsets());
    // The insets are measured from the view's own edges: it starts 20 points down, so 44 - 20 = 24
    // of the top inset still covers it. The middle view ends at 400, well above the bottom inset,
    // which begins at 812 - 34 = 778.
    EXPECT_EQ(top->safeAreaInsets(), EdgeInsets(24, 0, 0, 0));
    // Without a window there is nothing to overlap, so the insets are zero even though the frame
    // lies at the top left corner.
    EXPECT_EQ(makeView(3)->safeAreaInsets(), EdgeInsets());
}

TEST_F(UiTest, DeviceProfilesGiveTheScreenSizeAndScale) {
    Screen phone;
    EXPECT_EQ(phone.profile().name, "phone-375");
    EXPECT_EQ(phone.bounds(), Rect(0, 0, 375, 812));
    EXPECT_EQ(phone.scale(), 3);
    // Pixels are points times scale: 375 × 3 = 1125 and 812 × 3 = 2436.
    EXPECT_EQ(phone.pixelSize(), Size(1125, 2436));
    auto small = DeviceProfile::named("phone-320x568");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->pixelSize(), Size(640, 1136));
    // A hairline is one pixel expressed in points, so at 2 pixels per point it is half a point.
    EXPECT_DOUBLE_EQ(small->hairline(), 0.5);
    EXPECT_FALSE(DeviceProfile::named("phone-999"));
}

TEST_F(UiTest, NamedFactoriesBuildAwokenViews) {
    class Card : public View {
    public:
        // The builder below never calls this, so a set flag shows that the factory does it once
        // the view is built.
        void awakeFromNib() override { awoken = true; }
        bool awoken = false;
        ViewPtr title;  // an outlet
    };
    // Registrations are shared by the whole process. Clearing them before and after keeps this
    // test and the others independent of each other.
    ViewFactory::resetForTesting();
    ViewFactory::registerView("VeskAlertCardView", [] {
        auto card = std::make_shared<Card>();
        card->title = std::make_shared<View>();
        card->addSubview(card->title);
        return card;
    });
    auto card = ViewFactory::loadAs<Card>("VeskAlertCardView");
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->awoken);
    EXPECT_EQ(card->title->superview(), card);
    // Each load runs the builder again and gives a new view, never a shared one.
    EXPECT_NE(loadView("VeskAlertCardView"), card);
    EXPECT_EQ(loadView("NoSuchNib"), nullptr);
    ViewFactory::resetForTesting();
}

TEST_F(UiTest, ClassesAreRegisteredUnderTheirDesignNames) {
    // Has to come before the lookups, since the registry creates objects by the names registered
    // here. Each object must also report the very name it was created under.
    registerUIClasses();
    auto& registry = ClassRegistry::shared();
    for (const char* name : {"UIView", "UIWindow", "CALayer", "CAShapeLayer", "CAGradientLayer", "CATextLayer"}) {
        auto object = registry.create(name);
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->className(), name);
    }
}

TEST_F(UiTest, ConstrainedViewsTakeTheirFramesInTheLayoutPass) {
    makeStage(300, 200, 1);
    auto card = std::make_shared<View>();
    auto title = std::make_shared<View>();
    auto fixed = std::make_shared<View>(Rect(5, 6, 7, 8));
    window->addSubview(card);
    card->addSubview(title);
    card->addSubview(fixed);
    std::shared_ptr<MakerConstraint> top;
    card->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*window).insets(EdgeInsets::all(10)); });
    title->mas_makeConstraints([&](ConstraintMaker& make) {
        // A plain number is measured from the superview's matching edge. The handle is kept so
        // that the constant can be changed later without making the constraints again.
        top = make.top().equalTo(20);
        make.leading().equalTo(15);
        make.size().equalTo(Size(100, 30));
    });
    frame();  // the renderer runs the layout pass
    EXPECT_EQ(card->frame(), Rect(10, 10, 280, 180));
    EXPECT_EQ(title->frame(), Rect(15, 20, 100, 30));
    EXPECT_EQ(fixed->frame(), Rect(5, 6, 7, 8));  // a frame from code holds
    // A changed constant marks the layout without being told.
    top->offset(40);
    EXPECT_TRUE(renderer->needsFrame());
    frame();
    // The new offset replaces the 20 given at first and is not added to it, so the title sits at
    // 40 and not at 60.
    EXPECT_EQ(title->frame(), Rect(15, 40, 100, 30));
    // Leading follows the direction.
    card->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    frame();
    EXPECT_EQ(title->frame(), Rect(280 - 15 - 100, 40, 100, 30));
    // A cell sizes itself from its content.
    auto cell = std::make_shared<View>();
    auto content = std::make_shared<View>();
    cell->addSubview(content);
    content->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(*cell).insets(EdgeInsets::all(5));
        make.size().equalTo(Size(50, 20));
    });
    // The content is tied to all four edges and has a fixed size, so the cell can be worked out
    // from the inside: 50 + 5 + 5 = 60 wide and 20 + 5 + 5 = 30 high. It needs no window for this.
    EXPECT_EQ(cell->systemLayoutSizeFittingSize(Size(0, 0)), Size(60, 30));
}

TEST_F(UiTest, ASubclassBuildsItsSubviewsAndConstraintsInItsConstructor) {
    // As an initWithFrame: does: subviews and their constraints before anything holds the view.
    class Card : public View {
    public:
        // While the constructor runs, no shared_ptr owns the card yet, so linking subviews and
        // constraints to it has to work from the bare object. The subviews declared further down
        // are ready here, because member initialisers run before the constructor's body.
        explicit Card(const Rect& frame) : View(frame) {
            addSubview(icon);
            addSubview(title);
            icon->addSubview(badge);
            icon->mas_makeConstraints([&](ConstraintMaker& make) {
                make.leading().top().equalTo(*this).offset(8);
                make.size().equalTo(Size(24, 24));
            });
            title->mas_makeConstraints([&](ConstraintMaker& make) {
                make.leading().equalTo(icon->mas_trailing()).offset(8);
                make.centerY().equalTo(*icon);
                make.trailing().equalTo(*this).offset(-8);
                make.height().equalTo(20);
            });
            layoutIfNeeded();
        }
        ViewPtr icon = std::make_shared<View>();
        ViewPtr title = std::make_shared<View>();
        ViewPtr badge = std::make_shared<View>();
    };
    makeStage(200, 100, 1);
    auto card = std::make_shared<Card>(Rect(0, 0, 200, 40));
    // The icon ends at 8 + 24 = 32, so the title starts at 40 and runs to 200 - 8 = 192, which is
    // 152 wide. The icon's centre is at 8 + 12 = 20, which puts a title 20 high at 10.
    EXPECT_EQ(card->title->frame(), Rect(40, 10, 152, 20)) << "laid out in the constructor";
    // With the card now held by a shared_ptr, the links made in the constructor have to lead back
    // to that same owner.
    EXPECT_EQ(card->badge->superview(), card->icon);
    EXPECT_EQ(card->title->superview(), card);
    EXPECT_EQ(card->badge->nearestAncestor<Card>(), card);
    window->addSubview(card);
    EXPECT_EQ(card->badge->window(), window);
    card->setFrame(Rect(0, 0, 300, 40));
    window->layoutIfNeeded();
    // The constraints made in the constructor still hold after the move into a window: 300 - 8 -
    // 40 = 252.
    EXPECT_EQ(card->title->frame().size.width, 252);
    // A subview held elsewhere outlives its card and forgets it.
    ViewPtr title = card->title;
    // The window lets go of the card first, so that the reset below can destroy it.
    card->removeFromSuperview();
    card.reset();
    EXPECT_EQ(title->superview(), nullptr);
    // The raw pointer is checked too: it would dangle if the dying card did not clear it in its
    // subviews.
    EXPECT_EQ(title->superviewPointer(), nullptr);
}
