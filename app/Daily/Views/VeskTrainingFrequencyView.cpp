/*
 * Shows front and back body figures whose parts are coloured by their share of the training in a
 * chosen period. The constructor builds the part models, lays out hidden overlays for them and
 * then loads this week. From then on a change of period goes through reloadWithRange(), which
 * turns the range into a title and time bounds, refits the title row and recolours the overlays.
 * The range button opens a menu, whose choice comes back through didSelectWithMenu(). The overlays
 * are found again by tag, so layout() must run before the first reload.
 */
#include "app/Daily/Views/VeskTrainingFrequencyView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Menu types are range numbers shifted by this value: 10 to 13 stand for ranges 0 to 3.
// showAlertAction() adds the shift and didSelectWithMenu() takes it off.
constexpr int64_t kMenuFirstRange = 10;
const char* const kHighColor = "#364ADA";
const char* const kMiddleColor = "#8692E9";
const char* const kLowColor = "#B6BEF1";
// Indexed directly by the range number, so the order is significant.
const char* const kRangeKeys[] = {"this_week", "this_month", "this_year", "totals"};

// The width of a text on one line at the font's line height; 0 without a font.
double lineWidth(const std::string& text, const platform::FontPtr& font) {
    return font ? textAutoWidthWithHeight(text, font->lineHeight(), font) : 0;
}

}  // namespace

VeskTrainingFrequencyRangeModel VeskTrainingFrequencyRangeModel::withRange(int64_t range) {
    VeskTrainingFrequencyRangeModel model;
    model.range = range;
    model.title = range >= 0 && range <= 3 ? localizedText(kRangeKeys[range]) : std::string();
    const platform::Date now = platform::Clock::now();
    // The fallback period is one second long, starting now. It remains for an unknown range, which
    // also gets an empty title. All bounds are seconds since 1970 and derive from the single now
    // read above.
    model.startTime = now.secondsSince1970;
    model.endTime = now.secondsSince1970 + 1;
    switch (range) {
        case VeskTrainingFrequencyRangeThisWeek:
            // If no week start can be found, the start stays at now while the end still moves to
            // the end of the week.
            if (auto start = VeskDate::firstDayOfWeek(now)) model.startTime = start->secondsSince1970;
            model.endTime = VeskDate::endDateOfWeek(now).secondsSince1970;
            break;
        case VeskTrainingFrequencyRangeThisMonth:
            model.startTime = VeskDate::startDateOfMonth(now).secondsSince1970;
            model.endTime = VeskDate::endDateOfMonth(now).secondsSince1970;
            break;
        case VeskTrainingFrequencyRangeThisYear: {
            const auto year = static_cast<uint64_t>(VeskDate::year(now));
            model.startTime = VeskDate::dateWithYear(year, 1, 1).secondsSince1970;
            // The end of the year is taken as the end of the month that contains 1 December.
            model.endTime = VeskDate::endDateOfMonth(VeskDate::dateWithYear(year, 12, 1)).secondsSince1970;
            break;
        }
        case VeskTrainingFrequencyRangeTotals:
            model.startTime = 0;
            model.endTime = now.secondsSince1970;
            break;
        default:
            break;
    }
    return model;
}

VeskTrainingFrequencyView::Shade VeskTrainingFrequencyView::shadeOfShare(double share) {
    // Only an exact zero hides a part; the smallest positive share still gets the low shade. Both
    // limits belong to the middle: 0.65 is high, 0.6 and 0.3 are middle, and 0.29 is low.
    if (share == 0) return Shade::None;
    if (share > 0.6) return Shade::High;
    if (share >= 0.3) return Shade::Middle;
    return Shade::Low;
}

VeskTrainingFrequencyView::TitleRow VeskTrainingFrequencyView::fitTitleRow(const std::string& title,
                                                                           const std::string& rangeTitle,
                                                                           double budget) {
    // The search starts from the default sizes of TitleRow and takes the same step off both fonts,
    // so the difference between them stays constant.
    TitleRow row;
    auto measure = [&] {
        row.titleWidth = lineWidth(title, veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), row.titleSize)) + 1;
        // The extras are the 4-point gap and 16-point icon given to configWithImageDirection() in
        // the constructor, plus 1 point of slack. A range title 60 points wide therefore needs a
        // button of 81.
        row.buttonWidth =
            lineWidth(rangeTitle, veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), row.buttonSize)) + 4 + 16 + 1;
    };
    measure();
    // A budget that even the smallest sizes miss ends the shrinking at the 1-point floor.
    while (row.titleWidth + row.buttonWidth > budget && row.titleSize - 0.1 >= kSmallestFittingFontSize &&
           row.buttonSize - 0.1 >= kSmallestFittingFontSize) {
        row.titleSize -= 0.1;
        row.buttonSize -= 0.1;
        measure();
    }
    return row;
}

