// The top toast of the host object: one at a time, on the main queue whoever asks, laid out by type and
// text length in both reading directions, on the 0.3 s / 2 s / 0.3 s timeline.
#include <gtest/gtest.h>

#include <thread>

#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToastView.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

using namespace platform;

namespace {

// The toast state sits in one shared object, so it is reset before and after each test; a toast
// still marked as showing would make the next test's request be dropped.
class VeskToastTest : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        VeskWorkoutLibApi::resetForTesting();
        root()->setBackgroundColor(Color::fromHex("#F2F2F4").value());  // the app's screen background
    }
    void TearDown() override {
        VeskWorkoutLibApi::resetForTesting();
        VeskAppUiFixture::TearDown();
    }
    static VeskWorkoutLibApi& api() { return VeskWorkoutLibApi::share(); }
    std::shared_ptr<ToastView> toast() const { return ToastView::find(window()); }
    // Null whenever no toast is in the window, so the tests assert on it before they read its text
    // or frame.
    std::shared_ptr<Label> toastLabel() const {
        auto t = toast();
        return t ? std::dynamic_pointer_cast<Label>(t->viewWithAccessibilityIdentifier("toast.text")) : nullptr;
    }
};

TEST_F(VeskToastTest, SlidesInForAThirdOfASecondHoldsTwoSecondsAndIsGoneAfterTwoPointSix) {
    api().showToast("Saved", VeskWorkoutLibApi::kToastSuccess, nullptr);
    // The flag is up as soon as the call returns, ahead of any view.
    EXPECT_TRUE(api().showToast());
    EXPECT_EQ(toast(), nullptr);  // the view work waits for the main queue
    drain();
    ASSERT_NE(toast(), nullptr);
    EXPECT_EQ(toast()->tag(), 7289);
    double height = toast()->frame().height();
    // The position is the layer's centre: -height / 2 puts the bottom edge at y = 0, and the
    // height / 2 checked later puts the top edge there.
    EXPECT_DOUBLE_EQ(toast()->layer().presentationState().position.y, -height / 2);  // just above the screen

    // Each step lands just beside a boundary: 0.31 s is past the 0.3 s slide, 2.26 s is short of
    // the hold's end at 2.3 s, and 2.66 s is past the exit's end at 2.6 s.
    advance(0.31);
    EXPECT_DOUBLE_EQ(toast()->frame().minY(), 0);
    advance(1.95);  // 2.26 s: still held
    ASSERT_NE(toast(), nullptr);
    EXPECT_DOUBLE_EQ(toast()->layer().presentationState().position.y, height / 2);
    EXPECT_TRUE(api().showToast());
    advance(0.4);  // 2.66 s
    EXPECT_EQ(toast(), nullptr);
    EXPECT_FALSE(api().showToast());
}

TEST_F(VeskToastTest, ASecondToastWhileOneShowsIsDroppedNotQueued) {
    api().showToast("First", VeskWorkoutLibApi::kToastNotice, nullptr);
    // Asked before the queue has run, so no toast view exists yet and the refusal has to come from
    // the flag.
    api().showToast("Second", VeskWorkoutLibApi::kToastWarning, nullptr);
    drain();
    ASSERT_NE(toastLabel(), nullptr);
    EXPECT_EQ(toastLabel()->text(), "First");
    size_t toasts = 0;
    for (const auto& view : window()->subviews()) toasts += view->tag() == ToastView::kTag;
    EXPECT_EQ(toasts, 1u);

    // The third request comes at 1 s and the check at 3 s, when the first toast has been gone
    // since 2.6 s. A request kept for later would be in the window by then.
    advance(1);
    api().showToast("Third", VeskWorkoutLibApi::kToastNotice, nullptr);
    advance(2);  // the first is gone; the third was dropped, not kept for later
    EXPECT_EQ(toast(), nullptr);
    EXPECT_FALSE(api().showToast());

    api().showToast("Fourth", VeskWorkoutLibApi::kToastNotice, nullptr);
    drain();
    ASSERT_NE(toastLabel(), nullptr);
    EXPECT_EQ(toastLabel()->text(), "Fourth");
}

TEST_F(VeskToastTest, ARequestFromABackgroundThreadShowsOnTheMainQueue) {
    std::thread worker([] { VeskWorkoutLibApi::share().showToastWithType("Synced", 0, nullptr); });
    // Joining first means the worker's call has returned, so the flag can be read here and any
    // view already present would have been made off the main queue.
    worker.join();
    EXPECT_TRUE(api().showToast());
    EXPECT_EQ(toast(), nullptr);
    drain();
    ASSERT_NE(toastLabel(), nullptr);
    EXPECT_EQ(toastLabel()->text(), "Synced");
}

