// The shared widgets in both reading directions: the image-and-title button, the two navigation headers
// and the two-button alert (with pictures of the headers and the alert in English and Arabic).
#include <memory>
#include <optional>
#include <string>

#include "app/Tool/VeskBackTitleNavigationView.h"
#include "app/Tool/VeskCommonAlerViewViewController.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskImageTitleButton.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskTrainNavigationView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GeneratedImage.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

using namespace platform;

namespace {

// Each call makes a new image, so a test that compares images by pointer must keep the one it
// passed in.
Image::Ptr square(const Color& color) { return GeneratedImage::solidColor(color, {20, 20}, 3); }

// ---- Image-and-title button ----

struct DirectionCase {
    // As the expectations below read it: 0 puts the icon above the title, 1 before it in reading
    // order, 2 below it and 3 after it.
    int64_t direction;
    bool rtl;
    // Which of the pair comes first along the stacking direction: the icon (true) or the title.
    bool iconFirst;
};

class ImageTitleButtonTest : public VeskAppUiFixture, public ::testing::WithParamInterface<DirectionCase> {};

// A 120 × 90 button with a 20 × 20 icon 6 points from the title "Go".
std::shared_ptr<VeskImageTitleButton> goButton(const ViewPtr& parent) {
    // The button has its look but no arrangement yet; callers set the direction, icon size and gap
    // themselves. Adding it to the parent gives it a place in the view tree for layout.
    auto button = std::make_shared<VeskImageTitleButton>(Rect{0, 0, 120, 90});
    button->setTitleFont(Font::systemFontOfSize(14));
    button->setNormalTitle("Go");
    button->setNormalImage(square(Color::blackColor()));
    parent->addSubview(button);
    return button;
}

// The icon and title have frames relative to the container view, so the container's origin is
// added to get button coordinates. A part at x 5 in a container at x 30 lies at x 35 in the
// button.
Rect inButton(const VeskImageTitleButton& button, const View& part) {
    return part.frame().offsetBy(button.containerView()->frame().minX(), button.containerView()->frame().minY());
}

TEST_P(ImageTitleButtonTest, LaysTheIconAndTitleOutCentredInTheirDirection) {
    const auto& c = GetParam();
    // The default direction is switched before the button is built, so the button is both made and
    // laid out under it.
    if (c.rtl) View::setDefaultSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    auto button = goButton(root());
    button->configWithImageDirection(c.direction, {20, 20}, 6);
    button->layoutIfNeeded();
    // The title's size depends on the font, so the expected positions are computed from the
    // measured size instead of fixed numbers.
    Size t = button->titleLabel()->intrinsicContentSize();
    Rect icon = inButton(*button, *button->iconImageView()), title = inButton(*button, *button->titleLabel());
    EXPECT_EQ(icon.size, (Size{20, 20}));
    if (c.direction == 0 || c.direction == 2) {
        // The icon, gap and title are centred as one block. With a title 17 points tall the block
        // is 43, so it starts at (90 - 43) / 2 = 23.5 and the title begins at 23.5 + 20 + 6 =
        // 49.5. Reading direction plays no part in this branch.
        double top = (90 - (20 + 6 + t.height)) / 2;
        EXPECT_NEAR(icon.midX(), 60, 0.01);
        EXPECT_NEAR(title.midX(), 60, 0.01);
        const Rect& first = c.iconFirst ? icon : title;
        const Rect& second = c.iconFirst ? title : icon;
        EXPECT_NEAR(first.minY(), top, 0.01);
        EXPECT_NEAR(second.minY(), first.maxY() + 6, 0.01);
    } else {
        // The same centring along the width: a title 20 points wide makes a block of 46, so the
        // left part starts at (120 - 46) / 2 = 37.
        double left = (120 - (20 + 6 + t.width)) / 2;
        EXPECT_NEAR(icon.midY(), 45, 0.01);
        EXPECT_NEAR(title.midY(), 45, 0.01);
        // Reading order: the leading one of the pair is on the left in left to right, on the right otherwise.
        const Rect& leading = c.iconFirst ? icon : title;
        const Rect& trailing = c.iconFirst ? title : icon;
        // Right to left swaps the sides but not the order. With direction 1 the icon leads, so in
        // right to left the title takes the left place and the icon stands 6 points to its right.
        const Rect& onLeft = c.rtl ? trailing : leading;
        const Rect& onRight = c.rtl ? leading : trailing;
        EXPECT_NEAR(onLeft.minX(), left, 0.01);
        EXPECT_NEAR(onRight.minX(), onLeft.maxX() + 6, 0.01);
    }
}

// Every direction runs in both reading directions. The vertical ones, 0 and 2, expect the same
// order in each. The name function gives readable and unique test names such as
// Direction1RightToLeft; googletest needs them unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Directions, ImageTitleButtonTest,
    ::testing::Values(DirectionCase{0, false, true}, DirectionCase{0, true, true}, DirectionCase{1, false, true},
                      DirectionCase{1, true, true}, DirectionCase{2, false, false}, DirectionCase{2, true, false},
                      DirectionCase{3, false, false}, DirectionCase{3, true, false}),
    [](const auto& info) {
        return "Direction" + std::to_string(info.param.direction) + (info.param.rtl ? "RightToLeft" : "LeftToRight");
    });

