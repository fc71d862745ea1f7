/*
 * Builds a bottom sheet with a heading, a table of options and two buttons, and slides it in and
 * out by swapping one set of constraints. The options live in tipModels_, with seletIndex_ naming
 * the chosen one; the list adapter reads them for the table and passes taps back to
 * didSelectSection, which updates both and reloads. The table's content size drives its height
 * constraint, and through the chain of constraints the height of the whole sheet. Saving reads the
 * chosen option before the dismissal starts and reports it when the dismissal completes.
 */
#include "app/plans/VeskTrainChangeAlertController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/plans/VeskTrainChangeAlertCell.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

// Feeds the table from the sheet's tipModels_, one section per option, so that section footers can
// serve as the gaps between cards. The sheet owns it through adapter_ and it refers back by plain
// reference, which avoids an ownership cycle.
class VeskTrainChangeAlertController::ListAdapter : public platform::TableViewDataSource,
                                                    public platform::TableViewDelegate {
public:
    explicit ListAdapter(VeskTrainChangeAlertController& sheet) : sheet_(sheet) {}
    int64_t numberOfSectionsInTableView(platform::TableView&) override { return int64_t(sheet_.tipModels_.size()); }
    int64_t numberOfRowsInSection(platform::TableView&, int64_t) override { return 1; }
    std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(platform::TableView& table,
                                                                   const platform::IndexPath& ip) override {
        // The cast relies on viewDidLoad having registered a factory for this class under the same
        // identifier.
        auto cell = std::dynamic_pointer_cast<VeskTrainChangeAlertCell>(
            table.dequeueReusableCellWithIdentifier(VeskTrainChangeAlertCell::kReuseIdentifier, ip));
        const auto& model = sheet_.tipModels_[size_t(ip.section)];
        cell->configWithTitle(model.title, model.subTitle, model.isSelected);
        // Built from the option's type, not its position: type 2 gives "planChange.option.2".
        cell->setAccessibilityIdentifier("planChange.option." + std::to_string(model.type));
        return cell;
    }
    std::optional<double> heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return VeskTrainChangeAlertCell::kRowHeight;
    }
    std::optional<double> heightForHeaderInSection(platform::TableView&, int64_t) override {
        return platform::TableView::kSmallestHeight;
    }
    std::optional<double> heightForFooterInSection(platform::TableView&, int64_t section) override {
        // A gap follows each card but the last: with three options, sections 0 and 1 get 10, while
        // section 2 fails 3 < 3 and gets the smallest height.
        if (section + 1 < int64_t(sheet_.tipModels_.size())) return 10.0;
        return platform::TableView::kSmallestHeight;
    }
    void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& ip) override {
        sheet_.didSelectSection(ip.section);
    }

private:
    VeskTrainChangeAlertController& sheet_;
};

