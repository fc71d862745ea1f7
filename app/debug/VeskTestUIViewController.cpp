#include "app/debug/VeskTestUIViewController.h"

#include "app/Daily/VeskHistoryViewController.h"
#include "app/Guide/VeskGuideResultController.h"
#include "app/Guide/View/VeskSelectFocusPartView.h"
#include "app/Setting/VC/VeskSyncAlertController.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/rating/VeskSettingStarRateViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;
using platform::Rect;

void VeskTestUIViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::whiteColor());
    view()->setAccessibilityIdentifier("testUI.page");
    std::weak_ptr<VeskTestUIViewController> weak =
        std::static_pointer_cast<VeskTestUIViewController>(platform::sharedFrom(this));
    view()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& g) {
        if (auto screen = weak.lock()) screen->tapAction(g);
    }));
}

void VeskTestUIViewController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    auto& keyboard = platform::KeyboardManager::sharedManager();
    keyboard.setEnable(false);
    keyboard.setShouldResignOnTouchOutside(false);
    keyboard.setEnableAutoToolbar(false);
}

void VeskTestUIViewController::tapAction(platform::GestureRecognizer& tap) {
    if (tap.state() == platform::GestureRecognizerState::Ended) showPartsView();
}

void VeskTestUIViewController::showPartsView() {
    auto parts = VeskSelectFocusPartView::make();
    parts->configWithType(0);
    const double top = VeskScreen::statusBarAndNavigationBarHeight();
    parts->setFrame({0, top, view()->bounds().width(), view()->bounds().height() - top});
    view()->addSubview(parts);
}

void VeskTestUIViewController::showButton() {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(std::string("测试"), platform::kControlStateNormal);
    button->setTitleColor(Color::rgb(0, 1, 1), platform::kControlStateNormal);
    button->layer().setBorderColor(Color::redColor());
    button->layer().setBorderWidth(4);
    button->layer().setCornerRadius(8);
    button->setFrame({(view()->bounds().width() - 80) / 2, (view()->bounds().height() - 50) / 2, 80, 50});
    std::weak_ptr<VeskTestUIViewController> weak =
        std::static_pointer_cast<VeskTestUIViewController>(platform::sharedFrom(this));
    button->addTarget([weak](platform::Control&, const platform::Event*) {
        if (auto screen = weak.lock()) screen->testAction();
    }, platform::kControlEventTouchUpInside);
    view()->addSubview(button);
}

void VeskTestUIViewController::testAction() { showGuideResultVC(); }

void VeskTestUIViewController::showGuideResultVC() {
    if (auto nav = navigationController())
        nav->pushViewController(platform::ViewController::make<VeskGuideResultController>(), true);
}

void VeskTestUIViewController::showHistoryVC() {
    if (auto nav = navigationController())
        nav->pushViewController(platform::ViewController::make<VeskHistoryViewController>(), true);
}

void VeskTestUIViewController::showScoreVC() {
    auto sheet = platform::ViewController::make<VeskSettingStarRateViewController>();
    sheet->setModalPresentationStyle(platform::ModalPresentationStyle::OverFullScreen);
    setModalPresentationStyle(platform::ModalPresentationStyle::OverCurrentContext);
    if (auto presented = presentedViewController()) presented->presentViewController(sheet, true);
    else presentViewController(sheet, false);
}

void VeskTestUIViewController::showSyncAlert() {
    presentViewController(platform::ViewController::make<VeskSyncAlertController>(), true);
}

void VeskTestUIViewController::testFrameRTL() {
    auto square = std::make_shared<platform::View>(Rect{0, 150, 50, 50});
    square->setBackgroundColor(Color::rgb(0, 1, 1));
    VeskFrame::setTrailing(*square, 325);
    view()->addSubview(square);
}