VeskTrainingFrequencyView::VeskTrainingFrequencyView(const platform::Rect& frame)
    : platform::View(frame),
      titleLabel_(std::make_shared<platform::Label>()),
      switchBtn_(std::make_shared<VeskImageTitleButton>()),
      bgView_(std::make_shared<platform::View>()),
      leftLabel_(std::make_shared<platform::Label>()),
      rightLabel_(std::make_shared<platform::Label>()),
      containerView_(std::make_shared<platform::View>()) {
    bgImageViewWidth_ = 120 * VeskScreen::aspect375();
    // Any stored value other than 1 shows the female figure. It is read only here, so a later
    // change of gender does not reach an existing view.
    const bool man = VeskDataManager::getUserGender() == 1;
    positiveBgImageView_ =
        std::make_shared<platform::ImageView>(imageNamed(man ? "img_man_null_f" : "img_woman_null_f"));
    backBgImageView_ = std::make_shared<platform::ImageView>(imageNamed(man ? "img_man_null_b" : "img_woman_null_b"));

    titleLabel_->setText(localizedText("training_frequency"));
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 20));
    titleLabel_->setTextColor(platform::Color::blackColor());
    // The title's font is never replaced after this; when layoutTitleRow() gives it a narrower
    // width, this setting is what shrinks the text.
    titleLabel_->setAdjustsFontSizeToFitWidth(true);
    titleLabel_->setBaselineAdjustment(platform::BaselineAdjustment::AlignCenters);
    titleLabel_->setContentCompressionResistancePriority(250, platform::LayoutAxis::Horizontal);
    switchBtn_->setNormalImage(imageNamed("icon_general_down"));
    switchBtn_->setSelectedImage(imageNamed("icon_general_up"));
    switchBtn_->setNormalTitleColor(platform::Color::blackColor().withAlphaComponent(0.6));
    switchBtn_->setSelectedTitleColor(platform::Color::blackColor().withAlphaComponent(0.6));
    switchBtn_->setTitleFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 16));
    switchBtn_->setAdjustsFontSizeToFitWidth(true);
    // fitTitleRow() counts on this icon size and gap, so change them together.
    switchBtn_->configWithImageDirection(3, {16, 16}, 4);
    switchBtn_->setAccessibilityIdentifier("report.frequency.range");
    // The handler captures a raw this and runs only while this token lives.
    std::weak_ptr<const int> alive = life_;
    switchBtn_->addTarget(
        [this, alive](platform::Control&, const platform::Event*) {
            if (alive.lock()) showAlertAction();
        },
        platform::kControlEventTouchUpInside);
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    VeskAppearance::setCornerRadius(*bgView_, 12);
    bgView_->setClipsToBounds(true);
    leftLabel_->setText(localizedText("sensitivity_high"));
    rightLabel_->setText(localizedText("sensitivity_low"));
    for (const auto& label : {leftLabel_, rightLabel_}) {
        label->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
        label->setTextColor(platform::Color::blackColor().withAlphaComponent(0.6));
    }
    VeskAppearance::setCornerRadius(*containerView_, 2);
    containerView_->setClipsToBounds(true);
    // Overlays are added in this order, so a later part is drawn over an earlier one where their
    // images overlap.
    for (int64_t part : {3, 2, 1, 4, 5, 6, 7}) partModels_.push_back(VeskUserBodyPartModel::initWithPart(part));
    layout();
    // Has to follow layout(): it fills the overlays created there and adds the title's position,
    // on which the panel's top edge depends.
    reloadWithRange(VeskTrainingFrequencyRangeThisWeek);
}