namespace {

// Long translations are met twice: the title shrinks to fit the width and keeps 10 free at each
// side.
std::shared_ptr<platform::Button> makeButton(const char* key, const platform::Color& title, const char* back,
                                             const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(platform::text::uppercase(localizedText(key)), platform::kControlStateNormal);
    button->setTitleColor(title, platform::kControlStateNormal);
    setTitleFont(*button, veskFontOf(13, 18));
    if (auto label = button->titleLabel()) label->setAdjustsFontSizeToFitWidth(true);
    button->setContentEdgeInsets(platform::EdgeInsets{0, 10, 0, 10});
    button->setBackgroundColor(colorWithHexString(back));
    button->layer().setCornerRadius(10);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

}  // namespace

VeskTrainChangeAlertController::VeskTrainChangeAlertController() = default;
VeskTrainChangeAlertController::~VeskTrainChangeAlertController() = default;

// Exactly one option is marked, and seletIndex_ must point at it, since didSelectSection clears
// only that one. seletModel() indexes the list unchecked, so it may be used only after this has
// run.
void VeskTrainChangeAlertController::createData() {
    tipModels_ = {VeskTrainChangeAlertTipModel::initWithType(0), VeskTrainChangeAlertTipModel::initWithType(1),
                  VeskTrainChangeAlertTipModel::initWithType(2)};
    tipModels_[0].isSelected = true;
    seletIndex_ = 0;
}

void VeskTrainChangeAlertController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    // Comes before the table is set up, because the adapter takes its section count from
    // tipModels_.
    createData();
    const auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    std::weak_ptr<VeskTrainChangeAlertController> weak = platform::weakFrom(this);
    // Turns a member function into a control handler. The sheet owns the controls and they hold
    // the handlers, so a strong capture would keep the sheet alive in a cycle; once the sheet is
    // gone a tap does nothing.
    auto tapped = [weak](void (VeskTrainChangeAlertController::*action)()) {
        return [weak, action](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };

    // Added before the card so that it lies beneath it. The colour is solid black; the dimming
    // comes from the alpha set in the animation steps.
    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAccessibilityIdentifier("planChange.backdrop");
    bgView_->addTarget(tapped(&VeskTrainChangeAlertController::bgTaped), platform::kControlEventTouchUpInside);
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    contentView_->layer().setCornerRadius(22);
    contentView_->setAccessibilityIdentifier("planChange.sheet");
    root->addSubview(contentView_);
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());

    avatarImageView_ = std::make_shared<platform::ImageView>(imageNamed("img_result_coach"));
    // Half of the side of 68, which makes the picture a circle.
    avatarImageView_->layer().setCornerRadius(34);
    avatarImageView_->setClipsToBounds(true);
    contentView_->addSubview(avatarImageView_);
    avatarImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(25);
        make.trailing().equalTo(card).offset(-20);
        make.width().height().equalTo(68);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("adapt_training_to_your_changes"));
    titleLabel_->setFont(veskFontOf(13, 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    titleLabel_->setAccessibilityIdentifier("planChange.title");
    contentView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(card).offset(20);
        make.centerY().equalTo(avatarImageView_.get());
        make.trailing().equalTo(avatarImageView_->mas_leading()).offset(-10);
    });

    // The starting width already matches the final one: 36 for the sheet's side margins plus 40
    // for the list's insets. On a screen 390 wide the sheet is 354 and the list 314.
    containerView_ = std::make_shared<VeskBaseTableView>(platform::Rect(0, 0, VeskScreen::width() - 76, 0),
                                                         platform::TableViewStyle::Grouped);
    containerView_->setBackgroundColor(platform::Color::clearColor());
    containerView_->setScrollEnabled(false);
    containerView_->setAccessibilityIdentifier("planChange.options");
    containerView_->registerCellFactory(VeskTrainChangeAlertCell::kReuseIdentifier,
                                  [] { return VeskBaseTableViewCell::create<VeskTrainChangeAlertCell>(); });
    adapter_ = std::make_shared<ListAdapter>(*this);
    containerView_->setDataSource(adapter_);
    containerView_->setDelegate(adapter_);
    contentView_->addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(avatarImageView_->mas_bottom()).offset(30);
        make.left().equalTo(card).offset(20);
        make.right().equalTo(card).offset(-20);
        // Kept so that the content size observer below can change the height later without
        // remaking the other constraints.
        listHeight_ = make.height().equalTo(0);
    });
    // The list is as high as its content.
    contentSizeObservation_ = containerView_->contentSizeProperty().observe(
        [weak](const platform::Size&, const platform::Size& size) {
            auto self = weak.lock();
            if (!self) return;
            // The constraint was made equal to 0, so its offset is the full height. Three rows of
            // 68 and two gaps of 10 come to 224, plus the smallest heights of the headers and the
            // last footer.
            self->listHeight_->offset(size.height);
            self->contentView_->setNeedsLayout();
        },
        true);

    cancelButton_ = makeButton("action_cancel", platform::Color::blackColor(), "#F4F4F4", "planChange.cancel");
    cancelButton_->addTarget(tapped(&VeskTrainChangeAlertController::cancelAction),
                             platform::kControlEventTouchUpInside);
    contentView_->addSubview(cancelButton_);
    saveButton_ = makeButton("save", platform::Color::whiteColor(), "#354AD8", "planChange.save");
    saveButton_->addTarget(tapped(&VeskTrainChangeAlertController::saveAction), platform::kControlEventTouchUpInside);
    contentView_->addSubview(saveButton_);
    // Both buttons must already be in the card, as each is constrained to the other. The bottom
    // pin closes the vertical chain that gives the sheet its height: 25 + 68 + 30 + list + 30 + 50
    // + 20, so 223 plus the list.
    cancelButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(containerView_->mas_bottom()).offset(30);
        make.leading().equalTo(card).offset(30);
        make.height().equalTo(50);
        make.trailing().equalTo(saveButton_->mas_leading()).offset(-15);
        make.bottom().equalTo(card).offset(-20);
    });
    // Equal widths share what the margins leave: in a sheet 354 wide, (354 - 30 - 30 - 15) / 2 =
    // 139.5 each.
    saveButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().width().height().equalTo(cancelButton_.get());
        make.trailing().equalTo(card).offset(-30);
    });
    placeSheet(false);
}

