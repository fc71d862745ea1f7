// The popup menu: its size from the items, its place next to the anchor (below, or above near the bottom,
// mirrored in right-to-left), and what choosing does: reduce sets stays open, other items report after the
// menu has gone, a separator does nothing and a tap outside only closes it.
#include <gtest/gtest.h>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskMenuCell.h"
#include "app/Tool/VeskMenuViewController.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Screen.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

using namespace platform;

namespace {

struct MenuRecorder : VeskMenuControllerDelegate {
    std::weak_ptr<VeskMenuViewController> menu;
    std::vector<int64_t> chosen;
    std::vector<bool> stillPresented;  // whether the menu was still up when each choice arrived
    int disappeared = 0;
    void didSelectWithMenu(const VeskMenuModel& item) override {
        chosen.push_back(item.type);
        auto m = menu.lock();
        stillPresented.push_back(m && m->isPresented());
    }
    void disappear() override { ++disappeared; }
};

std::vector<VeskMenuModel> items(std::initializer_list<int64_t> types) {
    std::vector<VeskMenuModel> out;
    for (int64_t type : types) out.emplace_back(type);
    return out;
}

double onePixel() { return 1 / Screen::main()->scale(); }

// The alpha of the arrow's image at a point of its 15-point square (from the top left).
int alphaAt(const Image& image, double x, double y) {
    int px = static_cast<int>(x / 15 * image.pixelWidth());
    int py = static_cast<int>(y / 15 * image.pixelHeight());
    return static_cast<int>(image.pixels()[py * image.pixelWidth() + px] >> 24);
}

class VeskMenuTest : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        screen_ = ViewController::make<ViewController>();
        setRootViewController(window(), screen_);
        screen_->view()->setBackgroundColor(Color::fromHex("#F2F2F4").value());
        recorder_ = std::make_shared<MenuRecorder>();
        drain();
    }
    void TearDown() override {
        menu_.reset();
        screen_.reset();
        VeskAppUiFixture::TearDown();
    }

    // Presents the menu the way every caller does, then fills it; with the menu up, fills it again.
    void open(std::vector<VeskMenuModel> entries, Rect anchor) {
        // The tapped button, for the pictures; callers give its x from the leading edge.
        Rect button = anchor;
        if (RBInternationalHandler::isNeedRTL()) button.origin.x = 375 - anchor.maxX();
        auto marker = std::make_shared<View>(button);
        marker->setBackgroundColor(Color::fromHex("#354AD8").value());
        marker->layer().setCornerRadius(6);
        screen_->view()->addSubview(marker);
        if (menu_) {
            menu_->reloadWithItems(std::move(entries), anchor);
            return;
        }
        menu_ = ViewController::make<VeskMenuViewController>();
        menu_->setDelegate(recorder_);
        recorder_->menu = menu_;
        screen_->presentViewController(menu_, true);
        menu_->reloadWithItems(std::move(entries), anchor);
        advance(0.3);
    }
    Rect list() const { return menu_->menuView()->frame(); }
    Rect arrow() const { return menu_->indicatorImageView()->frame(); }

    ViewControllerPtr screen_;
    std::shared_ptr<VeskMenuViewController> menu_;
    std::shared_ptr<MenuRecorder> recorder_;
};