void VeskTrainingFrequencyView::layout() {
    addSubview(titleLabel_);
    addSubview(switchBtn_);
    addSubview(bgView_);
    bgView_->addSubview(positiveBgImageView_);
    bgView_->addSubview(backBgImageView_);
    bgView_->addSubview(leftLabel_);
    bgView_->addSubview(containerView_);
    bgView_->addSubview(rightLabel_);
    for (const auto& model : partModels_) {
        // A partProperty of 0 means front, 1 back and 2 both. A part on both sides gets two
        // overlays with the same tag, told apart by the figure that contains them.
        const bool front = model.partProperty == 0 || model.partProperty == 2;
        const bool back = model.partProperty == 1 || model.partProperty == 2;
        for (auto [side, on] : {std::pair{positiveBgImageView_, front}, std::pair{backBgImageView_, back}}) {
            if (!on) continue;
            auto area = std::make_shared<platform::ImageView>();
            // overlay() adds the same base when it searches, so the two sums must agree.
            area->setTag(model.part + tagBase);
            area->setHidden(true);
            side->addSubview(area);
            area->mas_makeConstraints([view = side.get()](ConstraintMaker& make) { make.edges().equalTo(view); });
        }
    }
    const double w = bgImageViewWidth_;
    // Spreads the two figures with equal space at the sides and between them: a screen 375 wide
    // with figures of 120 leaves (375 - 240) / 3 = 45.
    const double gap = (VeskScreen::width() - 2 * w) / 3;
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto* panel = static_cast<platform::LayoutItem*>(bgView_.get());
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(10);
        make.leading().trailing().bottom().equalTo(self);
    });
    positiveBgImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(panel).offset(36);
        make.leading().equalTo(panel).offset(gap);
        make.width().equalTo(w);
        make.height().equalTo(w * 2);
    });
    backBgImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(positiveBgImageView_.get());
        make.leading().equalTo(positiveBgImageView_->mas_trailing()).offset(gap);
        make.width().equalTo(w);
        make.height().equalTo(w * 2);
    });
    // Each colour block is attached to the one before it, and the first to the container's leading
    // edge.
    platform::View* previous = nullptr;
    for (const char* hex : {kHighColor, kMiddleColor, kLowColor}) {
        auto block = std::make_shared<platform::View>();
        block->setBackgroundColor(colorWithHexString(hex));
        containerView_->addSubview(block);
        auto* box = static_cast<platform::LayoutItem*>(containerView_.get());
        block->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().bottom().equalTo(box);
            make.width().equalTo(20);
            make.height().equalTo(10);
            if (previous) {
                make.leading().equalTo(previous->mas_trailing());
            } else {
                make.leading().equalTo(box);
            }
        });
        previous = block.get();
    }
    // Tying the last block to the container's trailing edge gives the container its width of 3 ×
    // 20 = 60 points; nothing else sets it. previous is not null here because the colour list has
    // entries.
    previous->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(static_cast<platform::LayoutItem*>(containerView_.get()));
    });
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(positiveBgImageView_->mas_bottom()).offset(20);
        make.centerX().equalTo(panel);
        // Closes the vertical chain from the title to the bottom edge, so the content determines
        // the view's height: 27, the title's line, 10, 36, 2w, 20, 10 and 30. With w = 120 that is
        // 373 plus the title's line height.
        make.bottom().equalTo(panel).offset(-30);
    });
    leftLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(containerView_->mas_leading()).offset(-8);
        make.centerY().equalTo(containerView_.get());
    });
    rightLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(containerView_->mas_trailing()).offset(8);
        make.centerY().equalTo(containerView_.get());
    });
}

void VeskTrainingFrequencyView::layoutTitleRow(const TitleRow& row) {
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto font = veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), row.buttonSize / veskFontAspect375());
    switchBtn_->setTitleFont(font);
    // This runs again for each range, so the old constraints are replaced; adding to them would
    // leave several conflicting widths. Only the fitted width is used for the title, not
    // row.titleSize.
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(27);
        make.leading().equalTo(self).offset(18);
        make.width().equalTo(row.titleWidth);
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });
    switchBtn_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.trailing().equalTo(self).offset(-11);
        make.centerY().equalTo(titleLabel_.get());
        make.width().equalTo(row.buttonWidth);
        make.height().equalTo((font ? font->lineHeight() : 0) + 10);
    });
}

void VeskTrainingFrequencyView::reloadWithRange(int64_t range) {
    // Remembered so that disappear() can load the same range again.
    nowRange_ = range;
    const auto model = VeskTrainingFrequencyRangeModel::withRange(range);
    switchBtn_->setNormalTitle(model.title);
    // Both states need the new title, or the button would show a different text while its menu is
    // open.
    switchBtn_->setSelectedTitle(model.title);
    // The budget is the screen width less the 18-point and 11-point side margins and at least 10
    // points between title and button; a width of 375 leaves 336.
    layoutTitleRow(fitTitleRow(titleLabel_->text(), model.title, VeskScreen::width() - 18 - 11 - 10));
    // Undoes the selected state set by showAlertAction(), which turns the arrow back down.
    switchBtn_->setIsSelected(false);
    colourBodyMap(model.startTime, model.endTime);
}

