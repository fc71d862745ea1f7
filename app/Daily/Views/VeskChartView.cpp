#include "app/Daily/Views/VeskChartView.h"

#include <algorithm>
#include <cmath>

#include "app/Daily/VeskChartAlertManager.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

const char* const kLineColor = "#004AFF";
const char* const kDotColor = "#354AD8";

platform::Color greyText() { return platform::Color::rgb(136 / 255.0, 136 / 255.0, 136 / 255.0); }

platform::AttributedString textOf(const std::string& text, const platform::FontPtr& font, const platform::Color& color) {
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    return platform::AttributedString(text, attributes);
}

// A weight text read as a number; none unless it is a positive number.
std::optional<double> positive(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const double value = platform::Value(text).doubleValue();
    return value > 0 ? std::optional<double>(value) : std::nullopt;
}

}  // namespace

// ---- Day numbers and months

VeskDateView::VeskDateView() {
    setBackgroundColor(platform::Color::clearColor());
    setOpaque(false);
}

std::string VeskDateView::getMonthStringWithDate(platform::Date date) {
    if (VeskDate::year(date) == VeskDate::year(platform::Clock::now())) {
        if (!currentYearFormat_) {
            currentYearFormat_.emplace("MMMM", VeskDate::appLanguageLocale());
            currentYearFormat_->setCalendar(platform::Calendar::gregorian());
        }
        return currentYearFormat_->stringFromDate(date);
    }
    if (!otherYearFormat_) otherYearFormat_.emplace("yyyy MMM", VeskDate::appLanguageLocale());
    return otherYearFormat_->stringFromDate(date);
}

void VeskDateView::drawRect(platform::Painter& painter, const platform::Rect& rect) {
    if (!displayMonthDic) return;
    const size_t days = xTickArr.size();
    // The month positions of the whole year, once per year (the data view hands over a new dictionary then);
    // the view is drawn in parts, and each part lays out only its own day numbers.
    if (positionsOf_.lock() != displayMonthDic) {
        for (size_t i = 0; i < days; ++i) {
            const auto date = VeskDate::offsetDay(startDate, static_cast<int>(i));
            if (VeskDate::year(date) != static_cast<int>(year)) continue;
            const double x = 45 + xmarkSpace * static_cast<double>(i);
            auto& range = (*displayMonthDic)[getMonthStringWithDate(date)];
            if (range.empty())
                range.push_back(x);
            else
                range.resize(2), range[1] = x;
        }
        positionsOf_ = displayMonthDic;
    }
    const auto font = veskFontOf(10, 12);
    auto calendar = platform::Calendar::current();
    const double from = std::max(0.0, std::floor((rect.minX() - 20 - 45) / xmarkSpace));
    const double to = std::min(static_cast<double>(days), std::ceil((rect.maxX() + 20 - 45) / xmarkSpace) + 1);
    for (auto i = static_cast<size_t>(from); i < static_cast<size_t>(std::max(from, to)); ++i) {
        const auto date = VeskDate::offsetDay(startDate, static_cast<int>(i));
        if (VeskDate::year(date) != static_cast<int>(year)) continue;
        const double x = 45 + xmarkSpace * static_cast<double>(i);
        const std::string& tick = xTickArr[i];
        const int64_t day = platform::Value(tick).integerValue();
        const auto next = calendar.components(platform::CalendarUnitDay, VeskDate::offsetDay(date, 1)).day.value_or(0);
        if ((day % 5 == 0 || day == 1) && next != 1) {
            const auto text = textOf(tick.size() > 1 && tick[0] == '0' ? tick.substr(1) : tick, font, greyText());
            text.drawAtPoint(painter, {x - text.size().width / 2, 2});
        }
    }
    if (auto d = delegate.lock()) d->setDidplayMonth();
}

// ---- The canvas

VeskChartDataView::VeskChartDataView(const platform::Rect& frame) : platform::VisiblePartDrawingView(frame) {
    setBackgroundColor(platform::Color::clearColor());
    setOpaque(false);
}

void VeskChartDataView::setUp() {
    dateView_ = std::make_shared<VeskDateView>();
    dateView_->setFrame({0, bounds().height() - VeskDateView::kHeight, bounds().width(), VeskDateView::kHeight});
    dateView_->delegate = std::static_pointer_cast<DateViewDelegate>(platform::sharedFrom(this));
    addSubview(dateView_);
    // The fill: made here, hidden, because drawing happens while the layer tree is being walked.
    colorLayer_ = std::make_shared<platform::GradientLayer>();
    const auto blue = colorWithHexString(kLineColor);
    colorLayer_->setColors({blue.withAlphaComponent(0.5), blue.withAlphaComponent(0)});
    colorLayer_->setLocations({0, 1});
    colorLayer_->setStartPoint({0.5, 0});
    colorLayer_->setEndPoint({0.5, 1});
    colorLayer_->setHidden(true);
    fillMask_ = std::make_shared<platform::ShapeLayer>();
    colorLayer_->setMask(fillMask_);
    layer().insertSublayerAbove(colorLayer_, &drawingLayer());
}

