/*
 * Asks for the height through a ruler and keeps the answer in centimetres whichever unit is shown.
 * reloadData turns the kept or stored height into a ruler range and start number; the ruler
 * answers through rulerSelectValue, which updates saveHeight_, the label and the drawing's
 * position. A tap on the switch stores the unit first and then reloads, because the unit is read
 * back from VeskDataManager each time. Nothing is written to the stored height until saveData.
 */
#include "app/Guide/View/WVGuideHeightView.h"

#include <cmath>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimation.h"

namespace {

// The gender's start when nothing is kept or stored and no gender was answered.
constexpr int64_t kFallbackTenthsOfCentimetre = 1650;
// Not an exact match for the metric fallback: 64 inches are 162.56 cm.
constexpr int64_t kFallbackInches = 64;

bool hasHomeIndicator() { return platform::Screen::main()->profile().hasNotch; }

// Gives the English text whatever language the app shows; without an English bundle the key itself
// is returned.
std::string englishText(std::string_view key) {
    auto english = RBInternationalHandler::enbundle();
    return english ? english->localizedStringForKey(key, "", "Localizable") : std::string(key);
}

// How far the ruler's top sits below the drawing's: more on the small phones of older screen sizes.
double rulerDrop() {
    const auto& profile = platform::Screen::main()->profile();
    const auto pixels = profile.pixelSize();
    if (pixels.width == 640 && pixels.height == 1136) return 110;
    // The longer side is compared, so the result doesn't depend on the screen's orientation.
    const double longer = std::max(VeskScreen::width(), VeskScreen::height());
    if (longer == 667 || longer == 736) return 90;
    return 15;
}

// The male drawing is sized from its width, any other gender's from its height. On a 375-point
// screen that gives about 180 by 521 and 340 by 521.
platform::Size drawingSize(int64_t gender) {
    const double w = VeskScreen::width();
    if (gender == 1) return {w * 180 / 375, w * 180 / 375 * 1260 / 435};
    const double h = w * 521 / 375;
    return {h * 1154 / 1769, h};
}

}  // namespace

WVGuideHeightView::WVGuideHeightView() : platform::View(platform::Rect()) {}

WVGuideHeightView::~WVGuideHeightView() { platform::NotificationCenter::defaultCenter().removeObserver(*this); }

std::shared_ptr<WVGuideHeightView> WVGuideHeightView::make() {
    // Building waits until a shared_ptr owns the page, since build() takes weak and shared
    // pointers to it. The observer is added last because unitChanged uses the ruler and the
    // switch. No sender is named, so the page's own posts arrive as well.
    auto page = std::make_shared<WVGuideHeightView>();
    page->build();
    platform::NotificationCenter::defaultCenter().addObserver<WVGuideHeightView>(
        page, "kHealthUnitUpdateNotification", nullptr,
        [](WVGuideHeightView& self, const platform::Notification& n) { self.unitChanged(n); });
    return page;
}

// Any stored unit other than 0 counts as feet; switchBtnClick stores 3 for it.
bool WVGuideHeightView::inFeet() const { return VeskDataManager::getUserHeightUnit() != 0; }