TEST_F(VeskMenuTest, ThreeItemsAndASeparatorOpenBelowTheAnchorWithOneExtraSixteenPointsAndAPixel) {
    open(items({0, 1, 19, 2}), Rect(300, 100, 30, 30));
    EXPECT_DOUBLE_EQ(list().height(), 3 * 37 + 20 + 16 + onePixel());
    EXPECT_DOUBLE_EQ(list().maxX(), 375 - 8);
    EXPECT_DOUBLE_EQ(list().minY(), 130 + 12);
    EXPECT_TRUE(arrow() == Rect(307.5, 130, 15, 15));
    EXPECT_DOUBLE_EQ(menu_->menuView()->alpha(), 1);
    EXPECT_DOUBLE_EQ(menu_->indicatorImageView()->alpha(), 1);
    // Upright, the arrow points up at the anchor: clear at its top, drawn at its middle.
    auto image = menu_->indicatorImageView()->image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(alphaAt(*image, 7.5, 1), 0);
    EXPECT_GT(alphaAt(*image, 7.5, 10), 200);
    keepPNG("menu-below-en");
    // Two separators add no more than one.
    menu_->reloadWithItems(items({0, 19, 1, 19, 2}), Rect(300, 100, 30, 30));
    EXPECT_DOUBLE_EQ(list().height(), 3 * 37 + 20 + 16 + onePixel());
    EXPECT_EQ(menu_->menuView()->numberOfRowsInSection(0), 5);
}

