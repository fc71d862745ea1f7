// The responder chain: view → superview → owning controller → window → application; first-responder status
// kept per window; actions sent without a target; ending editing.
#include <string>
#include <vector>

#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;
using uitest::UiTest;

namespace {

// A view that can hold the keyboard (a text field), and may refuse to give it up.
class Field : public View {
public:
    using View::View;
    bool canBecomeFirstResponder() const override { return true; }
    bool canResignFirstResponder() const override { return mayResign; }
    bool resignFirstResponder() override {
        ++resigns;
        return View::resignFirstResponder();
    }
    bool mayResign = true;
    int resigns = 0;
};

// Performs one named action and remembers who sent it.
class Performer : public Responder {
public:
    explicit Performer(std::string action, bool controller = false)
        : action_(std::move(action)), controller_(controller) {}
    bool isViewController() const override { return controller_; }
    bool canPerformAction(std::string_view action, Object*) const override { return action == action_; }
    void performAction(std::string_view, Object* sender, const Event*) override { senders.push_back(sender); }
    std::shared_ptr<Responder> nextResponder() const override { return next.lock(); }
    std::vector<Object*> senders;
    std::weak_ptr<Responder> next;

private:
    std::string action_;
    bool controller_;
};

class ActionField : public Field {
public:
    using Field::Field;
    bool canPerformAction(std::string_view action, Object*) const override { return action == "copy:"; }
    void performAction(std::string_view, Object*, const Event*) override { ++copies; }
    int copies = 0;
};

}  // namespace

TEST_F(UiTest, TheChainRunsThroughControllerWindowAndApplication) {
    makeStage();
    auto app = std::make_shared<Performer>("terminate:");
    Window::setApplicationResponder(app);
    auto controller = std::make_shared<Performer>("back:", true);
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto leaf = std::make_shared<View>(Rect(0, 0, 10, 10));
    root->setViewControllerResponder(controller);
    controller->next = window;  // the controller's view sits in the window
    window->addSubview(root);
    root->addSubview(leaf);

    std::vector<Responder*> chain;
    for (std::shared_ptr<Responder> r = leaf; r; r = r->nextResponder()) chain.push_back(r.get());
    EXPECT_EQ(chain, (std::vector<Responder*>{leaf.get(), root.get(), controller.get(), window.get(), app.get()}));
    // The owning controller is the first controller up the chain.
    std::shared_ptr<Responder> owner;
    for (auto r = leaf->nextResponder(); r && !owner; r = r->nextResponder())
        if (r->isViewController()) owner = r;
    EXPECT_EQ(owner, controller);
    EXPECT_EQ(leaf->targetForAction("back:", nullptr), controller);
    EXPECT_EQ(leaf->targetForAction("terminate:", nullptr), app);
    EXPECT_EQ(leaf->targetForAction("paste:", nullptr), nullptr);
}

TEST_F(UiTest, FirstResponderStatusIsKeptByTheWindow) {
    makeStage();
    auto a = std::make_shared<Field>(Rect(0, 0, 10, 10));
    auto b = std::make_shared<Field>(Rect(0, 20, 10, 10));
    auto plain = std::make_shared<View>();
    // Outside a window nothing can become first responder.
    EXPECT_FALSE(a->becomeFirstResponder());
    window->addSubview(a);
    window->addSubview(b);
    window->addSubview(plain);
    EXPECT_FALSE(plain->becomeFirstResponder());
    EXPECT_TRUE(a->becomeFirstResponder());
    EXPECT_TRUE(a->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), a);
    EXPECT_TRUE(a->becomeFirstResponder());  // again: nothing changes
    EXPECT_EQ(a->resigns, 0);
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_EQ(a->resigns, 1);
    EXPECT_FALSE(a->isFirstResponder());
    // A responder that refuses to resign keeps the status.
    b->mayResign = false;
    EXPECT_FALSE(a->becomeFirstResponder());
    EXPECT_TRUE(b->isFirstResponder());
    EXPECT_FALSE(b->resignFirstResponder());
    b->mayResign = true;
    EXPECT_TRUE(b->resignFirstResponder());
    EXPECT_EQ(window->firstResponder(), nullptr);
}

TEST_F(UiTest, AFirstResponderLeavingItsWindowGivesTheStatusUp) {
    makeStage();
    auto box = std::make_shared<View>();
    auto field = std::make_shared<Field>();
    window->addSubview(box);
    box->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    box->removeFromSuperview();
    EXPECT_EQ(field->resigns, 1);
    EXPECT_EQ(window->firstResponder(), nullptr);
}

TEST_F(UiTest, EndEditingResignsTheFirstResponderInsideTheView) {
    makeStage();
    auto form = std::make_shared<View>();
    auto elsewhere = std::make_shared<View>();
    auto field = std::make_shared<Field>();
    window->addSubview(form);
    window->addSubview(elsewhere);
    form->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(elsewhere->endEditing(false));  // not its field: nothing happens
    EXPECT_TRUE(field->isFirstResponder());
    field->mayResign = false;
    EXPECT_FALSE(form->endEditing(false));
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(form->endEditing(true));  // forced
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_TRUE(form->endEditing(false));  // nothing left to resign
}

TEST_F(UiTest, ActionsWithoutATargetGoToTheFirstResponderAndUpTheChain) {
    makeStage();
    auto app = std::make_shared<Performer>("vesk_findFirstResponder:");
    Window::setApplicationResponder(app);
    auto field = std::make_shared<ActionField>();
    auto button = std::make_shared<View>();
    window->addSubview(field);
    window->addSubview(button);

    // No first responder: the chain starts at the sender.
    EXPECT_TRUE(Responder::sendAction("vesk_findFirstResponder:", nullptr, button.get()));
    EXPECT_EQ(app->senders, (std::vector<Object*>{button.get()}));
    EXPECT_FALSE(Responder::sendAction("copy:", nullptr, button.get()));

    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(Responder::sendAction("copy:", nullptr, button.get()));
    EXPECT_EQ(field->copies, 1);
    EXPECT_TRUE(Responder::sendAction("vesk_findFirstResponder:", nullptr, button.get()));
    EXPECT_EQ(app->senders.size(), 2u);

    // With a target the action goes there or nowhere.
    EXPECT_TRUE(Responder::sendAction("copy:", field, nullptr));
    EXPECT_EQ(field->copies, 2);
    EXPECT_FALSE(Responder::sendAction("vesk_findFirstResponder:", field, nullptr));
    // No sender and no target: nowhere to start.
    EXPECT_FALSE(Responder::sendAction("copy:", nullptr, nullptr));
}