void WVGuideHeightView::build() {
    const double W = VeskScreen::width(), H = VeskScreen::height();
    const double k = VeskScreen::aspect375();
    const double pageHeight = H - VeskScreen::statusBarAndNavigationBarHeight();
    setFrame({0, 0, W, pageHeight});
    setBackgroundColor(platform::Color::whiteColor());
    auto weak = platform::weakFrom(this);

    // 1. The question.
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("your_height"));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setAccessibilityIdentifier("guide.height.title");
    // Measured only after the text, font and line limit are set; the huge height leaves the line
    // limit as the only bound.
    titleLabel_->setFrame({30, 12, W - 60, titleLabel_->sizeThatFits({W - 60, 1e6}).height});
    addSubview(titleLabel_);

    // 2. The unit switch.
    switchView_ = VeskGuideUnitSwitch::make({englishText("cm"), englishText("unit_feet")}, {kCentimetreTag, kFeetTag},
                                            !inFeet());
    VeskFrame::setTop(*switchView_, VeskFrame::bottom(*titleLabel_) + W * 28 / 375);
    switchView_->onSelect = [weak](int64_t index) {
        if (auto self = weak.lock()) self->switchBtnClick(index);
    };
    switchView_->switchBtns()[0]->setAccessibilityIdentifier("guide.height.cm");
    switchView_->switchBtns()[1]->setAccessibilityIdentifier("guide.height.feet");
    addSubview(switchView_);

    // 3. The drawing; without an answered gender none, the ruler placed as for the female one.
    const int64_t gender = VeskDataManager::getUserGender();
    const platform::Size drawing = drawingSize(gender);
    // For example, a 375 by 812 screen with a home indicator and the male drawing gives 812 − 140
    // − 325.9 − 34, about 312.
    const double drawingTop = H - 140 - drawing.height / 1.6 - (hasHomeIndicator() ? 34 : 0);
    imageView_ = std::make_shared<platform::ImageView>();
    imageView_->setImage(imageNamed(gender == 1 ? "img_guide_height_m" : "img_guide_height_f"));
    const platform::Size shown = gender == 0 ? platform::Size{} : drawing;
    imageView_->setFrame({(W - shown.width) / 2, drawingTop, shown.width, shown.height});
    addSubview(imageView_);

    // 5. The shown height (before the ruler, which reports as it is placed).
    valueLab_ = std::make_shared<platform::Label>(platform::Rect{0, 0, 0, 50});
    valueLab_->setTextColor(platform::Color::blackColor());
    valueLab_->setFont(veskFontOf(13, 42));
    valueLab_->setNumberOfLines(1);
    valueLab_->setAdjustsFontSizeToFitWidth(true);
    valueLab_->setTextAlignment(platform::TextAlignment::Left);
    valueLab_->setAccessibilityIdentifier("guide.height.value");
    addSubview(valueLab_);

    // 4. The ruler, behind everything.
    const double R = W * 92 / 375;
    const double rulerHeight = static_cast<double>(static_cast<float>(H * 443 / 812));
    RulerConfig config;
    config.shortScaleLength = 16;
    config.longScaleLength = 30;
    config.scaleWidth = 2;
    // Start plus length equals R for both kinds of mark, so short and long ones end on the same
    // edge.
    config.shortScaleStart = R - 16;
    config.longScaleStart = R - 30;
    config.shortScaleColor = *platform::Color::fromBytes(236, 236, 238);
    config.longScaleColor = *platform::Color::fromBytes(204, 204, 206);
    config.distanceBetweenScale = 6;
    config.distanceFromScaleToNumber = 7;
    config.pointSize = {1, W * 236 / 375};
    config.pointColor = colorWithHexString("#354AD8");
    // Negative on purpose of reach: at width 375 it is 92 − 236 = −144, so the indicator line
    // starts left of the ruler.
    config.pointStart = R - W * 236 / 375;
    config.numberFont = veskFontOf(10, 16);
    config.numberColor = *platform::Color::fromBytes(76, 76, 78);
    config.numberDirection = 2;
    config.reverse = true;
    config.isDecimal = true;
    config.useGradient = true;
    config.gradientDirection = 1;
    // Placeholders: reloadData sets the range and start number for the current unit before it
    // reloads the ruler.
    config.min = 1000;
    config.max = 2500;
    config.defaultNumber = 1750;
    // Puts the ruler's middle at drawingTop − 7 + rulerDrop(), that is 8 points below drawingTop
    // for a drop of 15.
    heightRuler_ = RulerView::make({W - R - 14, drawingTop - 7 - rulerHeight / 2 + rulerDrop(), R, rulerHeight});
    *heightRuler_->rulerConfig = config;
    heightRuler_->setBackgroundColor(platform::Color::whiteColor());
    heightRuler_->setAccessibilityIdentifier("guide.height.ruler");
    // Set before the first reloadData, whose report fills in the label and saveHeight_.
    heightRuler_->setDelegate(std::static_pointer_cast<RulerViewDelegate>(platform::sharedFrom(this)));
    insertSubviewAt(heightRuler_, 0);

    // 6. The start value.
    saveHeight_ = 0;
    // With saveHeight_ at 0 nothing counts as kept, so the stored or default height is used.
    reloadData();

    // 7. The fade band over the bottom of the ruler.
    const double M = 150 * k, b = VeskScreen::bottomSafeHeight();
    coverView_ = std::make_shared<platform::View>(platform::Rect{0, H - M - VeskScreen::statusBarAndNavigationBarHeight(), W, M});
    coverView_->setBackgroundColor(platform::Color::clearColor());
    // The band lies over the ruler, so it must let touches through. The button is added after it
    // and stays above the fade.
    coverView_->setUserInteractionEnabled(false);
    auto gradient = platform::GradientLayer::make();
    gradient->setFrame(coverView_->bounds());
    gradient->setColors({platform::Color::white(1, 0), platform::Color::white(1, 0.5),
                         platform::Color::fromBytes(250, 250, 250, 0.8).value()});
    // With M 150 and b 34 the middle stop is 101/150, about 0.67, or b + 15 points above the
    // band's bottom; the first stop is at half that.
    gradient->setLocations({(M - b - 15) / (2 * M), (M - b - 15) / M, 1 - (b - 15) / (2 * M)});
    coverView_->layer().addSublayer(gradient);
    addSubview(coverView_);

    // 8. Next.
    nextButton_ = measureNextButton("guide.height.next", [weak] {
        if (auto self = weak.lock()) self->nextStep();
    });
    addSubview(nextButton_);

    // 9. The entrance.
    const platform::ViewPtr parts[] = {titleLabel_, switchView_, valueLab_, imageView_, heightRuler_, nextButton_};
    // Each part is pushed one screen width to the right and slides back by the same amount, so its
    // laid-out position is restored whatever it was. Delays run from 0.1 to 0.6 s, so the last
    // part arrives after 0.85 s. The fade band stays in place.
    for (size_t i = 0; i < std::size(parts); ++i) {
        auto view = parts[i];
        VeskFrame::setLeading(*view, VeskFrame::leading(*view) + W);
        platform::View::animateWithDuration(0.25, 0.1 + 0.1 * static_cast<double>(i),
                                            platform::kViewAnimationOptionCurveEaseOut, [view, W] {
                                                VeskFrame::setLeading(*view, VeskFrame::leading(*view) - W);
                                            });
    }
}