std::vector<platform::Point> VeskChartDataView::points() const {
    std::vector<platform::Point> out;
    const double height = bounds().height();
    for (const auto& [index, value] : dataArr) {
        const float x = static_cast<float>(45 + static_cast<double>(index) * xmarkSpace);
        const float h = static_cast<float>(ymarkSpace * (value - yMinValue) / ySpace + 30);
        out.push_back({x, height - h});
    }
    return out;
}

std::pair<platform::Point, platform::Point> VeskChartDataView::getControlPoint(platform::Point p0, platform::Point p1,
                                                                               platform::Point p2, platform::Point p3,
                                                                               platform::Path& path) {
    constexpr double kSmooth = 0.6;
    auto mid = [](platform::Point a, platform::Point b) { return platform::Point{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    auto length = [](platform::Point a, platform::Point b) { return std::hypot(b.x - a.x, b.y - a.y); };
    const auto c01 = mid(p0, p1), c12 = mid(p1, p2), c23 = mid(p2, p3);
    const double l1 = length(p0, p1), l2 = length(p1, p2), l3 = length(p2, p3);
    const double k1 = l1 + l2 > 0 ? l1 / (l1 + l2) : 0.5;
    const double k2 = l2 + l3 > 0 ? l2 / (l2 + l3) : 0.5;
    const platform::Point m1{c01.x + (c12.x - c01.x) * k1, c01.y + (c12.y - c01.y) * k1};
    const platform::Point m2{c12.x + (c23.x - c12.x) * k2, c12.y + (c23.y - c12.y) * k2};
    const platform::Point control1{m1.x + (c12.x - m1.x) * kSmooth + p1.x - m1.x,
                                   m1.y + (c12.y - m1.y) * kSmooth + p1.y - m1.y};
    const platform::Point control2{m2.x + (c12.x - m2.x) * kSmooth + p2.x - m2.x,
                                   m2.y + (c12.y - m2.y) * kSmooth + p2.y - m2.y};
    path.curveTo(control1, control2, p2);
    return {control1, control2};
}

std::optional<platform::Path> VeskChartDataView::curvePath(const std::vector<platform::Point>& real) const {
    if (real.size() < 3) return std::nullopt;
    const double height = bounds().height();
    const double guideY = height - (height - 30) / 2;
    std::vector<platform::Point> all;
    all.push_back({30, guideY});
    all.insert(all.end(), real.begin(), real.end());
    all.push_back({bounds().width(), guideY});
    platform::Path path;
    path.moveTo(real.front());
    for (size_t i = 0; i + 3 < all.size(); ++i) getControlPoint(all[i], all[i + 1], all[i + 2], all[i + 3], path);
    return path;
}

std::optional<platform::Path> VeskChartDataView::fillPath(const std::vector<platform::Point>& pts) const {
    if (pts.size() < 2) return std::nullopt;
    const double base = bounds().height() - 30;
    platform::Path path;
    if (pts.size() == 2) {
        const auto p1 = pts[0], p2 = pts[1];
        path.moveTo({p1.x - 2, base});
        path.lineTo({p1.x - 2, p1.y});
        path.lineTo(p1);
        path.lineTo(p2);
        path.lineTo({p2.x + 2, p2.y});
        path.lineTo({p2.x + 2, base});
        path.close();
        return path;
    }
    path = *curvePath(pts);
    const auto first = pts.front(), last = pts.back();
    path.lineTo({last.x + 2.5, last.y});
    path.lineTo({last.x + 2.5, base});
    path.lineTo({first.x - 2.5, base});
    path.lineTo({first.x - 2.5, first.y});
    path.lineTo(first);
    path.close();
    return path;
}

void VeskChartDataView::drawValueLine(platform::Painter& painter, const std::vector<platform::Point>& pointArr) {
    painter.save();
    painter.setStrokeColor(colorWithHexString(kLineColor));
    painter.setLineJoin(platform::LineJoin::Round);
    painter.setLineCap(platform::LineCap::Round);
    if (pointArr.size() >= 3) {
        painter.setLineWidth(3);
        painter.strokePath(*curvePath(pointArr));
    } else if (pointArr.size() == 2) {
        painter.setLineWidth(2);
        platform::Path line;
        line.moveTo(pointArr[0]);
        line.lineTo(pointArr[1]);
        painter.strokePath(line);
    }
    painter.setFillColor(colorWithHexString(kDotColor));
    for (const auto& p : pointArr) painter.fillEllipse({p.x - 2.5, p.y - 2.5, 5, 5});
    painter.restore();
}

void VeskChartDataView::drawRect(platform::Painter& painter, const platform::Rect& rect) {
    if (xTickArr.empty()) return;
    if (dateView_ && dateView_->year != static_cast<double>(year)) {
        dateView_->xTickArr = xTickArr;
        dateView_->xmarkSpace = xmarkSpace;
        dateView_->year = static_cast<double>(year);
        dateView_->startDate = startDate;
        dateView_->displayMonthDic = std::make_shared<VeskMonthPositions>();
        dateView_->setNeedsDisplay();
    }
    const auto pts = points();
    const auto outline = fillPath(pts);
    platform::Transaction::Scope still(true);
    if (!outline) {
        colorLayer_->setHidden(true);
    } else {
        // The gradient runs down the view's full height, so across it only the drawn part needs it; the mask
        // takes the view's coordinates through its bounds.
        const platform::Rect part = drawnPart().isNull() ? rect : drawnPart();
        const platform::Rect band{part.minX(), 0, part.width(), bounds().height()};
        colorLayer_->setFrame(band);
        fillMask_->setFrame({0, 0, band.width(), band.height()});
        fillMask_->setBounds(band);
        fillMask_->setPath(*outline);
        colorLayer_->setHidden(false);
    }
    drawValueLine(painter, pts);
}

void VeskChartDataView::setDidplayMonth() {
    if (auto d = delegate.lock()) d->setDidplayMonth();
}

// ---- The cover

KRChartCover::KRChartCover(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(platform::Color::clearColor());
    setOpaque(false);
    setUserInteractionEnabled(false);
}

std::optional<double> KRChartCover::monthLabelX(const std::string& label, const std::vector<double>& range) const {
    if (range.size() < 2) return std::nullopt;
    const double width = textOf(label, veskFontOf(10, 14), platform::Color::blackColor()).size().width;
    double x = std::max(range[0] - contentOffsetX, 10.0);
    if (x + width > range[1] - contentOffsetX) x = range[1] - contentOffsetX - width;
    return x;
}

std::optional<platform::Rect> KRChartCover::bubbleRect() const {
    if (selectIndex < 0) return std::nullopt;
    const auto value = positive(weighStr);
    if (!value) return std::nullopt;
    const auto text = textOf(platform::format("%0.1f", {*value}), veskFontOf(10, 14), platform::Color::whiteColor());
    const auto size = text.size();
    const double px = 45 + 10 * static_cast<double>(selectIndex) - contentOffsetX;
    const double width = std::max(size.width + 19, 40.0), height = size.height + 6;
    return platform::Rect{px - width / 2, offsetY - 8 - height, width, height};
}

void KRChartCover::drawRect(platform::Painter& painter, const platform::Rect&) {
    const auto monthFont = veskFontOf(10, 14);
    if (displayMonthDic) {
        for (const auto& [label, range] : *displayMonthDic) {
            if (auto x = monthLabelX(label, range))
                textOf(label, monthFont, platform::Color::blackColor().withAlphaComponent(0.3)).drawAtPoint(painter, {*x, 4});
        }
    }
    const auto box = bubbleRect();
    if (!box) return;
    const auto blue = colorWithHexString(kDotColor);
    const double px = 45 + 10 * static_cast<double>(selectIndex) - contentOffsetX, py = offsetY;
    painter.save();
    painter.setFillColor(blue);
    painter.fillPath(platform::Path::circle({px, py}, 6));
    painter.setFillColor(platform::Color::whiteColor());
    painter.fillPath(platform::Path::circle({px, py}, 4.5));
    painter.setFillColor(blue);
    painter.fillPath(platform::Path::circle({px, py}, 1.7));
    const platform::Rect body{box->minX(), box->minY(), box->width(), box->height() - 3};
    platform::Path bubble = platform::Path::roundedRect(body, body.height() / 2);
    bubble.moveTo({px - 3, body.maxY()});
    bubble.lineTo({px, box->maxY()});
    bubble.lineTo({px + 3, body.maxY()});
    bubble.close();
    painter.fillPath(bubble);
    painter.restore();
    const auto text =
        textOf(platform::format("%0.1f", {*positive(weighStr)}), monthFont, platform::Color::whiteColor());
    text.drawAtPoint(painter, {box->midX() - text.size().width / 2, box->minY() + 1});
}

// ---- The chart

VeskChartView::VeskChartView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(platform::Color::whiteColor());
    setClipsToBounds(false);
}

void VeskChartView::setUp() {
    const auto self = platform::sharedFrom(this);
    const platform::Rect frame{40, 0, bounds().width() - 55, bounds().height()};
    scrollView_ = std::make_shared<platform::ScrollView>(frame);
    scrollView_->setBackgroundColor(platform::Color::clearColor());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setDelegate(std::static_pointer_cast<platform::ScrollViewDelegate>(self));
    scrollView_->setAccessibilityIdentifier("weightChart.scroll");
    std::weak_ptr<VeskChartView> weak = self;
    auto tap = std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& recognizer) {
        auto chart = weak.lock();
        if (!chart || !chart->dataView_) return;
        chart->tapResponse(recognizer.locationInView(chart->dataView_.get()).x);
    });
    scrollView_->addGestureRecognizer(tap);
    addSubview(scrollView_);
    coverView_ = std::make_shared<KRChartCover>(frame);
    addSubview(coverView_);
}

