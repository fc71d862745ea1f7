#pragma once
// VeskAvailablePlatesView: the plate calculator's grid of plate sizes of the user's weight unit, one disc per
// size; a tap switches a size off (faded and struck through) or on again. The panel publishes the switched-on
// plates, heaviest first, to availablePlates at once when it is made and after every tap. Which sizes are off
// is kept per unit in the user defaults: the panel reads the list when it is made, and the sheet writes it back
// with storeUnavailablePlates when it closes.
//
// A stored list counts only when every element is a text; its texts are compared with the plates' own texts
// (numbers::shortestText: "1.0", "2.5", "45.0"), so "10" matches nothing.
#include <memory>
#include <vector>

#include "app/Train/PlateCalculator/VeskPlateModel.h"
#include "platform/reactive/Subjects.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/MakerConstraint.h"
#include "platform/ui/View.h"

// One disc of the grid.
class VeskAvailablePlatesCell : public platform::CollectionViewCell {
public:
    explicit VeskAvailablePlatesCell(const platform::Rect& frame = platform::Rect());
    std::string className() const override { return "VeskAvailablePlatesCell"; }

    void config(const VeskPlateModel& plate);

    const std::shared_ptr<platform::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }

private:
    std::shared_ptr<platform::View> bgView_;
    std::shared_ptr<platform::Label> numLabel_;
    std::shared_ptr<platform::View> lineView_;
};

class VeskAvailablePlatesView : public platform::View {
public:
    static constexpr const char* kSIUnAvailablePlateWeights = "SIUnAvailablePlateWeights";
    static constexpr const char* kBSUnAvailablePlateWeights = "BSUnAvailablePlateWeights";

    explicit VeskAvailablePlatesView(const platform::Rect& frame = platform::Rect());
    ~VeskAvailablePlatesView() override;
    std::string className() const override { return "VeskAvailablePlatesView"; }

    // The plate sizes of a unit (1 kilograms, else pounds) by grid row.
    static std::vector<std::vector<float>> plateRowsForUnit(int64_t weightUnit);
    // The disc's side: six discs and five gaps of 13 fill the screen's width less 20 on each side.
    static double cellSize();

    // The plates of the user's unit with the stored choices, the grid reloaded and the plates published.
    void dealData();
    // Switches the plate at (row, position) off or on; a place outside the grid is ignored.
    void toggleAt(const platform::IndexPath& place);
    // Writes the switched-off plates' texts, row by row, under the key of the user's unit (an empty list too).
    void storeUnavailablePlates() const;
    // Title line + 15 + one disc per row + 13.
    double heightForView() const;

    const std::vector<VeskPlateList>& dataSource() const { return dataSource_; }
    const platform::rx::BehaviorRelay<VeskPlateList>& availablePlates() const { return availablePlates_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::CollectionView>& listView() const { return listView_; }

private:
    class ListAdapter;
    std::shared_ptr<VeskPlateModel> plateAt(const platform::IndexPath& place) const;
    void publish();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::CollectionView> listView_;
    std::shared_ptr<ListAdapter> adapter_;
    std::vector<VeskPlateList> dataSource_;
    platform::rx::BehaviorRelay<VeskPlateList> availablePlates_{VeskPlateList{}};
    std::shared_ptr<platform::MakerConstraint> listHeight_;
};
