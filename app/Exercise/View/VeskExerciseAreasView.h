#pragma once
// The body-area section of the exercise filter sheet: the heading "focus_area" with a count, over one
// sideways-scrolling row of pills, one per area (1, 3, 4, 5, 8, 6, 7, 10, 2; cardio is not offered). The row
// is as wide as the pills' titles need. Each tap toggles a pill and reports the choice in the order picked
// (none for an empty choice); configWithSelectModels shows a choice without reporting it. Full body is an
// ordinary area here. In right-to-left languages the row starts scrolled to its far end, where the first
// areas stand.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Exercise/VeskBodyPartModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class VeskExerciseAreasView : public platform::View {
public:
    using SelectPartsBlock = std::function<void(std::optional<std::vector<VeskBodyPartModel>>)>;

    static constexpr int64_t kTagBase = 1000;
    static const std::vector<int64_t>& offeredParts();

    static std::shared_ptr<VeskExerciseAreasView> create();
    std::string className() const override { return "VeskExerciseAreasView"; }

    SelectPartsBlock selectPartsBlock;

    // Flags the first area of each given part number (none or an empty list clears the choice).
    void configWithSelectModels(const std::vector<VeskBodyPartModel>& models);
    void btnAction(platform::Button& button);
    void changeCountShow();

    const std::vector<VeskBodyPartModel>& parts() const { return parts_; }
    const std::vector<VeskBodyPartModel>& selectParts() const { return selectParts_; }
    const std::vector<std::shared_ptr<platform::Button>>& btns() const { return btns_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<platform::ScrollView>& listView() const { return listView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }

private:
    VeskExerciseAreasView() = default;
    void createData();
    void setContentUI();
    void showSelection(platform::Button& button, bool selected);

    std::vector<VeskBodyPartModel> parts_;
    std::vector<VeskBodyPartModel> selectParts_;
    std::vector<std::shared_ptr<platform::Button>> btns_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> countLabel_;
    std::shared_ptr<platform::ScrollView> listView_;
    std::shared_ptr<platform::View> contentView_;
};