void VeskChartView::generateData() {
    if (drawing_) return;
    startDate_ = year >= 1 ? VeskDate::dateWithYear(static_cast<uint64_t>(year), 1, 1) : platform::Date{};
    unitW_ = VeskDataManager::getUserWeightUnit() == 1;
    const auto weights = VeskDataManager::getWeightDataWithYear(platform::format("%ld", {year}));
    const auto table = VeskChartAlertManager::shareInstance().getYearTick(year);
    xTickArr_ = table->tick;
    IDArray_ = table->IDArray;

    yMaxValue_ = yMinValue_ = 0;
    dataArr_.clear();
    plotData_.clear();
    for (size_t n = 0; n < IDArray_.size(); ++n) {
        auto found = weights.find(IDArray_[n]);
        if (found == weights.end()) continue;
        const auto stored = positive(found->second);
        if (!stored) continue;
        const double v = unitW_ ? *stored / kPoundsPerKilogram : *stored;
        if (v > yMaxValue_) yMaxValue_ = static_cast<float>(v);
        if (yMinValue_ == 0 || v < yMinValue_) yMinValue_ = static_cast<float>(v);
        dataArr_.emplace_back(static_cast<int64_t>(n), v);
        plotData_[static_cast<int64_t>(n)] = v;
    }
    if (dataArr_.empty()) {
        yMaxValue_ = 1;
        yMinValue_ = -1;
    } else if (dataArr_.size() == 1 || yMaxValue_ == yMinValue_) {
        yMaxValue_ = yMaxValue_ + 1;
        yMinValue_ = yMinValue_ - 1;
    } else {
        yMaxValue_ = static_cast<float>(static_cast<double>(yMaxValue_) +
                                        (static_cast<double>(yMaxValue_) - static_cast<double>(yMinValue_)) / 3);
    }
    ySpace_ = (yMaxValue_ - yMinValue_) / static_cast<float>(yTickCount_);
    yTickArr_.clear();
    for (int32_t k = 0; k <= yTickCount_; ++k)
        yTickArr_.push_back(platform::format("%.1f", {static_cast<double>(yMinValue_ + static_cast<float>(k) * ySpace_)}));

    const auto self = platform::sharedFrom(this);
    platform::DispatchQueue::main().async([self] {
        if (auto d = self->delegate.lock()) d->refreshView();
        self->genXYSpace();
        self->setNeedsDisplay();
        self->initDataView();
        self->placeScrollAndSelection();
    });
    platform::DispatchQueue::main().after(0.5, [self] {
        self->selectDay(self->dataArr_.empty() ? -1 : self->dataArr_.back().first);
        self->coverView_->setNeedsDisplay();
    });
}

