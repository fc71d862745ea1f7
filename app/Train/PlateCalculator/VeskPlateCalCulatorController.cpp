/*
 * Runs the plate calculator sheet: it lays out the weight rows, the bar drawing, the tip and the
 * plate grid in a scrolling column, and ties them together through relays. Target text, bar text
 * and available plates feed the plate search, which answers with a tip weight and the plates to
 * draw. Those two results update the tip's height and text and the drawing. Views must exist
 * before bind, and the starting texts are put in the relays before both. The sheet slides by its
 * frame, while its content uses constraints whose bottom inset makes room for the keyboard. Every
 * way of closing goes through close, which saves the plate choices and reports the target.
 */
#include "app/Train/PlateCalculator/VeskPlateCalCulatorController.h"

#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Train/PlateCalculator/VeskBarbellDefaultWeightModel.h"
#include "app/Train/PlateCalculator/VeskPlateSearch.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/Utf16.h"
#include "platform/reactive/Binder.h"
#include "platform/reactive/Binders.h"
#include "platform/reactive/CombineLatest.h"
#include "platform/reactive/Scheduler.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

bool narrow() { return VeskScreen::isWidthLessThan375(); }
bool platesInKilograms() { return VeskDataManager::getUserWeightUnit() == 1; }
// Used both for the sheet's height sum and for the drawing's own constraint, so the two stay in
// step.
double drawingHeight() { return platesInKilograms() ? 120 : 140; }

// Walks down to the height in the keyboard's end frame and gives 0 as soon as a level is missing,
// which the rest of the controller treats as no keyboard.
double keyboardHeightOf(const platform::Notification& n) {
    const platform::Dict* info = n.userInfo.asDict();
    if (!info) return 0;
    if (const auto* end = info->find(platform::UIKeyboardFrameEndUserInfoKey))
        if (const auto* frame = end->asDict())
            if (const auto* height = frame->find("height")) return height->doubleValue();
    return 0;
}

}  // namespace

VeskPlateCalCulatorController::~VeskPlateCalCulatorController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // The tokens are the only handle on the two keyboard observers; without this step the center
    // would keep calling their blocks, which then find the weak pointer empty.
    for (const auto& token : observers_) center.removeObserver(token);
}

std::string VeskPlateCalCulatorController::barTextOf(float bar) {
    std::string text = getFloatNumStringWithFloat(bar);
    // A text over four characters is replaced by the rounded whole number: "44.25" becomes "44",
    // while "22.5" stays as it is.
    if (platform::utf16::length(text) > 4) text = std::to_string(int64_t(std::round(double(bar))));
    return text;
}

void VeskPlateCalCulatorController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::clearColor());
    // Must come before bind: this call makes sure a bar record exists, and barTextChanged, which
    // bind subscribes to the same relay, stores nothing without one.
    barWeight_.accept(barTextOf(VeskBarbellDefaultWeightModel::defaultBarWeight()));
    targetWeight_.accept(weight_);
    setUpViews();
    bind();
    view()->layoutIfNeeded();
    std::weak_ptr<VeskPlateCalCulatorController> weak = platform::weakFrom(this);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The block holds the controller weakly, so the notification center does not keep a closed
    // sheet alive and the destructor can run.
    observers_.push_back(center.addObserver(platform::UIKeyboardWillShowNotification, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillShow(n);
    }));
    observers_.push_back(center.addObserver(platform::UIKeyboardWillHideNotification, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->keyboardWillHide();
    }));
}

