/*
 * Puts single views and screens of the app on a blank page so that they can be looked at in
 * isolation. A static table of named operations drives it: a long press opens a sheet of groups, a
 * choice there opens a sheet of that group's operations, and runOperation starts one directly by
 * name. Most operations make a view and hand it to one of three placement helpers, while others
 * set a frame themselves or push or present a controller. Views are added on top of what the page
 * already shows, and nothing here removes the earlier ones.
 */
#include "app/debug/VeskTestUIViewController.h"

#include <algorithm>
#include <cctype>

#include "app/ActionDetail/View/VeskActionDesTranslateView.h"
#include "app/Daily/VeskHistoryViewController.h"
#include "app/Daily/Views/VeskTrainTimesChartView.h"
#include "app/Daily/Views/VeskTrainingFrequencyView.h"
#include "app/Guide/VeskGuideResultController.h"
#include "app/Guide/View/VeskBodyBuildView.h"
#include "app/Guide/View/VeskExerciseFrequenceView.h"
#include "app/Guide/View/VeskExerciseTimeView.h"
#include "app/Guide/View/VeskExtraGoalView.h"
#include "app/Guide/View/VeskFitnessIssuesView.h"
#include "app/Guide/View/VeskGuideAgeView.h"
#include "app/Guide/View/VeskGuideBodyFatView.h"
#include "app/Guide/View/VeskGuideEquipmentView.h"
#include "app/Guide/View/VeskGuideGenderView.h"
#include "app/Guide/View/VeskGuideGoalView.h"
#include "app/Guide/View/VeskGuideNameView.h"
#include "app/Guide/View/VeskGuideRMConfigView.h"
#include "app/Guide/View/VeskSelectFocusPartView.h"
#include "app/Guide/View/VeskSteperSliderView.h"
#include "app/Guide/View/WVGuideWeightView.h"
#include "app/Setting/VC/VeskSyncAlertController.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/Train/PlateCalculator/VeskAvailablePlatesView.h"
#include "app/Train/PlateCalculator/VeskPlateCalCulatorController.h"
#include "app/Train/PlateCalculator/VeskPlatePieceView.h"
#include "app/Train/PlateCalculator/VeskPlateWeightItemView.h"
#include "app/rating/VeskSettingStarRateViewController.h"
#include "app/shell/VeskLaunchView.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/graphics/Font.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Color;
using platform::ConstraintMaker;
using platform::Rect;

namespace {

// Wraps a member function as a table entry. The member pointer is a template argument, so the
// lambda captures nothing and needs only the page it is run on.
template <auto Show>
VeskTestUIViewController::NamedOperation op(const char* name) {
    return {name, [](VeskTestUIViewController& page) { (page.*Show)(); }};
}

}  // namespace

// The one list behind both sheets and runOperation. A group's position is the index that
// showOperations takes, and an operation's name is both its button title and its lookup key, so a
// renamed entry changes what callers of runOperation must pass. The list is built on the first
// call and lives until the program ends, which keeps references to it valid.
const std::vector<VeskTestUIViewController::OperationGroup>& VeskTestUIViewController::operationGroups() {
    using T = VeskTestUIViewController;
    static const std::vector<OperationGroup> groups = {
        {"Questionnaire",
         {op<&T::showPartsView>("showPartsView"), op<&T::showGenderView>("showGenderView"),
          op<&T::showCurrentWeightView>("showCurrentWeightView"), op<&T::showGoalView>("showGoalView"),
          op<&T::showCurrentFatView>("showCurrentFatView"), op<&T::showTargetFatView>("showTargetFatView"),
          op<&T::showNameView>("showNameView"), op<&T::showAgeView>("showAgeView")}},
        {"More questionnaire",
         {op<&T::showBodyBuildView>("showBodyBuildView"), op<&T::showFrequenceView>("showFrequenceView"),
          op<&T::showTimeView>("showTimeView"), op<&T::showExtraGoalView>("showExtraGoalView"),
          op<&T::showIssueView>("showIssueView"), op<&T::showEquipment>("showEquipment"),
          op<&T::showRMConfigView>("showRMConfigView")}},
        {"Plates",
         {op<&T::showPlateView>("showPlateView"), op<&T::showPlateWeightInputView>("showPlateWeightInputView"),
          op<&T::showAvailablePlatesView>("showAvailablePlatesView"), op<&T::showPlateVC>("showPlateVC")}},
        {"Views",
         {op<&T::showPinlvView>("showPinlvView"), op<&T::showChartView>("showChartView"),
          op<&T::showSliderView>("showSliderView"), op<&T::showTranslateView>("showTranslateView"),
          op<&T::goLanuchView>("goLanuchView"), op<&T::showButton>("showButton"),
          op<&T::testFrameRTL>("testFrameRTL"),
          {"outputAllFontNames", [](T& page) { page.outputAllFontNames(); }}}},
        {"Screens",
         {op<&T::showGuideResultVC>("showGuideResultVC"), op<&T::showHistoryVC>("showHistoryVC"),
          op<&T::showScoreVC>("showScoreVC"), op<&T::showSyncAlert>("showSyncAlert")}},
    };
    return groups;
}

