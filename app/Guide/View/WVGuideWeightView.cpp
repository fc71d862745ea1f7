/*
 * Runs a weight page on which the ruler drives everything else. reloadData turns the kept or
 * stored pounds into a starting tick and a range for the shown unit, then reloads the ruler. The
 * ruler's reports come back through rulerSelectValue, which updates the large figure, the pounds
 * in currentWeight_ and the body-mass index, and has loadBMIDatas lay out the card again. initUI
 * has to run first, because the other steps use the views it makes. The unit is stored at a tap on
 * the switch, the weight only in saveData.
 */
#include "app/Guide/View/WVGuideWeightView.h"

#include <cmath>

#include "app/Guide/VeskBMIExplainViewController.h"
#include "app/Guide/View/VeskGuideUnitSwitch.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/Tool/VeskViewHierarchy.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ViewAnimation.h"

namespace {

constexpr double kFactor = VeskDefaultWeight::kPoundsPerKilogram;
constexpr double kRulerHeight = 87;
constexpr const char* kHealthOn = "healthOn";

// The gender's preset in the shown unit: male 75 kg / 165 lb, everyone else 65 kg / 143 lb.
double presetWeight(int64_t gender, bool kilograms) {
    if (gender == 1) return kilograms ? 75 : 165;
    return kilograms ? 65 : 143;
}

// The preset in ticks that clears the flag once the ruler leaves it; none (-1) without an answered gender.
int64_t presetTicks(int64_t gender, bool kilograms) {
    // Ticks are tenths of the shown unit: 75 kg is 750 and 143 lb is 1430. -1 lies outside both
    // ruler ranges.
    if (gender != 1 && gender != 2) return -1;
    return static_cast<int64_t>(presetWeight(gender, kilograms) * 10);
}

// A value of one decimal read back from its text in single precision.
float oneDecimal(double value) { return platform::numbers::floatValue(platform::format("%.1f", {value})); }

// The card's title: in capitals from the app language's table, the English text as it is otherwise.
std::string bmiTitle() {
    constexpr std::string_view key = "your_current_bmi_1";
    if (auto own = RBInternationalHandler::bundle()) {
        const std::string text = own->localizedStringForKey(key, "", "Localizable");
        if (!text.empty() && text != key) return platform::text::uppercase(text);
    }
    return localizedText(key);
}

platform::TextAlignment readingAlignment() {
    return RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
}

}  // namespace

// Each band includes its lower edge: 18.5 belongs to the second, 25 to the third, 30 to the last.
// loadBMIDatas passes an index already rounded to one decimal, so 24.96 arrives as 25.0 and takes
// the third band's colour, in step with the figure shown. Zero or less means no index and gives
// two empty strings.
WVGuideWeightView::BMIInfo WVGuideWeightView::getBMIInfo(double bmi) {
    if (bmi <= 0) return {};
    if (bmi < 18.5) return {"bmi_less_than_18_5_desc", "#1680F5"};
    if (bmi < 25) return {"bmi_between_18_5_and_25_desc", "#44A12E"};
    if (bmi < 30) return {"bmi_between_25_and_30_desc", "#FF9E00"};
    return {"bmi_greater_than_30_desc", "#FF4E00"};
}

WVGuideWeightView::WVGuideWeightView() {
    setBackgroundColor(platform::Color::whiteColor());
    isSelfNotify_ = false;
    // Decided once, at construction. rulerSelectValue can clear the flag, but nothing sets it
    // again.
    isDefaultWeight_ = VeskDataManager::getUserWeight() == 0;
}

WVGuideWeightView::~WVGuideWeightView() { platform::NotificationCenter::defaultCenter().removeObserver(*this); }

// The observer is registered here because a constructor has no shared pointer to its own object
// yet. A page built without make misses unit changes made elsewhere.
std::shared_ptr<WVGuideWeightView> WVGuideWeightView::make() {
    auto page = KMGuideCoverViewNew::make<WVGuideWeightView>();
    platform::NotificationCenter::defaultCenter().addObserver<WVGuideWeightView>(
        page, "kHealthUnitUpdateNotification", nullptr,
        [](WVGuideWeightView& self, const platform::Notification&) { self.changeUnite(); });
    return page;
}

