/*
 * Builds one workout row and fills it from a copy of a record. The constructor creates the
 * subviews and calls layout once; after that configWithRecord may run again and again and changes
 * just texts and visibility. Times go through the date helpers into the value views, while the
 * volume goes through volumeOfRecord, which may write to the row's copy and save it. menuAnchor
 * depends on the row's current place in its window, so it has to be asked for when the menu is
 * about to open.
 */
#include "app/Daily/Views/VeskReportHistoryItemView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskDefaultWeight.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Window.h"

using platform::ConstraintMaker;

namespace {

constexpr double kSide = 24;
const char* const kGrey = "#888888";
const char* const kLineGrey = "#DDDDDD";

// Left and right are fixed sides, unlike the leading and trailing constraints below, which mirror
// by themselves, so the text side is picked to match the reading direction.
platform::TextAlignment readingAlignment() {
    return RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
}

}  // namespace

VeskReportHistoryItemView::VeskReportHistoryValueView::VeskReportHistoryValueView()
    : valueLabel_(std::make_shared<platform::Label>()), titleLabel_(std::make_shared<platform::Label>()) {
    setUserInteractionEnabled(false);
    valueLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitRegular), 16));
    valueLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
    titleLabel_->setTextColor(colorWithHexString(kGrey));
    for (const auto& label : {valueLabel_, titleLabel_}) {
        label->setAdjustsFontSizeToFitWidth(true);
        label->setTextAlignment(readingAlignment());
        addSubview(label);
    }
    // The height adds up to the value's line, a gap of 4 and the title's line; no width is set
    // here, so the row has to give one.
    auto* self = static_cast<platform::LayoutItem*>(this);
    valueLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(self);
        make.height().equalTo(valueLabel_->font()->lineHeight());
    });
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(valueLabel_->mas_bottom()).offset(4);
        make.left().right().bottom().equalTo(self);
        make.height().equalTo(titleLabel_->font()->lineHeight());
    });
}

VeskReportHistoryItemView::VeskReportHistoryItemView(const platform::Rect& frame)
    : platform::Control(frame),
      nameLabel_(std::make_shared<platform::Label>()),
      moreButton_(platform::Button::buttonWithType(platform::ButtonType::Custom)),
      leftLine_(std::make_shared<platform::View>()),
      rightLine_(std::make_shared<platform::View>()),
      dateView_(std::make_shared<VeskReportHistoryValueView>()),
      durationView_(std::make_shared<VeskReportHistoryValueView>()),
      weightView_(std::make_shared<VeskReportHistoryValueView>()) {
    setAccessibilityIdentifier("report.history.row");
    nameLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 18));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    nameLabel_->setTextAlignment(readingAlignment());
    auto more = imageNamed("icon_general_more");
    // A missing icon leaves the button without an image; its size of 40 comes from the constraints
    // and stays.
    moreButton_->setImage(more ? more->tinted(colorWithHexString(kGrey)) : nullptr, platform::kControlStateNormal);
    moreButton_->setContentEdgeInsets(platform::EdgeInsets::all(10));
    moreButton_->setAccessibilityIdentifier("report.history.more");
    for (const auto& line : {leftLine_, rightLine_}) line->setBackgroundColor(colorWithHexString(kLineGrey));
    durationView_->titleLabel()->setText(localizedText("duration"));
    weightView_->titleLabel()->setText(localizedText("vesk_volume"));
    dateView_->setAccessibilityIdentifier("report.history.date");
    durationView_->setAccessibilityIdentifier("report.history.duration");
    weightView_->setAccessibilityIdentifier("report.history.volume");
    layout();
}