// Converts from centimetres each time, so a unit change carries the chosen height over. The range
// and start number must be complete before reloadDatas.
void WVGuideHeightView::reloadData() {
    double h = saveHeight_;
    if (h == 0) h = VeskDataManager::getUserHeight();
    if (h == 0) h = VeskDataManager::defaultHeight();
    const bool feet = inFeet();
    auto& config = *heightRuler_->rulerConfig;
    if (feet) {
        // 175 cm becomes 68.9 and then 69 inches; once the ruler reports it, the kept height is
        // 175.26 cm.
        config.defaultNumber = h == 0 ? kFallbackInches : platform::numbers::roundHalfAwayFromZero(h / 2.54);
        config.min = 39;
        config.max = 98;
        config.rulerRadixType = 1;
    } else {
        // Rounding matters because the kept height went through a float: 170.2 is held as about
        // 170.199997, and truncation would give 1701 instead of 1702.
        config.defaultNumber = h == 0 ? kFallbackTenthsOfCentimetre : std::nearbyint(h * 10);
        config.min = 1000;
        config.max = 2500;
        config.rulerRadixType = 0;
    }
    config.isDecimal = true;
    heightRuler_->reloadDatas();
}

// The value is in the ruler's own units: whole inches in feet mode, otherwise tenths of a
// centimetre.
void WVGuideHeightView::rulerSelectValue(int64_t value, double indicatorPos) {
    // The impact is limited to changed values; the label and layout below are refreshed on every
    // report.
    if (value != selectValue_) {
        selectValue_ = value;
        if (!impactFeedBack_) impactFeedBack_ = std::make_shared<platform::ImpactFeedbackGenerator>(platform::ImpactFeedbackStyle::Light);
        impactFeedBack_->impactOccurred();
    }
    if (inFeet()) {
        valueLab_->setAttributedText(std::nullopt);
        // 69 inches show as 5 feet and 9 inches: 69 / 12 and 69 % 12.
        valueLab_->setText(platform::format("%@\u2019%@\u2019\u2019", {std::to_string(value / 12), std::to_string(value % 12)}));
        saveHeight_ = static_cast<double>(static_cast<float>(value) * 2.54f);
    } else {
        saveHeight_ = static_cast<double>(static_cast<float>(value) / 10.0f);
        platform::TextAttributes number, unit;
        number.font = valueLab_->font();
        number.foregroundColor = platform::Color::blackColor();
        unit.font = veskFontOf(10, 16);
        unit.foregroundColor = platform::Color::blackColor();
        platform::AttributedString text(platform::format("%.1f ", {saveHeight_}), number);
        text.append(VeskDataManager::currentHeightUnitStr(), unit);
        valueLab_->setAttributedText(text);
    }
    // The width must fit the new text before the label is aligned by its right edge or centre. The
    // height is then fixed at 50, so the text's own height doesn't matter.
    valueLab_->sizeToFit();
    VeskFrame::setHeight(*valueLab_, 50);
    if (VeskScreen::isWidthLessThan375()) {
        VeskFrame::setRight(*valueLab_, heightRuler_->frame().minX());
    } else {
        VeskFrame::setCenterX(*valueLab_, VeskScreen::width() / 2);
    }
    // indicatorPos is measured from the ruler's top; adding minY gives the page position where the
    // label ends and the drawing begins.
    const double line = heightRuler_->frame().minY() + indicatorPos;
    VeskFrame::setBottom(*valueLab_, line);
    VeskFrame::setTop(*imageView_, line);
    // The first report after a tap on the switch updates the page but is kept from the delegate.
    // Clearing the flag lets the next one through.
    if (isButtonClick_) {
        isButtonClick_ = false;
        return;
    }
    // The delegate gets the raw ruler value, not centimetres, so its meaning depends on the
    // current unit.
    if (auto d = delegate_.lock()) d->heightSelecteChanged(static_cast<double>(value));
}

void WVGuideHeightView::saveData() { VeskDataManager::setUserHeight(saveHeight_); }

void WVGuideHeightView::nextStep() {
    VeskDataManager::addTrackerWithEventName("guide_height_next", std::nullopt);
    // Saved before the delegate moves on, so the next step can already read the height.
    saveData();
    if (auto d = delegate_.lock()) d->next();
}

void WVGuideHeightView::switchBtnClick(int64_t index) {
    // Raised before reloadData so that the report it causes finds the flag. The unit is also
    // stored first, since reloadData picks its range from it.
    isButtonClick_ = true;
    VeskDataManager::setUserHeightUnit(index == 0 ? 0 : 3);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post("heightUnitChanged");
    reloadData();
    center.post("kHealthUnitUpdateNotification", *this);
}

void WVGuideHeightView::unitChanged(const platform::Notification& notification) {
    // Skips the page's own post: a second reload would come after the flag was cleared and its
    // report would reach the delegate. A post without a sender has serial 0 and is handled.
    if (notification.objectSerial != 0 && notification.objectSerial == serial()) return;
    reloadData();
    switchView_->selectIndex(inFeet() ? 1 : 0);
}
