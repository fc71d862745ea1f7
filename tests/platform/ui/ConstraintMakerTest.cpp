/*
 * Checks constraints written in a maker block by solving them and comparing the frames that
 * result. The tests hang items under a shared root, describe their constraints in a block, run the
 * engine over the root and then read frames back, so a frame is current once layout has run after
 * the last change. Beside the frames they look at the list of constraints an item holds, whose
 * order follows the lines of the block. The last test works on an item without a parent and reads
 * the log instead.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/foundation/MemoryLogSink.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutEngine.h"
#include "tests/platform/ui/TestLayoutItem.h"

using platform::ConstraintMaker;
using platform::EdgeInsets;
using platform::LayoutAttribute;
using platform::LayoutEngine;
using platform::MakerConstraint;
using platform::Point;
using platform::Rect;
using platform::Size;
using testsupport::TestLayoutItem;
using testsupport::expectFrame;

namespace {

class Maker : public ::testing::Test {
protected:
    TestLayoutItem root{"root"};
    LayoutEngine engine;
    // The root has a fixed 375 by 812 frame, and the expected numbers in the tests are worked out
    // from it.
    void layout() { engine.layout(root, Rect(0, 0, 375, 812)); }
    Rect frame(const TestLayoutItem& item) { return engine.frame(item); }
};

TEST_F(Maker, EdgesSizesAndCentresFromItemsAndValues) {
    TestLayoutItem& card = root.add("card");
    TestLayoutItem& icon = card.add("icon");
    TestLayoutItem& badge = card.add("badge");
    TestLayoutItem& title = card.add("title");
    // Set to true first, so that the check after the block shows that making constraints turns the
    // flag off.
    card.setTranslatesAutoresizingMaskIntoConstraints(true);
    // Insets run top, left, bottom, right: x is 20, y is 10, the width 375 - 20 - 40 = 315 and the
    // height 812 - 10 - 30 = 772.
    card.mas_makeConstraints(
        [&](ConstraintMaker& make) { make.edges().equalTo(root).insets(EdgeInsets(10, 20, 30, 40)); });
    EXPECT_FALSE(card.translatesAutoresizingMaskIntoConstraints());
    icon.mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(15);  // to the superitem's left and top
        make.size().equalTo(Size(40, 30));
    });
    badge.mas_makeConstraints([&](ConstraintMaker& make) {
        // The point is an offset from the card's centre, not a position: 100 above it, less 4 each
        // way for half of the 8 point badge.
        make.center().equalTo(Point(0, -100));
        make.width().height().equalTo(8);
    });
    title.mas_makeConstraints([&](ConstraintMaker& make) {
        // The icon ends at 25 + 30 = 55, so the title starts at 63. Its height comes from the
        // card's width, 315 / 7 = 45.
        make.top().equalTo(icon.mas_bottom()).offset(8);
        make.leading().equalTo(icon);
        make.width().equalTo(card).multipliedBy(0.5);
        make.height().equalTo(card.mas_width()).dividedBy(7);
    });
    layout();
    expectFrame(frame(card), Rect(20, 10, 315, 772));
    expectFrame(frame(icon), Rect(35, 25, 40, 30));
    expectFrame(frame(badge), Rect(20 + 157.5 - 4, 10 + 386 - 100 - 4, 8, 8));
    expectFrame(frame(title), Rect(35, 63, 157.5, 45));

    // A size against a value stands alone; a position against a value names the superitem.
    const auto& made = icon.mas_installedConstraints();
    // The size line expands into a width and a height, giving left, top, width, height. The
    // assertion stops the test before the indexing if an entry is absent.
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[0]->secondItem(), &card);
    EXPECT_EQ(made[0]->secondAttribute(), LayoutAttribute::Left);
    EXPECT_EQ(made[2]->firstAttribute(), LayoutAttribute::Width);
    EXPECT_EQ(made[2]->secondItem(), nullptr);
}

TEST_F(Maker, RelationsAndPriorities) {
    TestLayoutItem& box = root.add("box");
    box.mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(root);
        make.width().greaterThanOrEqualTo(100);
        // Yields to the minimum above, so the box is 100 wide and not 50.
        make.width().equalTo(50).priorityLow();
        make.height().lessThanOrEqualTo(root).multipliedBy(0.25);
        // Asks for the full 812, but at 600 it gives way to the limit above: 812 * 0.25 = 203.
        make.height().equalTo(root).priority(600);
    });
    layout();
    expectFrame(frame(box), Rect(0, 0, 100, 203));
    // Entry 3 is the low-priority width, after left, top and the minimum width.
    EXPECT_EQ(box.mas_installedConstraints()[3]->priority(), 250);
}

TEST_F(Maker, KeptHandlesChangeConstantsAndSwitchOnAndOff) {
    TestLayoutItem& box = root.add("box");
    std::shared_ptr<MakerConstraint> top, height;
    box.mas_makeConstraints([&](ConstraintMaker& make) {
        top = make.top().equalTo(root).offset(10);
        make.left().equalTo(root);
        make.width().equalTo(100);
        height = make.height().equalTo(40);
    });
    layout();
    expectFrame(frame(box), Rect(0, 10, 100, 40));
    // A new offset replaces the constant: the top becomes 64, not 10 + 64.
    top->offset(64);
    // A height constraint reads just the height of the size, so 40 becomes 12 and the zero width
    // has no effect.
    height->sizeOffset(Size(0, 12));
    layout();
    expectFrame(frame(box), Rect(0, 64, 100, 12));

    top->uninstall();
    EXPECT_FALSE(top->isInstalled());
    EXPECT_EQ(box.mas_installedConstraints().size(), 3u);
    // With the kept top uninstalled, this weaker one decides y. It stays in place when the kept
    // top returns, which then outranks it and moves the box from 300 back to 64.
    box.mas_makeConstraints([&](ConstraintMaker& make) { make.top().equalTo(root).offset(300).priorityLow(); });
    layout();
    EXPECT_DOUBLE_EQ(frame(box).origin.y, 300);
    top->install();
    EXPECT_TRUE(top->isInstalled());
    layout();
    EXPECT_DOUBLE_EQ(frame(box).origin.y, 64);
}

TEST_F(Maker, UpdateChangesMatchingConstantsAndAddsTheRest) {
    TestLayoutItem& box = root.add("box");
    box.mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().equalTo(root).offset(10);
        make.width().height().equalTo(50);
    });
    // A copy of the list, since the update adds to the item's own list and the old entries are
    // compared by pointer afterwards.
    auto before = box.mas_installedConstraints();
    ASSERT_EQ(before.size(), 4u);
    box.mas_updateConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(root).offset(30);
        make.width().equalTo(80);
        make.height().equalTo(20).priorityHigh();  // another priority: a new constraint
    });
    const auto& after = box.mas_installedConstraints();
    ASSERT_EQ(after.size(), 5u);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[0]->constant(), 30);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[2]->constant(), 80);
    layout();
    // The height stays 50 because the first height constraint outranks the new one of 20.
    expectFrame(frame(box), Rect(10, 30, 80, 50));
}

TEST_F(Maker, RemakeRemovesTheItemsOwnConstraintsFirst) {
    TestLayoutItem& box = root.add("box");
    TestLayoutItem& other = root.add("other");
    std::shared_ptr<MakerConstraint> oldTop;
    box.mas_makeConstraints([&](ConstraintMaker& make) {
        oldTop = make.top().equalTo(root).offset(10);
        make.left().equalTo(root);
        make.size().equalTo(Size(50, 50));
    });
    // Another item's constraint against box is not box's own: remake keeps it.
    other.mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(box.mas_bottom());
        make.left().equalTo(box);
        make.size().equalTo(box);
    });
    box.mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(root).offset(100);  // would conflict with the old top if it stayed
        make.right().equalTo(root);
        make.size().equalTo(Size(20, 20));
    });
    EXPECT_FALSE(oldTop->isInstalled());
    EXPECT_EQ(box.mas_installedConstraints().size(), 4u);
    layout();
    EXPECT_TRUE(engine.unsatisfiedConstraints().empty());
    // The right edge is at 375, so x is 355. The other item's kept constraints follow the box to
    // 100 + 20 = 120 and take its new size.
    expectFrame(frame(box), Rect(355, 100, 20, 20));
    expectFrame(frame(other), Rect(355, 120, 20, 20));
}

TEST_F(Maker, LinesThatCannotBeInstalledAreLoggedAndSkipped) {
    // Attached before the block runs, so that the messages logged while installing are caught.
    auto log = platform::MemoryLogSink::attach();
    TestLayoutItem loose("loose");
    auto lines = loose.mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(10);  // no superitem to be 10 from
        make.width();             // no relation
        make.height().equalTo(5);
    });
    // The returned list holds every line of the block, including the two that were not installed.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(loose.mas_installedConstraints().size(), 1u);
    EXPECT_TRUE(log->contains("it has no superitem", platform::LogLevel::Error));
    EXPECT_TRUE(log->contains("has no relation", platform::LogLevel::Error));
    log->detach();
}

}  // namespace