using ImageTitleButtonLooks = VeskAppUiFixture;

// goButton sets only the normal title, so selecting the button must show an empty title and not
// fall back to "Go". The colour and icon do have selected values and must switch to them.
TEST_F(ImageTitleButtonLooks, TheSelectedLookReplacesTitleColourAndIconAndANilTitleShowsEmpty) {
    auto button = goButton(root());
    auto selectedIcon = square(Color::fromRGB24(0xFF0000));
    button->setNormalTitleColor(Color::blackColor());
    button->setSelectedTitleColor(Color::fromRGB24(0x0000FF));
    button->setSelectedImage(selectedIcon);
    EXPECT_EQ(button->titleLabel()->text(), "Go");
    button->setIsSelected(true);
    EXPECT_EQ(button->titleLabel()->text(), "");
    EXPECT_EQ(button->titleLabel()->textColor(), Color::fromRGB24(0x0000FF));
    EXPECT_EQ(button->iconImageView()->image(), selectedIcon);
    // A normal title set while the button is selected is stored but not shown; it appears once the
    // selection ends.
    button->setNormalTitle("Later");  // the normal look waits
    EXPECT_EQ(button->titleLabel()->text(), "");
    button->setIsSelected(false);
    EXPECT_EQ(button->titleLabel()->text(), "Later");
    EXPECT_EQ(button->iconImageView()->image(), button->normalImage());
}

TEST_F(ImageTitleButtonLooks, NothingIsLaidOutUntilAskedAndEachSetterLaysOutAnewWithTheOthers) {
    auto button = goButton(root());
    // goButton has already set title, font and image, so this shows that those setters install no
    // constraints on the icon.
    EXPECT_TRUE(button->iconImageView()->mas_installedConstraints().empty());
    // The three values arrive one at a time. The final layout must combine them all: icon before
    // title, a 6-point gap and a 30 × 30 icon.
    button->setImageDirection(1);
    button->setImageTextSpace(6);
    button->setImageSize({30, 30});
    button->layoutIfNeeded();
    EXPECT_EQ(button->iconImageView()->frame().size, (Size{30, 30}));
    // Both frames are relative to the same container, so they can be compared without inButton.
    EXPECT_NEAR(button->titleLabel()->frame().minX(), button->iconImageView()->frame().maxX() + 6, 0.01);
    // The size and gap passed along differ from the current ones, so a call that was only partly
    // ignored would show up as a 10 × 10 icon.
    button->configWithImageDirection(7, {10, 10}, 0);  // no such direction: the layout stays
    button->layoutIfNeeded();
    EXPECT_EQ(button->iconImageView()->frame().size, (Size{30, 30}));
}

TEST_F(ImageTitleButtonLooks, ContentTallerThanTheButtonSpillsOverItsEdgesStillCentred) {
    auto button = goButton(root());
    // The icon and gap alone need 44 points of the 30 available. With a title 17 points tall the
    // block is 61, running from (30 - 61) / 2 = -15.5 to 45.5, which still centres on 15.
    button->setFrame({0, 0, 120, 30});
    button->configWithImageDirection(0, {40, 40}, 4);
    button->layoutIfNeeded();
    Rect container = button->containerView()->frame();
    EXPECT_LT(container.minY(), 0);
    EXPECT_GT(container.maxY(), 30);
    EXPECT_NEAR(container.midY(), 15, 0.01);
    // The icon must keep its full size; the overflow is not resolved by squeezing it.
    EXPECT_EQ(button->iconImageView()->frame().size, (Size{40, 40}));
}