// Asked afresh on each call rather than cached, so a unit stored by another page counts at once.
// Any value but 1 means pounds.
bool WVGuideWeightView::inKilograms() const { return VeskDataManager::getUserWeightUnit() == 1; }

void WVGuideWeightView::reInitUI() {
    VeskViewHierarchy::removeAllSubviews(*this);
    weightRuler_.reset();
    valueLab_.reset();
    // Has to be null before initUI: a ruler report that arrives before the new card is made would
    // otherwise lay out the removed one.
    bmiView_.reset();
    animationArr.clear();
    initUI();
    // Each view starts one screen width past its place, ahead of startAnimation. The switch,
    // figure, ruler and card sit inside the scroll view, which is shifted as well, so on screen
    // they start two widths away.
    for (auto& view : animationArr) VeskFrame::setLeading(*view, VeskFrame::leading(*view) + VeskScreen::width());
}

void WVGuideWeightView::initUI() {
    const double W = VeskScreen::width();
    const double k = VeskScreen::aspect375();
    // Zero makes reloadData fall back to the stored weight, so a rebuilt page drops a choice that
    // was not saved.
    currentWeight_ = 0;
    viewX = 30;
    // The page owns the button and the button holds the callback, so a strong pointer in there
    // would keep the page alive for good.
    auto weak = platform::weakFrom(this);

    // The question.
    titleLabel->setText(localizedText("what_your_current_weight"));
    titleLabel->setTextColor(platform::Color::blackColor());
    titleLabel->setNumberOfLines(2);
    titleLabel->setFont(veskFontOf(13, 26));
    titleLabel->setAccessibilityIdentifier("guide.weight.title");
    titleLabel->setFrame({viewX, 12, W - 2 * viewX, titleLabel->sizeThatFits({W - 2 * viewX, 1e6}).height});
    addSubview(titleLabel);

    scrollView_ = std::make_shared<platform::ScrollView>(
        platform::Rect{0, VeskFrame::bottom(*titleLabel) + 50 * k, W, 0});
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setAccessibilityIdentifier("guide.weight.scroll");
    addSubview(scrollView_);

    initSwitchView();

    // The shown weight, then the ruler under it.
    valueLab_ = std::make_shared<platform::Label>(platform::Rect{0, 0, W / 2, 50});
    VeskFrame::setCenterX(*valueLab_, W / 2 + 10);
    VeskFrame::setTop(*valueLab_, VeskFrame::bottom(*switchView_) + 63);
    valueLab_->setTextAlignment(platform::TextAlignment::Center);
    valueLab_->setTextColor(platform::Color::blackColor());
    valueLab_->setFont(veskFontOf(13, 42));
    valueLab_->setNumberOfLines(1);
    valueLab_->setAdjustsFontSizeToFitWidth(true);
    valueLab_->setAccessibilityIdentifier("guide.weight.value");
    scrollView_->addSubview(valueLab_);

    RulerConfig config;
    config.shortScaleLength = 16;
    config.longScaleLength = 30;
    config.scaleWidth = 2;
    config.shortScaleStart = kRulerHeight - 16;
    config.longScaleStart = kRulerHeight - 30;
    config.shortScaleColor = *platform::Color::fromBytes(236, 236, 238);
    config.longScaleColor = *platform::Color::fromBytes(204, 204, 206);
    config.distanceBetweenScale = 6;
    config.distanceFromScaleToNumber = 10;
    config.pointSize = {1, W * 100 / 375};
    config.pointColor = colorWithHexString("#354AD8");
    // On a screen 375 wide the pointer is 100 high and starts at 87 - 100 = -13, so it stands out
    // above the ruler.
    config.pointStart = kRulerHeight - W * 100 / 375;
    config.numberFont = veskFontOf(10, 16);
    config.numberColor = *platform::Color::fromBytes(76, 76, 78);
    config.numberDirection = 0;
    config.rulerRadixType = 0;
    config.isDecimal = true;
    config.useGradient = true;
    config.gradientDirection = 0;
    // These three hold only until reloadData, at the end of initUI, sets them for the stored unit
    // and weight.
    config.min = 660;
    config.max = 5500;
    config.defaultNumber = 1430;
    weightRuler_ = RulerView::make({0, VeskFrame::bottom(*valueLab_) + 30, W, kRulerHeight});
    *weightRuler_->rulerConfig = config;
    weightRuler_->setBackgroundColor(platform::Color::whiteColor());
    weightRuler_->setAccessibilityIdentifier("guide.weight.ruler");
    scrollView_->addSubview(weightRuler_);
    // Told only from here on: the pass run on joining the scroll view stands on the record's first values.
    weightRuler_->setDelegate(std::static_pointer_cast<RulerViewDelegate>(platform::sharedFrom(this)));

    initBMIView();

    nextButton_ = measureNextButton("guide.weight.next", [weak] {
        if (auto self = weak.lock()) self->nextStep();
    });
    addSubview(nextButton_);
    VeskFrame::setHeight(*scrollView_, VeskFrame::top(*nextButton_) - 20 - VeskFrame::top(*scrollView_));

    animationArr = {titleLabel, scrollView_, switchView_, weightRuler_, valueLab_, bmiView_, nextButton_};
    reloadData();
}

