// Controllers: a navigation stack two screens deep (its buttons push, pop and present an alert or a sheet;
// the leading edge swipes back), tabs of navigation stacks with their bar, an alert with a text field and an
// action sheet with its cancel card.
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/graphics/GeneratedImage.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// Holds the controller whose view it shows (a view only refers to its controller weakly).
class ControllerScreen : public View {
public:
    // The controller is stored before the body runs, since its view is fetched from the member.
    // The view fills this one and follows its size.
    ControllerScreen(Size size, ViewControllerPtr controller) : View(Rect{{0, 0}, size}), held(std::move(controller)) {
        const auto& view = held->view();
        view->setFrame(bounds());
        view->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
        addSubview(view);
        // It is on screen from the start, so that its stacks animate and its screens appear.
        held->beginAppearanceTransition(true, false);
        held->endAppearanceTransition();
    }
    ViewControllerPtr held;
    // For controllers whose views are added next to the first one's and which would otherwise have
    // no owner.
    std::vector<ViewControllerPtr> alsoHeld;
};

// Wraps a plain function as a control handler that runs when a touch ends inside the button. The
// action is called unchecked, so it must not be empty.
std::shared_ptr<Button> actionButton(const std::string& title, std::function<void()> action) {
    auto button = Button::buttonWithType(ButtonType::System);
    button->setTitle(title, kControlStateNormal);
    button->titleLabel()->setFont(Font::systemFontOfSize(17, SystemFontWeight::Medium));
    button->addTarget([action = std::move(action)](Control&, const Event*) { action(); }, kControlEventTouchUpInside);
    return button;
}

// Makes a new alert on each call, so each presentation has its own controller and starts again
// with the same text. The actions carry no handler: neither of them does anything with the name.
std::shared_ptr<AlertController> renameAlert() {
    auto alert = AlertController::make("Rename plan", "Give the plan a name you will recognise.",
                                       AlertControllerStyle::Alert);
    alert->addTextField([](TextField& field) {
        field.setPlaceholder("Plan name");
        field.setText("Push day");
        field.setClearButtonMode(TextFieldViewMode::WhileEditing);
    });
    alert->addAction(AlertAction::make("Cancel", AlertActionStyle::Cancel));
    alert->addAction(AlertAction::make("Save", AlertActionStyle::Default));
    return alert;
}

// Also new on each call and without handlers. The styles, not the order, set the destructive and
// cancel entries apart from the plain ones.
std::shared_ptr<AlertController> equipmentSheet() {
    auto sheet = AlertController::make("Equipment changed", "How should the plans follow?",
                                       AlertControllerStyle::ActionSheet);
    sheet->addAction(AlertAction::make("Only this plan", AlertActionStyle::Default));
    sheet->addAction(AlertAction::make("All my plans", AlertActionStyle::Default));
    sheet->addAction(AlertAction::make("Reset the plan", AlertActionStyle::Destructive));
    sheet->addAction(AlertAction::make("Cancel", AlertActionStyle::Cancel));
    return sheet;
}

// A screen of the stack: a title, a line of text and buttons one under the other.
class DemoScreen : public ViewController {
public:
    DemoScreen(std::string title, std::string text, Color background)
        : text_(std::move(text)), background_(background) {
        setTitle(std::move(title));
    }
    // Runs when the view is first loaded. The label goes into views_ here, ahead of the buttons,
    // because the layout treats the first entry as the text.
    void viewDidLoad() override {
        const auto& v = view();
        v->setBackgroundColor(background_);
        auto label = std::make_shared<Label>();
        label->setText(text_);
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        label->setFont(Font::systemFontOfSize(15));
        label->setTextColor(hex("#5C5F6B"));
        v->addSubview(label);
        views_.push_back(label);
    }
    // Call it once the view is loaded, as the callers do with loadViewIfNeeded, so that the label
    // is already first in the list. Buttons then stand in the order in which they were added.
    void addButton(const std::string& title, std::function<void()> action) {
        auto button = actionButton(title, std::move(action));
        view()->addSubview(button);
        views_.push_back(button);
    }
    // Stacks the views from 110 down, the text 60 high and the buttons 44, with 8 between them:
    // the text is at 110 and the first three buttons are at 178, 230 and 282. The frames follow
    // the view's width on each layout.
    void viewDidLayoutSubviews() override {
        double y = 110;
        double w = view()->bounds().width();
        for (const auto& v : views_) {
            double h = v == views_.front() ? 60 : 44;
            v->setFrame({{24, y}, {w - 48, h}});
            y += h + 8;
        }
    }

private:
    std::string text_;
    Color background_;
    std::vector<ViewPtr> views_;
};