// The only place that sets the sheet's width and horizontal position. The constraints are remade
// because the shown and hidden cases pin different edges and must not both hold. Hidden, the top
// sits on the screen's lower edge, which works for any sheet height; shown, a bottom safe height
// of 34 leaves 54 beneath the sheet.
void VeskTrainChangeAlertController::placeSheet(bool shown) {
    auto* rootItem = static_cast<platform::LayoutItem*>(view().get());
    contentView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(VeskScreen::width() - 36);
        make.centerX().equalTo(rootItem);
        if (shown)
            make.bottom().equalTo(rootItem).offset(-(20 + VeskScreen::bottomSafeHeight()));
        else
            make.top().equalTo(rootItem->mas_bottom());
    });
}

// Laying out at once fixes the starting position below the screen; otherwise it would still be
// pending when afterAnimation sets the final one, and there would be no distance to slide.
void VeskTrainChangeAlertController::beforeAnimation() {
    bgView_->setAlpha(0);
    placeSheet(false);
    view()->layoutIfNeeded();
}

// The layout is forced here so that the frames change within this call, where a surrounding
// animation can pick them up, and not in a later pass.
void VeskTrainChangeAlertController::afterAnimation() {
    bgView_->setAlpha(0.5);
    placeSheet(true);
    view()->layoutIfNeeded();
}

// Returns to the same state beforeAnimation sets up, so the sheet leaves the way it came.
void VeskTrainChangeAlertController::dismissAnimation() {
    bgView_->setAlpha(0);
    placeSheet(false);
    view()->layoutIfNeeded();
}

// The old mark is cleared before the new one is set; in the reverse order, tapping the chosen card
// again would leave no option marked. A section outside the list changes nothing. The reload runs
// configWithTitle again, which recolours the cards.
void VeskTrainChangeAlertController::didSelectSection(int64_t section) {
    if (section < 0 || section >= int64_t(tipModels_.size())) return;
    tipModels_[seletIndex_].isSelected = false;
    seletIndex_ = size_t(section);
    tipModels_[seletIndex_].isSelected = true;
    containerView_->reloadData();
}

void VeskTrainChangeAlertController::cancelAction() { dismissViewControllerAnimated(true); }

void VeskTrainChangeAlertController::bgTaped() { dismissViewControllerAnimated(true); }

// The type and the weak delegate are copied first, so the completion does not need the sheet to be
// alive. The delegate is not kept alive either: if it is gone by then, the choice is dropped.
void VeskTrainChangeAlertController::saveAction() {
    auto delegate = delegate_;
    const int64_t type = seletModel().type;
    dismissViewControllerAnimated(true, [delegate, type] {
        if (auto d = delegate.lock()) d->saveWithType(type);
    });
}
