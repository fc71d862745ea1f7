#pragma once
// VeskSupersetCreateViewController: the bottom sheet in which exercises of the workout being logged or of the
// plan being edited become a superset. The exercise menu of the logger and of the plan editor opens it for
// one exercise (the entrance exercise): to create a superset from it (edit type 0) or to add exercises to the
// superset it is in (1).
//
// The sheet lists the entrance exercise with the exercises outside every superset (when adding, the members
// first, fixed); the user picks exercises, and the create button writes the superset fields and a new order
// into the caller's own entries, closes the sheet and, once it has gone, runs createClosure. It stores
// nothing and changes no other field. Closing without creating leaves every entry as it was; the close
// button asks first when something is picked, the backdrop never asks. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/VeskBaseTableView.h"
#include "app/Train/Superset/VeskSupersetActionCellModel.h"
#include "app/Train/Superset/VeskSupersetSelectActionsView.h"
#include "app/data/VeskActionModel.h"
#include "app/shell/VeskCustomPresentBaseViewController.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/TableBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

// What the sheet does with the entrance exercise; the callers pass it as a plain integer.
enum VeskSupersetEditType : int64_t { VeskSupersetEditTypeCreate = 0, VeskSupersetEditTypeAdd = 1 };

// One section of the sheet's list: every row has a section of its own.
struct VeskSupersetCreateListSectionModel {
    std::vector<std::shared_ptr<VeskSupersetActionCellModel>> items;
};

class VeskSupersetCreateViewController : public VeskCustomPresentBaseViewController {
public:
    using Actions = std::vector<std::shared_ptr<VeskActionModel>>;
    static constexpr double kCornerRadius = 22;

    VeskSupersetCreateViewController();
    ~VeskSupersetCreateViewController() override;
    std::string className() const override { return "VeskSupersetCreateViewController"; }

    // Once, before presenting: the mode, the caller (0 logger, 1 plan editor), the entrance exercise, the
    // caller's working list (changed in place) and the workout's entries as loaded (not read).
    void configWith(int64_t editType, uint64_t fromSource, std::shared_ptr<VeskActionModel> entranceAction,
                    Actions actions, const Actions& originalActions);
    std::function<void()> createClosure;

    // The superset fields and order written by create and add: members are the entrance exercise (create) or
    // the superset's members in list order (add), then the picks in pick order; the block stands where the
    // entrance exercise (create) or the first member (add) stood, the other entries keep their order, and
    // every entry's orderIndex becomes its position.
    static void createSuperset(const std::shared_ptr<VeskActionModel>& entrance, const Actions& picks,
                               const Actions& actions);
    static void addToSuperset(const std::shared_ptr<VeskActionModel>& entrance, const Actions& picks,
                              const Actions& actions);

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void beforeAnimation() override;
    void afterAnimation() override;
    void dismissAnimation() override;

    // A tap on a row; a section beyond the rows is ignored.
    void didSelectSection(int64_t section);
    // The strip's tapped id: the list scrolls the first row of that exercise to the top on a later turn.
    void scrollToActionWithId(std::optional<int64_t> actionId);
    void createAction();
    void cancelAction();
    void bgTaped();

    int64_t editType() const { return editType_; }
    const std::optional<uint64_t>& fromSource() const { return fromSource_; }
    const std::shared_ptr<VeskActionModel>& entranceAction() const { return entranceAction_; }
    const Actions& allActions() const { return allActions_; }
    const Actions& selectActions() const { return selectActions_; }
    const std::vector<std::shared_ptr<VeskSupersetActionCellModel>>& viewModels() const { return viewModels_; }
    const std::shared_ptr<platform::Control>& bgView() const { return bgView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::shared_ptr<VeskSupersetSelectActionsView>& selectView() const { return selectView_; }

private:
    class ListAdapter;
    void buildRows();
    void updateSelectView();
    void placeSheet(bool shown);

    std::vector<std::shared_ptr<VeskSupersetActionCellModel>> viewModels_;
    Actions selectActions_;
    Actions allActions_;
    std::shared_ptr<VeskActionModel> entranceAction_;
    int64_t editType_ = 0;
    std::optional<uint64_t> fromSource_;

    std::shared_ptr<platform::Control> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Button> cancelButton_;
    std::shared_ptr<VeskBaseTableView> listView_;
    std::shared_ptr<VeskSupersetSelectActionsView> selectView_;
    std::shared_ptr<ListAdapter> adapter_;
    // The list holds its data source weakly.
    std::shared_ptr<platform::rx::SectionedReloadDataSource<VeskSupersetCreateListSectionModel>> dataSource_;
    // Declared last, so that the subscriptions end before the views they reach.
    platform::rx::DisposeBag disposeBag_;
};