void VeskPlateCalCulatorController::setUpViews() {
    const auto& root = view();
    auto* rootItem = static_cast<platform::LayoutItem*>(root.get());
    std::weak_ptr<VeskPlateCalCulatorController> weak = platform::weakFrom(this);
    const double width = VeskScreen::width();
    const double gap = narrow() ? 10 : 20;

    bgView_ = std::make_shared<platform::Control>();
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAlpha(0);
    bgView_->setAccessibilityIdentifier("plateCalculator.backdrop");
    bgView_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->close();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(bgView_);
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(rootItem); });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(13, 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                      : platform::TextAlignment::Left);
    titleLabel_->setText(localizedText("plate_calculator"));
    const double titleHeight = titleLabel_->font()->lineHeight();

    // Made ahead of its place in the column because its height, which depends on the unit's number
    // of rows, goes into the sum below.
    availablePlatesView_ = std::make_shared<VeskAvailablePlatesView>();
    // The 85 is the 20 above the button, its 50 and the 15 under it; the 75 is the gaps of 25, 20
    // and 30 around the drawing and the tip on wider screens. The tip's own height is not counted,
    // so a visible tip makes the content taller and the column scrolls.
    double content = titleHeight + 138 + gap + drawingHeight() + availablePlatesView_->heightForView() + 75 +
                     VeskScreen::bottomSafeHeight() + 85;
    // The sheet stops below the status and navigation bars; content beyond that is reached by
    // scrolling.
    sheetHeight_ = std::min(content, VeskScreen::height() - VeskScreen::statusBarAndNavigationBarHeight());

    // Placed by frame, just below the screen, because the animation methods move it by changing
    // its y. Constraints on its position would compete with them.
    cornerBgView_ = std::make_shared<platform::View>(platform::Rect(0, VeskScreen::height(), width, sheetHeight_));
    cornerBgView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::layer_roundingCorners(*cornerBgView_, platform::kCornerTopLeft | platform::kCornerTopRight,
                                          platform::Size{22, 22});
    root->addSubview(cornerBgView_);

    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setShowsVerticalScrollIndicator(false);
    cornerBgView_->addSubview(scrollView_);
    scrollView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(cornerBgView_.get()); });

    contentView_ = std::make_shared<platform::View>();
    scrollView_->addSubview(contentView_);
    auto* scroll = static_cast<platform::LayoutItem*>(scrollView_.get());
    contentBottomInset_ = VeskScreen::bottomSafeHeight() + 15;
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(scrollView_->contentLayoutGuide());
        // Matching the scroll view's width fixes the content width, so the column scrolls only up
        // and down.
        make.width().equalTo(scroll);
        // The gap between the column and the end of the scrollable area. It is kept because
        // moveContentBottom enlarges it for the keyboard, which adds room to scroll.
        contentBottom_ = make.bottom().equalTo(scrollView_->contentLayoutGuide()).offset(-contentBottomInset_);
    });
    auto* column = contentView_.get();

    contentView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(column).offset(25);
        make.left().equalTo(column).offset(20);
        make.right().equalTo(column).offset(-20);
        make.height().equalTo(titleHeight);
    });

    targetWeightView_ = std::make_shared<VeskPlateWeightItemView>();
    targetWeightView_->applyWeightType(PlateCalculatorWeightType::target);
    contentView_->addSubview(targetWeightView_);
    targetWeightView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(24);
        make.left().right().equalTo(column);
    });

    barWeightView_ = std::make_shared<VeskPlateWeightItemView>();
    barWeightView_->applyWeightType(PlateCalculatorWeightType::bar);
    contentView_->addSubview(barWeightView_);
    barWeightView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(targetWeightView_->mas_bottom()).offset(17);
        make.left().right().equalTo(column);
    });

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#EEEEEE"));
    contentView_->addSubview(lineView_);
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(barWeightView_->mas_bottom()).offset(gap);
        make.left().equalTo(column).offset(20);
        make.right().equalTo(column);
        // One physical pixel: a third of a point on a screen of scale 3.
        make.height().equalTo(1 / VeskScreen::scale());
    });

    platePieceView_ = std::make_shared<VeskPlatePieceView>();
    contentView_->addSubview(platePieceView_);
    platePieceView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(lineView_->mas_bottom()).offset(narrow() ? 10 : 25);
        make.left().right().equalTo(column);
        make.height().equalTo(drawingHeight());
    });

    tipView_ = std::make_shared<VeskPlateClosestWeightTipView>();
    contentView_->addSubview(tipView_);
    // The tip needs its constraints before the plate grid is hung from its bottom edge; later
    // calls replace only the tip's own constraints.
    layoutTip(tipWeight_.value());

    contentView_->addSubview(availablePlatesView_);
    availablePlatesView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(tipView_->mas_bottom()).offset(30);
        make.left().right().equalTo(column);
        make.height().equalTo(availablePlatesView_->heightForView());
    });

    doneBtn_ = std::make_shared<platform::Button>();
    const std::string done = localizedText("done");
    doneBtn_->setTitle(done, platform::kControlStateNormal);
    doneBtn_->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    doneBtn_->setTitleColor(platform::Color::whiteColor().withAlphaComponent(0.5), platform::kControlStateDisabled);
    doneBtn_->setTitleColor(platform::Color::whiteColor().withAlphaComponent(0.3), platform::kControlStateHighlighted);
    doneBtn_->titleLabel()->setFont(veskFontOf(13, 18));
    doneBtn_->setBackgroundColor(colorWithHexString("#354AD8"));
    doneBtn_->layer().setCornerRadius(10);
    doneBtn_->setAccessibilityIdentifier("plateCalculator.done");
    doneBtn_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->close();
        },
        platform::kControlEventTouchUpInside);
    contentView_->addSubview(doneBtn_);
    doneBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(availablePlatesView_->mas_bottom()).offset(20);
        make.left().equalTo(column).offset(20);
        make.right().equalTo(column).offset(-20);
        make.height().equalTo(50);
        // Ties the last view to the column's bottom and so completes the chain from the title
        // down. The column's height, and with it the scrollable height, comes from this chain.
        make.bottom().equalTo(column);
    });
}

