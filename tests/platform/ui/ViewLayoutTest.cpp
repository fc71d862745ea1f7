// Constraint layout of view trees: layout guides (the safe area, free guides), constraints leaving with
// removed views, autoresizing masks under constraint-sized superviews, changes that mark the layout, and trees
// placed by code that lay out on their own.
#include <memory>
#include <string>

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/MakerConstraint.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using uitest::UiTest;

namespace {

class ViewLayout : public UiTest {
protected:
    // A 375 × 812 window, 44 points of safe-area inset at the top and 34 at the bottom.
    void SetUp() override {
        UiTest::SetUp();
        screen = uitest::makeScreen(375, 812, 1, EdgeInsets(44, 0, 34, 0));
        window = Window::make(screen);
        window->makeKeyAndVisible();
    }
    static ViewPtr add(const ViewPtr& parent, Rect frame = Rect()) {
        auto v = std::make_shared<View>(frame);
        parent->addSubview(v);
        return v;
    }
};

TEST_F(ViewLayout, TheSafeAreaGuideHoldsTheInsetsOfWhereThePassPutsItsView) {
    // The page's frame comes from constraints, so its safe area is only known once the pass has placed it.
    auto page = add(window);
    auto bar = add(page);
    auto list = add(page);
    page->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*window); });
    auto& safe = page->safeAreaLayoutGuide();
    bar->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*page);
        make.top().equalTo(safe->mas_top());
        make.height().equalTo(44);
    });
    list->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*page);
        make.top().equalTo(bar->mas_bottom());
        make.bottom().equalTo(safe->mas_bottom()).offset(-10);
    });
    window->layoutIfNeeded();
    EXPECT_EQ(page->frame(), Rect(0, 0, 375, 812));
    EXPECT_EQ(safe->layoutFrame(), Rect(0, 44, 375, 812 - 44 - 34));
    EXPECT_EQ(bar->frame(), Rect(0, 44, 375, 44));
    EXPECT_EQ(list->frame(), Rect(0, 88, 375, 812 - 34 - 10 - 88));

    // A view that overlaps only the bottom inset has only that one.
    auto sheet = add(window, Rect(0, 600, 375, 212));
    auto button = add(sheet);
    button->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(*sheet);
        make.height().equalTo(50);
        make.bottom().equalTo(sheet->safeAreaLayoutGuide()->mas_bottom()).offset(-15);
    });
    window->layoutIfNeeded();
    EXPECT_EQ(sheet->safeAreaLayoutGuide()->layoutFrame(), Rect(0, 0, 375, 212 - 34));
    EXPECT_EQ(button->frame(), Rect(0, 212 - 34 - 15 - 50, 375, 50));
}

TEST_F(ViewLayout, FreeGuidesAreSolvedLikeViews) {
    // Two fixed-width views spread evenly: three equal gaps made of guides.
    auto row = add(window, Rect(0, 0, 300, 50));
    auto a = add(row);
    auto b = add(row);
    std::shared_ptr<LayoutGuide> gaps[3];
    for (auto& g : gaps) {
        g = LayoutGuide::make();
        row->addLayoutGuide(g);
    }
    auto boxAfter = [&](const ViewPtr& box, ItemAttribute after) {
        box->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(after);
            make.top().equalTo(*row);
            make.size().equalTo(Size(60, 20));
        });
    };
    gaps[0]->mas_makeConstraints([&](ConstraintMaker& make) { make.left().equalTo(*row); });
    boxAfter(a, gaps[0]->mas_right());
    gaps[1]->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(a->mas_right());
        make.width().equalTo(*gaps[0]);
    });
    boxAfter(b, gaps[1]->mas_right());
    gaps[2]->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(b->mas_right());
        make.right().equalTo(*row);
        make.width().equalTo(*gaps[0]);
    });
    window->layoutIfNeeded();
    EXPECT_EQ(a->frame().origin.x, 60);
    EXPECT_EQ(b->frame().origin.x, 180);
    EXPECT_EQ(gaps[2]->layoutFrame().origin.x, 240);
    EXPECT_EQ(gaps[1]->owningView(), row.get());

    // Removing a guide takes the constraints that name it away.
    row->removeLayoutGuide(gaps[1].get());
    EXPECT_EQ(gaps[1]->owningView(), nullptr);
    for (const auto& c : row->constraints()) {
        EXPECT_NE(c->firstItem(), gaps[1].get());
        EXPECT_NE(c->secondItem(), gaps[1].get());
    }
}

// The guides of a scrolling view, as the scroll view builds them: a free content guide standing for its edges
// (placed at the content's origin), and a frame guide held at the visible part of the content.
class Scroller : public View {
public:
    explicit Scroller(const Rect& frame) : View(frame) {
        addLayoutGuide(content);
        addLayoutGuide(visible);
        content->mas_makeConstraints([&](ConstraintMaker& make) { make.left().top().equalTo(*this); });
        visible->setFrameSource([this] { return bounds(); });
    }
    LayoutItem* layoutContentItem() const override { return content.get(); }
    std::shared_ptr<LayoutGuide> content = LayoutGuide::make();
    std::shared_ptr<LayoutGuide> visible = LayoutGuide::make();
};