// Looks for an exact, case-sensitive match through the groups in order and runs the first one
// without any sheet. True means that the name was found, not that something appeared:
// "showHistoryVC", for example, does nothing outside a navigation stack.
bool VeskTestUIViewController::runOperation(const std::string& name) {
    for (const auto& group : operationGroups())
        for (const auto& operation : group.operations)
            if (name == operation.name) {
                operation.run(*this);
                return true;
            }
    return false;
}

void VeskTestUIViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    view()->setBackgroundColor(Color::whiteColor());
    view()->setAccessibilityIdentifier("testUI.page");
    // The page's view holds the recognizers and they hold these closures, so a strong pointer to
    // the page would form a cycle and keep it alive.
    std::weak_ptr<VeskTestUIViewController> weak = platform::sharedFrom(this);
    view()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& g) {
        if (auto screen = weak.lock()) screen->tapAction(g);
    }));
    view()->addGestureRecognizer(
        std::make_shared<platform::LongPressGestureRecognizer>([weak](platform::GestureRecognizer& g) {
            // A long press reports several states during one touch; acting on Began alone opens
            // the sheet once, while the finger is still down.
            if (g.state() != platform::GestureRecognizerState::Began) return;
            if (auto screen = weak.lock()) screen->showOperationGroups();
        }));
}

void VeskTestUIViewController::viewWillAppear(bool animated) {
    VeskBaseViewController::viewWillAppear(animated);
    // The manager is shared, so these settings reach beyond this page and stay until something
    // sets them again. They are applied at each appearance, not once at load, so returning from a
    // pushed screen switches them off again.
    auto& keyboard = platform::KeyboardManager::sharedManager();
    keyboard.setEnable(false);
    keyboard.setShouldResignOnTouchOutside(false);
    keyboard.setEnableAutoToolbar(false);
}

void VeskTestUIViewController::tapAction(platform::GestureRecognizer& tap) {
    // Only a finished tap counts. It is the shortcut to the focus parts page, with no sheet in
    // between.
    if (tap.state() == platform::GestureRecognizerState::Ended) showPartsView();
}

void VeskTestUIViewController::showOperationGroups() {
    // A controller can present only one other at a time, so a long press while something is
    // already up is ignored.
    if (presentedViewController()) return;
    auto sheet = platform::AlertController::make(std::string("Show"), std::nullopt,
                                                 platform::AlertControllerStyle::ActionSheet);
    std::weak_ptr<VeskTestUIViewController> weak = platform::sharedFrom(this);
    const auto& groups = operationGroups();
    // Each action keeps the group's index, not a reference to the group, and showOperations checks
    // that index again. The handler has to run once this sheet is gone, because showOperations
    // returns at once while the page still presents something.
    for (size_t i = 0; i < groups.size(); ++i)
        sheet->addAction(platform::AlertAction::make(groups[i].title, platform::AlertActionStyle::Default,
                                                     [weak, i](platform::AlertAction&) {
                                                         if (auto screen = weak.lock()) screen->showOperations(i);
                                                     }));
    sheet->addAction(platform::AlertAction::make("Cancel", platform::AlertActionStyle::Cancel));
    presentViewController(sheet, true);
}