void VeskChartView::previousYear() {
    --year;
    generateData();
}

void VeskChartView::nextYear() {
    ++year;
    generateData();
}

void VeskChartView::genXYSpace() {
    ymarkSpace_ = static_cast<float>((bounds().height() - 60) / 5);
    xmarkSpace_ = 10;
    maxWidth_ = static_cast<int32_t>(xTickArr_.size()) * 10 + 90;
    scrollView_->setContentSize({static_cast<double>(maxWidth_), 0});
}

void VeskChartView::initDataView() {
    if (!dataView_) {
        dataView_ = std::make_shared<VeskChartDataView>(
            platform::Rect{0, 0, static_cast<double>(maxWidth_), scrollView_->bounds().height()});
        dataView_->setUp();
        dataView_->delegate = std::static_pointer_cast<VeskChartDataDelegate>(platform::sharedFrom(this));
        dataView_->setAccessibilityIdentifier("weightChart.canvas");
        scrollView_->addSubview(dataView_);
    }
    dataView_->xTickArr = xTickArr_;
    dataView_->yTickArr = yTickArr_;
    dataView_->xmarkSpace = xmarkSpace_;
    dataView_->ymarkSpace = ymarkSpace_;
    dataView_->ySpace = ySpace_;
    dataView_->yMinValue = yMinValue_;
    dataView_->yMaxValue = yMaxValue_;
    dataView_->year = year;
    dataView_->dataArr = dataArr_;
    dataView_->startDate = startDate_;
    dataView_->setNeedsDisplay();
}

