/*
 * Runs a bottom sheet around a picker wheel: the opener supplies columns of strings, and wheel
 * movements, save and cancel are reported to a weakly held delegate. The wheel is created on first
 * use, so data and selection can be set before the view loads. Frames come from one function with
 * a shown and a hidden state; layout passes animate to the shown state, and dismissal animates
 * back and blocks further layout. Subclasses supply currentString, column widths and accent line
 * positions. They must set currentString before the base handles a movement or a save, because an
 * empty string suppresses those text reports.
 */
#include "app/Setting/Picker/YRBasePickerVC.h"

#include <algorithm>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kDuration = 0.2;
constexpr double kLineHeight = 1;

bool narrowScreen() { return VeskScreen::width() <= 320; }
// Sheet height and button position both take their extra 34 pt from this test, so the buttons stay
// above the home indicator.
bool hasHomeIndicator() { return VeskScreen::bottomSafeHeight() > 0; }

}  // namespace

// OverCurrentContext keeps the presenting screen visible behind the clear root view, which is what
// the half-transparent black then dims.
YRBasePickerVC::YRBasePickerVC() {
    setModalTransitionStyle(platform::ModalTransitionStyle::CrossDissolve);
    setModalPresentationStyle(platform::ModalPresentationStyle::OverCurrentContext);
}

// The width test is strict: a 375 pt screen with a title and no home indicator gives 330, while a
// 390 pt screen with a title and a home indicator gives 380 + 34 = 414, or 370 without the title.
double YRBasePickerVC::sheetHeight(double screenWidth, bool homeIndicator, bool hasTitle) {
    return (screenWidth > 375 ? 380 : 330) + (homeIndicator ? 34 : 0) - (hasTitle ? 0 : 44);
}

platform::StatusBarStyle YRBasePickerVC::preferredStatusBarStyle() const { return platform::StatusBarStyle::LightContent; }

// Setters reach the wheel through this accessor and may run before viewDidLoad; buildViews later
// adds the same instance to the root view.
const std::shared_ptr<platform::PickerView>& YRBasePickerVC::pickView() {
    if (pickView_) return pickView_;
    pickView_ = std::make_shared<platform::PickerView>();
    pickView_->setBackgroundColor(platform::Color::whiteColor());
    pickView_->setAccessibilityIdentifier("picker.wheel");
    auto self = platform::sharedFrom(this);
    pickView_->setDataSource(std::static_pointer_cast<platform::PickerViewDataSource>(self));
    pickView_->setDelegate(std::static_pointer_cast<platform::PickerViewDelegate>(self));
    return pickView_;
}

// Before buildViews there is no label yet, and the stored text is picked up there. Whether the
// title is empty also changes the sheet's height and the wheel's top, which move only at the next
// placeFrames.
void YRBasePickerVC::setPickerTitle(std::string title) {
    pickerTitle_ = std::move(title);
    if (pickerTitleLabel_) pickerTitleLabel_->setText(pickerTitle_);
}

// The columns are stored before the reload because the wheel reads its counts and texts back from
// dataArray_. The accent lines are subviews of the wheel, so the old ones are detached before the
// lists are cleared.
void YRBasePickerVC::setDataArray(std::vector<std::vector<std::string>> columns) {
    dataArray_ = std::move(columns);
    auto& wheel = pickView();
    for (auto* lines : {&topLineViews_, &bottomLineViews_}) {
        for (auto& line : *lines) line->removeFromSuperview();
        lines->clear();
    }
    for (size_t i = 0; i < dataArray_.size(); ++i) {
        for (auto* lines : {&topLineViews_, &bottomLineViews_}) {
            auto line = std::make_shared<platform::View>();
            line->setBackgroundColor(colorWithHexString(kAccentColor));
            // A line stays hidden until placeAccentLines gives it a frame, so a class that doesn't
            // override layoutAccentLines shows none.
            line->setHidden(true);
            wheel->addSubview(line);
            lines->push_back(std::move(line));
        }
    }
    wheel->reloadAllComponents();
    // A loaded view needs another layout pass to place the new lines; viewIfLoaded avoids loading
    // the view just for this.
    if (auto root = viewIfLoaded()) root->setNeedsLayout();
}

