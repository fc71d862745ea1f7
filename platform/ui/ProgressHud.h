#pragma once
// ProgressHud: a rounded bezel over a view with an indeterminate spinner, a label and a detail text, or in
// text mode the texts alone. The HUD covers its view (and follows its size); the bezel sits at the centre,
// moved by `offset`, as large as its content plus `margin` on every side. While the HUD takes touches
// (the default) nothing under it gets them; with user interaction off they pass through to the view below.
//
// Showing fades it in over 0.3 s when animated; hiding fades it out, then removes it from its view when
// removeFromSuperViewOnHide is set and runs the completion block. hideAnimated(animated, delay) hides after
// the delay on the run loop's clock (a later show or hide replaces a waiting one). HUDs carry kTag, so a
// view's HUDs are its direct subviews with that tag (HUDForView answers the front one).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

enum class ProgressHudMode : int64_t { Indeterminate = 0, Text = 5 };

class ProgressHud : public View {
public:
    static constexpr int64_t kTag = 0x48554400;
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kDefaultMargin = 20;
    static constexpr double kDefaultCornerRadius = 5;

    // A HUD covering the view (not yet added to it).
    explicit ProgressHud(const ViewPtr& view);
    std::string className() const override { return "ProgressHud"; }

    // Adds a new HUD to the view, in front, and shows it.
    static std::shared_ptr<ProgressHud> showHUDAddedTo(const ViewPtr& view, bool animated);
    // Hides the front HUD of the view (removed when hidden); false when there is none.
    static bool hideHUDForView(const ViewPtr& view, bool animated);
    static std::shared_ptr<ProgressHud> HUDForView(const ViewPtr& view);
    // Every HUD that is a direct subview of the view, back to front.
    static std::vector<std::shared_ptr<ProgressHud>> allHUDsForView(const ViewPtr& view);

    void showAnimated(bool animated);
    void hideAnimated(bool animated);
    void hideAnimated(bool animated, double afterDelay);
    // Runs after the HUD is hidden (and removed).
    void setCompletionBlock(std::function<void()> block) { completion_ = std::move(block); }
    bool isHiding() const { return hiding_; }

    ProgressHudMode mode() const { return mode_; }
    void setMode(ProgressHudMode mode);
    const std::shared_ptr<Label>& label() const { return label_; }
    const std::shared_ptr<Label>& detailsLabel() const { return detailsLabel_; }
    const std::shared_ptr<ActivityIndicatorView>& indicator() const { return indicator_; }
    // The rounded box; its layer's corner radius is the bezel's radius.
    const ViewPtr& bezelView() const { return bezel_; }
    double margin() const { return margin_; }
    void setMargin(double margin);
    // The bezel's centre moved from the view's centre.
    Point offset() const { return offset_; }
    void setOffset(Point offset);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

    void layoutSubviews() override;

private:
    friend class ProgressHudBezel;
    void layoutContent();
    void finishHiding();
    void cancelDelayedHide();

    ProgressHudMode mode_ = ProgressHudMode::Indeterminate;
    ViewPtr bezel_;
    std::shared_ptr<ActivityIndicatorView> indicator_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> detailsLabel_;
    double margin_ = kDefaultMargin;
    Point offset_;
    bool removeOnHide_ = false;
    bool hiding_ = false;
    uint64_t generation_ = 0;  // which show or hide is the latest
    std::shared_ptr<Timer> delayedHide_;
    std::function<void()> completion_;
};

}  // namespace platform