void VeskChartView::selectDay(int64_t index) {
    coverView_->selectIndex = -1;
    auto found = plotData_.find(index);
    if (index < 0 || found == plotData_.end()) return;
    coverView_->selectIndex = index;
    coverView_->weighStr = platform::Value(found->second).stringValue();
    coverView_->offsetY = bounds().height() - 30 - ymarkSpace_ * (found->second - yMinValue_) / ySpace_;
}

void VeskChartView::placeScrollAndSelection() {
    const int64_t d = VeskDate::getDaysSinceDate(showDate.value_or(platform::Clock::now()), startDate_);
    showDate.reset();
    coverView_->selectIndex = -1;
    const double width = scrollView_->bounds().width();
    double offset = std::max(0.0, 10.0 * static_cast<double>(d) + 40 - width / 2);
    const double contentWidth = scrollView_->contentSize().width;
    if (offset > contentWidth - width) offset = contentWidth - width;
    // Without animation, and ending a motion under way: after a pull to another year the bounce back to the old
    // year's end must not carry the new year away from where it is placed.
    scrollView_->setContentOffset({offset, 0}, false);
    coverView_->contentOffsetX = offset;
    if (d >= 0) selectDay(d);
    coverView_->setNeedsDisplay();
}

void VeskChartView::tapResponse(double canvasX) {
    selectDay(static_cast<int64_t>(std::round((canvasX - 45) / 10)));
    coverView_->setNeedsDisplay();
}

void VeskChartView::scrollViewDidScroll(platform::ScrollView& scrollView) {
    coverView_->contentOffsetX = scrollView.contentOffset().x;
    coverView_->setNeedsDisplay();
}

void VeskChartView::scrollViewWillBeginDecelerating(platform::ScrollView& scrollView) {
    const double x = scrollView.contentOffset().x;
    if (x < -40)
        previousYear();
    else if (x > scrollView.contentSize().width - scrollView.bounds().width() + 40)
        nextYear();
}

void VeskChartView::setDidplayMonth() {
    if (!dataView_) return;
    coverView_->displayMonthDic = dataView_->dateView()->displayMonthDic;
    coverView_->contentOffsetX = scrollView_->contentOffset().x;
    coverView_->setNeedsDisplay();
}

void VeskChartView::drawRect(platform::Painter& painter, const platform::Rect&) {
    if (ymarkSpace_ == 0) return;
    drawing_ = true;
    const double height = bounds().height();
    const auto font = veskFontOf(10, 12);
    auto centred = platform::ParagraphStyle::make();
    centred->alignment = platform::TextAlignment::Center;
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = greyText();
    attributes.paragraphStyle = centred;
    for (int32_t k = 0; k <= yTickCount_; ++k) {
        const double y = height - static_cast<double>(static_cast<int64_t>(30 + static_cast<float>(k) * ymarkSpace_));
        painter.save();
        platform::Path line;
        line.moveTo({40, y});
        line.lineTo({bounds().width() - 15, y});
        painter.setLineWidth(0.2);
        painter.setStrokeColor(platform::Color::rgb(141 / 255.0, 154 / 255.0, 169 / 255.0, 0.5));
        painter.strokePath(line);
        painter.restore();
        if (static_cast<size_t>(k) >= yTickArr_.size()) continue;
        const platform::AttributedString text(yTickArr_[static_cast<size_t>(k)], attributes);
        const double labelHeight = text.size().height;
        text.drawInRect(painter, {0, y + labelHeight - 23, 35, labelHeight});
    }
    drawing_ = false;
}
