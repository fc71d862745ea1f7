#include "app/shell/VeskTabPlaceholderViewController.h"

#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTrainNavigationView.h"
#include "platform/ui/ConstraintMaker.h"

void VeskTabPlaceholderViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    auto header = std::make_shared<VeskTrainNavigationView>();
    header->configWithTitle(localizedText(titleKey_), nullptr);
    header->titleLabel()->setAccessibilityIdentifier("tab.title");
    view()->addSubview(header);
    header->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.top().left().right().equalTo(*view());
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });
}