TEST_F(VeskMenuTest, TheWidestRowSetsTheWidthAndOnlyANonEmptySubtitleWidensIt) {
    auto font = VeskMenuCell::titleFont();
    auto measure = [](const std::string& text, const FontPtr& f) {
        TextAttributes a;
        a.font = f;
        return AttributedString(text, a).boundingRect(Size(1e6, 16), kStringDrawingUsesLineFragmentOrigin).width();
    };
    auto entries = items({0, 1});
    open(entries, Rect(300, 100, 30, 30));
    double plain = list().width();
    EXPECT_DOUBLE_EQ(plain, std::max(measure("Replace", font), measure("Rest timer", font)) + 30);

    entries[1].subTitle = "";
    menu_->reloadWithItems(entries, Rect(300, 100, 30, 30));
    EXPECT_DOUBLE_EQ(list().width(), plain);

    entries[1].subTitle = "1:30";
    menu_->reloadWithItems(entries, Rect(300, 100, 30, 30));
    EXPECT_DOUBLE_EQ(list().width(), measure("Rest timer", font) + 30 +
                                         measure("1:30", VeskMenuCell::subTitleFont()) + 20);
    auto first = std::dynamic_pointer_cast<VeskMenuCell>(menu_->menuView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    auto second = std::dynamic_pointer_cast<VeskMenuCell>(menu_->menuView()->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->subTitleLabel()->isHidden());
    EXPECT_FALSE(second->subTitleLabel()->isHidden());
    EXPECT_EQ(second->subTitleLabel()->text(), "1:30");
}

struct PlacementCase {
    const char* name;
    double anchorY;  // the anchor is 36 high; three items (no separator) make the list 131 high
    bool above;
};

class VeskMenuPlacement : public VeskMenuTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(VeskMenuPlacement, OpensAboveOnlyWhenTheListWouldPassTheBottomSafeEdge) {
    const auto& c = GetParam();
    open(items({4, 5, 6}), Rect(334, c.anchorY, 36, 36));
    ASSERT_DOUBLE_EQ(list().height(), 131);
    auto image = menu_->indicatorImageView()->image();
    ASSERT_NE(image, nullptr);
    if (c.above) {
        EXPECT_DOUBLE_EQ(arrow().minY(), c.anchorY - 15);
        EXPECT_DOUBLE_EQ(list().maxY(), c.anchorY - 12);
        EXPECT_GT(alphaAt(*image, 7.5, 1), 200);  // turned: pointing down at the anchor
        EXPECT_EQ(alphaAt(*image, 7.5, 14), 0);
    } else {
        EXPECT_DOUBLE_EQ(arrow().minY(), c.anchorY + 36);
        EXPECT_DOUBLE_EQ(list().minY(), c.anchorY + 36 + 12);
        EXPECT_EQ(alphaAt(*image, 7.5, 1), 0);
    }
    EXPECT_DOUBLE_EQ(arrow().minX(), 334 + 18 - 7.5);
    if (c.above) keepPNG("menu-above-en");
}

// 812 high, 34 of them below the safe area: y + h + 15 + 131 against 778.
INSTANTIATE_TEST_SUITE_P(Anchors, VeskMenuPlacement,
                         ::testing::Values(PlacementCase{"Below", 400, false}, PlacementCase{"ExactlyAtTheLimit", 596, false},
                                           PlacementCase{"OnePointPast", 597, true}, PlacementCase{"NearTheBottom", 700, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskMenuTest, RightToLeftPutsTheListEightPointsFromTheLeftAndCountsTheArrowFromTheRight) {
    setAppLanguage("ar");
    // The logger card's more button: 36 wide, 5 points inside the trailing edge.
    open(items({0, 1, 19, 2}), Rect(375 - 41, 100, 36, 36));
    EXPECT_DOUBLE_EQ(list().minX(), 8);
    EXPECT_DOUBLE_EQ(arrow().maxX(), 375 - (334 + 18 - 7.5));
    keepPNG("menu-below-ar");
    open(items({10, 11, 12, 13}), Rect(375 - 41, 700, 36, 36));  // reloaded in place
    EXPECT_DOUBLE_EQ(list().minX(), 8);
    EXPECT_DOUBLE_EQ(list().maxY(), 700 - 12);
    keepPNG("menu-above-ar");
}

TEST_F(VeskMenuTest, ReduceSetsReportsAndStaysOpenAndASecondReloadResizesTheMenuInPlace) {
    open(items({0, 3, 2}), Rect(300, 100, 30, 30));
    // As the list's selection calls it: the report comes on a later turn, never from inside the selection.
    menu_->didSelectRowAtIndexPath(*menu_->menuView(), IndexPath::forRow(1, 0));
    EXPECT_TRUE(recorder_->chosen.empty());
    drain();
    EXPECT_EQ(recorder_->chosen, std::vector<int64_t>{3});
    EXPECT_EQ(recorder_->stillPresented, std::vector<bool>{true});

    menu_->reloadWithItems(items({0, 2}), Rect(300, 100, 30, 30));
    advance(0.5);
    EXPECT_TRUE(menu_->isPresented());
    EXPECT_DOUBLE_EQ(list().height(), 2 * 37 + 20);
    EXPECT_EQ(recorder_->chosen.size(), 1u);
}

TEST_F(VeskMenuTest, AnyOtherItemIsReportedOnlyOnceTheMenuHasGone) {
    open(items({0, 19, 2}), Rect(300, 100, 30, 30));
    auto separator = menu_->menuView()->cellForRowAtIndexPath(IndexPath::forRow(1, 0));
    ASSERT_NE(separator, nullptr);
    driver().tap(separator);
    advance(0.5);
    EXPECT_TRUE(recorder_->chosen.empty());
    EXPECT_TRUE(menu_->isPresented());

    advance(1);  // past the repeat guard of the list's touches
    ASSERT_TRUE(driver().tap(ViewQuery::withText("Remove exercise")));
    drain();
    EXPECT_TRUE(recorder_->chosen.empty());
    advance(0.2);
    EXPECT_TRUE(recorder_->chosen.empty());  // still fading out
    advance(0.2);
    EXPECT_EQ(recorder_->chosen, std::vector<int64_t>{2});
    EXPECT_EQ(recorder_->stillPresented, std::vector<bool>{false});
    EXPECT_EQ(recorder_->disappeared, 0);
    EXPECT_EQ(screen_->presentedViewController(), nullptr);
}

TEST_F(VeskMenuTest, ATapOutsideClosesTheMenuThenTellsDisappearAndNoItem) {
    open(items({0, 1}), Rect(300, 100, 30, 30));
    EXPECT_TRUE(driver().tap(Point(40, 600)));
    advance(0.1);
    EXPECT_EQ(recorder_->disappeared, 0);
    EXPECT_GT(menu_->menuView()->layer().presentationState().opacity, 0);
    advance(0.3);
    EXPECT_EQ(recorder_->disappeared, 1);
    EXPECT_TRUE(recorder_->chosen.empty());
    EXPECT_DOUBLE_EQ(menu_->menuView()->alpha(), 0);
    EXPECT_FALSE(menu_->isPresented());
}

}  // namespace