// The number of columns can't change here, so the existing accent lines stay valid. An index
// outside the columns is ignored.
void YRBasePickerVC::setColumn(int64_t component, std::vector<std::string> rows) {
    if (component < 0 || component >= static_cast<int64_t>(dataArray_.size())) return;
    dataArray_[static_cast<size_t>(component)] = std::move(rows);
    pickView()->reloadComponent(component);
}

// Leaves currentString alone: an opener that wants a save without any movement to report a text
// has to set that field as well.
void YRBasePickerVC::setCurrentIndex(int64_t index) {
    currentIndex_ = index;
    pickView()->selectRow(index, 0, false);
    tintSelectedRows();
}

void YRBasePickerVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    buildViews();
}

void YRBasePickerVC::buildViews() {
    auto& root = view();
    root->setBackgroundColor(platform::Color::clearColor());
    // The button and gesture closures hold the controller weakly, since it owns the views that
    // keep them; a strong capture would form a cycle.
    std::weak_ptr<YRBasePickerVC> weak = platform::sharedFrom(this);

    selectView_ = std::make_shared<platform::View>();
    selectView_->setBackgroundColor(platform::Color::whiteColor());
    selectView_->layer().setCornerRadius(18);
    selectView_->layer().setMaskedCorners(platform::kCornerTopLeft | platform::kCornerTopRight);
    selectView_->setAccessibilityIdentifier("picker.sheet");
    root->addSubview(selectView_);

    auto makeButton = [&](const std::string& title, const platform::Color& text, const platform::Color& fill,
                          const char* identifier, bool save) {
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        setNormalTitle(*button, title);
        setNormalTitleColor(*button, text);
        button->setBackgroundColor(fill);
        setTitleFont(*button, veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 17));
        button->setAccessibilityIdentifier(identifier);
        button->addTarget(
            [weak, save](platform::Control&, const platform::Event*) {
                auto me = weak.lock();
                if (!me) return;
                if (save) me->ensureAction();
                else me->cancleAction();
            },
            platform::kControlEventTouchUpInside);
        selectView_->addSubview(button);
        return button;
    };
    cancelBtn_ = makeButton(localizedText("action_cancel"), platform::Color::blackColor(), colorWithHexString("#F2F2F4"),
                            "picker.cancel", false);
    ensureBtn_ = makeButton(localizedText("save"), platform::Color::whiteColor(), colorWithHexString(kAccentColor),
                            "picker.save", true);

    pickerTitleLabel_ = std::make_shared<platform::Label>();
    pickerTitleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 20));
    pickerTitleLabel_->setTextColor(platform::Color::blackColor());
    pickerTitleLabel_->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                            : platform::TextAlignment::Left);
    pickerTitleLabel_->setText(pickerTitle_);
    pickerTitleLabel_->setAccessibilityIdentifier("picker.title");
    selectView_->addSubview(pickerTitleLabel_);

    // The wheel is a sibling of the sheet, added after it to lie on top, so placeFrames has to
    // move it along with the sheet.
    root->addSubview(pickView());

    auto tap = std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& recognizer) {
        auto me = weak.lock();
        if (!me || !me->viewIfLoaded()) return;
        // The recognizer sits on the root and also sees taps on the buttons and the wheel, so
        // those are filtered out. A tap on the title or on bare parts of the sheet does cancel.
        if (!me->isInsideControls(recognizer.locationInView(me->viewIfLoaded().get()))) me->cancleAction();
    });
    // Touches must still reach the buttons and the wheel beneath the recognizer.
    tap->setCancelsTouchesInView(false);
    root->addGestureRecognizer(tap);

    // Puts the sheet just below the screen, as the starting point of the slide in.
    placeFrames(false);
}

