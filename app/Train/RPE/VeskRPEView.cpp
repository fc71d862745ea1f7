/*
 * Shows the effort scale as a two-section list with a sentence below it, and holds the chosen
 * value. A tap goes from the list through ListAdapter to didSelectItem, which publishes the
 * sentence to des_ and the value to selectRPE_. Subscriptions made in setContentUI carry these on
 * to the label and to rpeClosure_. configWith publishes through the same pair, so a preset value
 * reaches the callback too if one is set.
 */
#include "app/Train/RPE/VeskRPEView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextClasses.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Tool/VeskViewHierarchy.h"
#include "app/Train/RPE/VeskRPECell.h"
#include "app/Train/RPE/VeskRPEExplainViewController.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ViewController.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"

using platform::ConstraintMaker;
using platform::IndexPath;

namespace {
const char* const kRPECellId = "VeskRPECell";
constexpr double kCornerRadius = 12;
}  // namespace

// The list's data source and layout delegate, held by the panel (the list keeps only weak references).
class VeskRPEView::ListAdapter : public platform::CollectionViewDataSource,
                                 public platform::CollectionViewDelegateFlowLayout {
public:
    // Keeps a plain reference, so the adapter must not be used after the panel is gone.
    explicit ListAdapter(VeskRPEView& owner) : owner_(owner) {}

    // Fixed to the two rows of VeskRPEModel::scale(); a third row there would not be shown without
    // a change here.
    int64_t numberOfSectionsInCollectionView(platform::CollectionView&) override { return 2; }
    int64_t numberOfItemsInSection(platform::CollectionView&, int64_t section) override {
        const auto& table = owner_.dataSource_;
        // The table is still empty while setContentUI creates the list, and a section without a
        // row then counts as having no items.
        return section >= 0 && section < static_cast<int64_t>(table.size())
                   ? static_cast<int64_t>(table[static_cast<size_t>(section)].size())
                   : 0;
    }
    std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(platform::CollectionView& list,
                                                                         const IndexPath& indexPath) override {
        // The cast holds because VeskRPECell is the class registered under this identifier in
        // setContentUI.
        auto cell = std::static_pointer_cast<VeskRPECell>(list.dequeueReusableCellWithReuseIdentifier(kRPECellId, indexPath));
        const auto& table = owner_.dataSource_;
        const auto s = static_cast<size_t>(indexPath.section);
        const auto i = static_cast<size_t>(indexPath.row);
        if (s < table.size() && i < table[s].size()) cell->numLabel()->setText(table[s][i].rpeNum);
        cell->setAccessibilityIdentifier("rpe.item." + (s < table.size() && i < table[s].size() ? table[s][i].rpeNum : ""));
        return cell;
    }
    void collectionViewDidSelectItemAtIndexPath(platform::CollectionView&, const IndexPath& indexPath) override {
        owner_.didSelectItem(indexPath.section, indexPath.row);
    }
    std::optional<platform::Size> sizeForItemAtIndexPath(platform::CollectionView&, const IndexPath&) override {
        return VeskRPEView::itemSize();
    }
    std::optional<platform::EdgeInsets> insetForSectionAtIndex(platform::CollectionView&, int64_t section) override {
        return VeskRPEView::sectionInset(section);
    }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(platform::CollectionView&, int64_t) override {
        // With gaps of 20 the first row fills the width exactly, so the slightly smaller minimum
        // leaves slack for rounding that could otherwise push the fifth pill onto a new line.
        return owner_.itemHorizontalSpace_ - 0.1;
    }

private:
    VeskRPEView& owner_;
};

// Five pills share what is left after two side insets and four gaps of 20: on a screen 390 wide,
// (390 − 120) / 5 = 54.
platform::Size VeskRPEView::itemSize() { return {(VeskScreen::width() - 6 * 20) / 5, 30}; }

platform::EdgeInsets VeskRPEView::sectionInset(int64_t section) {
    if (section == 0) return {0, 20, 0, 20};
    // Centres the second row's four pills. They and their three gaps take one pill and 60 less
    // than the full width, and half of that goes on each side: at 390 wide, (54 + 60) / 2 = 57,
    // and 57 + 4 × 54 + 3 × 20 + 57 = 390.
    const double side = ((VeskScreen::width() - 120) / 5 + 60) / 2;
    return {15, side, 0, side};
}