void VeskTestUIViewController::showOperations(size_t group) {
    const auto& groups = operationGroups();
    // The index is checked before groups[group] is read; an index past the end simply shows
    // nothing.
    if (group >= groups.size() || presentedViewController()) return;
    auto sheet = platform::AlertController::make(std::string(groups[group].title), std::nullopt,
                                                 platform::AlertControllerStyle::ActionSheet);
    std::weak_ptr<VeskTestUIViewController> weak = platform::sharedFrom(this);
    // The closure takes its own copy of the operation's callable and reaches the page weakly, so a
    // choice made after the page has gone does nothing.
    for (const auto& operation : groups[group].operations)
        sheet->addAction(platform::AlertAction::make(operation.name, platform::AlertActionStyle::Default,
                                                     [weak, run = operation.run](platform::AlertAction&) {
                                                         if (auto screen = weak.lock()) run(*screen);
                                                     }));
    sheet->addAction(platform::AlertAction::make("Cancel", platform::AlertActionStyle::Cancel));
    presentViewController(sheet, true);
}

// ---- Placement

void VeskTestUIViewController::addBelowBar(const platform::ViewPtr& shown) {
    // The view takes what is left under the bars: with a page 800 high and bars of 88, it starts
    // at 88 and is 712 high.
    const double top = VeskScreen::statusBarAndNavigationBarHeight();
    shown->setFrame({0, top, view()->bounds().width(), view()->bounds().height() - top});
    view()->addSubview(shown);
    // Laid out at once, so that lists show their rows (and start their entrances) with the view.
    shown->layoutIfNeeded();
}

// Unlike addBelowBar, this starts at the top of the page, so the view also lies under the
// navigation bar. It is laid out at once in the same way.
void VeskTestUIViewController::addFillingPage(const platform::ViewPtr& shown) {
    shown->setFrame(view()->bounds());
    view()->addSubview(shown);
    shown->layoutIfNeeded();
}

// Centres a view vertically with the same inset on both sides: an inset of 60 on a page 390 wide
// leaves 270. The view must be added first, because its constraints refer to the page. A negative
// height sets no height constraint and leaves that to the view's own content; zero or more fixes
// it.
void VeskTestUIViewController::addCentred(const platform::ViewPtr& shown, double inset, double height) {
    view()->addSubview(shown);
    auto* page = static_cast<platform::LayoutItem*>(view().get());
    shown->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(page).offset(inset);
        make.right().equalTo(page).offset(-inset);
        make.centerY().equalTo(page);
        if (height >= 0) make.height().equalTo(height);
    });
    view()->layoutIfNeeded();
}

// ---- Questionnaire pages

void VeskTestUIViewController::showPartsView() {
    auto parts = VeskSelectFocusPartView::make();
    // The type is set before the view is placed, so the layout done by addBelowBar already works
    // with the configured content.
    parts->configWithType(0);
    addBelowBar(parts);
}

void VeskTestUIViewController::showGenderView() { addBelowBar(VeskGuideGenderView::make()); }

// Places the page first and rebuilds its interface 0.1 seconds later on the main queue, when the
// view already has its frame, then starts the animation. The rebuild has to come before the
// animation, which would otherwise run on the views being replaced. The weak pointer makes the
// delayed step do nothing if the view has gone by then.
void VeskTestUIViewController::showCurrentWeightView() {
    auto weight = WVGuideWeightView::make();
    addBelowBar(weight);
    std::weak_ptr<WVGuideWeightView> weak = weight;
    platform::DispatchQueue::main().after(0.1, [weak] {
        if (auto page = weak.lock()) {
            page->reInitUI();
            page->startAnimation();
        }
    });
}

void VeskTestUIViewController::showGoalView() {
    auto goal = VeskGuideGoalView::make();
    addBelowBar(goal);
    std::weak_ptr<VeskGuideGoalView> weak = goal;
    // The entrance waits half a second after the page is placed. Nothing is rebuilt here, unlike
    // on the weight page.
    platform::DispatchQueue::main().after(0.5, [weak] {
        if (auto page = weak.lock()) page->startAnimation();
    });
}

// The field keeps hold of the view just made, and the next call points it at a new one. The same
// pattern serves the other questionnaire pages that have a field.
void VeskTestUIViewController::showCurrentFatView() {
    bodyFatView_ = VeskCurrentBodyFatView::make();
    addBelowBar(bodyFatView_);
}

