// The plan-change dialog: option 0 chosen at start, the answer only after the dismissal, cancel and the
// backdrop answering nothing, the option cards (one with a second line, all 68 high, a list as high as its
// content) and the right-to-left layout.
#include <gtest/gtest.h>

#include "app/Tool/VeskScreen.h"
#include "app/plans/VeskTrainChangeAlertCell.h"
#include "app/plans/VeskTrainChangeAlertController.h"
#include "platform/ui/ViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

// Keeps every answer in order, so a test sees repeated calls as well as wrong values. onAnswer
// runs inside the call and lets a test look at the dialog at that very moment.
struct Delegate : VeskEquipmentAlertControllerDelegate {
    std::vector<int64_t> answers;
    std::function<void()> onAnswer;
    void saveWithType(int64_t type) override {
        answers.push_back(type);
        if (onAnswer) onAnswer();
    }
};

class VeskPlanChangeDialog : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        presenter = std::make_shared<platform::ViewController>();
        platform::setRootViewController(window(), presenter);
    }
    void TearDown() override {
        platform::setRootViewController(window(), nullptr);
        VeskAppUiFixture::TearDown();
    }
    std::shared_ptr<VeskTrainChangeAlertController> show() {
        auto sheet = platform::ViewController::make<VeskTrainChangeAlertController>();
        // The delegate is set before presenting, so no answer can come while there is nobody to
        // receive it.
        sheet->setDelegate(delegate);
        presenter->presentViewController(sheet, true);
        advance(0.5);
        window()->layoutIfNeeded();
        // The list is as high as its content, and that height is known once the cells are laid
        // out; the second pass applies it.
        window()->layoutIfNeeded();
        return sheet;
    }
    static platform::Rect frameOf(const platform::View& v) { return v.convertRectToView(v.bounds(), nullptr); }
    // Each option is a section with the single row 0, so the section number is the option number.
    // The result is null if the list has no such cell, which callers that dereference it have to
    // rule out.
    std::shared_ptr<VeskTrainChangeAlertCell> cell(VeskTrainChangeAlertController& sheet, int64_t section) {
        return std::dynamic_pointer_cast<VeskTrainChangeAlertCell>(
            sheet.containerView()->cellForRowAtIndexPath({section, 0}));
    }
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<platform::ViewController> presenter;
};

TEST_F(VeskPlanChangeDialog, SavingUntouchedAnswersRegenerateThisPlanOnceClosed) {
    auto sheet = show();
    EXPECT_EQ(sheet->seletModel().type, 0);
    bool presentedAtAnswer = true;
    // Records whether the dialog is still up when the answer arrives. The captured locals outlive
    // the call because the test moves the clock itself.
    delegate->onAnswer = [&] { presentedAtAnswer = sheet->isPresented(); };
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("planChange.save")));
    // No time has passed since the tap, so the dialog is still closing and must not have answered
    // yet.
    EXPECT_TRUE(delegate->answers.empty());
    advance(0.5);
    EXPECT_EQ(delegate->answers, std::vector<int64_t>{0});
    EXPECT_FALSE(presentedAtAnswer);
}

TEST_F(VeskPlanChangeDialog, TheTappedCardIsTheAnswerAndStaysChosenOnASecondTap) {
    auto sheet = show();
    // The second tap hits a card that is already chosen; it must not switch the choice off and
    // leave the dialog without an answer.
    for (int tap = 0; tap < 2; ++tap) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("planChange.option.2")));
        window()->layoutIfNeeded();
    }
    EXPECT_FALSE(sheet->tipModels()[0].isSelected);
    EXPECT_TRUE(sheet->tipModels()[2].isSelected);
    // The models and the cells are checked separately, as a changed model does not prove that the
    // tick on screen has moved.
    EXPECT_TRUE(cell(*sheet, 0)->signImageView()->isHidden());
    EXPECT_FALSE(cell(*sheet, 2)->signImageView()->isHidden());
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("planChange.save")));
    advance(0.5);
    EXPECT_EQ(delegate->answers, std::vector<int64_t>{2});
}

