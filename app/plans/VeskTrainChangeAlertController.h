#pragma once
// VeskTrainChangeAlertController: the sheet that asks what becomes of the plans after a plan-relevant setting
// changed from a plan's page: regenerate this plan (0, chosen at start), regenerate all built-in plans (1) or
// only update the profile (2). Save closes the sheet and, once it has gone, hands the chosen option to the
// delegate; cancel and the backdrop only close it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskBaseTableView.h"
#include "app/plans/VeskTrainChangeAlertTipModel.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"

class VeskEquipmentAlertControllerDelegate {
public:
    virtual ~VeskEquipmentAlertControllerDelegate() = default;
    // The chosen option: 0 regenerate this plan, 1 all built-in plans, 2 only the profile.
    virtual void saveWithType(int64_t type) = 0;
};

class VeskTrainChangeAlertController : public VeskCustomPresentBaseViewController {
public:
    VeskTrainChangeAlertController();
    ~VeskTrainChangeAlertController() override;
    std::string className() const override { return "VeskTrainChangeAlertController"; }

    void setDelegate(platform::WeakRef<VeskEquipmentAlertControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    // A tap on an option's card.
    void didSelectSection(int64_t section);
    void cancelAction();
    void bgTaped();
    void saveAction();

    const std::vector<VeskTrainChangeAlertTipModel>& tipModels() const { return tipModels_; }
    const VeskTrainChangeAlertTipModel& seletModel() const { return tipModels_[seletIndex_]; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<VeskBaseTableView>& containerView() const { return containerView_; }

private:
    class ListAdapter;
    void createData();
    void placeSheet(bool shown);

    platform::WeakRef<VeskEquipmentAlertControllerDelegate> delegate_;
    std::vector<VeskTrainChangeAlertTipModel> tipModels_;
    size_t seletIndex_ = 0;
    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::ImageView> avatarImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<VeskBaseTableView> containerView_;
    std::shared_ptr<platform::Button> cancelButton_, saveButton_;
    std::shared_ptr<platform::MakerConstraint> listHeight_;
    std::shared_ptr<ListAdapter> adapter_;
    platform::Observation contentSizeObservation_;
};
