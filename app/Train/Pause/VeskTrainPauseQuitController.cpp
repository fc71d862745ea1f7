/*
 * Shows a list of choices that depends on type_ and reports the one picked. viewDidLoad first
 * derives types_ from type_, then builds the views; the nested adapter feeds types_ to the table
 * and sends taps back to actionDidselectAtIndex. The table does not scroll: an observer copies its
 * content height into a constraint, and the block around it grows to match. The type has to be set
 * before the view loads, while the tracker's index and id are read at the moment of a tap.
 */
#include "app/Train/Pause/VeskTrainPauseQuitController.h"

#include <map>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Train/Pause/VeskTrainPauseQuitActionCell.h"
#include "app/data/VeskDataManager.h"
#include "app/rating/VeskSettingFeedbackViewController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

// Each choice is a section of one row, not a row of one section, so that section footers can make
// the gaps between the boxes. A section number is therefore also an index into types_. The adapter
// holds a plain reference to the sheet, which owns it through adapter_.
class VeskTrainPauseQuitController::ListAdapter : public platform::TableViewDataSource,
                                                  public platform::TableViewDelegate {
public:
    explicit ListAdapter(VeskTrainPauseQuitController& sheet) : sheet_(sheet) {}
    int64_t numberOfSectionsInTableView(platform::TableView&) override { return int64_t(sheet_.types_.size()); }
    int64_t numberOfRowsInSection(platform::TableView&, int64_t) override { return 1; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView&,
                                                                   const platform::IndexPath& ip) override {
        // Looking up a new section inserts a null entry, which is then filled. Cells are kept per
        // section and configured once, so a later change of type_ or types_ would not reach a cell
        // that already exists.
        auto& cell = cells_[ip.section];
        if (!cell) {
            cell = VeskBaseTableViewCell::create<VeskTrainPauseQuitActionCell>();
            cell->configWithActionType(sheet_.types_[size_t(ip.section)], sheet_.type_);
        }
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return platform::TableView::kAutomaticDimension;
    }
    std::optional<double> heightForHeaderInSection(platform::TableView&, int64_t) override {
        // Grouped tables give headers a default height of their own, so the smallest height is
        // asked for to keep extra space out of the gaps.
        return platform::TableView::kSmallestHeight;
    }
    // The gap of 12 under each box. The last one counts too, so it is part of the content height
    // the list takes on.
    std::optional<double> heightForFooterInSection(platform::TableView&, int64_t) override { return 12.0; }
    void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& ip) override {
        sheet_.actionDidselectAtIndex(ip.section);
    }

private:
    VeskTrainPauseQuitController& sheet_;
    std::map<int64_t, std::shared_ptr<VeskTrainPauseQuitActionCell>> cells_;
};

VeskTrainPauseQuitController::VeskTrainPauseQuitController() = default;
VeskTrainPauseQuitController::~VeskTrainPauseQuitController() = default;

// The order here is the order on screen, and also the basis of the recorded choice number: resume
// is 4 on the pause sheet but 3 on the quit sheet. Any other type leaves the list empty.
void VeskTrainPauseQuitController::createData() {
    if (type_ == 1)
        types_ = {4, 2, 3};
    else if (type_ == 0)
        types_ = {0, 1, 2, 3};
    else
        types_.clear();
}