// Each control's bounds are converted to root coordinates, because the buttons live in the sheet
// and the wheel in the root.
bool YRBasePickerVC::isInsideControls(platform::Point point) const {
    auto root = viewIfLoaded();
    for (const platform::View* control :
         {static_cast<const platform::View*>(cancelBtn_.get()), static_cast<const platform::View*>(ensureBtn_.get()),
          static_cast<const platform::View*>(pickView_.get())}) {
        if (control && control->convertRectToView(control->bounds(), root.get()).contains(point)) return true;
    }
    return false;
}

// Called inside animations for both end states, so whatever differs between them moves. With W
// 375, a 414 pt titled sheet and a home indicator, the buttons are 159.5 wide at y 315, and the
// wheel is 240 high, from 64 to 304 in the sheet.
void YRBasePickerVC::placeFrames(bool shown) {
    auto& root = view();
    const double W = root->bounds().width(), Hv = root->bounds().height();
    const bool titled = !pickerTitle_.empty();
    const bool home = hasHomeIndicator();
    const double H = sheetHeight(VeskScreen::width(), home, titled);
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // x of a frame given from the leading edge.
    auto leading = [&](double x, double width) { return rtl ? W - x - width : x; };

    const double sheetY = shown ? Hv - H : Hv + 5;
    selectView_->setFrame(platform::Rect(0, sheetY, W, H));
    const double buttonWidth = (W - 56) / 2, buttonTop = H - 65 - (home ? 34 : 0);
    const double cancelX = shown ? 18 : 20;
    cancelBtn_->setFrame(platform::Rect(leading(cancelX, buttonWidth), buttonTop, buttonWidth, 50));
    ensureBtn_->setFrame(platform::Rect(leading(W - 20 - buttonWidth, buttonWidth), buttonTop, buttonWidth, 50));
    for (auto* button : {cancelBtn_.get(), ensureBtn_.get()}) VeskAppearance::setCornerRadius(*button, 25);
    const platform::Rect title = shown ? platform::Rect(20, 25, W - 30, 50) : platform::Rect(15, 20, W - 30, 50);
    pickerTitleLabel_->setFrame(platform::Rect(leading(title.minX(), title.width()), title.minY(), title.width(), 50));
    const double wheelHeight = buttonTop - (25 + 50);
    pickView()->setFrame(platform::Rect(0, sheetY + wheelTopInSheet(titled), W, wheelHeight));
}

void YRBasePickerVC::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    // A layout pass during the slide out would otherwise animate the sheet back up.
    if (!selectView_ || dismissing_) return;
    pickerTitleLabel_->setText(pickerTitle_);
    std::weak_ptr<YRBasePickerVC> weak = platform::sharedFrom(this);
    platform::View::animateWithDuration(kDuration, [weak] {
        auto me = weak.lock();
        if (!me) return;
        me->placeFrames(true);
        if (me->showBackgroundShadow) me->view()->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.5));
    });
    // The lines are measured from the wheel's bounds, so they are placed again on each pass that
    // gets this far.
    layoutAccentLines();
    tintSelectedRows();
}

void YRBasePickerVC::handleCurrentDismissAnimation(std::function<void()> completion) {
    // Only the first call counts: dismissing_ is never reset, and the completion of a later call
    // is dropped. The completion is also skipped if the controller is gone when the animation
    // ends.
    if (dismissing_) return;
    dismissing_ = true;
    std::weak_ptr<YRBasePickerVC> weak = platform::sharedFrom(this);
    platform::View::animateWithDuration(
        kDuration,
        [weak] {
            auto me = weak.lock();
            if (!me) return;
            if (me->showBackgroundShadow) me->view()->setAlpha(0);
            me->placeFrames(false);
        },
        [weak, completion = std::move(completion)](bool) {
            auto me = weak.lock();
            if (!me) return;
            me->dismissViewControllerAnimated(false, completion);
        });
}

