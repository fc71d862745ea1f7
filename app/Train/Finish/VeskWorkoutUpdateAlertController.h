#pragma once
// VeskWorkoutUpdateAlertController: the card the finish page shows after a workout that departed from the
// stored plan it was started from. It lists the departures, one tickable row each, all ticked at first, and
// offers to write the ticked ones into the plan (update) or to leave the plan as it was (keep); both close
// the card and then run doneClosure. A tap on the dimmed backdrop only closes it.
//
// The change list is built when the view is set up, so the logger sets up an instance it never shows
// (loadViewIfNeeded) only to read isHaveChanges. The rows scroll once they would grow the card beyond
// contentMaxHeight; the buttons stay below them. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Train/Finish/VeskWorkoutUpdateModel.h"
#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/ScrollView.h"

class VeskWorkoutUpdateAlertController : public VeskCustomPresentBaseViewController {
public:
    std::string className() const override { return "VeskWorkoutUpdateAlertController"; }

    // ---- Inputs, set before the view is set up
    const std::shared_ptr<VeskWorkoutModel>& originalWorkout() const { return model_.originalWorkout; }
    void setOriginalWorkout(std::shared_ptr<VeskWorkoutModel> plan) { model_.originalWorkout = std::move(plan); }
    const std::shared_ptr<VeskWorkoutModel>& workout() const { return model_.workout; }
    void setWorkout(std::shared_ptr<VeskWorkoutModel> workout) { model_.workout = std::move(workout); }
    void setDoneClosure(std::function<void()> closure) { doneClosure_ = std::move(closure); }

    // ---- The changes
    const VeskWorkoutUpdateModel::Changes& viewModels() const { return model_.viewModels; }
    void makeChangedViewModels() { model_.makeChangedViewModels(); }
    // Valid once the view is set up.
    bool isHaveChanges() const { return model_.isHaveChanges(); }
    void updateWorkout() { model_.updateWorkout(); }

    // ---- Life cycle
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    void setupUI();
    // Enabled while a change is ticked; its title counts the ticked changes.
    void refreshUpdateButton();
    // One row per change, in order, each filled and ticked.
    void reloadChangeRows();

    // ---- The three ways out
    void bgClicked();
    void keepAction();
    void updateAction();

    // The scroll area's height limit: the screen less the bars, the bottom safe area and the card's margins
    // and buttons.
    double contentMaxHeight();

    // ---- Views
    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const platform::ViewPtr& cornerView() const { return cornerView_; }
    const std::shared_ptr<platform::ScrollView>& containerView() const { return containerView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& messageLabel() const { return messageLabel_; }
    const platform::ViewPtr& itemsView() const { return itemsView_; }
    const std::shared_ptr<platform::Button>& updateBtn() const { return updateBtn_; }
    const std::shared_ptr<platform::Button>& keepBtn() const { return keepBtn_; }
    const std::vector<std::shared_ptr<VeskWorkoutValueChangedView>>& rows() const { return rows_; }

    // The row view of a change's kind.
    static std::shared_ptr<VeskWorkoutValueChangedView> makeRow(VeskWorkoutChangedType type);

private:
    void close(const char* choice, bool update);

    VeskWorkoutUpdateModel model_;
    std::function<void()> doneClosure_;
    double contentMaxHeight_ = -1;

    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr cornerView_, contentView_, itemsView_;
    std::shared_ptr<platform::ScrollView> containerView_;
    std::shared_ptr<platform::Label> titleLabel_, messageLabel_;
    std::shared_ptr<platform::Button> updateBtn_, keepBtn_;
    std::shared_ptr<platform::MakerConstraint> containerHeight_;
    platform::Observation contentSizeObservation_;
    std::vector<std::shared_ptr<VeskWorkoutValueChangedView>> rows_;
};