// ---- Navigation headers ----

class NavigationHeaders : public VeskAppUiFixture {
protected:
    // The tab header and the back-title header as a screen shows them, under the status bar.
    void showBoth(const std::string& tabTitle, const std::string& pageTitle) {
        root()->setBackgroundColor(Color::fromHex("#F2F2F4"));
        // The headers take y 0 to 88 and 120 to 208, so they don't overlap and a tap reaches just
        // one of them.
        train = std::make_shared<VeskTrainNavigationView>(Rect{0, 0, 375, 88});
        train->configWithTitle(tabTitle, square(Color::fromRGB24(0x354AD8)));
        root()->addSubview(train);
        back = std::make_shared<VeskBackTitleNavigationView>(Rect{0, 120, 375, 88});
        back->setBackgroundColor(Color::whiteColor());
        back->configWithTitle(pageTitle);
        root()->addSubview(back);
        // Frames are settled here, so tests can read them straight after showBoth. Calling it
        // again points the two fields at new headers but does not remove the earlier ones from the
        // root.
        root()->layoutIfNeeded();
    }
    std::shared_ptr<VeskTrainNavigationView> train;
    std::shared_ptr<VeskBackTitleNavigationView> back;
};

struct BackCounter : VeskBackTitleNavigationViewDelegate {
    void back() override { ++backs; }
    int backs = 0;
};

TEST_F(NavigationHeaders, TheTabHeaderShowsItsTitleUpperCasedAndItsButtonOnlyWithAnImage) {
    showBoth(localizedText("training"), localizedText("history"));
    int taps = 0;
    train->setRightItemBlock([&] { ++taps; });
    EXPECT_EQ(train->titleLabel()->text(), "TRAINING");
    Rect title = train->titleLabel()->frame(), button = train->rightItemView()->frame();
    EXPECT_EQ(title.minX(), 18);
    EXPECT_EQ(title.maxY(), 88);
    EXPECT_EQ(title.height(), 44);
    // The button is 44 square and ends 5 points from the right edge: x is 375 - 5 - 44 = 326, and
    // y runs from 44 to the header's bottom at 88.
    EXPECT_EQ(button, (Rect{375 - 5 - 44, 44, 44, 44}));
    EXPECT_TRUE(driver().tap(train->rightItemView()));
    EXPECT_EQ(taps, 1);

    train->configWithTitle("Custom", nullptr);
    EXPECT_TRUE(train->rightItemView()->isHidden());
    advance(1.1);  // past the button's repeat guard
    // This is the centre of the button's old frame, 326 + 22 = 348 and 44 + 22 = 66. It taps by
    // position because the button is hidden, and the count must stay at 1.
    driver().tap(Point{375 - 27, 66});
    EXPECT_EQ(taps, 1);
}

TEST_F(NavigationHeaders, TheBackHeaderTellsItsDelegateAndShrinksALongTitleToItsWidth) {
    showBoth("Workouts", "A very long exercise name that does not fit on one line of the header");
    auto counter = std::make_shared<BackCounter>();
    driver().tap(back->backButton());  // no delegate: nothing happens
    // The tap without a delegate may also start the button's repeat guard, so time has to pass
    // before the next tap can count.
    advance(1.1);
    back->setDelegate(counter);
    EXPECT_TRUE(driver().tap(back->backButton()));
    EXPECT_EQ(counter->backs, 1);
    EXPECT_EQ(back->backButton()->frame(), (Rect{2, 44, 44, 44}));
    // The title keeps 54 points free on each side, so it spans 54 to 321 and stays clear of the
    // back button, which ends at 46.
    EXPECT_EQ(back->nameLabel()->frame().width(), 375 - 108);
    EXPECT_NEAR(back->nameLabel()->frame().midX(), 375 / 2.0, 0.01);
    // A scale below 1 shows that the font was reduced to make the text fit.
    EXPECT_LT(back->nameLabel()->textLayout().fontScale, 1);
}