void VeskTrainPauseQuitController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    createData();
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    double w = VeskScreen::aspect375();
    // Handlers stored in the views capture this weak reference, since a strong one would make the
    // sheet and its own buttons keep each other alive.
    std::weak_ptr<VeskTrainPauseQuitController> weak = platform::weakFrom(this);

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(colorWithHexString("#354AD8"));
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });
    containerView_ = std::make_shared<platform::View>();
    containerView_->setBackgroundColor(platform::Color::clearColor());
    root->addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });
    auto* container = containerView_.get();

    cancelButton_ = std::make_shared<platform::Button>();
    auto close = imageNamed("icon_general_close");
    // Tinting is skipped when the image is not found; the button then has no image but still
    // works.
    cancelButton_->setImage(close ? close->tinted(platform::Color::whiteColor()) : nullptr,
                            platform::kControlStateNormal);
    cancelButton_->setContentEdgeInsets(platform::EdgeInsets::all(10));
    cancelButton_->setAccessibilityIdentifier("pauseQuit.close");
    cancelButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->closeAction();
        },
        platform::kControlEventTouchUpInside);
    containerView_->addSubview(cancelButton_);
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(container).offset(VeskScreen::statusBarHeight());
        make.leading().equalTo(container).offset(10);
        make.width().height().equalTo(44);
    });

    contentView_ = std::make_shared<platform::View>();
    containerView_->addSubview(contentView_);
    auto* content = contentView_.get();
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().trailing().equalTo(container);
        // On narrow screens the block is centred instead of hung 60 * w below the close button.
        // Centring needs the block's full height, which comes from the title, the gap and the list
        // height constraint.
        if (VeskScreen::isWidthLessThan375())
            make.centerY().equalTo(container);
        else
            make.top().equalTo(cancelButton_->mas_bottom()).offset(60 * w);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 36));
    titleLabel_->setTextColor(platform::Color::whiteColor());
    if (type_ == 0 || type_ == 1) titleLabel_->setText(localizedText(type_ == 0 ? "pause" : "quit"));
    titleLabel_->setAccessibilityIdentifier("pauseQuit.title");
    contentView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content);
        make.leading().equalTo(content).offset(20);
        make.trailing().lessThanOrEqualTo(content).offset(-20);
    });

    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(0, 0, VeskScreen::width(), 0),
                                                    platform::TableViewStyle::Grouped);
    listView_->setBackgroundColor(platform::Color::clearColor());
    listView_->setScrollEnabled(false);
    listView_->setAccessibilityIdentifier("pauseQuit.list");
    adapter_ = std::make_shared<ListAdapter>(*this);
    listView_->setDataSource(adapter_);
    listView_->setDelegate(adapter_);
    contentView_->addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(40 * w);
        make.leading().trailing().bottom().equalTo(content);
        // The handle is kept because the height starts at 0 and is changed later through its
        // offset. It has to be assigned before the observer below is installed, since the observer
        // uses listHeight_ without a check.
        listHeight_ = make.height().equalTo(0);
    });
    // The list is as high as its content.
    contentSizeObservation_ = listView_->contentSizeProperty().observe(
        [weak](const platform::Size&, const platform::Size& size) {
            auto self = weak.lock();
            if (!self) return;
            // The constraint equals 0 plus this offset, so the offset is the whole height. Three
            // rows of 80 with their footers of 12 make 276, plus the tiny headers.
            self->listHeight_->offset(size.height);
            self->contentView_->setNeedsLayout();
        },
        true);

    feedBackButton_ = std::make_shared<platform::Button>();
    platform::TextAttributes look;
    look.font = veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14);
    look.foregroundColor = platform::Color::whiteColor();
    look.underlineStyle = platform::UnderlineStyle::Single;
    feedBackButton_->setAttributedTitle(platform::AttributedString(localizedText("feedback"), look),
                                        platform::kControlStateNormal);
    feedBackButton_->setAccessibilityIdentifier("pauseQuit.feedback");
    feedBackButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->feedBackAction();
        },
        platform::kControlEventTouchUpInside);
    containerView_->addSubview(feedBackButton_);
    feedBackButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.centerX().equalTo(container);
        // A negative offset moves the link up from the bottom edge, by 30 * w and the bottom safe
        // area together.
        make.bottom().equalTo(container).offset(-(30 * w + VeskScreen::bottomSafeHeight()));
    });
}

// Sets the hidden state that the fade starts from; it needs the views made in viewDidLoad.
void VeskTrainPauseQuitController::beforeAnimation() {
    bgView_->setAlpha(0);
    containerView_->setAlpha(0);
}

void VeskTrainPauseQuitController::afterAnimation() {
    // The backdrop stops at 0.95, so a trace of the screen below shows through. It is a sibling of
    // the container and not its parent, because a parent's alpha would also dim the texts and
    // buttons.
    bgView_->setAlpha(0.95);
    containerView_->setAlpha(1);
}

void VeskTrainPauseQuitController::dismissAnimation() {
    bgView_->setAlpha(0);
    containerView_->setAlpha(0);
}

void VeskTrainPauseQuitController::actionDidselectAtIndex(int64_t position) {
    // Also covers a call before the view has loaded, when types_ is still empty and no position is
    // valid.
    if (position < 0 || position >= int64_t(types_.size())) return;
    int64_t code = types_[size_t(position)];
    // The choice is the row's place on its sheet, from 1.
    std::string choice = std::to_string(position + 1);
    // The first row of the quit sheet, with index and id at their defaults, records
    // "quit_choice_click" with "1|0|0", while the delegate receives code 4. Position and code are
    // different numbers and must not be swapped.
    VeskDataManager::addTrackerWithEventName(type_ == 0 ? "pause_choice_click" : "quit_choice_click",
                                             platform::format("%@|%@|%@", {choice, actionIndex_, actionId_}));
    // The block gets copies, so it does not touch the sheet, and a delegate that is gone by then
    // is skipped.
    auto delegate = delegate_;
    int64_t page = type_;
    platform::DispatchQueue::main().async([delegate, code, page] {
        if (auto d = delegate.lock()) d->selectActionType(code, page);
    });
}

// The delegate is copied into the completion so that cancel can still be delivered if the sheet no
// longer exists when the dismissal ends.
void VeskTrainPauseQuitController::closeAction() {
    auto delegate = delegate_;
    dismissViewControllerAnimated(true, [delegate] {
        if (auto d = delegate.lock()) d->cancel();
    });
}

void VeskTrainPauseQuitController::feedBackAction() {
    auto form = platform::ViewController::make<VeskSettingFeedbackViewController>();
    // Any type other than 0 counts as the quit sheet here, as it does for the tracker event.
    form->setFrom(type_ == 0 ? "pa" : "qu");
    form->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
    presentViewController(form, true);
}