// A tip of 0 or more gets at least 20 points and may grow with its text; a negative one means
// there is no tip and folds the view to 0. The constraints are remade rather than added, since
// both heights at once would conflict. The plate grid below moves along because it hangs from the
// tip.
void VeskPlateCalCulatorController::layoutTip(float tip) {
    auto* column = contentView_.get();
    tipView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(platePieceView_->mas_bottom()).offset(narrow() ? 10 : 20);
        make.centerX().equalTo(column);
        make.width().equalTo(VeskScreen::width() - 40);
        if (tip >= 0)
            make.height().greaterThanOrEqualTo(20);
        else
            make.height().equalTo(0);
    });
}

// Connects the fields, the search and the views. Closures kept by disposeBag_ or by the rows hold
// the controller and its views weakly or not at all; a strong capture of the controller would form
// a cycle and stop it from being destroyed.
void VeskPlateCalCulatorController::bind() {
    namespace rx = platform::rx;
    std::weak_ptr<VeskPlateCalCulatorController> weak = platform::weakFrom(this);
    rx::bindTwoWay(targetWeightView_->tf(), targetWeight_).disposed(disposeBag_);
    rx::bindTwoWay(barWeightView_->tf(), barWeight_).disposed(disposeBag_);
    // Each change of the bar text is remembered at once, so the bar is kept without waiting for
    // the sheet to close.
    barWeight_.asObservable()
        .subscribe([](const std::string& text) { VeskBarbellDefaultWeightModel::barTextChanged(text); })
        .disposed(disposeBag_);
    rx::bindTo(barWeight_.asObservable(), rx::textBinder(platePieceView_->leftPoleView()->numLabel())).disposed(disposeBag_);

    auto tipWeight = tipWeight_;
    auto resultPlates = resultPlates_;
    // A change in any one of the three inputs runs the search again with the latest values of the
    // other two.
    rx::combineLatest(targetWeight_.asObservable(), barWeight_.asObservable(),
                      availablePlatesView_->availablePlates().asObservable())
        .subscribe([tipWeight, resultPlates](const std::tuple<std::string, std::string, VeskPlateList>& v) {
            // The tuple follows the order of the sources above. Target and bar are both strings,
            // so swapping them would still compile and give wrong plates.
            VeskPlateSearch::calculatePlates(std::get<0>(v), std::get<1>(v), std::get<2>(v), tipWeight, resultPlates);
        })
        .disposed(disposeBag_);

    tipWeight_.asObservable()
        .subscribe([weak](const float& tip) {
            auto self = weak.lock();
            if (!self) return;
            self->layoutTip(tip);
            // With the keyboard up, a tip that has just unfolded may lie behind it, so its
            // position is checked 0.1 seconds later. The controller is looked up again then, as it
            // may be gone.
            if (self->keyboardHeight_ > 0)
                platform::DispatchQueue::main().after(0.1, [weak] {
                    if (auto s = weak.lock()) s->ensureTipVisible();
                });
        })
        .disposed(disposeBag_);

    // A negative weight becomes no text, matching the folded height in layoutTip; otherwise the
    // weight is put into the localized sentence and the unit is appended. The stream is shared
    // with a replay of one, so later subscribers to tipDes_ get the latest text without a second
    // mapping.
    tipDes_ = tipWeight_.asObservable()
                  .map([](const float& tip) -> std::optional<std::string> {
                      if (tip < 0) return std::nullopt;
                      return platform::formatRuntime(localizedText("weight_closest_to_target"),
                                              {getFloatNumStringWithFloat(tip)}) +
                             VeskDataManager::currentWeightUnitStr();
                  })
                  .share(1);
    std::weak_ptr<platform::Label> label = tipView_->desLabel();
    tipDes_->subscribe([label](const std::optional<std::string>& text) {
               if (auto l = label.lock()) l->setText(text.value_or(""));
           })
        .disposed(disposeBag_);

    std::weak_ptr<VeskPlatePieceView> drawing = platePieceView_;
    resultPlates_.asObservable()
        .observeOn(rx::MainScheduler::instance())
        .subscribe([drawing](const VeskPlateList& plates) {
            if (auto d = drawing.lock()) d->showPlates(plates);
        })
        .disposed(disposeBag_);

    std::weak_ptr<VeskPlateWeightItemView> bar = barWeightView_;
    // The next action leads from the target field to the bar field, and from the bar field to
    // putting the keyboard away.
    targetWeightView_->nextClosure = [bar] {
        if (auto b = bar.lock()) b->tf()->becomeFirstResponder();
    };
    barWeightView_->nextClosure = [weak] {
        if (auto self = weak.lock()) self->view()->endEditing(true);
    };
}