void VeskTestUIViewController::showTargetFatView() {
    targetBodyFatView_ = VeskTargetBodyFatView::make();
    addBelowBar(targetBodyFatView_);
}

void VeskTestUIViewController::showNameView() {
    guideNameView_ = VeskGuideNameView::make();
    addBelowBar(guideNameView_);
}

void VeskTestUIViewController::showAgeView() {
    guideAgeView_ = VeskGuideAgeView::make();
    addBelowBar(guideAgeView_);
}

void VeskTestUIViewController::showBodyBuildView() {
    // The list pages share the factory of their base class, so the concrete type is named as its
    // template argument; pages with a factory of their own call that directly.
    bodyBuildView_ = VeskGuideListPageView::make<VeskBodyBuildView>();
    addBelowBar(bodyBuildView_);
}

void VeskTestUIViewController::showFrequenceView() {
    frequenceView_ = VeskExerciseFrequenceView::make();
    addBelowBar(frequenceView_);
}

void VeskTestUIViewController::showTimeView() {
    timeView_ = VeskGuideListPageView::make<VeskExerciseTimeView>();
    addBelowBar(timeView_);
}

void VeskTestUIViewController::showExtraGoalView() {
    extraGoalView_ = VeskGuideListPageView::make<VeskExtraGoalView>();
    addBelowBar(extraGoalView_);
}

void VeskTestUIViewController::showIssueView() {
    issuesView_ = VeskGuideListPageView::make<VeskFitnessIssuesView>();
    addBelowBar(issuesView_);
}

void VeskTestUIViewController::showEquipment() {
    equipmentView_ = VeskGuideListPageView::make<VeskGuideEquipmentView>();
    addBelowBar(equipmentView_);
}

// Placed over the whole page and not below the bar, after its type is set, so the first layout
// sees the configured view.
void VeskTestUIViewController::showRMConfigView() {
    auto rm = VeskGuideRMConfigView::make();
    rm->configWithType(0);
    addFillingPage(rm);
}

// ---- Single views

void VeskTestUIViewController::showPinlvView() {
    pinlvView_ = std::make_shared<VeskTrainingFrequencyView>();
    // The range is loaded before heightForView is asked, so the frame is measured with this week's
    // content in place.
    pinlvView_->reloadWithRange(VeskTrainingFrequencyRangeThisWeek);
    pinlvView_->setFrame({0, VeskScreen::statusBarAndNavigationBarHeight(), view()->bounds().width(),
                          pinlvView_->heightForView()});
    view()->addSubview(pinlvView_);
}

void VeskTestUIViewController::goLanuchView() { addFillingPage(VeskLaunchView::make()); }

// No height is passed here, so the one declared as the default applies; only the side inset of 15
// is given.
void VeskTestUIViewController::showTranslateView() { addCentred(std::make_shared<VeskActionDesTranslateView>(), 15); }

void VeskTestUIViewController::showPlateView() { addCentred(std::make_shared<VeskPlatePieceView>(), 0); }

void VeskTestUIViewController::showPlateWeightInputView() {
    addCentred(std::make_shared<VeskPlateWeightItemView>(), 0);
}

void VeskTestUIViewController::showAvailablePlatesView() {
    auto plates = std::make_shared<VeskAvailablePlatesView>();
    // The view states its own height, which addCentred turns into a fixed height constraint; the
    // inset of 0 lets it span the page.
    addCentred(plates, 0, plates->heightForView());
}

void VeskTestUIViewController::showSliderView() {
    sliderView_ = VeskSteperSliderView::make();
    sliderView_->setBackgroundColor(Color::whiteColor());
    // The slider is given a fixed height of 44 and kept 60 away from each side, so its width
    // follows the page.
    addCentred(sliderView_, 60, 44);
}

void VeskTestUIViewController::showChartView() {
    // Placed by a fixed frame 100 below the top and as wide as the screen, with the height taken
    // from the class, so it can be known before the chart exists.
    chartView_ = std::make_shared<VeskTrainTimesChartView>(
        Rect{0, 100, VeskScreen::width(), VeskTrainTimesChartView::heightForView()});
    view()->addSubview(chartView_);
}

