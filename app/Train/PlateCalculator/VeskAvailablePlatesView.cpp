/*
 * Builds a grid of round plate discs whose on/off state lives in shared plate models, not in the
 * cells. dealData turns the size table and the stored list of switched-off sizes into dataSource_,
 * one row per section. The nested adapter serves the collection view from those rows and passes
 * taps to toggleAt, which flips the model, redraws its cell and publishes. Both paths end in
 * publish, so subscribers get a freshly filtered and sorted list after each change. Nothing is
 * saved on a tap: the owner has to call storeUnavailablePlates. Cell size, insets and heights all
 * derive from the screen width and must be changed together.
 */
#include "app/Train/PlateCalculator/VeskAvailablePlatesView.h"

#include <algorithm>
#include <numbers>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

constexpr const char* kCellId = "VeskAvailablePlatesCell";
constexpr double kLineThickness = 4;

// Unit 1 picks the kilogram key and any other value the pound key, the same split as in
// plateRowsForUnit, so a stored list goes with the rows it was written from.
const char* keyOfUnit(int64_t unit) {
    return unit == 1 ? VeskAvailablePlatesView::kSIUnAvailablePlateWeights
                     : VeskAvailablePlatesView::kBSUnAvailablePlateWeights;
}

}  // namespace

// ---- The cell ----

VeskAvailablePlatesCell::VeskAvailablePlatesCell(const platform::Rect& frame) : platform::CollectionViewCell(frame) {
    bgView_ = std::make_shared<platform::View>();
    // Clipping gives the disc its round outline and cuts off the strike-through bar, which is laid
    // out as wide as the disc.
    bgView_->setClipsToBounds(true);
    contentView()->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(contentView().get()); });

    numLabel_ = std::make_shared<platform::Label>();
    numLabel_->setFont(veskFontOf(12, 18));
    numLabel_->setTextAlignment(platform::TextAlignment::Center);
    numLabel_->setAdjustsFontSizeToFitWidth(true);
    bgView_->addSubview(numLabel_);
    numLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.center().equalTo(bgView_.get());
        // The text may be at most 4 points narrower than the disc; a longer one shrinks to fit
        // because adjustsFontSizeToFitWidth is set.
        make.width().lessThanOrEqualTo(bgView_.get()).offset(-4);
    });

    // A bar across the disc through its centre, turned 45° clockwise; the disc clips its ends.
    double side = VeskAvailablePlatesView::cellSize();
    // With a side of 45 the bar's top is (45 - 4) / 2 = 20.5, which centres its 4 points of
    // thickness. The rotation turns it about its own centre, so it still passes through the middle
    // of the disc.
    lineView_ = std::make_shared<platform::View>(
        platform::Rect(0, (side - kLineThickness) / 2, side, kLineThickness));
    lineView_->setBackgroundColor(platform::Color::whiteColor());
    lineView_->setTransform(platform::AffineTransform::makeRotation(std::numbers::pi / 4));
    lineView_->setHidden(true);
    bgView_->addSubview(lineView_);
}

// Cells are reused, so each property that depends on the plate is set on every call, for the
// available state as well as the switched-off one. Skipping one branch would leave the look of the
// previous plate.
void VeskAvailablePlatesCell::config(const VeskPlateModel& plate) {
    double side = VeskAvailablePlatesView::cellSize();
    bgView_->layer().setCornerRadius(side / 2);
    bgView_->setBackgroundColor(plate.bgColor);
    numLabel_->setTextColor(plate.textColor.value_or(platform::Color::blackColor()));
    numLabel_->setText(plate.weightValue > 0 ? getFloatNumStringWithFloat(plate.weightValue) : "");
    bgView_->setAlpha(plate.isAvailable ? 1 : 0.2);
    lineView_->setHidden(plate.isAvailable);
    setAccessibilityIdentifier("plates.item." + getFloatNumStringWithFloat(plate.weightValue));
}

// ---- The grid ----