TEST_F(ViewLayout, AContentGuideStandsForTheEdgesOfAScrollingView) {
    auto scroller = std::make_shared<Scroller>(Rect(0, 100, 300, 400));
    window->addSubview(scroller);
    auto page = add(scroller);
    auto tall = add(page);
    auto badge = add(scroller);
    // The usual page: its edges on the scroller's (the content), its width the scroller's (the frame).
    page->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(*scroller);
        make.width().equalTo(*scroller);
    });
    tall->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(*page).insets(EdgeInsets(10, 0, 20, 0));
        make.height().equalTo(900);
    });
    badge->mas_makeConstraints([&](ConstraintMaker& make) {
        make.right().equalTo(scroller->visible->mas_right()).offset(-8);
        make.bottom().equalTo(scroller->visible->mas_bottom()).offset(-8);
        make.size().equalTo(Size(20, 20));
    });
    window->layoutIfNeeded();
    EXPECT_EQ(page->frame(), Rect(0, 0, 300, 930));
    EXPECT_EQ(scroller->content->layoutFrame(), Rect(0, 0, 300, 930)) << "the content size";
    EXPECT_EQ(badge->frame(), Rect(272, 372, 20, 20));

    // Scrolled: the page stays in the content, the badge keeps to the visible part.
    scroller->setBounds(Rect(0, 250, 300, 400));
    scroller->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(page->frame().origin.y, 0);
    EXPECT_EQ(badge->frame(), Rect(272, 622, 20, 20));
}

TEST_F(ViewLayout, RemovingAViewDeactivatesTheConstraintsThatReachOutOfItsTree) {
    auto card = add(window);
    auto content = add(card);
    auto caption = add(window);
    card->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().equalTo(*window).offset(10);
        make.size().equalTo(Size(100, 100));
    });
    content->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*card).insets(EdgeInsets::all(5)); });
    std::shared_ptr<MakerConstraint> below;
    caption->mas_makeConstraints([&](ConstraintMaker& make) {
        below = make.top().equalTo(content->mas_bottom()).offset(8);
        make.left().equalTo(*window);
        make.size().equalTo(Size(50, 20));
    });
    window->layoutIfNeeded();
    EXPECT_EQ(caption->frame().origin.y, 113);

    card->removeFromSuperview();
    EXPECT_FALSE(below->isInstalled()) << "the caption's link into the removed card goes";
    for (const auto& c : window->constraints()) {
        EXPECT_NE(c->firstItem(), card.get());
        EXPECT_NE(c->secondItem(), content.get());
    }
    EXPECT_EQ(card->constraints().size(), 6u) << "the card keeps its size and its content's edges";

    // Back in, with a fresh set and the kept handle switched on again.
    window->addSubview(card);
    card->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().equalTo(*window).offset(20);
        make.size().equalTo(Size(100, 100));
    });
    below->install();
    window->layoutIfNeeded();
    EXPECT_EQ(content->frame(), Rect(5, 5, 90, 90));
    EXPECT_EQ(caption->frame().origin.y, 123);

    // Moving a view straight to another superview does the same.
    auto other = add(window, Rect(0, 300, 200, 200));
    other->addSubview(card);
    EXPECT_FALSE(below->isInstalled());
}

// A fixed-frame child with an autoresizing mask, in a container whose width and height come from
// constraints; a constrained marker sits at the child's bottom-right corner.
struct MaskCase {
    const char* name;
    uint32_t mask;
};

class MaskUnderConstraints : public uitest::UiTestWithParam<MaskCase> {};