void VeskTestUIViewController::showButton() {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(std::string("测试"), platform::kControlStateNormal);
    button->setTitleColor(Color::rgb(0, 1, 1), platform::kControlStateNormal);
    button->layer().setBorderColor(Color::redColor());
    button->layer().setBorderWidth(4);
    button->layer().setCornerRadius(8);
    // Halving the space left over centres the 80 by 50 button: on a page 390 wide its x is (390 -
    // 80) / 2 = 155. The frame is computed once from the current bounds.
    button->setFrame({(view()->bounds().width() - 80) / 2, (view()->bounds().height() - 50) / 2, 80, 50});
    // The page's view holds the button and the button holds its target closure, so the page is
    // captured weakly here as well. A tap goes through testAction to the guide result screen.
    std::weak_ptr<VeskTestUIViewController> weak = platform::sharedFrom(this);
    button->addTarget([weak](platform::Control&, const platform::Event*) {
        if (auto screen = weak.lock()) screen->testAction();
    }, platform::kControlEventTouchUpInside);
    view()->addSubview(button);
}

void VeskTestUIViewController::testFrameRTL() {
    // The x of 0 is only a starting value; setTrailing places the square horizontally afterwards,
    // while the y of 150 and the size come from this frame.
    auto square = std::make_shared<platform::View>(Rect{0, 150, 50, 50});
    square->setBackgroundColor(Color::rgb(0, 1, 1));
    // On the page first, so that right to left measures the trailing edge from the page's right.
    view()->addSubview(square);
    VeskFrame::setTrailing(*square, 325);
}

// Collects the font names of each family whose name contains "outfit" in any letter case, in the
// order the platform lists them. The result is empty when no such family is installed. Run from
// the sheet, the operation drops the list, so only a direct caller sees it.
std::vector<std::string> VeskTestUIViewController::outputAllFontNames() {
    auto lower = [](std::string text) {
        // The parameter is an unsigned char because tolower is undefined for negative values,
        // which a plain char can hold for bytes above 0x7F.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    std::vector<std::string> names;
    for (const auto& family : platform::Font::familyNames()) {
        if (lower(family).find("outfit") == std::string::npos) continue;
        for (auto& name : platform::Font::fontNamesForFamilyName(family)) names.push_back(std::move(name));
    }
    return names;
}

// ---- Screens

void VeskTestUIViewController::testAction() { showGuideResultVC(); }

// Pushes onto the stack this page sits in, so the result screen gets a way back; without a
// navigation controller the call does nothing.
void VeskTestUIViewController::showGuideResultVC() {
    if (auto nav = navigationController())
        nav->pushViewController(platform::ViewController::make<VeskGuideResultController>(), true);
}

// Needs a navigation stack in the same way as showGuideResultVC.
void VeskTestUIViewController::showHistoryVC() {
    if (auto nav = navigationController())
        nav->pushViewController(platform::ViewController::make<VeskHistoryViewController>(), true);
}

void VeskTestUIViewController::showPlateVC() {
    auto calculator = platform::ViewController::make<VeskPlateCalCulatorController>();
    // The weight is handed over as text and before presenting, so the calculator has its starting
    // value when its view loads. The closure ignores the weight it receives, since this page has
    // no use for the result.
    calculator->setWeight("30");
    calculator->doneClosure = [](const std::string&) {};
    presentViewController(calculator, true);
}

void VeskTestUIViewController::showScoreVC() {
    auto sheet = platform::ViewController::make<VeskSettingStarRateViewController>();
    sheet->setModalPresentationStyle(platform::ModalPresentationStyle::OverFullScreen);
    // This sets the style of the page itself, not of the sheet, whose own style was set on the
    // line before.
    setModalPresentationStyle(platform::ModalPresentationStyle::OverCurrentContext);
    // If something is already presented, the sheet goes on top of that controller with an
    // animation, because this page cannot present a second one. Otherwise the page presents it
    // without an animation.
    if (auto presented = presentedViewController()) presented->presentViewController(sheet, true);
    else presentViewController(sheet, false);
}

void VeskTestUIViewController::showSyncAlert() {
    presentViewController(platform::ViewController::make<VeskSyncAlertController>(), true);
}