void WVGuideWeightView::initSwitchView() {
    // The order matters: switchBtnClick and changeUnite both take index 0 as kilograms and 1 as
    // pounds.
    switchView_ = VeskGuideUnitSwitch::make({localizedText("kg_unit"), "lbs"}, {kKilogramTag, kPoundTag}, inKilograms());
    VeskFrame::setTop(*switchView_, 0);
    auto weak = platform::weakFrom(this);
    switchView_->onSelect = [weak](int64_t index) {
        if (auto self = weak.lock()) self->switchBtnClick(index);
    };
    switchView_->switchBtns()[0]->setAccessibilityIdentifier("guide.weight.kg");
    switchView_->switchBtns()[1]->setAccessibilityIdentifier("guide.weight.lb");
    scrollView_->addSubview(switchView_);
}

void WVGuideWeightView::initBMIView() {
    const double W = VeskScreen::width();
    bmiView_ = std::make_shared<platform::View>(platform::Rect{16, 0, W - 32, 90});
    bmiView_->setBackgroundColor(*platform::Color::fromBytes(250, 250, 250));
    bmiView_->layer().setCornerRadius(12);
    bmiView_->setClipsToBounds(true);
    bmiView_->setAccessibilityIdentifier("guide.weight.bmi");
    scrollView_->addSubview(bmiView_);

    bmiTitleLabel_ = std::make_shared<platform::Label>(platform::Rect{0, 18, 0, 0});
    bmiTitleLabel_->setFont(veskFontOf(13, 16));
    bmiTitleLabel_->setTextColor(platform::Color::blackColor());
    bmiTitleLabel_->setAccessibilityIdentifier("guide.weight.bmi.title");
    bmiView_->addSubview(bmiTitleLabel_);

    indButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    indButton_->setFrame({0, 0, 14, 14});
    indButton_->setImage(imageNamed("ic_guide_intro"), platform::kControlStateNormal);
    indButton_->setAlpha(0.3);
    indButton_->setAccessibilityIdentifier("guide.weight.bmi.info");
    auto weak = platform::weakFrom(this);
    indButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto self = weak.lock()) self->viewTap();
        },
        platform::kControlEventTouchUpInside);
    bmiView_->addSubview(indButton_);

    bmiLab_ = std::make_shared<platform::Label>();
    bmiLab_->setFont(veskFontOf(13, 32));
    bmiLab_->setTextColor(platform::Color::blackColor());
    bmiLab_->setNumberOfLines(0);
    bmiLab_->setAdjustsFontSizeToFitWidth(true);
    bmiLab_->setAccessibilityIdentifier("guide.weight.bmi.value");
    bmiView_->addSubview(bmiLab_);

    bmiInfoLab_ = std::make_shared<platform::Label>();
    bmiInfoLab_->setFont(veskFontOf(10, 16));
    bmiInfoLab_->setTextColor(platform::Color::blackColor());
    bmiInfoLab_->setNumberOfLines(6);
    bmiInfoLab_->setAdjustsFontSizeToFitWidth(true);
    bmiInfoLab_->setTextAlignment(readingAlignment());
    bmiInfoLab_->setAccessibilityIdentifier("guide.weight.bmi.text");
    bmiView_->addSubview(bmiInfoLab_);

    loadBMIDatas();
}

