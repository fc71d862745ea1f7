/*
 * Tests the linear constraint solver on its own, with named variables in place of layout items. A
 * small wrapper creates a variable the first time its name is used, passes constraints on and
 * reads values back by name. Small systems with known answers come first, then tests that change a
 * live solver through constants, priorities, removals, edit variables and bad input. Two
 * randomized tests at the end make long runs of changes and compare each step with a solver built
 * afresh, so the history of a solver must not show in its solution.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/LayoutSolver.h"


using platform::LayoutRelation;
using platform::LayoutSolver;
using platform::LayoutSolverError;
using platform::LayoutVariable;
using platform::LinearConstraint;
using platform::LinearExpression;
using platform::SolverConstraintId;
using platform::LayoutPriority::Required;

namespace {

constexpr auto Eq = LayoutRelation::Equal;
constexpr auto Le = LayoutRelation::LessThanOrEqual;
constexpr auto Ge = LayoutRelation::GreaterThanOrEqual;

// A solver with variables by name.
struct System {
    LayoutSolver solver;
    // Keeps the handle even after the solver has removed the variable, so a name used again then
    // yields the stale handle and not a new variable.
    std::map<std::string, LayoutVariable> vars;

    // Mentioning a name is enough to create its variable, and a later mention returns the same
    // one. The result is an expression, so it can be scaled and added directly.
    LinearExpression operator[](const std::string& name) {
        auto it = vars.find(name);
        if (it == vars.end()) it = vars.emplace(name, solver.addVariable(name)).first;
        return LinearExpression(it->second);
    }
    // Throws for a name that was never used, so a misspelt name cannot pass as a new variable.
    double value(const std::string& name) { return solver.value(vars.at(name)); }
    // Returns the id without checking it, for tests that expect a refusal; the reason arrives
    // through error when one is passed.
    SolverConstraintId add(const LinearExpression& lhs, LayoutRelation rel, const LinearExpression& rhs,
                           double priority = Required, LayoutSolverError* error = nullptr) {
        return solver.addConstraint(LinearConstraint(lhs, rel, rhs, priority), error);
    }
    // Insists that the solver accepts the constraint, not that the constraint has to hold: with a
    // lower priority it adds a wish that may well lose. The solver has to store None on success
    // too, since e starts out without a value.
    SolverConstraintId require(const LinearExpression& lhs, LayoutRelation rel, const LinearExpression& rhs,
                               double priority = Required) {
        LayoutSolverError e;
        SolverConstraintId id = add(lhs, rel, rhs, priority, &e);
        EXPECT_EQ(e, LayoutSolverError::None) << platform::describe(e);
        return id;
    }
};

struct SystemCase {
    const char* name;
    // A function rather than a list of constraints, because the expressions need variables that
    // belong to the solver of the running test.
    std::function<void(System&)> build;
    std::vector<std::pair<const char*, double>> expected;
};

class SmallSystems : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SmallSystems, Solve) {
    System s;
    GetParam().build(s);
    for (const auto& [name, value] : GetParam().expected) EXPECT_NEAR(s.value(name), value, 1e-6) << name;
}

// Each entry builds its system from nothing and names only the variables whose values are
// determined and worth checking.
const SystemCase kSystems[] = {
    {"EqualitiesChain",
     [](System& s) {
         // Solved through the chain: y = 10 + 5 = 15, and z + 15 = 20 gives z = 5, with variables
         // on both sides of the relation.
         s.require(s["x"], Eq, 10);
         s.require(s["y"], Eq, s["x"] + 5);
         s.require(s["z"] + s["y"], Eq, 2 * s["x"]);
     },
     {{"x", 10}, {"y", 15}, {"z", 5}}},
    {"InequalitiesBoundAnOptionalValue",
     [](System& s) {
         s.require(s["x"], Ge, 10);
         s.require(s["x"], Le, 20);
         // A wish that cannot be met still pulls as far as the bounds allow: x stops at 20, the
         // nearest it can get to 100, and y at 10 on the way to 0.
         s.require(s["x"], Eq, 100, 250);
         s.require(s["y"], Ge, 10);
         s.require(s["y"], Le, 20);
         s.require(s["y"], Eq, 0, 250);
     },
     {{"x", 20}, {"y", 10}}},
    {"HigherPriorityWinsOverAnyNumberOfLowerOnes",
     [](System& s) {
         // At x = 30 these fifty wishes miss by 20 each, 1000 in all, yet that must not outweigh a
         // miss of 20 at priority 750. Levels are ranked and not added up.
         for (int i = 0; i < 50; ++i) s.require(s["x"], Eq, 10, 749);
         s.require(s["x"], Eq, 30, 750);
         s.require(s["x"], Eq, 20, 250);
     },
     {{"x", 30}}},
    {"PrioritiesGiveWayInOrder",
     [](System& s) {
         // Three optional wishes that cannot all hold in 100 points: the lowest gives way first.
         s.require(s["a"] + s["b"] + s["c"], Eq, 100);
         // The two stronger wishes take 90 of the 100, so c ends at 10 and misses its 30 by 20.
         s.require(s["a"], Eq, 50, 999);
         s.require(s["b"], Eq, 40, 750);
         s.require(s["c"], Eq, 30, 250);
         s.require(s["c"], Ge, 0);
     },
     {{"a", 50}, {"b", 40}, {"c", 10}}},
    {"OneLevelSharesItsErrors",
     [](System& s) {
         // Within one level the sum of the absolute errors counts. x = 20 costs 10, x = 10 costs
         // 20 and x = 15 costs 15, so the result is 20 and not the average.
         s.require(s["x"], Eq, 10, 500);
         s.require(s["x"], Eq, 20, 500);
         s.require(s["x"], Eq, 20, 500);
     },
     {{"x", 20}}},
    {"Multipliers",
     [](System& s) {
         // Products with the number on the left and on the right are both used, and errors could
         // build up along the chain from screen to image. The last one gives 16 * 375 + 2 = 6002.
         s.require(s["screen"], Eq, 375);
         s.require(s["w"], Eq, 0.34811166 * s["screen"]);
         s.require(s["h"], Eq, s["w"] * (1.0 / 7));
         s.require(s["image"], Eq, 0.7836735 * s["h"]);
         s.require(s["big"], Eq, 16 * s["screen"] + 2);
     },
     {{"w", 130.5418725}, {"h", 130.5418725 / 7}, {"image", 0.7836735 * 130.5418725 / 7}, {"big", 6002}}},
    {"CentreAndEdges",
     [](System& s) {
         // A 100-wide box centred in a 375-wide container that starts at 10.
         s.require(s["sup.left"], Eq, 10);
         // The centre lies at 10 + 187.5 = 197.5, and half of the box's 100 less gives 147.5.
         s.require(s["sup.width"], Eq, 375);
         s.require(s["box.width"], Eq, 100);
         s.require(s["box.left"] + 0.5 * s["box.width"], Eq, s["sup.left"] + 0.5 * s["sup.width"]);
     },
     {{"box.left", 147.5}}},
    {"CompressionLowestPriorityShrinks",
     [](System& s) {
         // Two labels in a row of 200: 120 + 8 + 120 does not fit; the one that resists less shrinks.
         s.require(s["a.left"], Eq, 0);
         // Each label's natural width is a pair of inequalities, >= 120 for resistance and <= 120
         // for hugging. b starts at 128, which leaves 200 - 128 = 72, and only its >= 120 at
         // priority 250 has to be broken.
         s.require(s["b.left"], Eq, s["a.left"] + s["a.width"] + 8);
         s.require(s["b.left"] + s["b.width"], Le, 200);
         s.require(s["a.width"], Ge, 120, 750);
         s.require(s["a.width"], Le, 120, 250);
         s.require(s["b.width"], Ge, 120, 250);
         s.require(s["b.width"], Le, 120, 250);
     },
     {{"a.width", 120}, {"b.width", 72}, {"b.left", 128}}},
    {"RedundantRequiredEqualities",
     [](System& s) {
         // Equalities that add nothing new must be accepted and not mistaken for contradictions,
         // including one that matches only after scaling.
         s.require(s["x"], Eq, 10);
         s.require(s["x"], Eq, 10);
         s.require(2 * s["x"], Eq, 20);
         s.require(s["y"], Eq, s["x"]);
     },
     {{"x", 10}, {"y", 10}}},
    {"ViolatedRequiredInequalityWins",
     [](System& s) {
         // The strong wish comes first and has already put x at 300 when the required bound
         // arrives; the order of adding must not matter, and y has to follow x down.
         s.require(s["x"], Eq, 300, 999);
         s.require(s["x"], Le, 100);
         s.require(s["y"], Eq, s["x"] + 1);
     },
     {{"x", 100}, {"y", 101}}},
};

INSTANTIATE_TEST_SUITE_P(Table, SmallSystems, ::testing::ValuesIn(kSystems),
                         [](const auto& info) { return std::string(info.param.name); });

// Each refusal contradicts what is there in its own way: a bound below an existing bound, an
// equality against a derived relation, and 0 == 1 without any variable. The text of the whole
// solver state is compared before and after, so leftovers of a failed attempt would show even if
// the values were still right.
TEST(LayoutSolver, UnsatisfiableRequiredConstraintIsReportedAndChangesNothing) {
    System s;
    s.require(s["x"], Ge, 10);
    s.require(s["y"], Eq, s["x"] + 5);
    s.require(s["x"], Eq, 40, 500);
    const std::string before = s.solver.debugDescription();

    LayoutSolverError e;
    EXPECT_FALSE(s.add(s["x"], Le, 5, Required, &e));
    EXPECT_EQ(e, LayoutSolverError::Unsatisfiable);
    EXPECT_FALSE(s.add(s["y"], Eq, s["x"], Required, &e));
    EXPECT_EQ(e, LayoutSolverError::Unsatisfiable);
    EXPECT_FALSE(s.add(0, Eq, 1, Required, &e));
    EXPECT_EQ(e, LayoutSolverError::Unsatisfiable);
    EXPECT_EQ(s.solver.debugDescription(), before);
    EXPECT_EQ(s.solver.constraintCount(), 3u);

    // Still usable: the next constraints solve as usual.
    s.require(s["x"], Le, 30);
    // The wish for 40 is still in place after the refusals, and it now stops at the new cap of 30.
    EXPECT_DOUBLE_EQ(s.value("x"), 30);
    EXPECT_DOUBLE_EQ(s.value("y"), 35);
}

TEST(LayoutSolver, ChangingAConstantMovesTheSolution) {
    System s;
    s.require(s["sup"], Eq, 375);
    // Stored with everything moved to one side, as left - 16 == 0, so the constant is -16. Callers
    // of setConstant have to give the value in that form: -40 moves the edge to +40.
    SolverConstraintId inset = s.require(s["left"], Eq, 16);
    s.require(s["right"], Eq, s["sup"] - 16);
    s.require(s["width"], Eq, s["right"] - s["left"]);
    SolverConstraintId wish = s.require(s["width"], Eq, 100, 250);
    // 375 - 16 - 16 = 343; the wish for 100 cannot change it. After the inset goes to 40, the
    // width follows as 359 - 40 = 319.
    EXPECT_DOUBLE_EQ(s.value("width"), 343);

    // left − 40 == 0
    EXPECT_EQ(s.solver.setConstant(inset, -40), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(s.value("left"), 40);
    EXPECT_DOUBLE_EQ(s.value("width"), 319);
    EXPECT_DOUBLE_EQ(s.solver.constantOf(inset), -40);
    // An optional constraint's constant: the wish is outvoted by the required ones either way.
    EXPECT_EQ(s.solver.setConstant(wish, -500), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(s.value("width"), 319);
}

TEST(LayoutSolver, RequiredConstantThatCannotHoldKeepsTheOldOne) {
    System s;
    SolverConstraintId x = s.require(s["x"], Eq, 10);
    s.require(s["x"], Le, 12);
    s.require(s["y"], Eq, s["x"] + 5);
    // Asks for x = 20 against a cap of 12. A refused change has to leave both the stored constant
    // and the dependent y as they were.
    EXPECT_EQ(s.solver.setConstant(x, -20), LayoutSolverError::Unsatisfiable);
    EXPECT_DOUBLE_EQ(s.solver.constantOf(x), -10);
    EXPECT_DOUBLE_EQ(s.value("y"), 15);
    // 11 still fits under the cap, so the refusal has not blocked later changes.
    EXPECT_EQ(s.solver.setConstant(x, -11), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(s.value("y"), 16);

    // A constraint that others already imply cannot move either, until they go.
    System r;
    SolverConstraintId a = r.require(r["x"], Eq, 10);
    SolverConstraintId b = r.require(r["x"], Eq, 10);
    // While a still demands 10, moving b to 20 would contradict it. Once a is removed, the same
    // call succeeds and x goes to 20.
    EXPECT_EQ(r.solver.setConstant(b, -20), LayoutSolverError::Unsatisfiable);
    EXPECT_DOUBLE_EQ(r.value("x"), 10);
    EXPECT_EQ(r.solver.removeConstraint(a), LayoutSolverError::None);
    EXPECT_EQ(r.solver.setConstant(b, -20), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(r.value("x"), 20);
}

TEST(LayoutSolver, RemovingConstraintsFreesWhatTheyHeld) {
    System s;
    // Removing the constraints one at a time uncovers the next strongest: the cap gives 20,
    // without it the wish at 750 gives 30, and without that the one at 250 gives 10.
    SolverConstraintId strong = s.require(s["x"], Eq, 30, 750);
    s.require(s["x"], Eq, 10, 250);
    SolverConstraintId cap = s.require(s["x"], Le, 20);
    EXPECT_DOUBLE_EQ(s.value("x"), 20);
    EXPECT_EQ(s.solver.removeConstraint(cap), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(s.value("x"), 30);
    EXPECT_EQ(s.solver.removeConstraint(strong), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(s.value("x"), 10);
    // An id is spent once its constraint is removed, so a second removal is reported and does not
    // hit another constraint.
    EXPECT_EQ(s.solver.removeConstraint(strong), LayoutSolverError::UnknownConstraint);

    // Redundant required equalities: the survivor keeps holding when one goes.
    System r;
    // Either equality alone holds x at 10, so the weak wish for 3 comes through only when both are
    // gone. This catches a solver that drops the second one because it was redundant when added.
    SolverConstraintId first = r.require(r["x"], Eq, 10);
    SolverConstraintId second = r.require(r["x"] * 2, Eq, 20);
    r.require(r["x"], Eq, 3, 100);
    EXPECT_EQ(r.solver.removeConstraint(first), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(r.value("x"), 10);
    EXPECT_EQ(r.solver.removeConstraint(second), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(r.value("x"), 3);
}

TEST(LayoutSolver, PriorityChanges) {
    System s;
    SolverConstraintId a = s.require(s["x"], Eq, 10, 500);
    s.require(s["x"], Eq, 20, 600);
    EXPECT_DOUBLE_EQ(s.value("x"), 20);
    // Raising 500 to 700 overtakes the rival at 600 and flips x from 20 to 10.
    EXPECT_EQ(s.solver.setPriority(a, 700), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(s.value("x"), 10);
    EXPECT_EQ(s.solver.setPriority(a, Required), LayoutSolverError::None);
    EXPECT_DOUBLE_EQ(s.value("x"), 10);
    s.require(s["x"], Le, 50);
    // Accepted although x is fixed at 10, because at 300 it may stay unmet. Made required it would
    // contradict x = 10, so the change is refused and the old priority stays.
    SolverConstraintId floor = s.require(s["x"], Ge, 40, 300);
    EXPECT_EQ(s.solver.setPriority(floor, Required), LayoutSolverError::Unsatisfiable);
    EXPECT_DOUBLE_EQ(s.solver.priorityOf(floor), 300);
    EXPECT_EQ(s.solver.setPriority(floor, 0), LayoutSolverError::InvalidPriority);
}

TEST(LayoutSolver, EditVariablesFollowSuggestionsWithinRequiredBounds) {
    System s;
    s.require(s["x"], Le, 100);
    s.require(s["y"], Eq, s["x"] * 2);
    LayoutVariable x = s.vars.at("x");
    // The priority of 999 is just below required: a suggestion beats weaker wishes but not the cap
    // at 100.
    ASSERT_EQ(s.solver.addEditVariable(x, 999), LayoutSolverError::None);
    EXPECT_EQ(s.solver.addEditVariable(x, 999), LayoutSolverError::DuplicateEditVariable);
    // The values go over the cap, far below it, exactly to it and just under it, so each
    // suggestion has to work from the state the last one left. y must track twice the capped
    // value.
    for (double v : {50.0, 150.0, -20.0, 100.0, 99.5}) {
        ASSERT_EQ(s.solver.suggestValue(x, v), LayoutSolverError::None);
        EXPECT_DOUBLE_EQ(s.value("x"), std::min(v, 100.0)) << v;
        EXPECT_DOUBLE_EQ(s.value("y"), 2 * std::min(v, 100.0)) << v;
    }
    EXPECT_EQ(s.solver.suggestValue(x, NAN), LayoutSolverError::NotFinite);
    EXPECT_EQ(s.solver.removeEditVariable(x), LayoutSolverError::None);
    EXPECT_FALSE(s.solver.hasEditVariable(x));
    EXPECT_EQ(s.solver.suggestValue(x, 1), LayoutSolverError::UnknownEditVariable);
}

TEST(LayoutSolver, BadInputIsRefused) {
    System s;
    LayoutSolverError e;
    // Accepted priorities lie above 0 and go up to 1000. NaN is listed because it fails every
    // ordered comparison and could slip through a range check written the wrong way round.
    for (double p : {0.0, 1000.5, -3.0, double(NAN)}) {
        EXPECT_FALSE(s.add(s["x"], Eq, 1, p, &e));
        EXPECT_EQ(e, LayoutSolverError::InvalidPriority) << p;
    }
    EXPECT_FALSE(s.add(s["x"], Eq, INFINITY, Required, &e));
    EXPECT_EQ(e, LayoutSolverError::NotFinite);
    LayoutVariable gone = s.solver.addVariable();
    EXPECT_EQ(s.solver.removeVariable(gone), LayoutSolverError::None);
    // A handle whose variable was removed and a default-constructed one must both be refused in
    // the same manner.
    for (LayoutVariable v : {gone, LayoutVariable()}) {
        EXPECT_FALSE(s.add(LinearExpression(v), Eq, 1, Required, &e));
        EXPECT_EQ(e, LayoutSolverError::UnknownVariable);
    }
    SolverConstraintId c = s.require(s["x"], Eq, 5);
    // A variable cannot go while a constraint uses it; the constraint has to be removed first, as
    // the next two calls do.
    EXPECT_EQ(s.solver.removeVariable(s.vars.at("x")), LayoutSolverError::VariableInUse);
    EXPECT_EQ(s.solver.removeConstraint(c), LayoutSolverError::None);
    EXPECT_EQ(s.solver.removeVariable(s.vars.at("x")), LayoutSolverError::None);
    EXPECT_FALSE(s.solver.hasVariable(s.vars.at("x")));
    EXPECT_EQ(s.solver.setConstant(c, 1), LayoutSolverError::UnknownConstraint);
}

// A row of boxes between two edges: every box wants a width at its own priority and has a required minimum;
// the gaps and the container are required. The optimum is unique, so a solver changed step by step (constants,
// wishes taken out and put back) must land where a solver built from the final numbers does.
struct RowOfBoxes {
    static constexpr int kBoxes = 8;
    double container = 375;
    // One gap before each box and one after the last, hence one more than the boxes.
    double gaps[kBoxes + 1];
    double wishes[kBoxes];
    double minimums[kBoxes];
    bool wishOn[kBoxes];

    // The ranges keep the row solvable: gaps and minimums take at most 9 * 10 + 8 * 10 = 170, well
    // below the 300 that is the smallest container used later. The incremental test relies on this
    // when it expects no refusals.
    explicit RowOfBoxes(std::mt19937& rng) {
        for (double& g : gaps) g = std::uniform_int_distribution<int>(0, 10)(rng);
        for (double& w : wishes) w = std::uniform_int_distribution<int>(10, 80)(rng);
        for (double& m : minimums) m = std::uniform_int_distribution<int>(0, 10)(rng);
        for (bool& on : wishOn) on = true;
    }

    struct Built {
        System s;
        // Handles in the same order as the numbers, so that a changed number can be passed on to
        // its constraint.
        SolverConstraintId container, gaps[kBoxes + 1], wishes[kBoxes], minimums[kBoxes];
    };

    // Priorities run from 100 to 800 for wishes that are on and from 1 to 8 for those that are
    // off. No two boxes share a level, so there is never a tie over which width gives way.
    SolverConstraintId addWish(Built& b, int i) const {
        // A wish that is "off" is a weak wish for nothing, so that every width stays determined.
        return b.s.require(b.s["width" + std::to_string(i)], Eq, wishOn[i] ? wishes[i] : 0,
                           wishOn[i] ? 100 + 100 * i : 1 + i);
    }

    void build(Built& b) const {
        System& s = b.s;
        auto left = [&](int i) { return s["left" + std::to_string(i)]; };
        auto width = [&](int i) { return s["width" + std::to_string(i)]; };
        b.container = s.require(s["end"], Eq, container);
        for (int i = 0; i < kBoxes; ++i) {
            LinearExpression previousEnd = i == 0 ? LinearExpression(0) : left(i - 1) + width(i - 1);
            // Moved to one side this reads left - previousEnd - gap == 0, so its constant is -gap.
            // The other constraints here follow the same form, which is why later changes pass
            // negated numbers.
            b.gaps[i] = s.require(left(i), Eq, previousEnd + gaps[i]);
            b.wishes[i] = addWish(b, i);
            b.minimums[i] = s.require(width(i), Ge, minimums[i]);
        }
        // An inequality, unlike the other gaps: when the wishes need less than the container, the
        // rest stays empty at the end and no box is stretched.
        b.gaps[kBoxes] = s.require(s["end"], Ge, left(kBoxes - 1) + width(kBoxes - 1) + gaps[kBoxes]);
    }
};

TEST(LayoutSolver, IncrementalChangesLandWhereAFreshSolveDoes) {
    // A fixed seed makes a failure repeatable with the same standard library; the distributions
    // may give other numbers under another one.
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        RowOfBoxes numbers(rng);
        RowOfBoxes::Built live;
        numbers.build(live);
        for (int step = 0; step < 30; ++step) {
            int which = std::uniform_int_distribution<int>(0, 4)(rng);
            int i = std::uniform_int_distribution<int>(0, RowOfBoxes::kBoxes - 1)(rng);
            LayoutSolverError e = LayoutSolverError::None;
            switch (which) {
                case 0:
                    numbers.container = std::uniform_int_distribution<int>(300, 600)(rng);
                    e = live.s.solver.setConstant(live.container, -numbers.container);
                    break;
                case 1:
                    numbers.gaps[i] = std::uniform_int_distribution<int>(0, 10)(rng);
                    e = live.s.solver.setConstant(live.gaps[i], -numbers.gaps[i]);
                    break;
                case 2:
                    // A wish that is off stands for 0, and writing a width into it would make it
                    // differ from the fresh build. The step then changes nothing but is still
                    // compared.
                    if (!numbers.wishOn[i]) break;
                    numbers.wishes[i] = std::uniform_int_distribution<int>(10, 80)(rng);
                    e = live.s.solver.setConstant(live.wishes[i], -numbers.wishes[i]);
                    break;
                case 3:
                    // A wish goes, and another comes.
                    numbers.wishOn[i] = !numbers.wishOn[i];
                    // The flag is already flipped, so addWish builds the other kind. The new id
                    // must replace the old one, which is no longer valid for later steps.
                    e = live.s.solver.removeConstraint(live.wishes[i]);
                    live.wishes[i] = numbers.addWish(live, i);
                    break;
                default:
                    numbers.minimums[i] = std::uniform_int_distribution<int>(0, 10)(rng);
                    e = live.s.solver.setConstant(live.minimums[i], -numbers.minimums[i]);
                    break;
            }
            ASSERT_EQ(e, LayoutSolverError::None) << "round " << round << " step " << step;
            RowOfBoxes::Built fresh;
            numbers.build(fresh);
            // Both solvers are built by the same code and so have the same names; comparing all of
            // them covers the edges as well as the widths.
            for (const auto& [name, var] : fresh.s.vars) {
                ASSERT_NEAR(live.s.value(name), fresh.s.value(name), 1e-6)
                    << name << " round " << round << " step " << step;
            }
        }
    }
}

// Random operations on a few variables: whatever is accepted, every required constraint holds afterwards, and
// whatever is refused leaves the tableau exactly as it was.
TEST(LayoutSolver, RandomOperationsKeepRequiredConstraintsAndUndoRefusals) {
    std::mt19937 rng(11);
    // Picks one of its arguments with equal chance, so a value listed twice, as Required is below,
    // comes up twice as often.
    auto pick = [&](auto... options) {
        const double values[] = {double(options)...};
        return values[std::uniform_int_distribution<size_t>(0, sizeof...(options) - 1)(rng)];
    };
    for (int round = 0; round < 15; ++round) {
        System s;
        // The test's own copy of what the solver should hold. It changes only when the solver
        // reports success, so it stays the reference for the checks at the end of a step.
        std::vector<std::pair<SolverConstraintId, LinearConstraint>> live;
        const char* names[] = {"a", "b", "c", "d"};
        auto variable = [&] { return s[names[std::uniform_int_distribution<int>(0, 3)(rng)]]; };
        for (int step = 0; step < 60; ++step) {
            const std::string before = s.solver.debugDescription();
            LayoutSolverError e = LayoutSolverError::None;
            // With nothing to change, the step adds. Otherwise adding has three chances in seven,
            // a new constant two, and removal and a new priority one each.
            int op = live.empty() ? 0 : std::uniform_int_distribution<int>(0, 6)(rng);
            if (op <= 2) {  // add
                LinearExpression lhs = variable() * pick(1, 2, 0.5);
                LinearExpression rhs = variable() * pick(0, 1, -1) + pick(0, 10, -10, 100, 37.5);
                // Relies on the relations having the values -1, 0 and 1, which the error
                // calculation below uses as a sign.
                auto rel = static_cast<LayoutRelation>(pick(-1, 0, 1));
                LinearConstraint c(lhs, rel, rhs, pick(250, 500, 750, 999, Required, Required));
                SolverConstraintId id = s.solver.addConstraint(c, &e);
                ASSERT_EQ(bool(id), e == LayoutSolverError::None);
                if (id) live.emplace_back(id, c);
            } else {
                size_t i = std::uniform_int_distribution<size_t>(0, live.size() - 1)(rng);
                if (op == 3) {  // remove
                    e = s.solver.removeConstraint(live[i].first);
                    ASSERT_EQ(e, LayoutSolverError::None);
                    live.erase(live.begin() + i);
                } else if (op == 4) {
                    double priority = pick(250, 500, 750, Required);
                    e = s.solver.setPriority(live[i].first, priority);
                    if (e == LayoutSolverError::None) live[i].second.priority = priority;
                } else {
                    double constant = pick(0, 5, -5, 50, -200);
                    e = s.solver.setConstant(live[i].first, constant);
                    if (e == LayoutSolverError::None) live[i].second.expression.setConstant(constant);
                }
            }
            if (e != LayoutSolverError::None) {
                // The values offered are finite, the priorities valid and the ids live, so a
                // contradiction is the only reason left for a refusal.
                ASSERT_EQ(e, LayoutSolverError::Unsatisfiable);
                ASSERT_EQ(s.solver.debugDescription(), before) << "round " << round << " step " << step;
            }
            // The errors per priority level, highest first, of a solution.
            auto errors = [&](const LayoutSolver& solver, auto&& valueOf) {
                // Works from the test's copy and a given way of reading values, so the same sums
                // can be taken for the live and the fresh solver.
                std::map<double, double, std::greater<>> out;
                for (const auto& [id, c] : live) {
                    double v = c.expression.constant();
                    for (const auto& t : c.expression.terms()) v += t.coefficient * valueOf(solver, t.variable);
                    const int rel = static_cast<int>(c.relation);
                    // For <= the error is the amount above zero, for >= the amount below: x - 10
                    // <= 0 at x = 14 misses by 4, at x = 7 by nothing.
                    out[c.priority] += rel == 0 ? std::fabs(v) : std::max(0.0, -rel * v);
                }
                return out;
            };
            for (const auto& [id, c] : live) ASSERT_DOUBLE_EQ(s.solver.constantOf(id), c.expression.constant());
            auto liveErrors =
                errors(s.solver, [](const LayoutSolver& solver, LayoutVariable v) { return solver.value(v); });
            // If no required constraint is live, the lookup creates an entry of 0 and the check
            // passes.
            ASSERT_NEAR(liveErrors[Required], 0, 1e-6) << "round " << round << " step " << step;
            // As good, level by level, as a solver that gets the same constraints at once.
            System fresh;
            std::map<uint32_t, LayoutVariable> map;
            // Variables belong to their solver, so the live ids are mapped to the fresh solver's
            // variables; an expression made from a name has just that one term.
            for (const auto& [name, v] : s.vars) map[v.id()] = fresh[name].terms().front().variable;
            for (const auto& [id, c] : live) {
                LinearConstraint copy(0, c.relation, 0, c.priority);
                for (const auto& t : c.expression.terms()) copy.expression.add(map.at(t.variable.id()), t.coefficient);
                copy.expression.setConstant(c.expression.constant());
                // Must be accepted, required ones included, since the live solver holds the same
                // set together.
                ASSERT_TRUE(fresh.solver.addConstraint(copy));
            }
            auto freshErrors = errors(fresh.solver, [&](const LayoutSolver& solver, LayoutVariable v) {
                return solver.value(map.at(v.id()));
            });
            // Errors are compared and not the variables, because several solutions can be equally
            // good when a variable is not fully determined. The error at each level is still the
            // same for all of them.
            for (const auto& [priority, error] : freshErrors) {
                ASSERT_NEAR(liveErrors[priority], error, 1e-6)
                    << "priority " << priority << " round " << round << " step " << step;
            }
        }
    }
}

}  // namespace