TEST_F(VeskToastTest, ALongerTextMakesATallerToast) {
    double top = StatusBar::shared().height() + 13;
    api().showToast("Saved", 0, nullptr);
    drain();
    ASSERT_NE(toastLabel(), nullptr);
    double shortLabel = toastLabel()->frame().height();
    EXPECT_DOUBLE_EQ(toast()->frame().height(), top + shortLabel + 22);
    // Lets the short toast run out its 2.6 s; otherwise the long one would be dropped.
    advance(3);

    api().showToast("Your workouts were backed up. The copy in the cloud now matches this device, and the next "
                    "sync starts when you finish another workout.",
                    0, nullptr);
    drain();
    ASSERT_NE(toastLabel(), nullptr);
    Rect label = toastLabel()->frame();
    EXPECT_GT(label.height(), 2 * shortLabel);
    // The text has 306 points at most: the 375 point width less 54 on the icon's side and 15 on
    // the other.
    EXPECT_LE(label.width(), 375 - 54 - 15);
    EXPECT_DOUBLE_EQ(toast()->frame().height(), top + label.height() + 22);
    EXPECT_DOUBLE_EQ(label.minY(), top);
    advance(0.4);
    keepPNG("toast-long-en");
}

struct ToastLook {
    int64_t type;
    const char* icon;  // none: no icon
    const char* language;
};

class VeskToastLook : public VeskToastTest, public ::testing::WithParamInterface<ToastLook> {};

// The layout is mirrored on a 375 point width. Left to right, the icon spans 15 to 39 and the text
// starts at 54; right to left, the icon starts at 336 and the text ends at 321. The gap is 15
// points both ways.
TEST_P(VeskToastLook, IconByTypeAndTextOnTheLeadingSide) {
    const auto& c = GetParam();
    setAppLanguage(c.language);
    bool rtl = std::string(c.language) == "ar";
    api().showToast(rtl ? "تم حفظ التمرين" : "Workout saved", c.type, nullptr);
    drain();
    ASSERT_NE(toast(), nullptr);
    auto icon = std::dynamic_pointer_cast<ImageView>(toast()->viewWithAccessibilityIdentifier("toast.icon"));
    double top = StatusBar::shared().height() + 13;
    if (c.icon) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->image(), imageNamed(c.icon));
        // Without this check a missing picture would pass, since both sides of the comparison
        // above would be null.
        ASSERT_NE(icon->image(), nullptr);
        EXPECT_DOUBLE_EQ(icon->frame().minX(), rtl ? 375 - 15 - 24 : 15);
        EXPECT_TRUE(icon->frame() == Rect(icon->frame().minX(), top, 24, 24));
    } else {
        // A type without an icon still keeps the icon's room: the text edge checked below is the
        // same 54 points for every type.
        EXPECT_EQ(icon, nullptr);
    }
    auto label = toastLabel();
    ASSERT_NE(label, nullptr);
    if (rtl) {
        EXPECT_DOUBLE_EQ(label->frame().maxX(), 375 - 54);
        EXPECT_EQ(label->textAlignment(), TextAlignment::Right);
    } else {
        EXPECT_DOUBLE_EQ(label->frame().minX(), 54);
        EXPECT_EQ(label->textAlignment(), TextAlignment::Left);
    }
    advance(0.4);
    keepPNG("toast-type" + std::to_string(c.type) + "-" + c.language);
}

INSTANTIATE_TEST_SUITE_P(Types, VeskToastLook,
                         ::testing::Values(ToastLook{0, "icon_toast_success", "en"},
                                           ToastLook{1, "icon_toast_notice", "en"},
                                           ToastLook{2, "icon_toast_warning", "en"}, ToastLook{5, nullptr, "en"},
                                           ToastLook{0, "icon_toast_success", "ar"},
                                           ToastLook{2, "icon_toast_warning", "ar"}, ToastLook{5, nullptr, "ar"}),
                         [](const auto& info) {
                             // Test names must be unique and hold only letters, digits and
                             // underscores, so type and language are both in it, as in "Type0_ar".
                             return "Type" + std::to_string(info.param.type) + "_" + info.param.language;
                         });

}  // namespace