// Runs again on ruler reports, since a new value can change the band, the height of its text and
// with it the card. Of the card's own frame it sets only top and height, so the sideways shift
// from reInitUI survives a report.
void WVGuideWeightView::loadBMIDatas() {
    const double W = VeskScreen::width();
    auto& card = *bmiView_;
    VeskFrame::setTop(card, VeskFrame::bottom(*weightRuler_) + W * 20 / 375);

    bmiTitleLabel_->setText(bmiTitle());
    bmiTitleLabel_->sizeToFit();
    VeskFrame::setTop(*bmiTitleLabel_, 18);
    VeskFrame::setLeading(*bmiTitleLabel_, 15);
    VeskFrame::setLeading(*indButton_, VeskFrame::trailing(*bmiTitleLabel_) + 4);
    VeskFrame::setCenterY(*indButton_, VeskFrame::centerY(*bmiTitleLabel_));

    const BMIInfo info = getBMIInfo(bmiValue_);
    bmiLab_->setText(platform::format("%.1f", {bmiValue_}));
    if (!info.colorHex.empty()) bmiLab_->setTextColor(colorWithHexString(info.colorHex));
    const double indexHeight = bmiLab_->font()->lineHeight();
    // A sample text fixes the width, so the description beside the figure does not move as the
    // digits change. A wider figure is shrunk to fit.
    const double indexWidth = textAutoWidthWithHeight("88.8", indexHeight, bmiLab_->font());
    VeskFrame::setSize(*bmiLab_, {indexWidth, indexHeight});
    VeskFrame::setLeading(*bmiLab_, 15);
    bmiLab_->setTextAlignment(readingAlignment());

    bmiInfoLab_->setText(info.descriptionKey.empty() ? std::string() : localizedText(info.descriptionKey));
    // Takes off the left margin, the gap and the right margin: on a screen 375 wide the card is
    // 343, which leaves 297 less the figure's width.
    const double textWidth = VeskFrame::width(card) - 15 - indexWidth - 16 - 15;
    const double textHeight = textAutoHeightWithWidth(bmiInfoLab_->text(), textWidth, bmiInfoLab_->font());
    VeskFrame::setSize(*bmiInfoLab_, {textWidth, textHeight});
    VeskFrame::setTop(*bmiInfoLab_, VeskFrame::bottom(*bmiTitleLabel_) + 14);
    VeskFrame::setLeading(*bmiInfoLab_, VeskFrame::trailing(*bmiLab_) + 16);
    VeskFrame::setCenterY(*bmiLab_, VeskFrame::centerY(*bmiInfoLab_));

    const bool oneLine = textHeight <= bmiInfoLab_->font()->lineHeight();
    VeskFrame::setHeight(card, VeskFrame::bottom(*bmiInfoLab_) + (oneLine ? 20 : 16));
    scrollView_->setContentSize({VeskFrame::width(*scrollView_), VeskFrame::bottom(card)});
}

void WVGuideWeightView::reloadData() {
    const bool kilograms = inKilograms();
    double w = currentWeight_;
    // The sources are all in pounds, tried in order: the value chosen on this page, the stored
    // weight, the default.
    if (w <= 0) w = VeskDataManager::getUserWeight();
    if (w == 0) w = VeskDataManager::defaultWeight();
    if (kilograms) w /= kFactor;
    // The preset is already in the shown unit, so it is applied after the conversion. While the
    // flag holds, switching from 75 kg shows 165 lb and not the converted 165.3.
    if (isDefaultWeight_ || w == 0) w = presetWeight(VeskDataManager::getUserGender(), kilograms);

    auto& config = *weightRuler_->rulerConfig;
    // Rounding goes through text before the cast, which truncates: 64.86 becomes 64.9 and then 649
    // ticks, where casting 648.6 directly would give 648.
    config.defaultNumber = static_cast<double>(static_cast<int64_t>(oneDecimal(w) * 10.0f));
    config.min = kilograms ? 300 : 610;
    config.max = kilograms ? 2500 : 5500;
    weightRuler_->reloadDatas();
}

