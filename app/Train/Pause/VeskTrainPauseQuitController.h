#pragma once
// VeskTrainPauseQuitController: the sheet over the logger when the user leaves it by its back control. The
// pause sheet (type 0) offers away for a while, restart, quit and resume; the quit sheet (type 1), shown for
// quit once a set is done, offers finish and save, quit without saving and resume. A choice is recorded as
// "pause_choice_click" / "quit_choice_click" with "choice|orderIndex|exerciseId" and handed to the delegate on
// the next main-queue turn; the sheet stays until the delegate dismisses it. The close button dismisses it
// and then tells the delegate cancel. The feedback link at the bottom opens the feedback form (from "pa" or
// "qu") through the opener the app installs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Tool/VeskBaseTableView.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/WeakRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/TableView.h"

class VeskTrainPauseQuitControllerDelegate {
public:
    virtual ~VeskTrainPauseQuitControllerDelegate() = default;
    // Row codes: 0 away for a while, 1 restart, 2 quit, 3 resume, 4 finish and save; page 0 pause, 1 quit.
    virtual void selectActionType(int64_t actionType, int64_t pageType) {
        (void)actionType;
        (void)pageType;
    }
    virtual void cancel() {}
};

class VeskTrainPauseQuitController : public VeskCustomPresentBaseViewController {
public:
    VeskTrainPauseQuitController();
    ~VeskTrainPauseQuitController() override;
    std::string className() const override { return "VeskTrainPauseQuitController"; }

    int64_t type() const { return type_; }
    void setType(int64_t type) { type_ = type; }
    void setDelegate(platform::WeakRef<VeskTrainPauseQuitControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::string& actionId() const { return actionId_; }
    void setActionId(std::string id) { actionId_ = std::move(id); }
    const std::string& actionIndex() const { return actionIndex_; }
    void setActionIndex(std::string index) { actionIndex_ = std::move(index); }
    const std::vector<int64_t>& types() const { return types_; }

    // A tap on the row at a position.
    void actionDidselectAtIndex(int64_t position);
    void closeAction();
    void feedBackAction();

    void viewDidLoad() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Button>& feedBackButton() const { return feedBackButton_; }

private:
    class ListAdapter;
    void createData();

    int64_t type_ = 0;
    platform::WeakRef<VeskTrainPauseQuitControllerDelegate> delegate_;
    std::string actionId_ = "0";
    std::string actionIndex_ = "0";
    std::vector<int64_t> types_;
    platform::ViewPtr bgView_, containerView_, contentView_;
    std::shared_ptr<platform::Button> cancelButton_, feedBackButton_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<VeskBaseTableView> listView_;
    std::shared_ptr<platform::MakerConstraint> listHeight_;
    std::shared_ptr<ListAdapter> adapter_;
    platform::Observation contentSizeObservation_;
};
