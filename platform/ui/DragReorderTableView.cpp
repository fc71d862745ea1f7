#include "platform/ui/DragReorderTableView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Clock.h"
#include "platform/graphics/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImpactFeedbackGenerator.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

namespace {

constexpr double kEdgeStep = 1.0 / 60;

Image::Ptr renderingOf(View& view) {
    const Size size = view.bounds().size;
    if (size.width <= 0 || size.height <= 0) return nullptr;
    return ImageContext::draw(size, false, view.layer().contentsScale(), [&](Painter& p) { view.layer().renderInContext(p); });
}

}  // namespace

DragReorderTableView::DragReorderTableView(const Rect& frame, TableViewStyle style) : TableView(frame, style) {}

DragReorderTableView::~DragReorderTableView() {
    if (edgeEntry_) RunLoop::main().cancel(edgeEntry_);
}

std::shared_ptr<DragReorderTableViewDataSource> DragReorderTableView::reorderSource() const {
    return std::dynamic_pointer_cast<DragReorderTableViewDataSource>(dataSource().lock());
}

std::shared_ptr<DragReorderTableViewDelegate> DragReorderTableView::reorderDelegate() const {
    return std::dynamic_pointer_cast<DragReorderTableViewDelegate>(delegate().lock());
}

// ---- The press, attached once something holds the view ----

void DragReorderTableView::attachPress() {
    if (press_) return;
    press_ = std::make_shared<LongPressGestureRecognizer>([this](GestureRecognizer& g) {
        handlePress(static_cast<LongPressGestureRecognizer&>(g));
    });
    addGestureRecognizer(press_);
}

const std::shared_ptr<LongPressGestureRecognizer>& DragReorderTableView::longPressGestureRecognizer() {
    attachPress();
    return press_;
}

void DragReorderTableView::didMoveToSuperview() {
    TableView::didMoveToSuperview();
    attachPress();
}

void DragReorderTableView::didMoveToWindow() {
    TableView::didMoveToWindow();
    attachPress();
}

void DragReorderTableView::handlePress(LongPressGestureRecognizer& press) {
    const Point at = press.locationInView(this);
    switch (press.state()) {
        case GestureRecognizerState::Began: begin(at); break;
        case GestureRecognizerState::Changed:
            if (moving_) follow(at);
            break;
        case GestureRecognizerState::Ended:
        case GestureRecognizerState::Cancelled:
        case GestureRecognizerState::Failed:
            if (moving_) end();
            break;
        default: break;
    }
}

// ---- The drag ----

void DragReorderTableView::begin(Point at) {
    auto ip = indexPathForRowAtPoint(at);
    if (!ip) return;
    auto source = reorderSource();
    array_ = source ? source->dataSourceArrayInTableView(*this) : nullptr;
    if (!array_ || ip->section >= array_->sectionCount() || ip->row >= array_->rowCount(ip->section)) return;
    if (picture_) picture_->removeFromSuperview();  // one still returning from the last drag
    moving_ = ip;
    // The table stays put under the finger; only the edges scroll it.
    panGestureRecognizer()->setEnabled(false);
    auto delegate = reorderDelegate();
    if (delegate) delegate->willMoveCellAtIndexPath(*this, *ip);
    layoutIfNeeded();

    const Rect frame = rectForRowAtIndexPath(*ip);
    picture_ = std::make_shared<View>(frame);
    const Rect inside({}, frame.size);
    auto background = std::make_shared<ImageView>(inside);
    background->setTag(kBackgroundImageTag);
    picture_->addSubview(background);
    auto rendering = std::make_shared<ImageView>(inside);
    if (auto cell = cellForRowAtIndexPath(*ip)) rendering->setImage(renderingOf(*cell));
    rendering->layer().setCornerRadius(kPictureCornerRadius);
    rendering->setClipsToBounds(true);
    picture_->addSubview(rendering);
    auto strip = std::make_shared<ImageView>(Rect(0, 0, kStripWidth, frame.height()));
    strip->setTag(kStripImageTag);
    picture_->addSubview(strip);
    addSubview(picture_);
    if (delegate) delegate->customizeMovalbeCell(*this, picture_);
    hideMovingCell();

    grabOffset_ = frame.midY() - at.y;
    finger_ = at;
    tick();
    updateEdgeScroll();
}

void DragReorderTableView::follow(Point at) {
    finger_ = at;
    Point centre = picture_->center();
    centre.y = std::clamp(at.y + grabOffset_, 0.0, std::max(0.0, contentSize().height));
    picture_->setCenter(centre);
    bringSubviewToFront(picture_.get());
    if (auto target = indexPathForRowAtPoint({bounds().midX(), centre.y}); target && target != moving_)
        moveTowards(*target);
    updateEdgeScroll();
}