class VeskAvailablePlatesView::ListAdapter : public platform::CollectionViewDataSource,
                                             public platform::CollectionViewDelegateFlowLayout {
public:
    // Holds a plain reference to the view that owns it through adapter_, so it must not be used
    // after that view is gone.
    explicit ListAdapter(VeskAvailablePlatesView& owner) : owner_(owner) {}

    int64_t numberOfSectionsInCollectionView(platform::CollectionView&) override {
        return int64_t(owner_.dataSource_.size());
    }
    int64_t numberOfItemsInSection(platform::CollectionView&, int64_t section) override {
        const auto& rows = owner_.dataSource_;
        return section >= 0 && section < int64_t(rows.size()) ? int64_t(rows[size_t(section)].size()) : 0;
    }
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& list,
                                                                         const platform::IndexPath& ip) override {
        // The static cast relies on the constructor registering VeskAvailablePlatesCell under the
        // same kCellId; registering another class there would make it invalid.
        auto cell = std::static_pointer_cast<VeskAvailablePlatesCell>(list.dequeueReusableCellWithReuseIdentifier(kCellId, ip));
        if (auto plate = owner_.plateAt(ip)) cell->config(*plate);
        return cell;
    }
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&, const platform::IndexPath& ip) override {
        owner_.toggleAt(ip);
    }
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView&, const platform::IndexPath&) override {
        double c = cellSize();
        return platform::Size{c, c};
    }
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView&, int64_t section) override {
        double c = cellSize();
        // The second kilogram row stands under the second to fifth discs of the first.
        if (section == 0) return platform::EdgeInsets{0, 20, 0, 20};
        // On a screen 375 wide the disc is 45, so each side inset is 78 (20 + 45 + 13). That
        // leaves 219, exactly four discs and three gaps of 13. The 13 on top separates the two
        // rows and is the same 13 that dealData adds to the list height.
        if (section == 1) return platform::EdgeInsets{13, c + 33, 0, c + 33};
        return platform::EdgeInsets{};
    }
    // At least 12; the layout packs a row at its minimum, so the gap of 13 that spreads six discs over the row
    // is asked for (a hair less, so rounding never pushes the sixth into a row of its own).
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(platform::CollectionView&, int64_t) override {
        return 13 - 0.01;
    }
    // Applies only between lines within one section; the rows fit on one line each, so the
    // distance between them comes from the section inset instead.
    std::optional<double> minimumLineSpacingForSectionAtIndex(platform::CollectionView&, int64_t) override {
        return 12;
    }

private:
    VeskAvailablePlatesView& owner_;
};

// Each inner list becomes one section. The insets and cellSize are worked out for six sizes in the
// first row and four in the second, so a longer row would wrap and no longer fit the computed
// height.
std::vector<std::vector<float>> VeskAvailablePlatesView::plateRowsForUnit(int64_t weightUnit) {
    if (weightUnit == 1) return {{0.5f, 1, 1.5f, 2, 2.5f, 5}, {10, 15, 20, 25}};
    return {{2.5f, 5, 10, 25, 35, 45}};
}

// The 105 is 2 × 20 for the margins plus 5 × 13 for the gaps: a width of 375 gives 270 / 6 = 45.
double VeskAvailablePlatesView::cellSize() { return (VeskScreen::width() - 105) / 6; }

VeskAvailablePlatesView::VeskAvailablePlatesView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(platform::Color::whiteColor());
    adapter_ = std::make_shared<ListAdapter>(*this);

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(12, 18));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    titleLabel_->setText(localizedText("available_plates") + " (" + VeskDataManager::currentWeightUnitStr() + ")");
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(this);
        make.leading().equalTo(this).offset(20);
        make.trailing().equalTo(this).offset(-20);
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    listView_ = std::make_shared<platform::CollectionView>(platform::Rect(), layout);
    listView_->setBackgroundColor(platform::Color::whiteColor());
    listView_->setScrollEnabled(false);
    listView_->registerClass<VeskAvailablePlatesCell>(kCellId);
    listView_->setDataSource(adapter_);
    listView_->setDelegate(adapter_);
    listView_->setAccessibilityIdentifier("plates.grid");
    addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(15);
        make.leading().trailing().bottom().equalTo(this);
        // Kept so that dealData can set the real height through the offset; the base stays 0, so
        // the offset is the whole height.
        listHeight_ = make.height().equalTo(0);
    });
    // Comes last because it reloads listView_ and adjusts listHeight_, which must both exist by
    // then.
    dealData();
}