TEST_F(NavigationHeaders, InArabicTheHeadersMirrorAndTheBackArrowPointsRight) {
    // The English arrow is kept so that the Arabic button's image can be compared with it by
    // pointer.
    auto arrow = imageNamed("icon_general_back");
    ASSERT_TRUE(arrow);
    showBoth(localizedText("training"), localizedText("history"));
    EXPECT_EQ(back->backButton()->imageForState(kControlStateNormal), arrow);

    // The language is set before the headers are built again; the checks after this read the new
    // pair through the replaced fields.
    setAppLanguage("ar");
    showBoth(localizedText("training"), localizedText("history"));
    EXPECT_EQ(train->titleLabel()->frame().maxX(), 375 - 18);
    // The English frame starts at 326, so its mirror image starts at 375 - 326 - 44 = 5.
    EXPECT_EQ(train->rightItemView()->frame().minX(), 5);
    EXPECT_EQ(back->backButton()->frame().maxX(), 375 - 2);
    auto shown = back->backButton()->imageForState(kControlStateNormal);
    ASSERT_TRUE(shown);
    // In Arabic the button must hold a different image object of the same size, so the mirrored
    // arrow fills the same space.
    EXPECT_NE(shown, arrow);
    EXPECT_EQ(shown->size(), arrow->size());
}

TEST_F(NavigationHeaders, PicturesInEnglishAndArabic) {
    showBoth(localizedText("training"), localizedText("history"));
    keepPNG("navigation-bars-en");
    // showBoth only adds views, so the English headers are taken out before the Arabic picture.
    root()->removeAllSubviews();
    setAppLanguage("ar");
    showBoth(localizedText("training"), localizedText("history"));
    keepPNG("navigation-bars-ar");
}

// ---- Two-button alert ----

class CommonAlertTest : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        showScreen();
    }
    void TearDown() override {
        // The window lets go of the screen before the base fixture is torn down, the reverse of
        // the order in SetUp.
        setRootViewController(window(), nullptr);
        VeskAppUiFixture::TearDown();
    }
    // Installs a fresh screen as the window's root. The Arabic test calls it again after changing
    // the language, so the alert is presented from a screen made under the new one.
    void showScreen() {
        screenUnder = std::make_shared<VeskBaseViewController>();
        setRootViewController(window(), screenUnder);
        drain();
    }
    // The texts and block are set before presenting. The presentation is animated, so callers
    // advance 0.3 seconds before tapping or reading final frames. Without a second argument the
    // alert gets an empty block.
    std::shared_ptr<VeskCommonAlerViewViewController> present(const std::string& message,
                                                              std::function<void()> sure = {}) {
        auto alert = std::make_shared<VeskCommonAlerViewViewController>();
        alert->setContentStr(message);
        alert->setCancelTitle(localizedText("no"));
        alert->setCertainTitle(localizedText("yes"));
        alert->setSureBlock(std::move(sure));
        screenUnder->presentViewController(alert, true);
        return alert;
    }
    std::shared_ptr<VeskBaseViewController> screenUnder;
};

TEST_F(CommonAlertTest, TheCardShrinksIntoPlaceWhileTheScreenDarkens) {
    auto alert = present(localizedText("delete_this_memo_ask"));
    // The presentation state holds the values on screen during an animation, while the view's own
    // properties already hold the end values. The card starts invisible at 1.3 times its size.
    const auto& card = alert->contentView()->layer().presentationState();
    EXPECT_EQ(card.opacity, 0);
    EXPECT_NEAR(card.transform.m11, 1.3, 1e-9);
    EXPECT_EQ(alert->bgView()->layer().presentationState().opacity, 0);
    advance(0.3);
    EXPECT_EQ(alert->contentView()->layer().presentationState().opacity, 1);
    EXPECT_EQ(alert->contentView()->layer().presentationState().transform, Transform3D::identity());
    EXPECT_EQ(alert->bgView()->alpha(), 0.5);
    EXPECT_EQ(alert->bgView()->frame(), window()->bounds());
    // With 37 points free on either side, the card is 375 - 74 = 301 points wide.
    EXPECT_EQ(alert->contentView()->frame().minX(), 37);
    EXPECT_EQ(alert->contentView()->frame().maxX(), 375 - 37);
}

TEST_F(CommonAlertTest, ConfirmRunsTheBlockOnceTheAlertHasGone) {
    int runs = 0;
    bool goneWhenRun = false;
    // Declared ahead of the assignment because the block reads it when it runs. The capture is by
    // reference, so the alert does not own itself through its block.
    std::shared_ptr<VeskCommonAlerViewViewController> alert;
    alert = present("Delete?", [&] {
        ++runs;
        goneWhenRun = !alert->isPresented() && !alert->view()->window();
    });
    advance(0.3);
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("commonAlert.sure")));
    // The second confirmation arrives during the closing animation and must not lead to a second
    // run.
    alert->sureAction();  // sent again while it closes
    // The block must still be waiting after 0.2 seconds and have run by 0.3, which ties it to the
    // end of the closing and not to the tap.
    advance(0.2);
    EXPECT_EQ(runs, 0);
    advance(0.1);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(goneWhenRun);
    EXPECT_EQ(screenUnder->presentedViewController(), nullptr);
}

