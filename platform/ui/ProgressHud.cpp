/*
 * Builds a full-size clear view with a bezel in it, fades it by its alpha and sizes the bezel to
 * its content. Each show or hide cancels a waiting delayed hide and takes a new generation number,
 * by which a fade-out that ends late knows it has been overtaken. Both kinds of hide end in
 * finishHiding(), which stops the spinner, removes the HUD if asked and runs the completion.
 * Layout of the HUD and of its bezel meet in layoutContent().
 */
#include "platform/ui/ProgressHud.h"

#include <algorithm>

#include "platform/graphics/Font.h"

namespace platform {

namespace {
constexpr double kSpacing = 4;

std::shared_ptr<Label> contentLabel(double fontSize) {
    auto label = std::make_shared<Label>();
    label->setFont(Font::boldSystemFontOfSize(fontSize));
    label->setTextColor(Color::whiteColor());
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}
}  // namespace

// The bezel lays the HUD out again when a label's text changes (the label marks its superview).
class ProgressHudBezel : public View {
public:
    void layoutSubviews() override {
        View::layoutSubviews();
        // The bezel's size depends on the texts and on the HUD's bounds, so the work is passed up
        // to the HUD.
        if (auto* hud = dynamic_cast<ProgressHud*>(superviewPointer())) hud->layoutContent();
    }
};

ProgressHud::ProgressHud(const ViewPtr& view) : View(view ? view->bounds() : Rect()) {
    setTag(kTag);
    setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    setBackgroundColor(Color::clearColor());
    // Invisible until showAnimated raises the alpha.
    setAlpha(0);

    bezel_ = std::make_shared<ProgressHudBezel>();
    bezel_->setBackgroundColor(Color::white(0, 0.8));
    bezel_->layer().setCornerRadius(kDefaultCornerRadius);
    bezel_->setClipsToBounds(true);
    addSubview(bezel_);

    indicator_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
    indicator_->setColor(Color::whiteColor());
    bezel_->addSubview(indicator_);

    label_ = contentLabel(16);
    bezel_->addSubview(label_);
    detailsLabel_ = contentLabel(12);
    bezel_->addSubview(detailsLabel_);
}

std::shared_ptr<ProgressHud> ProgressHud::showHUDAddedTo(const ViewPtr& view, bool animated) {
    auto hud = std::make_shared<ProgressHud>(view);
    // A HUD made directly stays in its view after hiding unless its owner sets this.
    hud->setRemoveFromSuperViewOnHide(true);
    view->addSubview(hud);
    hud->showAnimated(animated);
    return hud;
}

std::vector<std::shared_ptr<ProgressHud>> ProgressHud::allHUDsForView(const ViewPtr& view) {
    std::vector<std::shared_ptr<ProgressHud>> huds;
    if (!view) return huds;
    for (const auto& subview : view->subviews())
        if (subview->tag() == kTag)
            if (auto hud = std::dynamic_pointer_cast<ProgressHud>(subview)) huds.push_back(hud);
    return huds;
}

std::shared_ptr<ProgressHud> ProgressHud::HUDForView(const ViewPtr& view) {
    auto huds = allHUDsForView(view);
    // Walks from front to back and skips HUDs that are fading out, so a second hide during a fade
    // reaches the next HUD behind, or finds none.
    for (auto it = huds.rbegin(); it != huds.rend(); ++it)
        if (!(*it)->isHiding()) return *it;
    return nullptr;
}

bool ProgressHud::hideHUDForView(const ViewPtr& view, bool animated) {
    auto hud = HUDForView(view);
    if (!hud) return false;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hideAnimated(animated);
    return true;
}

void ProgressHud::showAnimated(bool animated) {
    cancelDelayedHide();
    ++generation_;
    hiding_ = false;
    if (mode_ == ProgressHudMode::Indeterminate) indicator_->startAnimating();
    setNeedsLayout();
    if (animated) {
        auto weak = weakFrom(this);
        View::animateWithDuration(kAnimationDuration, [weak] {
            if (auto self = weak.lock()) self->setAlpha(1);
        });
    } else {
        setAlpha(1);
    }
}

void ProgressHud::hideAnimated(bool animated) {
    cancelDelayedHide();
    // If a show takes generation 1 and this hide 2, a show during the fade makes it 3; the fade's
    // completion then compares 2 with 3 and leaves the HUD in place.
    uint64_t generation = ++generation_;
    hiding_ = true;
    if (!animated) {
        setAlpha(0);
        finishHiding();
        return;
    }
    auto weak = weakFrom(this);
    View::animateWithDuration(
        kAnimationDuration,
        [weak] {
            if (auto self = weak.lock()) self->setAlpha(0);
        },
        [weak, generation](bool) {
            auto self = weak.lock();
            if (self && self->generation_ == generation) self->finishHiding();
        });
}

// Until the timer fires the HUD does not count as hiding, so HUDForView still finds it.
void ProgressHud::hideAnimated(bool animated, double afterDelay) {
    cancelDelayedHide();
    auto weak = weakFrom(this);
    delayedHide_ = Timer::scheduled(afterDelay, false, [weak, animated](Timer&) {
        if (auto self = weak.lock()) {
            // Cleared first, so the cancelDelayedHide inside hideAnimated does not invalidate the
            // timer that is firing.
            self->delayedHide_ = nullptr;
            self->hideAnimated(animated);
        }
    });
}

void ProgressHud::cancelDelayedHide() {
    if (delayedHide_) delayedHide_->invalidate();
    delayedHide_ = nullptr;
}

void ProgressHud::finishHiding() {
    // Leaving the superview may drop the last other reference, so this one keeps the HUD alive
    // until the completion has returned.
    auto keep = shared_from_this();
    indicator_->stopAnimating();
    if (removeOnHide_) removeFromSuperview();
    // Runs a copy, so the block may set a new completion while it is running.
    if (auto completion = completion_) completion();
}

void ProgressHud::setMode(ProgressHudMode mode) {
    mode_ = mode;
    // A hidden or fading HUD does not start its spinner here; showAnimated starts it when the HUD
    // next appears.
    if (mode_ == ProgressHudMode::Indeterminate && !hiding_ && alpha() > 0) indicator_->startAnimating();
    setNeedsLayout();
}

void ProgressHud::setMargin(double margin) {
    margin_ = margin;
    setNeedsLayout();
}

void ProgressHud::setOffset(Point offset) {
    offset_ = offset;
    setNeedsLayout();
}

void ProgressHud::layoutSubviews() {
    View::layoutSubviews();
    layoutContent();
}

void ProgressHud::layoutContent() {
    Rect area = bounds();
    // Two margins lie inside the bezel and two are kept outside it. A width of 320 with a margin
    // of 20 leaves 240 for content, so the bezel is at most 280 wide.
    double maxWidth = std::max(0.0, area.width() - 4 * margin_);
    bool spinner = mode_ == ProgressHudMode::Indeterminate;
    indicator_->setHidden(!spinner);

    // The content from top to bottom: spinner, label, details (empty texts take no room).
    std::vector<std::pair<View*, Size>> items;
    if (spinner) items.push_back({indicator_.get(), indicator_->intrinsicContentSize()});
    for (auto* label : {label_.get(), detailsLabel_.get()}) {
        bool empty = label->text().empty();
        label->setHidden(empty);
        // The height is practically unlimited, so only the width makes the text wrap.
        if (!empty) items.push_back({label, label->sizeThatFits(Size(maxWidth, 1e6))});
    }
    double width = 0, height = 0;
    for (auto& [view, size] : items) {
        size.width = std::min(size.width, maxWidth);
        width = std::max(width, size.width);
        height += size.height;
    }
    // Gaps stand only between items. Items 36 and 20 high with a margin of 20 make a bezel 36 + 20
    // + 4 + 40 = 100 high, with the items at 20 and 60.
    if (items.size() > 1) height += kSpacing * static_cast<double>(items.size() - 1);

    Size bezelSize(width + 2 * margin_, height + 2 * margin_);
    Point centre(area.midX() + offset_.x, area.midY() + offset_.y);
    bezel_->setFrame(Rect(centre.x - bezelSize.width / 2, centre.y - bezelSize.height / 2, bezelSize.width,
                          bezelSize.height));
    double y = margin_;
    for (auto& [view, size] : items) {
        view->setFrame(Rect((bezelSize.width - size.width) / 2, y, size.width, size.height));
        y += size.height + kSpacing;
    }
}

}  // namespace platform