// The slide out starts before the delegate hears anything, and an empty currentString still closes
// the sheet but reports nothing. Row and component are those of the last movement, or the fields'
// values if the wheel never moved.
void YRBasePickerVC::ensureAction() {
    handleCurrentDismissAnimation();
    auto listener = delegate.lock();
    if (!listener || currentString.empty()) return;
    listener->customPickerSelectedString(*this, currentString, selectRow, selectComponent, true);
    listener->customPickerSelectedValue(*this, currentString);
}

void YRBasePickerVC::cancleAction() {
    handleCurrentDismissAnimation();
    if (auto listener = delegate.lock()) listener->customPickerCancleEvent(*this);
}

std::shared_ptr<YRPickerEntryAlert> YRBasePickerVC::entryAlert() const {
    // Casts across to an unrelated interface, so it yields null unless the delegate is alive and
    // implements both.
    return std::dynamic_pointer_cast<YRPickerEntryAlert>(delegate.lock());
}

// ---- Accent lines ----

double YRBasePickerVC::accentGap() { return narrowScreen() ? 28 : 34; }

// For a 240 pt wheel this gives 120 - 17 + 3 = 106, and placeAccentLines puts the bottom line at
// 106 + 34 - 6 = 134, so the pair lies evenly around the centre at 120. On narrow screens they are
// 109 and 131.
double YRBasePickerVC::accentTopY() const {
    double height = pickView_ ? pickView_->bounds().height() : 0;
    return height / 2 - (narrowScreen() ? 14 : 17) + 3;
}

// Widths 100 and 55 in a 375 pt wheel total 160 with the gap, so the columns start at 107.5 and
// 212.5. A 40 pt line in the first sits at 107.5 + 50 - 20 = 137.5, or at 197.5 when mirrored.
void YRBasePickerVC::placeAccentLines(const std::vector<double>& columnWidths, const std::vector<double>& lineWidths,
                                      bool byLeadingEdge) {
    if (!pickView_) return;
    const double width = pickView_->bounds().width();
    double total = 0;
    for (double w : columnWidths) total += w;
    // The empty case is split off because size() - 1 on an unsigned zero would wrap to a huge
    // number.
    total += 5 * static_cast<double>(columnWidths.empty() ? 0 : columnWidths.size() - 1);
    double x = (width - total) / 2;
    const double top = accentTopY(), bottom = top + accentGap() - 6;
    const bool mirror = byLeadingEdge && pickView_->isRightToLeft();
    for (size_t i = 0; i < columnWidths.size() && i < topLineViews_.size(); ++i) {
        const double lineWidth = i < lineWidths.size() ? lineWidths[i] : columnWidths[i];
        double lineX = x + columnWidths[i] / 2 - lineWidth / 2;
        if (mirror) lineX = width - lineX - lineWidth;
        topLineViews_[i]->setFrame(platform::Rect(lineX, top, lineWidth, kLineHeight));
        bottomLineViews_[i]->setFrame(platform::Rect(lineX, bottom, lineWidth, kLineHeight));
        topLineViews_[i]->setHidden(false);
        bottomLineViews_[i]->setHidden(false);
        x += columnWidths[i] + 5;
    }
}

// Recolours existing labels in place, without a reload. Six rows on either side of the selection
// are covered, so selection 2 visits rows 0 to 8; rows that yield no label are skipped.
void YRBasePickerVC::tintSelectedRows() {
    if (!pickView_) return;
    for (int64_t component = 0; component < pickView_->numberOfComponents(); ++component) {
        int64_t selected = pickView_->selectedRowInComponent(component);
        for (int64_t row = std::max<int64_t>(0, selected - 6); row <= selected + 6; ++row) {
            auto label = std::dynamic_pointer_cast<platform::Label>(pickView_->viewForRow(row, component));
            if (label)
                label->setTextColor(row == selected ? colorWithHexString(kAccentColor) : platform::Color::blackColor());
        }
    }
}