// Sets the hidden state: a clear backdrop and the sheet just below the screen. Only y changes, so
// the size set in setUpViews stays.
void VeskPlateCalCulatorController::beforeAnimation() {
    bgView_->setAlpha(0);
    platform::Rect frame = cornerBgView_->frame();
    frame.origin.y = VeskScreen::height();
    cornerBgView_->setFrame(frame);
}

void VeskPlateCalCulatorController::afterAnimation() {
    bgView_->setAlpha(0.5);
    platform::Rect frame = cornerBgView_->frame();
    // Rests the sheet on the bottom edge: on a screen 800 high, a sheet of 600 gets y = 200.
    frame.origin.y = VeskScreen::height() - sheetHeight_;
    cornerBgView_->setFrame(frame);
}

void VeskPlateCalCulatorController::dismissAnimation() { beforeAnimation(); }

void VeskPlateCalCulatorController::close() {
    // A second tap while the sheet is sliding out would dismiss it again and run the completion
    // twice. The flag is not reset, so a controller closes once.
    if (closing_) return;
    closing_ = true;
    view()->endEditing(true);
    std::weak_ptr<VeskPlateCalCulatorController> weak = platform::weakFrom(this);
    // Saving and reporting wait until the dismissal has finished. The plate choices are stored
    // first and in every case, even when the target is unusable and the method returns early.
    dismissViewControllerAnimated(true, [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->availablePlatesView_->storeUnavailablePlates();
        std::string target = self->targetWeight_.value();
        auto value = platform::numbers::parseFloat(target);
        // Written as a negated comparison so that a NaN is refused too, along with 0, negative
        // numbers and text that does not parse. The closure gets the text as entered, not the
        // parsed number.
        if (!value || !(*value > 0)) return;
        if (self->doneClosure) self->doneClosure(target);
    });
}

void VeskPlateCalCulatorController::moveContentBottom(double inset) {
    // An unchanged inset needs no new layout pass.
    if (contentBottomInset_ == inset) return;
    contentBottomInset_ = inset;
    // Negative because the column's bottom sits above the end of the scrollable area: an inset of
    // 351 puts it 351 points higher.
    contentBottom_->offset(-inset);
    view()->layoutIfNeeded();
}

void VeskPlateCalCulatorController::keyboardWillShow(const platform::Notification& n) {
    // Has to be set before ensureTipVisible, which subtracts it from the visible height. A
    // keyboard of 336 gives an inset of 351.
    keyboardHeight_ = keyboardHeightOf(n);
    moveContentBottom(keyboardHeight_ + 15);
    ensureTipVisible();
}

void VeskPlateCalCulatorController::keyboardWillHide() {
    keyboardHeight_ = 0;
    // Goes back to the inset setUpViews started with; the two expressions must stay equal.
    moveContentBottom(VeskScreen::bottomSafeHeight() + 15);
}

void VeskPlateCalCulatorController::ensureTipVisible() {
    // Pending constraint changes, such as a tip that has just unfolded, must be applied first, or
    // the tip's old frame would be measured.
    view()->layoutIfNeeded();
    platform::Rect tip = tipView_->convertRectToView(tipView_->bounds(), view().get());
    // Includes the same margin that layoutTip leaves above the tip, so the tip does not end right
    // at the keyboard's edge.
    double tipBottom = tip.maxY() + (narrow() ? 10 : 20);
    double visible = view()->bounds().height() - keyboardHeight_;
    if (tipBottom <= visible) return;
    // The tip was measured in the root view, where the current scroll position already counts, so
    // only the hidden part is added. With a view 800 high, a keyboard of 300 and a tip bottom of
    // 560 including the margin, the offset grows by 60. A tip that already fits returns above, so
    // this method never scrolls back.
    double y = scrollView_->contentOffset().y + (tipBottom - visible);
    std::weak_ptr<platform::ScrollView> scroll = scrollView_;
    platform::View::animateWithDuration(0.1, [scroll, y] {
        if (auto s = scroll.lock()) s->setContentOffset(platform::Point{s->contentOffset().x, y});
    });
}
