#pragma once
// The root of a tab whose screen is not there yet: the tab page header (VeskTrainNavigationView) with the
// tab's title. It answers the class name of the screen it stands for, so that what looks at a tab's root by
// name sees the same.
#include <memory>
#include <string>

#include "app/shell/VeskBaseViewController.h"

class VeskTrainNavigationView;

class VeskTabPlaceholderViewController : public VeskBaseViewController {
public:
    VeskTabPlaceholderViewController(std::string titleKey, std::string standsFor)
        : titleKey_(std::move(titleKey)), standsFor_(std::move(standsFor)) {}
    std::string className() const override { return standsFor_; }
    const std::string& titleKey() const { return titleKey_; }

    void viewDidLoad() override;
    // The tab page header.
    const std::shared_ptr<VeskTrainNavigationView>& navigationView() const { return navigationView_; }

private:
    std::shared_ptr<VeskTrainNavigationView> navigationView_;
    std::string titleKey_;
    std::string standsFor_;
};