void WVGuideWeightView::rulerSelectValue(int64_t value, double indicatorPos) {
    (void)indicatorPos;
    // A report of the same tick again gives no haptic tap. selectValue_ starts at 0, below both
    // ranges, so the first report does.
    if (value != selectValue_) {
        selectValue_ = value;
        if (!impactFeedBack_) {
            impactFeedBack_ = std::make_shared<platform::ImpactFeedbackGenerator>(platform::ImpactFeedbackStyle::Light);
        }
        impactFeedBack_->impactOccurred();
    }
    const bool kilograms = inKilograms();
    const int64_t preset = presetTicks(VeskDataManager::getUserGender(), kilograms);
    // The preset is compared in the current unit. For gender 1, a report of 1650 after switching
    // from 750 keeps the flag, and 1651 clears it.
    if (isDefaultWeight_ && preset >= 0 && value != preset) isDefaultWeight_ = false;

    const float shown = static_cast<float>(value) / 10.0f;
    platform::TextAttributes number, unit;
    number.font = valueLab_->font();
    number.foregroundColor = platform::Color::blackColor();
    unit.font = veskFontOf(10, 16);
    unit.foregroundColor = platform::Color::blackColor();
    platform::AttributedString text(platform::format("%.1f ", {static_cast<double>(shown)}), number);
    text.append(VeskDataManager::currentWeightUnitStr(), unit);
    valueLab_->setAttributedText(text);
    VeskFrame::setTop(*weightRuler_, VeskFrame::bottom(*valueLab_) + 30);

    if (kilograms) {
        const double pounds = static_cast<double>(shown) * kFactor;
        if (platform::numbers::fixed(pounds, 5) != platform::numbers::fixed(currentWeight_, 5)) currentWeight_ = pounds;
    } else {
        currentWeight_ = static_cast<double>(shown);
    }

    const double metres = VeskDataManager::getUserHeight() / 100;
    // A height of 0 gives index 0, which avoids dividing by it and leaves the description empty.
    // Otherwise the height is in centimetres: by the usual formula 65 kg at 170 cm gives about
    // 22.49, kept as 22.5, in the band from 18.5 up to 25.
    const double bmi = metres == 0 ? 0 : VeskDataManager::bmiWithWeight(currentWeight_ / kFactor, metres);
    bmiValue_ = static_cast<double>(oneDecimal(bmi));
    // The ruler gets its delegate before initUI makes the card, so a report may come while there
    // is none.
    if (bmiView_) loadBMIDatas();
}

void WVGuideWeightView::nextStep() {
    VeskDataManager::addTrackerWithEventName("guide_cweight_next", std::nullopt);
    // Without a ruler report there is nothing to store, so the page stays put; the tap is logged
    // either way.
    if (currentWeight_ <= 0) return;
    saveData();
    KMGuideCoverViewNew::nextStep();
}

void WVGuideWeightView::saveData() {
    // An unchanged weight leaves the health flag, the body-weight row and the target weight as
    // they are, so merely passing through the page does not clear the target.
    if (currentWeight_ == VeskDataManager::getUserWeight()) return;
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(kHealthOn);
    VeskDataManager::setUserWeight(currentWeight_);
    VeskDataManager::saveWeight(platform::format("%f", {currentWeight_}), platform::Clock::now());
    VeskDataManager::setUserTargetWeight(0);
}

void WVGuideWeightView::switchBtnClick(int64_t index) {
    // Stored first, because reloadData reads the unit back through inKilograms.
    VeskDataManager::setUserWeightUnit(index == 0 ? 1 : 0);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post("heightUnitChanged");
    reloadData();
    // This page observes its own post. The flag makes changeUnite skip that one, as the ruler has
    // just been reloaded, so it has to be set before posting.
    isSelfNotify_ = true;
    center.post("kHealthUnitUpdateNotification");
}

void WVGuideWeightView::changeUnite() {
    if (isSelfNotify_) {
        isSelfNotify_ = false;
        return;
    }
    switchView_->selectIndex(inKilograms() ? 0 : 1);
    reloadData();
}

void WVGuideWeightView::viewTap() {
    auto bubble = platform::ViewController::make<VeskBMIExplainViewController>();
    auto owner = VeskViewHierarchy::viewController(*this);
    const platform::View* target = owner ? owner->view().get() : nullptr;
    // The button's frame is in the card's coordinates, so the conversion starts from bmiView_.
    // owner stays in scope and keeps the target view alive meanwhile.
    bubble->showInFrame(bmiView_->convertRectToView(indButton_->frame(), target));
    if (auto top = currentTopViewController()) top->presentViewController(bubble, true);
}
