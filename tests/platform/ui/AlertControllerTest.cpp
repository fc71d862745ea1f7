/*
 * Drives an alert controller through its whole life on a clock that the test moves forward by
 * hand. Actions and text fields are added first, a root controller presents the alert, a tap lands
 * in window coordinates, and advancing the clock lets the dismissal finish. The shared action
 * builder makes handlers that log their title and note whether the root is still presenting, so a
 * test can tell what ran and also when. Layout checks read frames only after the presentation has
 * had its 0.3 s.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/ControllerTestSupport.h"

using namespace platform;
using Lines = std::vector<std::string>;

class AlertTest : public uitest::ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        root = controller("R");
        setRootViewController(window, root);
    }
    // The handler captures the fixture, so it must not run once the test object is gone. It asks
    // the root whether anything is still presented, which records the order of dismissal and
    // handler.
    std::shared_ptr<AlertAction> action(const std::string& title, AlertActionStyle style = AlertActionStyle::Default) {
        return AlertAction::make(title, style, [this](AlertAction& a) {
            handled.push_back(a.title());
            stillPresented = root->presentedViewController() != nullptr;
        });
    }
    // The 0.3 s step carries the animated presentation to its end before frames are measured, and
    // the frame rendered afterwards gives pixel checks a current picture.
    void show(const std::shared_ptr<AlertController>& alert) {
        root->presentViewController(alert, true);
        advance(0.3);
        renderer->renderFrame();
    }
    static Lines titles(const AlertController& alert) {
        Lines out;
        for (const auto& b : alert.actionButtons()) out.push_back(b->currentTitle().value_or(""));
        return out;
    }
    // A null target view means window coordinates. The centre of the button's own bounds would
    // otherwise be a point near the window's top left corner.
    void tapButton(const std::shared_ptr<Button>& b) { tap(b->convertPointToView(b->bounds().center(), nullptr)); }

    std::shared_ptr<uitest::Recording<>> root;
    Lines handled;
    // Starts true, so the later check for false also fails when no handler ran.
    bool stillPresented = true;
};

TEST_F(AlertTest, AnAlertStacksItsActionsWithTheCancelLastAndRunsTheHandlerAfterTheDismissal) {
    auto alert = AlertController::make("Delete plan?", "This cannot be undone.", AlertControllerStyle::Alert);
    alert->addAction(action("Cancel", AlertActionStyle::Cancel));
    alert->addAction(action("Keep"));
    alert->addAction(action("Delete", AlertActionStyle::Destructive));
    alert->addAction(action("Another cancel", AlertActionStyle::Cancel));  // refused
    // Four were added, but the second cancel is dropped, so three remain.
    EXPECT_EQ(alert->actions().size(), 3u);
    show(alert);
    EXPECT_EQ(titles(*alert), (Lines{"Keep", "Delete", "Cancel"}));
    Rect card = alert->card()->frame();
    EXPECT_EQ(card.width(), AlertController::kAlertWidth);
    EXPECT_NEAR(card.midX(), 375 / 2.0, 0.5);
    EXPECT_NEAR(card.midY(), 667 / 2.0, 0.5);
    auto buttons = alert->actionButtons();
    // Button frames are in the card's coordinates: the first two rows touch, and the last one ends
    // at the card's height.
    EXPECT_EQ(buttons[1]->frame().minY(), buttons[0]->frame().maxY());
    EXPECT_EQ(buttons[2]->frame().maxY(), card.height());
    EXPECT_EQ(at(card.midX(), card.maxY() - 22 - 30), uitest::rgba(248, 248, 248));  // the card over the dim
    uitest::keep(*renderer, "alert");

    tapButton(buttons[1]);
    // Both taps come before the clock moves. The first has already settled the outcome, so "Keep"
    // never reaches the log.
    tapButton(buttons[0]);  // a second tap changes nothing
    EXPECT_TRUE(handled.empty());
    advance(0.3);
    EXPECT_EQ(handled, (Lines{"Delete"}));
    EXPECT_FALSE(stillPresented);
    EXPECT_EQ(alert->view()->window(), nullptr);
}

TEST_F(AlertTest, TwoActionsSitSideBySideWithTheCancelFirst) {
    auto alert = AlertController::make("Rename", std::nullopt, AlertControllerStyle::Alert);
    alert->addAction(action("OK"));
    alert->addAction(action("Cancel", AlertActionStyle::Cancel));
    show(alert);
    // The order is the reverse of the adding order here: with two actions the cancel leads, while
    // in the stack of three it came last.
    EXPECT_EQ(titles(*alert), (Lines{"Cancel", "OK"}));
    auto buttons = alert->actionButtons();
    EXPECT_EQ(buttons[0]->frame().minY(), buttons[1]->frame().minY());
    EXPECT_LT(buttons[0]->frame().minX(), buttons[1]->frame().minX());
    EXPECT_EQ(buttons[0]->frame().width(), AlertController::kAlertWidth / 2);
}

TEST_F(AlertTest, TheTextFieldIsSetUpFocusedAndReadByTheHandler) {
    auto alert = AlertController::make("Name", std::nullopt, AlertControllerStyle::Alert);
    alert->addTextField([](TextField& f) {
        f.setPlaceholder("Plan name");
        f.setText("Push day");
        f.setClearButtonMode(TextFieldViewMode::WhileEditing);
    });
    std::string read;
    // The handler takes its locals by reference, so they must live until the clock step that runs
    // it.
    alert->addAction(AlertAction::make("Save", AlertActionStyle::Default,
                                       [&](AlertAction&) { read = alert->textFields().front()->text(); }));
    show(alert);
    ASSERT_EQ(alert->textFields().size(), 1u);
    auto field = alert->textFields().front();
    EXPECT_EQ(field->placeholder(), "Plan name");
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isDescendantOfView(alert->card().get()));
    field->insertText(" 2");
    tapButton(alert->actionButtons().front());
    advance(0.3);
    EXPECT_EQ(read, "Push day 2");
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(AlertTest, AnActionSheetKeepsTheCancelApartAtTheBottomAndATapBesideItCancels) {
    auto sheet = AlertController::make("Equipment", "Choose how the plans follow", AlertControllerStyle::ActionSheet);
    sheet->addAction(action("Cancel", AlertActionStyle::Cancel));
    sheet->addAction(action("Only this plan"));
    sheet->addAction(action("All plans"));
    sheet->addTextField([](TextField&) {});  // sheets take none
    EXPECT_TRUE(sheet->textFields().empty());
    root->presentViewController(sheet, true);
    // Stops a third of the way through the presentation, where the card must still be shifted down
    // by over 50 points. The next 0.2 s complete it.
    advance(0.1);
    EXPECT_GT(sheet->card()->layer().presentationState().transform.affine().ty, 50);  // rising
    advance(0.2);
    renderer->renderFrame();
    uitest::keep(*renderer, "action-sheet");
    EXPECT_EQ(titles(*sheet), (Lines{"Only this plan", "All plans", "Cancel"}));
    auto cancel = sheet->actionButtons().back();
    Rect cancelFrame = cancel->convertRectToView(cancel->bounds(), nullptr);
    EXPECT_EQ(cancelFrame.maxY(), 667 - 8);
    EXPECT_EQ(sheet->card()->frame().maxY(), cancelFrame.minY() - 8);
    EXPECT_EQ(sheet->actionButtons()[0]->frame().height(), 57);

    // This point lies above the card, so no button is hit, yet the cancel action's handler runs as
    // if it had been tapped.
    tap({187, 100});
    advance(0.3);
    EXPECT_EQ(handled, (Lines{"Cancel"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}