TEST_F(VeskPlanChangeDialog, CancelAndTheBackdropAnswerNothing) {
    // Each round opens its own dialog over the same presenter, so the first must be fully closed
    // before the second. The delegate is shared, and the one check after the loop covers both ways
    // of leaving.
    for (const char* control : {"planChange.cancel", "planChange.backdrop"}) {
        auto sheet = show();
        if (std::string(control) == "planChange.backdrop")
            ASSERT_TRUE(driver().tap(platform::Point{VeskScreen::width() / 2, 60}));  // above the card
        else
            ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier(control)));
        advance(0.5);
        EXPECT_FALSE(sheet->isPresented()) << control;
    }
    EXPECT_TRUE(delegate->answers.empty());
}

struct DialogScreen {
    const char* profile;
    const char* language;
};

class VeskPlanChangeDialogScreens : public VeskPlanChangeDialog, public ::testing::WithParamInterface<DialogScreen> {
protected:
    // Chosen in the constructor, ahead of SetUp, so that the window is set up for this profile.
    VeskPlanChangeDialogScreens() { useProfile(GetParam().profile); }
};

TEST_P(VeskPlanChangeDialogScreens, CardsOfOneHeightWithOneSecondLineAndTheSideOfTheLanguage) {
    setAppLanguage(GetParam().language);
    const bool rtl = std::string(GetParam().language) == "ar";
    auto sheet = show();
    const auto card = frameOf(*sheet->contentView());
    // A screen 375 wide gives a card of 339.
    EXPECT_NEAR(card.width(), VeskScreen::width() - 36, 0.5);
    EXPECT_NEAR(card.maxY(), VeskScreen::height() - 20 - VeskScreen::bottomSafeHeight(), 0.5);
    EXPECT_NEAR(sheet->containerView()->frame().height(), sheet->containerView()->contentSize().height, 0.5);
    // Three cards of 68 with two gaps of 10 make 224. The wider tolerance leaves room for small
    // rounding differences in several heights.
    EXPECT_NEAR(sheet->containerView()->contentSize().height, 3 * 68 + 2 * 10, 1.5);
    for (int64_t section = 0; section < 3; ++section) {
        auto option = cell(*sheet, section);
        ASSERT_TRUE(option);
        EXPECT_NEAR(option->frame().height(), 68, 0.5);
        // The last option alone has a second line and the first alone starts with the tick, yet
        // the height check above holds for all three.
        EXPECT_EQ(option->subTitleLabel()->isHidden(), section != 2);
        EXPECT_EQ(option->signImageView()->isHidden(), section != 0);
        EXPECT_EQ(option->titleLabel()->textAlignment(),
                  rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
        const auto text = frameOf(*option->titleLabel());
        // The texts must stay inside the fixed height, which matters most for the card with two
        // lines and on the narrow screen.
        EXPECT_GE(text.minY(), frameOf(*option).minY()) << section;
        EXPECT_LE(frameOf(*option->subTitleLabel()).maxY(), frameOf(*option).maxY()) << section;
    }
    EXPECT_EQ(sheet->titleLabel()->textAlignment(), rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    // The coach sits at the trailing edge: the left one in right to left.
    auto tick = frameOf(*cell(*sheet, 0)->signImageView());
    // One comparison serves both directions: the tick's middle lies left of the card's middle in
    // Arabic and not left of it in English.
    EXPECT_EQ(tick.midX() < card.midX(), rtl);
    keepPNG(std::string("plan-change-") + GetParam().language + "-" + GetParam().profile);
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskPlanChangeDialogScreens,
                         ::testing::Values(DialogScreen{"phone-375", "en"}, DialogScreen{"phone-375", "ar"},
                                           DialogScreen{"phone-320x568", "en"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.language) + "_" + info.param.profile;
                             // Hyphens are not allowed in test names, so "ar_phone-375" becomes
                             // "ar_phone_375".
                             for (auto& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