// Each step feeds the next: the text width and the adapter are used by setContentUI, while
// reloadTable needs the list that it creates and the hint text in noSelectDes_.
VeskRPEView::VeskRPEView(const platform::Rect& frame) : platform::View(frame) {
    desTextWidth_ = VeskScreen::width() - 74;
    noSelectDes_ = getDirectionalString(localizedText("vesk_rpe_9"));
    adapter_ = std::make_shared<ListAdapter>(*this);
    setContentUI();
    reloadTable();
}

// Ends the subscriptions before the members start to be destroyed, since one of them calls back
// through a raw this.
VeskRPEView::~VeskRPEView() { disposeBag_.dispose(); }

void VeskRPEView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.8));
    addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(self); });

    backBtn_ = std::make_shared<platform::Button>();
    auto back = imageNamed("ic_rep_back");
    // The arrow points back, so it is mirrored for right-to-left languages; the null test covers
    // an image that could not be loaded.
    if (back && RBInternationalHandler::isNeedRTL()) back = back->withHorizontallyFlippedOrientation();
    backBtn_->setImage(back, platform::kControlStateNormal);
    backBtn_->setAccessibilityIdentifier("rpe.back");
    // The handler looks the panel up from the button that was tapped instead of capturing it, so
    // the button holds no pointer to its owner.
    backBtn_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto panel = sender.nearestAncestor<VeskRPEView>()) panel->hide();
        },
        platform::kControlEventTouchUpInside);
    addSubview(backBtn_);
    backBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(17);
        make.leading().equalTo(self).offset(20);
        make.width().height().equalTo(24);
    });

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setItemSize(itemSize());
    layout->setMinimumInteritemSpacing(itemHorizontalSpace_ - 0.1);
    listView_ = std::make_shared<platform::CollectionView>(platform::Rect(), layout);
    listView_->setBackgroundColor(platform::Color::clearColor());
    listView_->registerClass<VeskRPECell>(kRPECellId);
    listView_->setDataSource(adapter_);
    listView_->setDelegate(adapter_);
    listView_->setAccessibilityIdentifier("rpe.list");
    addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(backBtn_->mas_bottom()).offset(12);
        make.left().right().equalTo(self);
        // Exactly the two rows: 30 for the first, the second section's top inset of 15, and 30 for
        // the second.
        make.height().equalTo(75);
    });

    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(10, 18));
    desLabel_->setTextColor(platform::Color::whiteColor());
    desLabel_->setTextAlignment(platform::TextAlignment::Center);
    desLabel_->setNumberOfLines(0);
    desLabel_->setAdjustsFontSizeToFitWidth(true);
    desLabel_->setAccessibilityIdentifier("rpe.des");
    addSubview(desLabel_);
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(listView_->mas_bottom()).offset(22);
        make.centerX().equalTo(self);
        make.width().equalTo(desTextWidth_);
    });

    explainEntrance_ = std::make_shared<platform::Button>();
    explainEntrance_->setImage(imageNamed("ic_rep_question"), platform::kControlStateNormal);
    explainEntrance_->setAccessibilityIdentifier("rpe.explain");
    explainEntrance_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            if (auto panel = sender.nearestAncestor<VeskRPEView>()) panel->explainClick();
        },
        platform::kControlEventTouchUpInside);
    addSubview(explainEntrance_);
    // The button is fixed to the panel's bottom, clear of the safe area: with a safe height of 34
    // it ends 55 above the edge. The sentence may grow downwards until 10 points remain between
    // them.
    explainEntrance_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().greaterThanOrEqualTo(desLabel_->mas_bottom()).offset(10);
        make.trailing().equalTo(self).offset(-20);
        make.bottom().equalTo(self).offset(-(21 + VeskScreen::bottomSafeHeight()));
        make.width().height().equalTo(24);
    });

    // The sentence follows des; every choice goes to the owner's callback in order.
    std::weak_ptr<platform::Label> label = desLabel_;
    des_.asObservable()
        .subscribe([label](const std::string& text) {
            if (auto l = label.lock()) l->setText(text);
        })
        .disposed(disposeBag_);
    selectRPE_.asObservable()
        .subscribe([this](const std::optional<std::string>& rpe) {
            // A value published while no callback is set is dropped here, not kept for a callback
            // set later.
            if (rpeClosure_) rpeClosure_(rpe);
        })
        .disposed(disposeBag_);
}

