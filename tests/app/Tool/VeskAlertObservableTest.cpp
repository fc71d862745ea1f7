#include "app/Tool/VeskAlertObservable.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/UiDriverFixture.h"

namespace {

using platform::AlertActionStyle;

class VeskAlertObservableTest : public testsupport::UiDriverFixture {
protected:
    void SetUp() override {
        UiDriverFixture::SetUp();
        presenter_ = platform::ViewController::make<platform::ViewController>();
        platform::setRootViewController(window(), presenter_);
        advance(0.1);
    }
    std::vector<AlertActionStyle> tap(std::optional<std::string> confirm, std::optional<std::string> cancel,
                                      const std::string& button, size_t* actions = nullptr) {
        std::vector<AlertActionStyle> seen;
        showAlertObservable("Discard the changes?", std::nullopt, confirm, cancel, presenter_)
            .subscribe([&](AlertActionStyle style) { seen.push_back(style); });
        advance(0.5);
        auto alert = std::dynamic_pointer_cast<platform::AlertController>(presenter_->presentedViewController());
        EXPECT_TRUE(alert);
        if (alert && actions) *actions = alert->actions().size();
        EXPECT_TRUE(driver().tap(platform::ViewQuery::withText(button)));
        advance(0.5);
        return seen;
    }
    std::shared_ptr<platform::ViewController> presenter_;
};

TEST_F(VeskAlertObservableTest, EmitsTheStyleOfTheTappedButton) {
    EXPECT_EQ(tap("YES", "NO", "YES"), (std::vector<AlertActionStyle>{AlertActionStyle::Default}));
    EXPECT_EQ(tap("YES", "NO", "NO"), (std::vector<AlertActionStyle>{AlertActionStyle::Cancel}));
}

TEST_F(VeskAlertObservableTest, OnlyACancelTitleShowsOneButtonThatEmitsCancel) {
    size_t actions = 0;
    EXPECT_EQ(tap(std::nullopt, "NO", "NO", &actions), (std::vector<AlertActionStyle>{AlertActionStyle::Cancel}));
    EXPECT_EQ(actions, 1u);
}

}  // namespace
