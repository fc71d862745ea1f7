/*
 * Lays out small item trees with the engine and compares the resulting frames with fixed numbers.
 * A test adds items under a root, ties them together with constraints, runs a pass and reads the
 * frames back by item. Changes to a constant, a priority, the direction or the tree are checked
 * only after a further pass. The last tests need no engine: they cover what is refused when a
 * constraint is made and what is refused when it is activated. Where a refusal or a conflict
 * should be reported, a log sink is attached before the call that writes to it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/MemoryLogSink.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutEngine.h"
#include "tests/platform/ui/TestLayoutItem.h"

using platform::LayoutAttribute;
using platform::LayoutAxis;
using platform::LayoutConstraint;
using platform::LayoutEngine;
using platform::LayoutItem;
using platform::LayoutRelation;
using platform::Rect;
using platform::Size;
using testsupport::TestLayoutItem;
using testsupport::expectFrame;

namespace {

using A = LayoutAttribute;
constexpr auto EQ = LayoutRelation::Equal;
constexpr auto LE = LayoutRelation::LessThanOrEqual;
constexpr auto GE = LayoutRelation::GreaterThanOrEqual;

// A 375 × 812 root at the origin and an engine.
class Layout : public ::testing::Test {
protected:
    // gtest constructs a new fixture for each test and each table row, so neither the tree nor its
    // constraints carry over from one to the next.
    TestLayoutItem root{"root"};
    // Declared after root and therefore destroyed before it, while the items it laid out still
    // exist.
    LayoutEngine engine;

    // Relates a.aa to m * b.ba + c; note that the multiplier comes before the constant. Many
    // callers drop the returned pointer and the constraint still applies at the next pass, so the
    // result is needed only to change or deactivate it later. If make refuses the pair, the test
    // is marked as failed and the caller gets null, which a caller that goes on to use the pointer
    // must not dereference.
    std::shared_ptr<LayoutConstraint> pin(LayoutItem& a, A aa, LayoutRelation r, LayoutItem* b, A ba, double m = 1,
                                          double c = 0, double priority = 1000) {
        auto made = LayoutConstraint::make(&a, aa, r, b, ba, m, c);
        EXPECT_TRUE(made);
        if (!made) return nullptr;
        // Set before activation, so that the constraint is never installed at a priority other
        // than the requested one.
        made->setPriority(priority);
        made->setActive(true);
        return made;
    }
    // For a constant, without a second item. The longer overload needs an attribute as its fifth
    // argument, so a literal 0 in fourth place, as in a height of 0, is taken as the constant here
    // and not as a null item.
    std::shared_ptr<LayoutConstraint> pin(LayoutItem& a, A aa, LayoutRelation r, double c, double priority = 1000) {
        return pin(a, aa, r, nullptr, A::NotAnAttribute, 1, c, priority);
    }
    void layout(double width = 375, double height = 812) { engine.layout(root, Rect(0, 0, width, height)); }
};

// ---- attributes, multipliers and relations

struct Line {
    A attribute;
    LayoutRelation relation;
    const char* target;  // "root", "self" or nullptr (a constant)
    // Not read when target is null; the test then passes NotAnAttribute itself.
    A targetAttribute;
    double multiplier;
    double constant;
    // Rows that leave this out are required. Rows with 250 or 999 are wishes, which give way where
    // a required row contradicts them.
    double priority = 1000;
};

struct AttributeCase {
    const char* name;
    std::vector<Line> lines;
    Rect expected;
};

class Attributes : public Layout, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(Attributes, PlaceTheItem) {
    TestLayoutItem& child = root.add("child");
    for (const Line& l : GetParam().lines) {
        // Any string other than "root" selects the child itself, which lets the aspect ratio row
        // tie the child's height to its own width.
        LayoutItem* target = !l.target ? nullptr : std::string(l.target) == "root" ? &root : &child;
        pin(child, l.attribute, l.relation, target, target ? l.targetAttribute : A::NotAnAttribute, l.multiplier,
            l.constant, l.priority);
    }
    layout();
    expectFrame(engine.frame(child), GetParam().expected);
}

// Edges: 375 - 16 - 16 = 343 wide and 812 - 44 - 34 = 734 high. Centre: 187.5 - 50 = 137.5 across
// and 406 + 10 - 25 = 391 down. A multiplier on a position scales the coordinate: 187.5 * 0.5 =
// 93.75, less half of 50, gives 68.75. In the last row the wishes for left 0, width 300 and height
// 0 stop at the required limits 20, 100 and 812 / 2 = 406.
const AttributeCase kAttributeCases[] = {
    {"EdgesWithInsets",
     {{A::Left, EQ, "root", A::Left, 1, 16},
      {A::Right, EQ, "root", A::Right, 1, -16},
      {A::Top, EQ, "root", A::Top, 1, 44},
      {A::Bottom, EQ, "root", A::Bottom, 1, -34}},
     Rect(16, 44, 343, 734)},
    {"CentreAndSize",
     {{A::CenterX, EQ, "root", A::CenterX, 1, 0},
      {A::CenterY, EQ, "root", A::CenterY, 1, 10},
      {A::Width, EQ, nullptr, A::NotAnAttribute, 1, 100},
      {A::Height, EQ, nullptr, A::NotAnAttribute, 1, 50}},
     Rect(137.5, 391, 100, 50)},
    {"FractionOfTheScreenAndAspectRatio",
     {{A::Leading, EQ, "root", A::Leading, 1, 0},
      {A::Top, EQ, "root", A::Top, 1, 0},
      {A::Width, EQ, "root", A::Width, 0.34811166, 0},
      {A::Height, EQ, "self", A::Width, 0.7836735, 0}},
     Rect(0, 0, 130.5418725, 130.5418725 * 0.7836735)},
    {"MultiplierOnAPosition",
     {{A::CenterX, EQ, "root", A::CenterX, 0.5, 0},
      {A::Width, EQ, nullptr, A::NotAnAttribute, 1, 50},
      {A::Bottom, EQ, "root", A::Bottom, 1, 0},
      {A::Height, EQ, "root", A::Height, 1.0 / 7, 0}},
     Rect(68.75, 812 - 116, 50, 116)},
    {"InequalitiesAndOptionalWishes",
     {{A::Left, GE, "root", A::Left, 1, 20},
      {A::Left, EQ, "root", A::Left, 1, 0, 250},
      {A::Width, LE, nullptr, A::NotAnAttribute, 1, 100},
      {A::Width, EQ, nullptr, A::NotAnAttribute, 1, 300, 250},
      {A::Top, EQ, "root", A::Top, 1, 0},
      {A::Height, GE, "root", A::Height, 0.5, 0},
      {A::Height, EQ, nullptr, A::NotAnAttribute, 1, 0, 999}},
     Rect(20, 0, 100, 406)},
};

// The row name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Table, Attributes, ::testing::ValuesIn(kAttributeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- leading and trailing

struct DirectionCase {
    bool rightToLeft;
    // Left to right, b starts at 16 + 100 + 8 = 124. Right to left, a ends at 375 - 16 = 359 and
    // so starts at 259, and b ends 8 before that at 251 and starts at 201. Constants therefore
    // count in the reading direction, not along x.
    Rect first, second, capped;
};

class Direction : public Layout, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(Direction, LeadingAndTrailingFollowTheItemsDirection) {
    root.rightToLeft = GetParam().rightToLeft;
    TestLayoutItem& a = root.add("a");
    TestLayoutItem& b = root.add("b");
    TestLayoutItem& c = root.add("c");
    for (TestLayoutItem* item : {&a, &b, &c}) {
        // Set on the root and on the three items alike, so the two ends of a constraint never
        // disagree about the direction.
        item->rightToLeft = GetParam().rightToLeft;
        pin(*item, A::Top, EQ, &root, A::Top);
        pin(*item, A::Height, EQ, 10);
    }
    pin(a, A::Leading, EQ, &root, A::Leading, 1, 16);
    pin(a, A::Width, EQ, 100);
    pin(b, A::Leading, EQ, &a, A::Trailing, 1, 8);
    pin(b, A::Width, EQ, 50);
    // "At most 100 before the trailing edge" and a wish to be wider: the cap holds in both directions.
    pin(c, A::Leading, EQ, &root, A::Leading);
    // Mirroring has to turn the relation as well as the sign. Left to right this means right edge
    // <= 275; right to left the trailing edge is the left one, and it means left edge >= 100. Both
    // leave 275 of width.
    pin(c, A::Trailing, LE, &root, A::Trailing, 1, -100);
    pin(c, A::Width, EQ, 1000, 500);
    layout();
    expectFrame(engine.frame(a), GetParam().first, "a");
    expectFrame(engine.frame(b), GetParam().second, "b");
    expectFrame(engine.frame(c), GetParam().capped, "c");
}

INSTANTIATE_TEST_SUITE_P(
    Both, Direction,
    ::testing::Values(DirectionCase{false, Rect(16, 0, 100, 10), Rect(124, 0, 50, 10), Rect(0, 0, 275, 10)},
                      DirectionCase{true, Rect(259, 0, 100, 10), Rect(201, 0, 50, 10), Rect(100, 0, 275, 10)}),
    [](const auto& info) { return std::string(info.param.rightToLeft ? "RTL" : "LTR"); });

// The constraints stay untouched between the passes; only the flags change. The second pass must
// read them again and move a from 16 to 375 - 16 - 100 = 259.
TEST_F(Layout, ChangingDirectionFlipsOnTheNextPass) {
    TestLayoutItem& a = root.add("a");
    pin(a, A::Leading, EQ, &root, A::Leading, 1, 16);
    pin(a, A::Width, EQ, 100);
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(a).origin.x, 16);
    a.rightToLeft = root.rightToLeft = true;
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(a).origin.x, 259);
}

// ---- intrinsic sizes: hugging and compression resistance

struct SqueezeCase {
    const char* name;
    double rowWidth;
    // Hugging resists growing beyond the intrinsic width, and compression resistance resists
    // shrinking below it. Within a row of the table, the label with the lower value of the kind in
    // question is the one that changes.
    double aHug, aResist, bHug, bResist;
    double aWidth, bWidth;
};

class Squeeze : public Layout, public ::testing::WithParamInterface<SqueezeCase> {};

// Two labels of 120 in a row: a, 8 points, b, filling the row.
TEST_P(Squeeze, PrioritiesDecideWhichLabelGivesWay) {
    const SqueezeCase& p = GetParam();
    TestLayoutItem& a = root.add("a");
    TestLayoutItem& b = root.add("b");
    a.intrinsic = b.intrinsic = Size(120, 20);
    // Only the horizontal priorities vary; the vertical ones keep their defaults, and the height
    // check relies on them.
    a.setContentHuggingPriority(p.aHug, LayoutAxis::Horizontal);
    a.setContentCompressionResistancePriority(p.aResist, LayoutAxis::Horizontal);
    b.setContentHuggingPriority(p.bHug, LayoutAxis::Horizontal);
    b.setContentCompressionResistancePriority(p.bResist, LayoutAxis::Horizontal);
    pin(a, A::Leading, EQ, &root, A::Leading);
    pin(b, A::Leading, EQ, &a, A::Trailing, 1, 8);
    // Together with the two leading constraints this fixes the sum of the widths at rowWidth - 8,
    // so one label has to leave its intrinsic 120 whenever the row is not 248 wide.
    pin(b, A::Trailing, EQ, &root, A::Trailing);
    for (TestLayoutItem* item : {&a, &b}) pin(*item, A::Top, EQ, &root, A::Top);
    layout(p.rowWidth);
    EXPECT_DOUBLE_EQ(engine.frame(a).size.width, p.aWidth);
    EXPECT_DOUBLE_EQ(engine.frame(b).size.width, p.bWidth);
    // Vertically nothing squeezes: both keep their intrinsic height.
    EXPECT_DOUBLE_EQ(engine.frame(a).size.height, 20);
}

// At 200 the row is 48 too short, so the weaker label shrinks to 120 - 48 = 72. At 400 it has 152
// to spare, so the label that hugs less grows to 272. A difference of one, 250 against 251 or 999
// against 1000, is enough to decide, and the loser takes the whole difference.
INSTANTIATE_TEST_SUITE_P(Table, Squeeze,
                         ::testing::Values(SqueezeCase{"SecondResistsLess", 200, 250, 750, 250, 250, 120, 72},
                                           SqueezeCase{"FirstResistsLess", 200, 250, 250, 250, 750, 72, 120},
                                           SqueezeCase{"NeverCompressed", 200, 250, 1000, 250, 999, 120, 72},
                                           SqueezeCase{"SecondHugsTighter", 400, 250, 750, 251, 750, 272, 120},
                                           SqueezeCase{"FirstHugsTighter", 400, 251, 750, 250, 750, 120, 272}),
                         [](const auto& info) { return std::string(info.param.name); });

// The label hangs below the icon, so its position shows the icon's height: 10 + 24 + 8 = 42 at the
// intrinsic size and 10 + 0 + 8 = 18 when collapsed.
TEST_F(Layout, AHiddenPieceCollapsesToZeroByConstraint) {
    TestLayoutItem& icon = root.add("icon");
    TestLayoutItem& label = root.add("label");
    icon.intrinsic = Size(24, 24);
    label.intrinsic = Size(60, 20);
    pin(icon, A::Top, EQ, &root, A::Top, 1, 10);
    pin(icon, A::Leading, EQ, &root, A::Leading);
    pin(label, A::Top, EQ, &icon, A::Bottom, 1, 8);
    pin(label, A::Leading, EQ, &root, A::Leading);
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(label).origin.y, 42);
    // Required, so it overrides the intrinsic height of 24 without the intrinsic size being
    // changed.
    auto collapsed = pin(icon, A::Height, EQ, 0);
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(icon).size.height, 0);
    EXPECT_DOUBLE_EQ(engine.frame(label).origin.y, 18);
    // Deactivating is enough to bring the intrinsic height back; the pointer was kept for this.
    collapsed->setActive(false);
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(label).origin.y, 42);
}

// The height depends on the width, which is known only once the horizontal constraints are solved.
// With 375 - 16 - 16 = 343 for the text, three lines of 20 make 60.
TEST_F(Layout, WrappingTextIsAskedForItsHeightAtTheWidthItGot) {
    TestLayoutItem& label = root.add("label");
    label.textWidth = 1000;
    pin(label, A::Leading, EQ, &root, A::Leading, 1, 16);
    pin(label, A::Trailing, EQ, &root, A::Trailing, 1, -16);
    pin(label, A::Top, EQ, &root, A::Top, 1, 10);
    layout();
    expectFrame(engine.frame(label), Rect(16, 10, 343, 60));  // 1000 / 343 → 3 lines
    // The count after the first pass is only a baseline, so the test does not fix how many
    // questions that pass may take.
    const int asked = label.heightQuestions;
    layout();
    EXPECT_EQ(label.heightQuestions, asked + 1) << "an unchanged width is asked once per pass, and not again";
    // A narrower root leaves 200 - 32 = 168 for the text, so the height found for 343 must not be
    // reused.
    layout(200);
    EXPECT_DOUBLE_EQ(engine.frame(label).size.height, 120);  // 1000 / 168 → 6 lines
}

TEST_F(Layout, FittingSizeOfASelfSizingCell) {
    // A cell: a wrapping title 10 in from every edge, and a 30-high bar 6 below it.
    TestLayoutItem& title = root.add("title");
    TestLayoutItem& bar = root.add("bar");
    title.textWidth = 1000;
    pin(title, A::Leading, EQ, &root, A::Leading, 1, 10);
    pin(title, A::Trailing, EQ, &root, A::Trailing, 1, -10);
    pin(title, A::Top, EQ, &root, A::Top, 1, 10);
    pin(bar, A::Top, EQ, &title, A::Bottom, 1, 6);
    pin(bar, A::Height, EQ, 30);
    pin(bar, A::Leading, EQ, &root, A::Leading);
    pin(bar, A::Width, EQ, &root, A::Width);
    pin(bar, A::Bottom, EQ, &root, A::Bottom, 1, -10);
    // The width of 300 goes in at 1000 and holds, while the height of 0 at 50 is a weak pull
    // towards the smallest height, which the required chain from top to bottom pushes out to 136.
    // The title gets 300 - 20 = 280 of width.
    Size size = engine.fittingSize(root, Size(300, 0), 1000, 50);
    EXPECT_DOUBLE_EQ(size.width, 300);
    EXPECT_DOUBLE_EQ(size.height, 10 + 80 + 6 + 30 + 10);  // 1000 / 280 → 4 lines
    // Back to a plain pass at a fixed frame.
    layout(375, 500);
    // The root is now 500 high, so the bar ends at 490 and starts at 460. The title has to fill
    // from 10 to 454, far more than its text needs, and this must not count as a conflict.
    expectFrame(engine.frame(bar), Rect(0, 460, 375, 30));
    EXPECT_TRUE(engine.unsatisfiedConstraints().empty()) << "the title stretches against its hugging";
}

// ---- frames from code

TEST_F(Layout, ItemsWithFramesFromCodeHoldThemAndCarryTheirConstrainedContent) {
    TestLayoutItem& card = root.add("card");
    // With this on, codeFrame decides where the card is, and the constraints of its content are
    // solved against that frame.
    card.setTranslatesAutoresizingMaskIntoConstraints(true);
    card.codeFrame = Rect(20, 100, 200, 80);
    card.intrinsic = Size(500, 500);  // ignored while the frame comes from code
    TestLayoutItem& content = card.add("content");
    pin(content, A::Left, EQ, &card, A::Left, 1, 10);
    pin(content, A::Right, EQ, &card, A::Right, 1, -10);
    pin(content, A::Top, EQ, &card, A::Top, 1, 10);
    pin(content, A::Bottom, EQ, &card, A::Bottom, 1, -10);
    layout();
    expectFrame(engine.frame(card), Rect(20, 100, 200, 80));
    expectFrame(engine.frame(content), Rect(30, 110, 180, 60));
    // The same frame measured from the card's origin: 30 - 20 and 110 - 100 give (10, 10).
    expectFrame(engine.frameInSuperitem(content), Rect(10, 10, 180, 60));
    EXPECT_TRUE(engine.unsatisfiedConstraints().empty());

    // A plain assignment with no notification to the engine; the next pass has to pick the new
    // frame up by itself.
    card.codeFrame = Rect(0, 0, 100, 40);
    layout();
    expectFrame(engine.frame(content), Rect(10, 10, 80, 20));
    // Switched off before the card gets its own constraints, since a frame held from code at 100
    // by 40 would contradict the required 300 by 30.
    card.setTranslatesAutoresizingMaskIntoConstraints(false);
    pin(card, A::Width, EQ, 300);
    pin(card, A::Height, EQ, 30);
    pin(card, A::Left, EQ, &root, A::Left);
    pin(card, A::Top, EQ, &root, A::Top);
    layout();
    expectFrame(engine.frame(content), Rect(10, 10, 280, 10));
}

// ---- changes between passes

TEST_F(Layout, ConstantsPrioritiesAndActivationChangeBetweenPasses) {
    TestLayoutItem& box = root.add("box");
    auto top = pin(box, A::Top, EQ, &root, A::Top, 1, 10);
    pin(box, A::Height, EQ, 50);
    pin(box, A::Left, EQ, &root, A::Left);
    // Two wishes for the same width: 500 beats 400, so the box starts out 100 wide.
    auto narrow = pin(box, A::Width, EQ, 100, 500);
    auto wide = pin(box, A::Width, EQ, 200, 400);
    layout();
    const size_t count = engine.solverConstraintCount();
    expectFrame(engine.frame(box), Rect(0, 10, 100, 50));

    top->setConstant(64);
    // Now 600 against 500, so the other wish wins and the width becomes 200. The solver must hold
    // as many constraints as before: changing a constant or a priority may not leave an old copy
    // behind.
    wide->setPriority(600);
    layout();
    expectFrame(engine.frame(box), Rect(0, 64, 200, 50));
    EXPECT_EQ(engine.solverConstraintCount(), count);

    // Unlike a lost contest, deactivation takes the constraint out of the solver, so the count
    // drops by one.
    wide->setActive(false);
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(box).size.width, 100);
    EXPECT_EQ(engine.solverConstraintCount(), count - 1);
    wide->setActive(true);
    narrow->setActive(false);
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(box).size.width, 200);
}

TEST_F(Layout, ItemsLeavingTheTreeTakeTheirConstraintsWithThem) {
    TestLayoutItem& box = root.add("box");
    pin(box, A::Left, EQ, &root, A::Left, 1, 5);
    pin(box, A::Width, EQ, 40);
    TestLayoutItem& inner = box.add("inner");
    // Installed inside the subtree that is about to leave, while the box's left edge refers to the
    // root outside it. The inner item lands at 5 + 40 + 1 = 46.
    pin(inner, A::Left, EQ, &box, A::Right, 1, 1);
    layout();
    const size_t count = engine.solverConstraintCount();
    EXPECT_DOUBLE_EQ(engine.frame(inner).origin.x, 46);

    // The returned pointer keeps the box and its child alive outside the tree, so both references
    // stay valid for the checks below.
    auto kept = root.detach(box);
    layout();
    EXPECT_FALSE(engine.contains(box));
    EXPECT_FALSE(engine.contains(inner));
    EXPECT_LT(engine.solverConstraintCount(), count);
    // Nothing is pinned again: the constraints come back with the box, and the same count shows
    // that none is lost or doubled.
    root.adopt(kept);
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(inner).origin.x, 46);
    EXPECT_EQ(engine.solverConstraintCount(), count);

    // Gone for good: constraints that still name it on the root are skipped.
    kept->detach(inner);
    root.detach(box);
    // Drops the test's last hold on the box, so the box reference must not be used from here on.
    kept.reset();
    layout();
    EXPECT_EQ(engine.solverConstraintCount(), 4u);  // the root's frame only
}

// ---- conflicts

TEST_F(Layout, AnUnsatisfiableRequiredConstraintIsLoggedLeftOutAndTriedAgain) {
    auto log = platform::MemoryLogSink::attach();
    TestLayoutItem& box = root.add("box");
    pin(box, A::Left, EQ, &root, A::Left);
    pin(box, A::Top, EQ, &root, A::Top);
    pin(box, A::Height, EQ, 10);
    auto hundred = pin(box, A::Width, EQ, 100);
    // Added after the width of 100, which makes this the one left out: the earlier constraint
    // stays in force and the later one is reported.
    auto twoHundred = pin(box, A::Width, EQ, 200);
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(box).size.width, 100);
    // Stops the test if the list is empty, because the next line reads its first element.
    ASSERT_EQ(engine.unsatisfiedConstraints().size(), 1u);
    EXPECT_EQ(engine.unsatisfiedConstraints()[0], twoHundred);
    EXPECT_TRUE(log->contains("Unable to simultaneously satisfy constraints", platform::LogLevel::Warning));
    EXPECT_TRUE(log->contains("box.width == 200"));

    log->clear();
    layout();
    EXPECT_TRUE(log->messages().empty()) << "logged once, not at every pass";
    // With its rival gone, the constraint that was left out is tried again and holds, without
    // being activated anew.
    hundred->setActive(false);
    layout();
    EXPECT_DOUBLE_EQ(engine.frame(box).size.width, 200);
    EXPECT_TRUE(engine.unsatisfiedConstraints().empty());
    // A constant change that cannot hold breaks the constraint instead of the layout.
    pin(box, A::Width, LE, 250);
    layout();
    // 300 exceeds the cap of 250. The check afterwards asks for a width within the cap and one
    // reported constraint, and leaves the exact width open.
    twoHundred->setConstant(300);
    layout();
    EXPECT_LE(engine.frame(box).size.width, 250);
    EXPECT_EQ(engine.unsatisfiedConstraints().size(), 1u);
    log->detach();
}

// ---- making constraints

struct PairingCase {
    const char* name;
    A first;
    // Decides whether the root is passed as the second item. The second attribute is passed either
    // way, so the rows can also try an item without an attribute.
    bool withSecond;
    A second;
    double multiplier;
    bool valid;
};

class Pairings : public ::testing::TestWithParam<PairingCase> {};

// A refused pair must give null and log an error, and an accepted pair must log no such error, so
// both outcomes are checked in both directions.
TEST_P(Pairings, AreCheckedAsTheyAreMade) {
    const PairingCase& p = GetParam();
    TestLayoutItem root("root");
    TestLayoutItem& child = root.add("child");
    auto log = platform::MemoryLogSink::attach();
    auto made = LayoutConstraint::make(&child, p.first, EQ, p.withSecond ? &root : nullptr, p.second, p.multiplier, 0);
    EXPECT_EQ(made != nullptr, p.valid);
    EXPECT_EQ(log->contains("Invalid layout constraint", platform::LogLevel::Error), !p.valid);
    log->detach();
}

// Positions pair only along one axis, and Leading does not mix with Left, though it does with
// CenterX. A position needs a second item and a multiplier other than zero, while a size may stand
// against a constant, against the other axis's size, or be multiplied by zero.
INSTANTIATE_TEST_SUITE_P(
    Table, Pairings,
    ::testing::Values(PairingCase{"SameAxis", A::Left, true, A::Right, 1, true},
                      PairingCase{"SizeToConstant", A::Width, false, A::NotAnAttribute, 1, true},
                      PairingCase{"SizeToOtherAxisSize", A::Width, true, A::Height, 1, true},
                      PairingCase{"SizeTimesZero", A::Width, true, A::Width, 0, true},
                      PairingCase{"CentreToLeading", A::CenterX, true, A::Leading, 1, true},
                      PairingCase{"AcrossAxes", A::Left, true, A::Top, 1, false},
                      PairingCase{"SizeToPosition", A::Width, true, A::Left, 1, false},
                      PairingCase{"LeadingToLeft", A::Leading, true, A::Left, 1, false},
                      PairingCase{"PositionToConstant", A::Top, false, A::NotAnAttribute, 1, false},
                      PairingCase{"PositionTimesZero", A::Top, true, A::Top, 0, false},
                      PairingCase{"NoFirstAttribute", A::NotAnAttribute, false, A::NotAnAttribute, 1, false},
                      PairingCase{"SecondWithoutAttribute", A::Left, true, A::NotAnAttribute, 1, false},
                      PairingCase{"InfiniteMultiplier", A::Width, true, A::Width, INFINITY, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Making a constraint between two separate trees succeeds; it is the activation that looks for an
// item to hold it and fails, leaving it inactive.
TEST(LayoutConstraint, ActivationNeedsACommonAncestor) {
    TestLayoutItem one("one"), two("two");
    TestLayoutItem& child = one.add("child");
    auto log = platform::MemoryLogSink::attach();
    auto across = LayoutConstraint::make(&child, A::Left, EQ, &two, A::Left);
    across->setActive(true);
    EXPECT_FALSE(across->isActive());
    EXPECT_TRUE(log->contains("no common ancestor", platform::LogLevel::Error));
    log->detach();

    auto inside = LayoutConstraint::make(&child, A::Left, EQ, &one, A::Left);
    inside->setActive(true);
    // An item counts as its own ancestor here: the child's nearest common ancestor with its parent
    // is the parent itself.
    EXPECT_EQ(inside->installedItem(), &one);
    ASSERT_EQ(one.constraints().size(), 1u);
    auto own = LayoutConstraint::make(&child, A::Width, EQ, nullptr, A::NotAnAttribute, 1, 5);
    // Adding a constraint to an item directly installs it there, with no call to setActive. One
    // that names a single item belongs on that item.
    child.addConstraint(own);
    EXPECT_EQ(own->installedItem(), &child);
    // Removal from the holder and deactivation go together, so the constraint may not go on
    // claiming to be active.
    one.removeConstraint(inside);
    EXPECT_FALSE(inside->isActive());
    EXPECT_TRUE(one.constraints().empty());
}

}  // namespace