std::optional<IndexPath> DragReorderTableView::neighbour(const IndexPath& ip, int direction) const {
    if (direction > 0) {
        if (ip.row + 1 < array_->rowCount(ip.section)) return IndexPath{ip.section, ip.row + 1};
        for (int64_t s = ip.section + 1; s < array_->sectionCount(); ++s)
            if (array_->rowCount(s) > 0) return IndexPath{s, 0};
    } else {
        if (ip.row > 0) return IndexPath{ip.section, ip.row - 1};
        for (int64_t s = ip.section - 1; s >= 0; --s)
            if (array_->rowCount(s) > 0) return IndexPath{s, array_->rowCount(s) - 1};
    }
    return std::nullopt;
}

void DragReorderTableView::moveTowards(const IndexPath& target) {
    const int direction = target > *moving_ ? 1 : -1;
    bool moved = false;
    while (*moving_ != target) {
        auto next = neighbour(*moving_, direction);
        if (!next) break;
        array_->exchange(*moving_, *next);
        moving_ = next;
        moved = true;
        tick();
    }
    if (!moved) return;
    reloadData();
    layoutIfNeeded();
    hideMovingCell();
    bringSubviewToFront(picture_.get());
}

void DragReorderTableView::hideMovingCell() {
    for (auto& weak : hidden_)
        if (auto view = weak.lock()) view->setHidden(false);
    hidden_.clear();
    if (!moving_) return;
    if (auto cell = cellForRowAtIndexPath(*moving_)) {
        cell->setHidden(true);
        hidden_.push_back(cell);
    }
}

void DragReorderTableView::end() {
    stopEdgeScroll();
    const IndexPath final = *moving_;
    if (auto delegate = reorderDelegate()) delegate->endMoveCellAtIndexPath(*this, final);
    layoutIfNeeded();
    // The picture returns to the row while its cell stays hidden, then the cell shows again.
    hideMovingCell();
    moving_.reset();
    array_ = nullptr;
    panGestureRecognizer()->setEnabled(true);
    ViewPtr picture = picture_;
    const Rect home = rectForRowAtIndexPath(final);
    std::weak_ptr<DragReorderTableView> weak = std::static_pointer_cast<DragReorderTableView>(shared_from_this());
    View::animateWithDuration(kReturnDuration, [picture, home] { picture->setFrame(home); }, [weak, picture](bool) {
        picture->removeFromSuperview();
        auto table = weak.lock();
        if (!table || table->moving_) return;
        if (table->picture_ == picture) table->picture_.reset();
        table->hideMovingCell();  // nothing is moving: every hidden cell shows again
    });
}

void DragReorderTableView::tick() {
    if (!haptics_) return;
    ImpactFeedbackGenerator generator(ImpactFeedbackStyle::Light);
    generator.impactOccurred();
}

// ---- Scrolling at the edges ----

void DragReorderTableView::updateEdgeScroll() {
    const double onScreen = finger_.y - contentOffset().y;
    const bool nearEdge = onScreen < edgeScrollRange_ || onScreen > bounds().height() - edgeScrollRange_;
    if (!nearEdge || !moving_) return stopEdgeScroll();
    if (edgeEntry_) return;
    lastEdgeStep_ = Clock::monotonicNow();
    std::weak_ptr<DragReorderTableView> weak = std::static_pointer_cast<DragReorderTableView>(shared_from_this());
    edgeEntry_ = RunLoop::main().schedule(lastEdgeStep_ + kEdgeStep, kEdgeStep, RunLoopMode::Common, [weak] {
        if (auto table = weak.lock()) table->stepEdgeScroll();
    });
}

void DragReorderTableView::stepEdgeScroll() {
    const double now = Clock::monotonicNow();
    const double dt = std::max(0.0, now - lastEdgeStep_);
    lastEdgeStep_ = now;
    if (!moving_ || edgeScrollRange_ <= 0) return stopEdgeScroll();
    const double onScreen = finger_.y - contentOffset().y;
    double depth = 0;  // how far into the range, 0 to 1, negative at the top
    if (onScreen < edgeScrollRange_) depth = -std::min(1.0, (edgeScrollRange_ - onScreen) / edgeScrollRange_);
    else if (onScreen > bounds().height() - edgeScrollRange_)
        depth = std::min(1.0, (onScreen - (bounds().height() - edgeScrollRange_)) / edgeScrollRange_);
    const double low = minimumContentOffset().y, high = std::max(low, maximumContentOffset().y);
    const double y = std::clamp(contentOffset().y + depth * kMaximumEdgeScrollSpeed * dt, low, high);
    const double moved = y - contentOffset().y;
    if (depth == 0 || std::abs(moved) < 1e-9) return stopEdgeScroll();
    setContentOffset({contentOffset().x, y});
    follow({finger_.x, finger_.y + moved});  // the finger stays where it is on the screen
}

void DragReorderTableView::stopEdgeScroll() {
    if (edgeEntry_) RunLoop::main().cancel(edgeEntry_);
    edgeEntry_ = 0;
}

}  // namespace platform
