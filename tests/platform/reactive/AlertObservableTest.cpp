// An alert as a stream: the tapped button's index once, then the end; a subscription given up leaves the
// alert up and hears nothing; no presenter, no alert.
#include <gtest/gtest.h>

#include <vector>

#include "platform/reactive/AlertObservable.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

class AlertObservableTest : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since window() is used just below.
        UiDriverFixture::SetUp();
        presenter_ = ViewController::make<ViewController>();
        setRootViewController(window(), presenter_);
        advance(0.1);
    }
    // The stream gives a button's place in this list, whatever its style: YES is 0 and NO is 1.
    rx::Observable<int64_t> ask() {
        return rx::alertObservable(presenter_, "Leave without saving?", std::nullopt,
                                   {{"YES", AlertActionStyle::Default}, {"NO", AlertActionStyle::Cancel}});
    }
    std::shared_ptr<ViewController> presenter_;
};

TEST_F(AlertObservableTest, TheTappedButtonsIndexComesOnceThenTheStreamEnds) {
    std::vector<int64_t> seen;
    bool completed = false;
    // Nothing else holds the subscription, so the stream has to stay alive on its own until a
    // button is tapped.
    ask().subscribe([&](int64_t i) { seen.push_back(i); }, {}, [&] { completed = true; });
    advance(0.5);
    ASSERT_NE(presenter_->presentedViewController(), nullptr);
    EXPECT_TRUE(driver().tap(ViewQuery::withText("NO")));
    advance(0.5);
    EXPECT_EQ(seen, (std::vector<int64_t>{1}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(presenter_->presentedViewController(), nullptr);
}

TEST_F(AlertObservableTest, GivingUpTheSubscriptionLeavesTheAlertUpAndHearsNothing) {
    std::vector<int64_t> seen;
    auto subscription = ask().subscribe([&](int64_t i) { seen.push_back(i); });
    advance(0.5);
    // Disposing cuts only the listener. The alert is still presented, and its button can still be
    // tapped, but the index goes nowhere.
    subscription.dispose();
    ASSERT_NE(presenter_->presentedViewController(), nullptr);
    EXPECT_TRUE(driver().tap(ViewQuery::withText("YES")));
    advance(0.5);
    EXPECT_TRUE(seen.empty());

    // The presenter is passed as a weak pointer. Its only owner ends with the block below, so by
    // the time of the subscription there is nothing to present on.
    std::weak_ptr<ViewController> gone;
    {
        auto temporary = ViewController::make<ViewController>();
        gone = temporary;
    }
    bool any = false;
    // With the presenter gone, subscribing must simply give no index.
    rx::alertObservable(gone, "t", std::nullopt, {{"OK"}}).subscribe([&](int64_t) { any = true; });
    advance(0.5);
    EXPECT_FALSE(any);
}

}  // namespace
