#pragma once
// RBAutoBackupDoneView: a banner that drops in from the top edge (0.3 s) with an icon and a short text and goes
// up again by itself after showInterval seconds. One at a time: showing a banner takes the earlier one off the
// window at once (it is the window's view tagged 1111) together with its pending hide. A tap hides it; a tap
// left of the rightmost 56 points also calls tapDone.
//
// Made from the interface file "RBAutoBackupDoneView" (initWithNib), whose look is a near-black bar.
// The sync configuration shows one for the states other than a sync's success or failure. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class RBAutoBackupDoneView : public platform::View {
public:
    static constexpr const char* kNibName = "RBAutoBackupDoneView";
    static constexpr int64_t kBannerTag = 1111;
    static constexpr double kAnimation = 0.3;
    static constexpr double kPlainTapWidth = 56;

    // The first view of the interface file; registers it on first use.
    static std::shared_ptr<RBAutoBackupDoneView> initWithNib();
    static void registerNib();

    RBAutoBackupDoneView();
    std::string className() const override { return "RBAutoBackupDoneView"; }
    // The tap recogniser.
    void awakeFromNib() override;

    // Stored only.
    std::weak_ptr<platform::Button> contentBtn;
    int64_t showType = 0;
    float showInterval = 0;
    std::function<void(RBAutoBackupDoneView&)> tapDone;
    // The added-to-favourites text, else with forDown the network-error text, else the replaced text.
    bool forCollect = false;
    bool forDown = false;

    void show();
    void hidden();
    // The tap recogniser's action, once the tap has ended; x is where it was, in the banner.
    void tap(double x);

    const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<platform::Label>& textLabel() const { return textLabel_; }

private:
    std::shared_ptr<platform::ImageView> iconView_;
    std::shared_ptr<platform::Label> textLabel_;
};