// The subviews are all added before the first constraint, because siblings are tied to each other,
// as the name is to the more button, and such ties need a common ancestor.
void VeskReportHistoryItemView::layout() {
    addSubview(nameLabel_);
    addSubview(moreButton_);
    addSubview(dateView_);
    addSubview(leftLine_);
    addSubview(durationView_);
    addSubview(rightLine_);
    addSubview(weightView_);
    auto* self = static_cast<platform::LayoutItem*>(this);
    // One device pixel in points, such as 1/3 at a scale of 3.
    const double pixel = 1 / VeskScreen::scale();
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(self).offset(20);
        make.leading().equalTo(self).offset(kSide);
        make.trailing().equalTo(moreButton_->mas_leading()).offset(-10);
        make.height().equalTo(nameLabel_->font()->lineHeight());
    });
    moreButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(40);
        make.trailing().equalTo(self).offset(-7);
        make.centerY().equalTo(nameLabel_.get());
    });
    // The date column alone ties the content to the row's bottom, which gives the row its height:
    // 20 + name line + 12 + column + 18.
    dateView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(nameLabel_->mas_bottom()).offset(12);
        make.leading().equalTo(self).offset(kSide);
        make.bottom().equalTo(self).offset(-18);
    });
    leftLine_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(dateView_->mas_trailing()).offset(10);
        make.top().equalTo(dateView_->mas_top()).offset(8);
        make.width().equalTo(pixel);
        make.height().equalTo(30);
    });
    durationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(leftLine_->mas_trailing()).offset(10);
        make.top().width().equalTo(dateView_.get());
    });
    rightLine_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(durationView_->mas_trailing()).offset(10);
        make.top().size().equalTo(leftLine_.get());
    });
    // Closes the chain of equal widths. At a row width of 375 and a scale of 3, margins of 48,
    // gaps of 40 and two lines of 1/3 leave about 286.3, so each column gets about 95.4. Hidden
    // views keep their constraints, so the other columns do not move when the volume is hidden.
    weightView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(rightLine_->mas_trailing()).offset(10);
        make.trailing().equalTo(self).offset(-kSide);
        make.top().width().equalTo(durationView_.get());
    });
}

std::string VeskReportHistoryItemView::volumeText(double volume, const std::string& unit, bool rightToLeft) {
    const std::string number = getShortNumStringWith(volume);
    return rightToLeft ? unit + " " + number : number + " " + unit;
}

double VeskReportHistoryItemView::volumeOfRecord() {
    // A reference, so the assignment below lands in record_ itself and is already there when the
    // record is saved.
    double& kept = VeskDataManager::getUserWeightUnit() == VeskDefaultWeight::kKilograms ? record_.totalSIWeight
                                                                                        : record_.totalBSWeight;
    // Zero stands for not worked out yet, so a workout whose total really is 0 goes through the
    // calculation and the save each time it is shown.
    if (kept > 0) return kept;
    kept = VeskDataManager::getTotalWeightWithWorkoutRecord(record_);
    record_.saveToDB();
    return kept;
}

void VeskReportHistoryItemView::configWithRecord(const VeskWorkoutRecordModel& record) {
    // Copied first, since volumeOfRecord below reads and fills record_; before the copy it would
    // work on the workout shown previously.
    record_ = record;
    nameLabel_->setText(record_.showName());
    const platform::Date start = VeskDate::dateWithMSTimestamp(record_.startTime);
    dateView_->valueLabel()->setText(VeskDate::enStringWithFormat(start, "hh:mm aa"));
    dateView_->titleLabel()->setText(
        VeskDate::enStringWithFormat(start, VeskDate::isThisYear(start) ? "MMM dd" : "yyyy MMM dd"));
    // The duration is in milliseconds and the helper takes seconds: 95000 gives 95.
    durationView_->valueLabel()->setText(VeskDate::hourStringWithSecond(record_.duration / 1000));
    const double volume = volumeOfRecord();
    if (volume > 0) {
        weightView_->valueLabel()->setText(volumeText(volume, VeskDataManager::currentWeightUnitStr(),
                                                      RBInternationalHandler::isNeedRTL()));
    }
    // Set both ways on each call, so a row that showed a workout without volume gets its column
    // back with the next one.
    weightView_->setHidden(volume <= 0);
    rightLine_->setHidden(volume <= 0);
}

std::optional<platform::Rect> VeskReportHistoryItemView::menuAnchor() const {
    auto host = superview();
    if (!window() || !host) return std::nullopt;
    // The frame is in the superview's coordinates, so the superview converts it. For a row 375
    // wide at y 200 on a screen 375 wide, the side is 18, the left edge 375 − 15 − 18 = 342 and
    // the top 218.
    const platform::Rect inWindow = host->convertRectToView(frame(), nullptr);
    const double side = 18 * VeskScreen::aspect375();
    return platform::Rect(inWindow.width() - 15 - side, inWindow.minY() + 18, side, side);
}