// ---- Wheel ----

int64_t YRBasePickerVC::numberOfComponentsInPickerView(platform::PickerView&) {
    return static_cast<int64_t>(dataArray_.size());
}

int64_t YRBasePickerVC::ownNumberOfRows(int64_t component) {
    if (component < 0 || component >= static_cast<int64_t>(dataArray_.size())) return 0;
    return static_cast<int64_t>(dataArray_[static_cast<size_t>(component)].size());
}

int64_t YRBasePickerVC::numberOfRowsInComponent(platform::PickerView&, int64_t component) {
    return ownNumberOfRows(component);
}

// A subclass width wins, then a lone column takes the whole wheel. Otherwise columns are 55 pt,
// except the last one of the three measurement keys, which gets 100.
std::optional<double> YRBasePickerVC::widthForComponent(platform::PickerView& pickerView, int64_t component) {
    if (auto own = ownWidthForComponent(component)) return own;
    if (dataArray_.size() == 1) return pickerView.bounds().width();
    const bool measured = pickerSelectionKey == "current_weight" || pickerSelectionKey == "height" ||
                          pickerSelectionKey == "kPickerTargetWeightKey";
    if (measured && component == static_cast<int64_t>(dataArray_.size()) - 1) return 100;
    return 55;
}

std::optional<std::string> YRBasePickerVC::titleForRow(platform::PickerView&, int64_t row, int64_t component) {
    if (component < 0 || component >= static_cast<int64_t>(dataArray_.size())) return std::string();
    const auto& rows = dataArray_[static_cast<size_t>(component)];
    if (row < 0 || row >= static_cast<int64_t>(rows.size())) return std::string();
    return rows[static_cast<size_t>(row)];
}

platform::ViewPtr YRBasePickerVC::viewForRow(platform::PickerView& pickerView, int64_t row, int64_t component,
                                             platform::ViewPtr reusingView) {
    auto label = std::dynamic_pointer_cast<platform::Label>(reusingView);
    if (!label) {
        label = std::make_shared<platform::Label>();
        label->setAdjustsFontSizeToFitWidth(true);
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setBackgroundColor(platform::Color::clearColor());
        label->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 18));
    }
    // Text and colour are set on every call because a reused label still carries those of its
    // former row; font and alignment never change, so they are set once.
    label->setText(titleForRow(pickerView, row, component).value_or(""));
    bool selected = pickerView.selectedRowInComponent(component) == row;
    label->setTextColor(selected ? colorWithHexString(kAccentColor) : platform::Color::blackColor());
    return label;
}

void YRBasePickerVC::didSelectRow(platform::PickerView&, int64_t row, int64_t component) {
    // Stored before the early return, so a later save can report this position even if no live
    // report went out.
    selectRow = row;
    selectComponent = component;
    tintSelectedRows();
    auto listener = delegate.lock();
    if (!listener || currentString.empty()) return;
    if (listener->customPickerSelectedString(*this, currentString, row, component, false)) handleCurrentDataInfo();
}

// ---- One column of texts ----

void YRCustomPickerVC::ensureAction() {
    // Sent ahead of the base save, so the index arrives before the text reports, and also when
    // currentString is empty.
    if (auto listener = delegate.lock()) listener->customPickerSelectedIndex(*this, currentIndex());
    YRBasePickerVC::ensureAction();
}

void YRCustomPickerVC::didSelectRow(platform::PickerView& pickerView, int64_t row, int64_t component) {
    const auto& columns = dataArray();
    // currentString must be updated before the base call below, which reports it; a row outside
    // the column keeps the previous text.
    if (!columns.empty() && row >= 0 && row < static_cast<int64_t>(columns[0].size()))
        currentString = columns[0][static_cast<size_t>(row)];
    setCurrentIndex(row);
    YRBasePickerVC::didSelectRow(pickerView, row, component);
}
