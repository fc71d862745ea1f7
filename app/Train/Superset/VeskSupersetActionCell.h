#pragma once
// VeskSupersetActionCell: one exercise of the superset sheet's list as a white card: the pick mark (an empty
// circle, a check when picked, a grey check when the row is fixed), the exercise's thumbnail, its name and its
// set-count text. configWithModel binds the card to a row; a reused cell drops the old row's bindings first.
// A tap on the thumbnail opens the exercise's detail sheet over the top screen; the rest of the card is the
// list's tap (the mark takes no touches).
#include <memory>
#include <string>

#include "app/Tool/VeskBaseTableViewCell.h"
#include "app/Train/Superset/VeskActionThumbImageView.h"
#include "app/Train/Superset/VeskSupersetActionCellModel.h"
#include "platform/reactive/Disposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class VeskSupersetActionCell : public VeskBaseTableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "VeskSupersetActionCell";

    VeskSupersetActionCell() : VeskBaseTableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {}
    std::string className() const override { return "VeskSupersetActionCell"; }

    void setContentUI() override;
    void prepareForReuse() override;
    void configWithModel(const std::shared_ptr<VeskSupersetActionCellModel>& model);

    const platform::ViewPtr& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Button>& selectButton() const { return selectButton_; }
    const std::shared_ptr<VeskActionThumbImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& titlelabel() const { return titlelabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }

private:
    void showDetail();

    platform::ViewPtr bgView_, containerView_;
    std::shared_ptr<platform::Button> selectButton_;
    std::shared_ptr<VeskActionThumbImageView> iconImageView_;
    std::shared_ptr<platform::Label> titlelabel_, countLabel_;
    platform::rx::DisposeBag disposeBag_;
};