std::shared_ptr<platform::ImageView> VeskTrainingFrequencyView::overlay(int64_t part, bool front) const {
    const auto& side = front ? positiveBgImageView_ : backBgImageView_;
    // Only the chosen figure's direct subviews are searched. Null means that the part is not drawn
    // on that side, which is normal for parts with one side only.
    for (const auto& view : side->subviews())
        if (view->tag() == part + tagBase) return std::dynamic_pointer_cast<platform::ImageView>(view);
    return nullptr;
}

void VeskTrainingFrequencyView::colourBodyMap(double startTime, double endTime) {
    // The shares of all parts come from one read of the period.
    const auto shares = VeskDataManager::getBodyPartExerciseRecordPercentsBetweenStartTime(startTime, endTime);
    for (const auto& model : partModels_) {
        const auto found = shares.find(model.part);
        // A part missing from the result counts as untrained and is hidden.
        const double share = found == shares.end() ? 0 : found->second;
        const Shade shade = shadeOfShare(share);
        // A share of zero also ends up with the low colour here, but it is never used because the
        // loop below leaves before tinting.
        const platform::Color colour = colorWithHexString(shade == Shade::High     ? kHighColor
                                                          : shade == Shade::Middle ? kMiddleColor
                                                                                   : kLowColor);
        for (auto [front, name] : {std::pair{true, model.positiveIconName}, std::pair{false, model.backIconName}}) {
            auto area = overlay(model.part, front);
            if (!area) continue;
            // Set on each pass in both directions, since a part coloured for the previous range
            // may have no share in this one and the reverse.
            area->setHidden(shade == Shade::None);
            if (shade == Shade::None) continue;
            area->setImage(name ? tintedOverlay(*name, shade, colour) : nullptr);
        }
    }
}

platform::Image::Ptr VeskTrainingFrequencyView::tintedOverlay(const std::string& name, Shade shade,
                                                              const platform::Color& colour) {
    // The reference points into the map, so assigning to it below fills the cache. The colour is
    // not part of the key, which is correct only while a shade always comes with the same colour,
    // as in colourBodyMap(). An image that fails to load leaves a null entry and is tried again
    // next time.
    auto& tinted = tintedOverlays_[{name, shade}];
    if (!tinted) {
        auto image = imageNamed(name);
        if (image) tinted = image->tinted(colour);
    }
    return tinted;
}

void VeskTrainingFrequencyView::showAlertAction() {
    switchBtn_->setIsSelected(true);
    std::vector<VeskMenuModel> items;
    for (int64_t type = kMenuFirstRange; type < kMenuFirstRange + 4; ++type) items.emplace_back(type);
    auto top = currentTopViewController();
    if (!top) return;
    menuVC_ = platform::ViewController::make<VeskMenuViewController>();
    // sharedFrom(this) needs the view to be held by a shared pointer already, so this method
    // cannot serve a view on the stack.
    menuVC_->setDelegate(std::static_pointer_cast<VeskMenuControllerDelegate>(platform::sharedFrom(this)));
    top->presentViewController(menuVC_, true);
    const auto& button = *switchBtn_;
    const platform::Rect frame(VeskFrame::leading(button), button.frame().minY(), button.frame().width(),
                               button.frame().height());
    // The button's frame is in its superview's coordinates, while the menu is anchored in those of
    // the presenting controller's view.
    const auto anchor = button.superview()->convertRectToView(frame, top->view().get());
    menuVC_->reloadWithItems(std::move(items), anchor);
}

void VeskTrainingFrequencyView::didSelectWithMenu(const VeskMenuModel& menu) {
    // Type 12 gives range 2, this year. A type outside 10 to 13 is ignored and the current range
    // stays.
    const int64_t range = menu.type - kMenuFirstRange;
    if (range >= 0 && range <= 3) reloadWithRange(range);
}

void VeskTrainingFrequencyView::disappear() {
    // Reloading the same range resets the button's selected state even when nothing was chosen. It
    // also works out the period from the present time and reads the shares again.
    if (nowRange_) reloadWithRange(*nowRange_);
}