TEST_F(CommonAlertTest, CancelAndAConfirmWithoutABlockOnlyClose) {
    int runs = 0;
    // A block is supplied so that the count can show that cancelling leaves it alone.
    auto alert = present("Delete?", [&] { ++runs; });
    advance(0.3);
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("commonAlert.cancel")));
    advance(0.3);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(alert->isPresented());

    // Calling an empty std::function throws, so confirming without a block must skip the call and
    // still close the alert.
    auto bare = present("Delete?");
    advance(0.3);
    EXPECT_TRUE(driver().tap(ViewQuery::identifier("commonAlert.sure")));
    advance(0.3);
    EXPECT_FALSE(bare->isPresented());
}

TEST_F(CommonAlertTest, ATapOnTheDimmedAreaDoesNothing) {
    auto alert = present("Delete?");
    advance(0.3);
    // The card spans x 37 to 338, so x 20 falls beside it whatever its height.
    driver().tap(Point{20, 100});
    advance(0.3);
    EXPECT_TRUE(alert->isPresented());
    EXPECT_EQ(alert->bgView()->alpha(), 0.5);
}

TEST_F(CommonAlertTest, TextsSetBeforeOrAfterItShowsAndALongMessageGrowsTheCard) {
    auto alert = std::make_shared<VeskCommonAlerViewViewController>();
    alert->setContentStr("Short");
    screenUnder->presentViewController(alert, true);
    advance(0.3);
    // The height with a short message is the base for the growth check below.
    double oneLine = alert->contentView()->frame().height();
    alert->setContentStr(
        "A long question that certainly wraps over several lines of the card, because it goes on and on "
        "about the memo that is about to be deleted for good");
    alert->setCancelTitle("Keep");
    alert->setCertainTitle("Delete");
    // The new texts change the constraints, and the frames read below are current only after this
    // layout pass.
    window()->layoutIfNeeded();
    EXPECT_EQ(alert->cancelButton()->titleForState(kControlStateNormal), "Keep");
    EXPECT_EQ(alert->sureButton()->titleForState(kControlStateNormal), "Delete");
    EXPECT_GT(alert->messageLabel()->textLayout().lineCount(), 2u);
    EXPECT_GT(alert->contentView()->frame().height(), oneLine + 30);
    // At least 4 points separate the message from the button below it; the 0.01 absorbs rounding.
    EXPECT_GE(alert->sureButton()->frame().minY(), alert->messageLabel()->frame().maxY() + 4 - 0.01);
    // The button stays 7 points above the card's bottom edge, so the card itself has to grow with
    // the message.
    EXPECT_NEAR(alert->sureButton()->frame().maxY(), alert->contentView()->bounds().height() - 7, 0.01);
}

TEST_F(CommonAlertTest, InArabicTheMessageIsRightAlignedAndTheButtonsMirror) {
    auto english = present(localizedText("delete_this_memo_ask"));
    advance(0.3);
    EXPECT_EQ(english->messageLabel()->textAlignment(), TextAlignment::Left);
    EXPECT_GT(english->sureButton()->frame().minX(), english->cancelButton()->frame().maxX());
    EXPECT_NEAR(english->sureButton()->frame().maxX(), english->contentView()->bounds().width() - 30, 0.01);
    keepPNG("common-alert-en");
    // The first alert is closed and its animation finished before the root screen is replaced.
    english->cancelAction();
    advance(0.3);

    setAppLanguage("ar");
    showScreen();
    auto arabic = present(localizedText("delete_this_memo_ask"));
    advance(0.3);
    EXPECT_EQ(arabic->messageLabel()->textAlignment(), TextAlignment::Right);
    EXPECT_LT(arabic->sureButton()->frame().maxX(), arabic->cancelButton()->frame().minX());
    // The confirm button keeps its 30-point margin but moves from the card's right edge to its
    // left.
    EXPECT_NEAR(arabic->sureButton()->frame().minX(), 30, 0.01);
    keepPNG("common-alert-ar");
}

}  // namespace
