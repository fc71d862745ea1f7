#include "app/shell/VeskTabPlaceholderViewController.h"

#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

void VeskTabPlaceholderViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    auto title = std::make_shared<platform::Label>();
    title->setText(platform::text::uppercase(localizedText(titleKey_)));
    title->setFont(veskFontOf(13, 24));
    title->setTextColor(platform::Color::blackColor());
    title->setAccessibilityIdentifier("tab.title");
    view()->addSubview(title);
    title->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.top().equalTo(*view()).offset(VeskScreen::statusBarHeight() + 10);
        make.leading().equalTo(*view()).offset(16);
    });
}