ViewPtr navigation(Size size) {
    auto root = std::make_shared<DemoScreen>("Workouts", "The root of the stack. Push a screen, then swipe back "
                                                         "from the leading edge.",
                                             hex("#F2F2F4"));
    auto nav = NavigationController::make(ViewControllerPtr(root));
    // The stack owns its screens, and they own their buttons and handlers. A strong reference in a
    // handler would close that circle and nothing in it would be freed.
    std::weak_ptr<NavigationController> weakNav = nav;
    // Captures by value because the Push button keeps a copy and calls it long after this function
    // has returned. Each call builds a new detail screen, so the stack can grow with the same kind
    // of screen.
    auto makeDetail = [weakNav] {
        auto detail = std::make_shared<DemoScreen>("Bench press", "A pushed screen.", hex("#FFFFFF"));
        // Weak for the same reason: the two handlers that present something belong to buttons of
        // this very screen.
        std::weak_ptr<DemoScreen> weakDetail = detail;
        detail->loadViewIfNeeded();
        detail->addButton("Pop", [weakNav] {
            if (auto n = weakNav.lock()) n->popViewControllerAnimated(true);
        });
        detail->addButton("Show an alert", [weakDetail] {
            if (auto d = weakDetail.lock()) d->presentViewController(renameAlert(), true);
        });
        detail->addButton("Show an action sheet", [weakDetail] {
            if (auto d = weakDetail.lock()) d->presentViewController(equipmentSheet(), true);
        });
        return detail;
    };
    root->loadViewIfNeeded();
    root->addButton("Push", [weakNav, makeDetail] {
        if (auto n = weakNav.lock()) n->pushViewController(makeDetail(), true);
    });
    // The screen is made first, so the stack is in place and has appeared with its root; the
    // detail is then pushed without animation. The gallery thus opens two deep, with something to
    // swipe back from.
    auto screen = std::make_shared<ControllerScreen>(size, nav);
    nav->pushViewController(makeDetail(), false);
    return screen;
}

ViewPtr tabs(Size size) {
    struct Tab {
        const char* title;
        const char* color;
    };
    const std::vector<Tab> list{{"Training", "#354AD8"}, {"Custom", "#27AE60"}, {"Exercises", "#F2994A"},
                                {"Report", "#EB5757"}, {"Mine", "#9B51E0"}};
    auto controller = ViewController::make<TabBarController>();
    // Each tab gets a navigation stack of its own, and the title and icons are set on the stack's
    // item, since the stacks are what the tab controller holds.
    std::vector<ViewControllerPtr> stacks;
    for (const auto& tab : list) {
        auto screen = std::make_shared<DemoScreen>(tab.title, std::string("The ") + tab.title + " tab's stack.",
                                                   hex("#F2F2F4"));
        auto stack = NavigationController::make(ViewControllerPtr(screen));
        // Draws the same shape in the colour asked for: grey for the normal state and the tab's
        // own colour for the selected one.
        auto icon = [&](const Color& c) { return GeneratedImage::roundedRect(c, {24, 24}, kAllCorners, 7, 3); };
        stack->tabBarItem()->setTitle(tab.title);
        stack->tabBarItem()->setImage(icon(Color::white(0.6)));
        stack->tabBarItem()->setSelectedImage(icon(hex(tab.color)));
        stacks.push_back(stack);
    }
    controller->setViewControllers(stacks);
    TabBarAppearance look;
    look.backgroundColor = Color::whiteColor();
    look.normal.titleFont = Font::systemFontOfSize(11);
    look.normal.titleColor = Color::white(0, 0.6);
    look.selected.titleFont = Font::systemFontOfSize(11, SystemFontWeight::Bold);
    look.selected.titleColor = hex("#354AD8");
    controller->tabBar()->setStandardAppearance(look);
    // Given the same look as the standard appearance, so the bar does not change when content is
    // scrolled to its edge.
    controller->tabBar()->setScrollEdgeAppearance(look);
    controller->tabBar()->layer().setShadowColor(hex("#83848C"));
    controller->tabBar()->layer().setShadowOpacity(0.1);
    controller->tabBar()->layer().setShadowRadius(12);
    auto screen = std::make_shared<ControllerScreen>(size, controller);
    // Indices count from 0, so this opens on "Custom".
    controller->setSelectedIndex(1);
    return screen;
}

// An alert or a sheet over a screen of text, as it stands once presented.
ViewPtr overContent(Size size, const std::shared_ptr<AlertController>& alert) {
    auto backdrop = std::make_shared<DemoScreen>("Plan", "The screen under the alert.", hex("#FFFFFF"));
    auto screen = std::make_shared<ControllerScreen>(size, backdrop);
    // The alert's view is laid over the backdrop by hand, without presenting the controller, so no
    // transition runs and the finished state shows at once.
    const auto& view = alert->view();
    view->setFrame(screen->bounds());
    screen->addSubview(view);
    // A view refers to its controller only weakly, so without this the alert's controller could be
    // gone once the caller's pointer is.
    screen->alsoHeld.push_back(alert);
    return screen;
}

// These two fit the alert builders to the form the gallery registers: a function from a size to a
// view.
ViewPtr alert(Size size) { return overContent(size, renameAlert()); }
ViewPtr actionSheet(Size size) { return overContent(size, equipmentSheet()); }

}  // namespace

VESK_GALLERY_SCREEN("Navigation", navigation)
VESK_GALLERY_SCREEN("Tabs", tabs)
VESK_GALLERY_SCREEN("Alert", alert)
VESK_GALLERY_SCREEN("Action sheet", actionSheet)
