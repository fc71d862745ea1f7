/*
 * Builds the sheet in viewDidLoad and fades it in and out through the three animation hooks. The
 * card's real height comes from its constraints, while an estimate measured from the texts decides
 * where its top goes. That placement is worked out once, so setRpeBoardHeight has to be called
 * before the view loads. The hooks use the views directly and therefore need viewDidLoad to have
 * run.
 */
#include "app/Train/RPE/VeskRPEExplainViewController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextClasses.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
// The card's margins (40 a side) and the labels' (20 a side).
constexpr double kTextInset = 120;
}  // namespace

// Adds the fixed spacing to the measured text heights: a title of 22 and a paragraph of 100 give
// 52 + 100 + 47 = 199. Missing or empty labels add nothing, so before viewDidLoad the result is
// just 77.
double VeskRPEExplainViewController::estimatedCardHeight() const {
    const double width = VeskScreen::width() - kTextInset;
    // The 20 above the title plus the 10 between title and paragraph, as set by the constraints in
    // viewDidLoad; keep them in step.
    double title = 30;
    if (titleLabel_ && !titleLabel_->text().empty())
        title += textAutoHeightWithWidth(titleLabel_->text(), width, titleLabel_->font());
    double paragraph = 0;
    if (desLabel_ && !desLabel_->text().empty())
        paragraph = textAutoHeightWithWidth(desLabel_->text(), width, desLabel_->font());
    // The button's share: 5 above it, its height of 37 and 5 below it.
    return title + paragraph + 47;
}

// Splits the spare room evenly: on a screen 800 high with a panel of 300, a card of 199 has 500
// free and starts at 150.5. A card exactly as high as the free room counts as not fitting.
std::optional<double> VeskRPEExplainViewController::cardTop() const {
    const double free = VeskScreen::height() - rpeBoardHeight_;
    const double h = estimatedCardHeight();
    if (h < free) return (free - h) / 2;
    return std::nullopt;
}

void VeskRPEExplainViewController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    // No colour on the root, so the screen beneath shows through the half-transparent backdrop.
    root->setBackgroundColor(std::nullopt);
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    const bool rtl = RBInternationalHandler::isNeedRTL();
    const auto alignment = rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    // Held weakly because the controller owns the controls that keep closeAction; a strong pointer
    // would form a cycle and the sheet would never be freed.
    std::weak_ptr<VeskRPEExplainViewController> weak = platform::weakFrom(this);
    auto closeAction = [weak](platform::Control&, const platform::Event*) {
        if (auto self = weak.lock()) self->close();
    };

    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAccessibilityIdentifier("rpeExplain.backdrop");
    bgView_->addTarget(closeAction, platform::kControlEventTouchUpInside);
    // Added before the card, so it lies beneath it.
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    contentView_ = std::make_shared<platform::View>();
    contentView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*contentView_, 10);
    contentView_->setAccessibilityIdentifier("rpeExplain.card");
    root->addSubview(contentView_);
    auto* card = static_cast<platform::LayoutItem*>(contentView_.get());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 18));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(alignment);
    titleLabel_->setText(localizedText("what_is_rpe"));
    contentView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(20);
        make.leading().equalTo(card).offset(20);
        make.trailing().equalTo(card).offset(-20);
    });

    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(10, 14));
    desLabel_->setTextColor(platform::Color::blackColor());
    desLabel_->setNumberOfLines(0);
    desLabel_->setTextAlignment(alignment);
    desLabel_->setText(getDirectionalString(localizedText("vesk_rpe_all")));
    contentView_->addSubview(desLabel_);
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(10);
        make.leading().trailing().equalTo(titleLabel_.get());
    });

    getBtn_ = std::make_shared<platform::Button>();
    getBtn_->setTitle(platform::text::uppercase(localizedText("got_it")), platform::kControlStateNormal);
    getBtn_->setTitleColor(colorWithHexString("#354AD8"), platform::kControlStateNormal);
    setTitleFont(*getBtn_, veskFontOf(13, 14));
    // The button can be wider than its title because of the 50 minimum; this keeps the words
    // against the trailing edge, which is the left one in a right-to-left language.
    getBtn_->setContentHorizontalAlignment(rtl ? platform::ContentHorizontalAlignment::Left
                                               : platform::ContentHorizontalAlignment::Right);
    getBtn_->setAccessibilityIdentifier("rpeExplain.gotIt");
    getBtn_->addTarget(closeAction, platform::kControlEventTouchUpInside);
    contentView_->addSubview(getBtn_);
    // The bottom constraint closes the chain from title to paragraph to button to card edge. The
    // card is given no height of its own, so this chain is what sizes it.
    getBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(desLabel_->mas_bottom()).offset(5);
        make.trailing().equalTo(titleLabel_.get());
        make.bottom().equalTo(card).offset(-5);
        make.height().equalTo(37);
        make.width().greaterThanOrEqualTo(50);
    });

    // Asked for only now, when both labels have their text and font; earlier the estimate would
    // miss the text heights.
    const auto top = cardTop();
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(rootItem).offset(40);
        make.trailing().equalTo(rootItem).offset(-40);
        if (top) make.top().equalTo(rootItem).offset(*top);
        else make.centerY().equalTo(rootItem);
    });
}

void VeskRPEExplainViewController::beforeAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

void VeskRPEExplainViewController::afterAnimation() {
    // The backdrop is black and stops at half strength to darken the screen without hiding it. The
    // card is its sibling, not its child, so it can still reach full opacity.
    bgView_->setAlpha(0.5);
    contentView_->setAlpha(1);
}

void VeskRPEExplainViewController::dismissAnimation() {
    bgView_->setAlpha(0);
    contentView_->setAlpha(0);
}

void VeskRPEExplainViewController::close() { dismissViewControllerAnimated(true); }
