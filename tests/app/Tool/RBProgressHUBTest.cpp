// The loading overlay: one per window, its time-out counted from creation, hidden from any thread on the
// main queue, and nothing below it reachable while it shows.
#include <gtest/gtest.h>

#include <thread>

#include "app/Tool/RBProgressHUB.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

using namespace platform;

namespace {

class RBProgressHUBTest : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        token_ = NotificationCenter::defaultCenter().addObserver(RBProgressHUB::kTimeOutNotification,
                                                                 [this](const Notification&) { ++timeOuts_; });
    }
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(token_);
        VeskAppUiFixture::TearDown();
    }
    size_t overlaysOnWindow() const {
        size_t n = 0;
        for (const auto& view : window()->subviews()) n += view->tag() == RBProgressHUB::kTag;
        return n;
    }

    int timeOuts_ = 0;
    NotificationToken token_;
};

TEST_F(RBProgressHUBTest, TwoShowsLeaveOneOverlayWhoseTimeOutCountsFromItsCreation) {
    auto first = RBProgressHUB::showProgressHUB();
    ASSERT_NE(first, nullptr);
    advance(30);
    auto second = RBProgressHUB::showProgressHUB();
    EXPECT_EQ(first, second);
    EXPECT_EQ(overlaysOnWindow(), 1u);
    EXPECT_EQ(DelayedPerform::shared().pendingCount(first->serial()), 1u);

    advance(29.9);
    EXPECT_EQ(overlaysOnWindow(), 1u);
    EXPECT_EQ(timeOuts_, 0);
    advance(0.7);  // 60.6 s after creation, the half-second pause included
    EXPECT_EQ(timeOuts_, 1);
    EXPECT_EQ(overlaysOnWindow(), 0u);
    EXPECT_EQ(first->viewWithTag(RBProgressHUB::kSnapshotTag), nullptr);
}

TEST_F(RBProgressHUBTest, HideFromABackgroundThreadRemovesItOnTheMainQueueAndCancelsTheTimeOut) {
    RBProgressHUB::hideHUB();  // nothing shown: nothing happens
    drain();

    auto hub = RBProgressHUB::showProgressHUB();
    std::thread worker([] { RBProgressHUB::hideHUB(); });
    worker.join();
    EXPECT_EQ(overlaysOnWindow(), 1u);
    drain();
    EXPECT_EQ(overlaysOnWindow(), 0u);
    EXPECT_EQ(DelayedPerform::shared().pendingCount(hub->serial()), 0u);
    advance(61);
    EXPECT_EQ(timeOuts_, 0);
}

TEST_F(RBProgressHUBTest, TouchesBelowTheOverlayReachNothing) {
    int taps = 0;
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(Rect(100, 600, 175, 44));
    button->setTitle("Start", kControlStateNormal);
    button->addTarget([&](Control&, const Event*) { ++taps; }, kControlEventTouchUpInside);
    root()->addSubview(button);
    EXPECT_TRUE(driver().tap(button));
    advance(1.1);  // past the button's repeat guard
    EXPECT_EQ(taps, 1);

    RBProgressHUB::showProgressHUB();
    EXPECT_FALSE(driver().tap(button));
    driver().tap(Point(10, 10));
    advance(1.1);
    EXPECT_EQ(taps, 1);
}

class RBProgressHUBLook : public RBProgressHUBTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RBProgressHUBLook, BlurredPictureLoopingFramesAndTheText) {
    setAppLanguage(GetParam());
    auto card = std::make_shared<View>(Rect(24, 140, 327, 200));
    card->setBackgroundColor(Color::fromHex("#354AD8").value());
    root()->addSubview(card);
    auto hub = RBProgressHUB::showProgressHUB();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->frame() == Rect(0, 0, 375, 812));

    auto snapshot = std::dynamic_pointer_cast<ImageView>(hub->viewWithTag(RBProgressHUB::kSnapshotTag));
    ASSERT_NE(snapshot, nullptr);
    ASSERT_NE(snapshot->image(), nullptr);
    EXPECT_TRUE(snapshot->isUserInteractionEnabled());
    auto animation = std::dynamic_pointer_cast<ImageView>(hub->viewWithTag(RBProgressHUB::kAnimationTag));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->animationImages().size(), 51u);
    EXPECT_DOUBLE_EQ(animation->animationDuration(), 2);
    EXPECT_TRUE(animation->isAnimating());
    EXPECT_TRUE(animation->frame() == Rect(137.5, 356, 100, 100));
    auto label = std::dynamic_pointer_cast<Label>(hub->viewWithTag(RBProgressHUB::kTextTag));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->frame() == Rect(0, 472, 375, 21));
    EXPECT_EQ(label->text(), std::string(GetParam()) == "ar" ? "جارٍ التحميل…" : "Loading…");

    // The picture is the screen blurred and darkened: the card's edge is soft, white turns grey.
    RGBA8 white = colorAt(Point(5, 700));
    EXPECT_LT(white.r, 230);
    EXPECT_GT(white.r, 150);
    advance(0.5);
    keepPNG(std::string("hub-") + GetParam());

    hub->setHubText("Syncing");
    EXPECT_EQ(label->text(), "Syncing");
}

INSTANTIATE_TEST_SUITE_P(Languages, RBProgressHUBLook, ::testing::Values("en", "ar"));

TEST_F(RBProgressHUBTest, AnOverlayForAViewIsAlwaysANewOneAndGoesAfterAPause) {
    auto host = std::make_shared<View>(Rect(0, 0, 375, 812));
    root()->addSubview(host);
    auto a = RBProgressHUB::showProgressHUBForView(host);
    auto b = RBProgressHUB::showProgressHUBForView(host);
    EXPECT_NE(a, b);
    EXPECT_EQ(host->subviews().size(), 2u);
    EXPECT_EQ(overlaysOnWindow(), 0u);
    RBProgressHUB::hideHUBForView(host);
    advance(0.6);
    EXPECT_EQ(host->subviews().size(), 1u);
    EXPECT_EQ(DelayedPerform::shared().pendingCount(a->serial()), 0u);
}

}  // namespace