VeskAvailablePlatesView::~VeskAvailablePlatesView() = default;

// Returns null for a place outside the rows, which lets the callers skip a bad index path without
// checking it themselves.
std::shared_ptr<VeskPlateModel> VeskAvailablePlatesView::plateAt(const platform::IndexPath& place) const {
    if (place.section < 0 || place.section >= int64_t(dataSource_.size())) return nullptr;
    const auto& row = dataSource_[size_t(place.section)];
    if (place.row < 0 || place.row >= int64_t(row.size())) return nullptr;
    return row[size_t(place.row)];
}

void VeskAvailablePlatesView::dealData() {
    int64_t unit = VeskDataManager::getUserWeightUnit();
    auto stored = platform::UserDefaults::standardUserDefaults().arrayForKey(keyOfUnit(unit));
    std::vector<std::string> off;
    // Stays true only if a list is stored and all its elements are texts. One other element, as in
    // ["5.0", 10], drops the whole list, even though "5.0" has already been collected in off.
    bool counts = stored.has_value();
    if (stored) {
        for (const auto& v : *stored) {
            if (!v.isString()) {
                counts = false;
                break;
            }
            off.push_back(v.stringValue());
        }
    }
    dataSource_.clear();
    for (const auto& weights : plateRowsForUnit(unit)) {
        VeskPlateList row;
        for (float w : weights) {
            auto plate = VeskPlateModel::make(w);
            // The comparison is between texts, so this must use the same formatter as
            // storeUnavailablePlates; a different one would make saved choices stop matching.
            if (counts && std::find(off.begin(), off.end(), platform::numbers::shortestText(w)) != off.end())
                plate->isAvailable = false;
            row.push_back(plate);
        }
        dataSource_.push_back(std::move(row));
    }
    listView_->reloadData();
    // One disc height per row plus 13: two kilogram rows at 45 give 103. With a single pound row
    // the 13 is free space below it.
    listHeight_->offset(cellSize() * double(dataSource_.size()) + 13);
    publish();
}

// The model is changed first and the cell redrawn from it. If the list returns no cell for the
// place, the new state is still kept and published.
void VeskAvailablePlatesView::toggleAt(const platform::IndexPath& place) {
    auto plate = plateAt(place);
    if (!plate) return;
    plate->isAvailable = !plate->isAvailable;
    if (auto cell = std::dynamic_pointer_cast<VeskAvailablePlatesCell>(listView_->cellForItemAtIndexPath(place)))
        cell->config(*plate);
    publish();
}

// Rebuilds the list from scratch, for example 45, 35, 25, 10, 5, 2.5 with all pound plates on. The
// list shares its plate objects with dataSource_, and it is empty when every size is off.
void VeskAvailablePlatesView::publish() {
    VeskPlateList available;
    for (const auto& row : dataSource_)
        for (const auto& plate : row)
            if (plate->isAvailable) available.push_back(plate);
    std::stable_sort(available.begin(), available.end(),
                     [](const auto& a, const auto& b) { return a->weightValue > b->weightValue; });
    availablePlates_.accept(available);
}

// The unit is read again here, so it has to be the one dealData built the rows for; otherwise the
// texts would go under the other unit's key.
void VeskAvailablePlatesView::storeUnavailablePlates() const {
    platform::Array off;
    for (const auto& row : dataSource_)
        for (const auto& plate : row)
            if (!plate->isAvailable) off.push_back(platform::Value(platform::numbers::shortestText(plate->weightValue)));
    platform::UserDefaults::standardUserDefaults().setObject(keyOfUnit(VeskDataManager::getUserWeightUnit()),
                                                             platform::Value(std::move(off)));
}

// Adds up the constructor's constraints and the height set in dealData, so a change to either must
// be repeated here. The controller sizes its sheet with it.
double VeskAvailablePlatesView::heightForView() const {
    return titleLabel_->font()->lineHeight() + 15 + cellSize() * double(dataSource_.size()) + 13;
}