// Rebuilds the models and returns the sentence to the hint for no choice. It leaves selectRPE_ as
// it was, so a caller that reloads after a choice has to restore the highlight and sentence, for
// example with configWith.
void VeskRPEView::reloadTable() {
    dataSource_.clear();
    for (const auto& row : VeskRPEModel::scale()) {
        std::vector<VeskRPEModel> models;
        for (const auto& value : row) models.push_back(VeskRPEModel::withRPE(value));
        dataSource_.push_back(std::move(models));
    }
    listView_->reloadData();
    des_.accept(noSelectDes_);
}

// Tapping works as a toggle: with "8" chosen, another tap on "8" clears the highlight, brings back
// the hint and publishes no value. Positions outside the table are ignored.
void VeskRPEView::didSelectItem(int64_t section, int64_t item) {
    if (section < 0 || item < 0 || section >= static_cast<int64_t>(dataSource_.size())) return;
    const auto& row = dataSource_[static_cast<size_t>(section)];
    if (item >= static_cast<int64_t>(row.size())) return;
    const auto& model = row[static_cast<size_t>(item)];
    // The chosen value is told by its value: two values may read alike in a language.
    if (selectRPE_.value() == model.rpeNum) {
        listView_->deselectItemAtIndexPath(IndexPath{section, item}, true);
        des_.accept(noSelectDes_);
        selectRPE_.accept(std::nullopt);
        return;
    }
    const IndexPath path{section, item};
    auto selected = listView_->indexPathsForSelectedItems();
    // After a tap the list has already selected the item; this brings the highlight along when the
    // method is called without one.
    if (selected.empty() || selected.front() != path) listView_->selectItemAtIndexPath(path, false, 0);
    // The sentence goes out before the value, so the label is up to date by the time the owner's
    // callback runs.
    des_.accept(getDirectionalString(model.des));
    selectRPE_.accept(model.rpeNum);
}

// Publishes the value before looking for it, so one off the scale, such as "5", is still passed
// on, though no pill is highlighted and the sentence stays. With no value the method stops after
// publishing and does not clear an earlier highlight, which suits a newly built panel.
void VeskRPEView::configWith(const std::optional<std::string>& rpe) {
    selectRPE_.accept(rpe);
    if (!rpe) return;
    for (size_t s = 0; s < dataSource_.size(); ++s) {
        for (size_t i = 0; i < dataSource_[s].size(); ++i) {
            if (dataSource_[s][i].rpeNum != *rpe) continue;
            listView_->selectItemAtIndexPath(IndexPath{static_cast<int64_t>(s), static_cast<int64_t>(i)}, true,
                                             platform::kCollectionViewScrollPositionCenteredHorizontally);
            des_.accept(getDirectionalString(dataSource_[s][i].des));
            return;
        }
    }
}

// Slides the panel down by its own height, so one at 500 with a height of 300 ends at 800, and
// removes it when the animation finishes; removing it sooner would cut the slide short. The blocks
// hold it weakly and do nothing if it is already gone. The panel must be owned by a shared pointer
// for sharedFrom to work. No value is published, as choices were passed on when they were made.
void VeskRPEView::hide() {
    std::weak_ptr<platform::View> weak = std::static_pointer_cast<platform::View>(platform::sharedFrom(this));
    const double height = frame().height();
    platform::View::animateWithDuration(
        kHideDuration,
        [weak, height] {
            if (auto panel = weak.lock()) {
                auto f = panel->frame();
                panel->setFrame(platform::Rect(f.minX(), f.minY() + height, f.width(), f.height()));
            }
        },
        [weak](bool) {
            if (auto panel = weak.lock()) panel->removeFromSuperview();
        });
}

void VeskRPEView::explainClick() {
    auto controller = VeskViewHierarchy::viewController(*this);
    if (!controller) return;
    auto sheet = std::make_shared<VeskRPEExplainViewController>();
    // Has to be set before presenting, because the sheet reads it while loading its view to centre
    // the card in the room above this panel.
    sheet->setRpeBoardHeight(frame().height());
    controller->presentViewController(sheet, true);
}

// The rounding is applied again on each layout pass, after the base class has run, so that it
// follows the background's current size; during construction the constraints have not yet given it
// one.
void VeskRPEView::layoutSubviews() {
    platform::View::layoutSubviews();
    VeskAppearance::layer_roundingCorners(*bgView_, platform::kCornerTopLeft | platform::kCornerTopRight,
                                          platform::Size(kCornerRadius, kCornerRadius));
}