TEST_P(MaskUnderConstraints, FollowsTheContainerAsAFrameChangeWouldInTheSamePass) {
    makeStage(400, 400, 1);
    auto container = std::make_shared<View>(Rect(0, 0, 100, 100));
    window->addSubview(container);
    std::shared_ptr<MakerConstraint> width, height;
    container->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().equalTo(*window);
        width = make.width().equalTo(100);
        height = make.height().equalTo(100);
    });
    auto child = std::make_shared<View>(Rect(10, 20, 30, 40));
    child->setAutoresizingMask(GetParam().mask);
    container->addSubview(child);
    auto marker = std::make_shared<View>();
    container->addSubview(marker);
    marker->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(child->mas_right());
        make.top().equalTo(child->mas_bottom());
        make.size().equalTo(Size(1, 1));
    });
    window->layoutIfNeeded();

    // What the mask does to the same child when its parent's frame is set by code.
    auto reference = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto twin = std::make_shared<View>(Rect(10, 20, 30, 40));
    twin->setAutoresizingMask(GetParam().mask);
    reference->addSubview(twin);
    reference->setFrame(Rect(0, 0, 200, 150));

    width->offset(200);
    height->offset(150);
    window->layoutIfNeeded();
    EXPECT_EQ(container->frame(), Rect(0, 0, 200, 150));
    EXPECT_EQ(child->frame(), twin->frame());
    EXPECT_NEAR(marker->frame().minX(), twin->frame().maxX(), 1e-9) << "in the same pass";
    EXPECT_NEAR(marker->frame().minY(), twin->frame().maxY(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Masks, MaskUnderConstraints,
                         ::testing::Values(MaskCase{"none", kAutoresizingNone},
                                           MaskCase{"width", kAutoresizingFlexibleWidth},
                                           MaskCase{"leftMargin", kAutoresizingFlexibleLeftMargin},
                                           MaskCase{"bothMargins", kAutoresizingFlexibleLeftMargin |
                                                                       kAutoresizingFlexibleRightMargin},
                                           MaskCase{"heightAndTop", kAutoresizingFlexibleHeight |
                                                                        kAutoresizingFlexibleTopMargin},
                                           MaskCase{"all", 0x3F}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewLayout, ConstraintChangesMarkTheViewsThatPlaceTheirItems) {
    // The width constraint is installed on the bar itself, which has no constrained subviews of its own.
    auto bar = add(window);
    std::shared_ptr<MakerConstraint> width;
    bar->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().equalTo(*window);
        width = make.width().equalTo(50);
        make.height().equalTo(10);
    });
    window->layoutIfNeeded();
    EXPECT_EQ(bar->frame().size.width, 50);
    width->offset(0);  // collapsed
    window->layoutIfNeeded();
    EXPECT_EQ(bar->frame().size.width, 0);

    // A constraint installed two levels above a view's subview: laying out just that view moves the subview
    // (as an animation block does with the page's layoutIfNeeded).
    auto page = add(window, Rect(0, 100, 375, 400));
    auto group = add(page, Rect(0, 0, 375, 200));
    auto dot = add(group);
    std::shared_ptr<MakerConstraint> gap;
    dot->mas_makeConstraints([&](ConstraintMaker& make) {
        gap = make.left().equalTo(bar->mas_right()).offset(10);
        make.top().equalTo(*group);
        make.size().equalTo(Size(4, 4));
    });
    window->layoutIfNeeded();
    EXPECT_EQ(dot->frame().origin.x, 10);
    gap->offset(30);
    group->layoutIfNeeded();
    EXPECT_EQ(dot->frame().origin.x, 30);
}

}  // namespace

// A view placed by code (a table's row) lays out its constrained content by itself; a constraint from outside
// that reaches into it, or to it, joins it to the enclosing tree, and both keep laying out after changes.
TEST_F(ViewLayout, ATreePlacedByCodeLaysOutOnItsOwnUntilAConstraintReachesIn) {
    auto card = add(window, Rect(0, 100, 300, 80));
    auto content = add(card);
    std::shared_ptr<MakerConstraint> inset;
    content->mas_makeConstraints([&](ConstraintMaker& make) {
        inset = make.top().equalTo(*card).offset(10);
        make.left().equalTo(*card).offset(10);
        make.right().bottom().equalTo(*card).offset(-10);
    });
    auto badge = add(content, Rect(5, 5, 40, 20));
    auto dot = add(badge);
    dot->mas_makeConstraints([&](ConstraintMaker& make) {
        make.center().equalTo(*badge);
        make.size().equalTo(Size(6, 6));
    });
    window->layoutIfNeeded();
    EXPECT_EQ(content->frame(), Rect(10, 10, 280, 60));
    EXPECT_EQ(dot->frame(), Rect(17, 7, 6, 6));

    inset->offset(20);
    card->setFrame(Rect(0, 100, 300, 100));
    window->layoutIfNeeded();
    EXPECT_EQ(content->frame(), Rect(10, 20, 280, 70));

    // A caption under the content and a footer under the card, both outside the card.
    auto caption = add(window);
    caption->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content->mas_bottom()).offset(8);
        make.left().equalTo(content->mas_left());
        make.size().equalTo(Size(50, 20));
    });
    auto footer = add(window);
    footer->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(badge->mas_bottom());
        make.left().equalTo(*window);
        make.size().equalTo(Size(10, 10));
    });
    window->layoutIfNeeded();
    EXPECT_EQ(caption->frame(), Rect(10, 198, 50, 20));
    EXPECT_EQ(footer->frame().origin.y, 100 + 20 + 25);
    EXPECT_EQ(dot->frame(), Rect(17, 7, 6, 6));

    inset->offset(30);
    window->layoutIfNeeded();
    EXPECT_EQ(content->frame(), Rect(10, 30, 280, 60));
    EXPECT_EQ(caption->frame().origin.y, 198);
    EXPECT_EQ(footer->frame().origin.y, 100 + 30 + 25);
}
