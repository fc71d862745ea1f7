/*
 * Keeps a button's looks per state and turns them into what its label and two image views show.
 * Setters and state changes all end in looksChanged, which picks the entries for the current state
 * and asks for a new layout. layoutSubviews then places the views through the overridable rect
 * methods, with slot doing the arithmetic for image and title. sendAction stands in front of
 * Control's and holds back repeated taps.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/foundation/DispatchQueue.h"

namespace platform {
namespace {

// A size large enough not to limit the label, used to ask for its natural size.
constexpr double kUnboundedExtent = 1e7;

// One rule for the whole process, created on first use; while it is empty nothing is mirrored.
std::function<bool()>& mirroringRule() {
    static std::function<bool()> rule;
    return rule;
}

// How far an element moves for its insets under an alignment: half the difference when centred.
double shift(double lead, double trail, bool centred, bool fromEnd) {
    // Centred, a leading inset of 10 against 0 moves the element by 5, as if the space had shrunk
    // on one side. Aligned to the end, only the trailing inset counts: 8 there moves it by −8.
    if (centred) return (lead - trail) / 2;
    return fromEnd ? -trail : lead;
}

}  // namespace

Button::Button(const Rect& frame, ButtonType type)
    : Control(frame),
      type_(type),
      titleLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()),
      backgroundView_(std::make_shared<ImageView>()) {
    titleLabel_->setFont(Font::systemFontOfSize(15));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
    // The three subviews exist from here on but join the view tree only at the first layout.
    looksChanged();
}

// ---- Looks ----

template <class V>
const V* Button::lookUp(const PerState<V>& values, uint32_t state) {
    // The exact state wins, then selected for a combination containing it, then normal. The
    // pointer leads into the map and is valid only until that entry is erased.
    if (auto it = values.find(state); it != values.end()) return &it->second;
    if ((state & kControlStateSelected) && state != kControlStateSelected)
        if (auto it = values.find(kControlStateSelected); it != values.end()) return &it->second;
    if (auto it = values.find(kControlStateNormal); it != values.end()) return &it->second;
    return nullptr;
}

template <class V, class O>
static void store(std::map<uint32_t, V>& values, O value, uint32_t state) {
    // No value removes the entry, so the state falls back again. An empty string is a value: it is
    // stored and stops the fallback.
    if (value) values[state] = std::move(*value);
    else values.erase(state);
}

void Button::setTitle(std::optional<std::string> title, uint32_t state) {
    store(titles_, std::move(title), state);
    looksChanged();
}

std::optional<std::string> Button::titleForState(uint32_t state) const {
    // The plain title comes first, with its whole fallback, so a plain normal title is reported
    // even where this state has an attributed one. On screen looksChanged prefers the attributed
    // title.
    if (auto* t = lookUp(titles_, state)) return *t;
    if (auto* a = lookUp(attributedTitles_, state)) return a->string();
    return std::nullopt;
}

void Button::setAttributedTitle(std::optional<AttributedString> title, uint32_t state) {
    store(attributedTitles_, std::move(title), state);
    looksChanged();
}

std::optional<AttributedString> Button::attributedTitleForState(uint32_t state) const {
    if (auto* a = lookUp(attributedTitles_, state)) return *a;
    return std::nullopt;
}

void Button::setTitleColor(std::optional<Color> color, uint32_t state) {
    store(titleColors_, color, state);
    looksChanged();
}

std::optional<Color> Button::titleColorForState(uint32_t state) const {
    if (auto* c = lookUp(titleColors_, state)) return *c;
    return std::nullopt;
}

Color Button::currentTitleColor() const {
    // A colour set for the state, or reached by fallback, beats the type's defaults, including the
    // grey of a disabled system button.
    if (auto c = titleColorForState(state())) return *c;
    if (type_ == ButtonType::System) return isEnabled() ? tintColor() : Color::white(0.5, 0.6);
    return Color::whiteColor();
}

void Button::putImage(PerState<Image::Ptr>& images, Image::Ptr image, uint32_t state) {
    // A null image becomes "no value" and erases the entry; stored as null it would be found by
    // lookUp and block the fallback.
    store(images, image ? std::optional(std::move(image)) : std::nullopt, state);
    looksChanged();
}

Image::Ptr Button::pickImage(const PerState<Image::Ptr>& images, uint32_t state) {
    auto* i = lookUp(images, state);
    return i ? *i : nullptr;
}

void Button::setImage(Image::Ptr image, uint32_t state) { putImage(images_, std::move(image), state); }
Image::Ptr Button::imageForState(uint32_t state) const { return pickImage(images_, state); }
void Button::setBackgroundImage(Image::Ptr image, uint32_t state) { putImage(backgroundImages_, std::move(image), state); }
Image::Ptr Button::backgroundImageForState(uint32_t state) const { return pickImage(backgroundImages_, state); }

void Button::setTintColor(std::optional<Color> color) {
    tintColor_ = color;
    looksChanged();
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts) {
    adjustsImageWhenHighlighted_ = adjusts;
    looksChanged();
}

void Button::setAdjustsImageWhenDisabled(bool adjusts) {
    adjustsImageWhenDisabled_ = adjusts;
    looksChanged();
}

void Button::stateChanged() { looksChanged(); }

// Recomputes everything shown from the stored looks and the current state, so it can be called
// after any change and in any order.
void Button::looksChanged() {
    uint32_t s = state();
    // An attributed title carries its own colours, so the title colour is set only for plain text.
    if (auto attributed = attributedTitleForState(s)) {
        titleLabel_->setAttributedText(std::move(attributed));
    } else {
        titleLabel_->setText(titleForState(s).value_or(""));
        titleLabel_->setTextColor(currentTitleColor());
    }
    Image::Ptr image = currentImage();
    // Counts only an image set for exactly this state, not one found by fallback. Such an image
    // already shows the state, so it is neither darkened nor dimmed below.
    bool ownHighlight = images_.count(s) > 0;
    // Only images left on automatic are tinted; an explicit rendering mode is respected.
    if (image && type_ == ButtonType::System && image->renderingMode() == ImageRenderingMode::Automatic)
        image = image->withRenderingMode(ImageRenderingMode::AlwaysTemplate);
    imageView_->setTintColor(tintColor());
    imageView_->setImage(image);
    bool pressed = isHighlighted() && type_ == ButtonType::Custom && adjustsImageWhenHighlighted_ && !ownHighlight;
    imageView_->setDimmed(pressed);
    bool dimmedDisabled = !isEnabled() && adjustsImageWhenDisabled_ && !ownHighlight;
    imageView_->setAlpha(dimmedDisabled ? 0.5 : 1);
    // A system button fades its title and image while pressed.
    double fade = type_ == ButtonType::System && isHighlighted() ? 0.2 : 1;
    titleLabel_->setAlpha(fade);
    // Runs after the disabled dimming and overrides it, so a pressed system button's image gets
    // 0.2. At fade 1 the alpha set above must stay.
    if (fade < 1) imageView_->setAlpha(fade);
    backgroundView_->setImage(currentBackgroundImage());
    // A different title or image can change the natural size as well as the positions.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

std::string Button::accessibilityLabel() const {
    // A label set on the view itself wins over the title.
    std::string own = View::accessibilityLabel();
    return own.empty() ? currentTitle().value_or("") : own;
}

// ---- Insets ----

void Button::setEdgeInsetsMirroring(std::function<bool()> rule) { mirroringRule() = std::move(rule); }

EdgeInsets Button::insetsForCurrentDirection(const EdgeInsets& insets) {
    // Equal sides need no swap, so the rule isn't even asked. The result is stored by the setters,
    // so a later change of direction takes effect only when the insets are set again.
    if (insets.left == insets.right || !mirroringRule() || !mirroringRule()()) return insets;
    return insets.mirrored();
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    contentInsets_ = insetsForCurrentDirection(insets);
    // Content insets are part of the natural size. Title and image insets only move their element,
    // so their setters ask for a layout alone.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    titleInsets_ = insetsForCurrentDirection(insets);
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    imageInsets_ = insetsForCurrentDirection(insets);
    setNeedsLayout();
}

// ---- Geometry ----

Size Button::imageSize() const {
    auto image = currentImage();
    return image ? image->size() : Size();
}

Size Button::titleSize() const { return titleLabel_->sizeThatFits({kUnboundedExtent, kUnboundedExtent}); }

Rect Button::backgroundRectForBounds(const Rect& bounds) const { return bounds; }

Rect Button::contentRectForBounds(const Rect& bounds) const { return bounds.inset(contentInsets_); }

// Places one element, but measures both, since each position depends on the other's width. In a
// content 100 wide with an image of 20 and a title of 50, centring starts the pair at 15: the
// image at 15 and the title at 35, or in right-to-left the title at 15 and the image at 65.
Rect Button::slot(const Rect& content, bool image) const {
    using H = ContentHorizontalAlignment;
    using V = ContentVerticalAlignment;
    Size is = imageSize(), ts = titleSize();
    // The image keeps its width and the title gets what is left: with 100 available and an image
    // of 20, a title of 120 is cut to 80. The inner max keeps the room from going negative when
    // the image is wider than the content.
    ts.width = std::min(ts.width, std::max(0.0, content.width() - is.width));
    Size own = image ? is : ts;
    H h = effectiveContentHorizontalAlignment();
    double total = is.width + ts.width;
    double start = content.minX();
    // Alignments other than centre and right start at the left edge.
    if (h == H::Center) start += (content.width() - total) / 2;
    else if (h == H::Right) start = content.maxX() - total;
    bool rtl = isRightToLeft();
    double x = (image != rtl) ? start : start + (image ? ts.width : is.width);
    double w = own.width;
    // Filling widens the title only; the image keeps its own width.
    if (h == H::Fill && !image) w = std::max(0.0, content.width() - is.width);
    double y = content.minY(), height = own.height;
    switch (contentVerticalAlignment()) {
        case V::Center: y = content.midY() - own.height / 2; break;
        case V::Top: break;
        case V::Bottom: y = content.maxY() - own.height; break;
        case V::Fill: height = content.height(); break;
    }
    const EdgeInsets& in = image ? imageInsets_ : titleInsets_;
    // Insets shift the element after its size is settled, so they never shrink it.
    x += shift(in.left, in.right, h == H::Center || h == H::Fill, h == H::Right);
    y += shift(in.top, in.bottom, contentVerticalAlignment() == V::Center || contentVerticalAlignment() == V::Fill,
               contentVerticalAlignment() == V::Bottom);
    return {x, y, w, height};
}

Rect Button::titleRectForContentRect(const Rect& contentRect) const { return slot(contentRect, false); }

Rect Button::imageRectForContentRect(const Rect& contentRect) const { return slot(contentRect, true); }

void Button::layoutSubviews() {
    Control::layoutSubviews();
    // One check covers all three views, as they are added together. The background goes in at
    // index 0 to lie behind the others, and the title is added last, above the image.
    if (!backgroundView_->superview()) {
        insertSubviewAt(backgroundView_, 0);
        addSubview(imageView_);
        addSubview(titleLabel_);
    }
    Rect b = bounds();
    backgroundView_->setFrame(backgroundRectForBounds(b));
    // Going through the virtual rect methods is what lets a subclass move the title or image.
    Rect content = contentRectForBounds(b);
    imageView_->setFrame(imageRectForContentRect(content));
    titleLabel_->setFrame(titleRectForContentRect(content));
}

// The offered size is ignored. An image of 20×20 beside a title of 50×18 with content insets of 5
// on each side gives 80×30. The background image's size counts only when title and image are both
// empty.
Size Button::sizeThatFits(Size) const {
    Size is = imageSize(), ts = titleSize();
    Size s{is.width + ts.width, std::max(is.height, ts.height)};
    if (auto bg = currentBackgroundImage(); bg && s.width == 0 && s.height == 0) s = bg->size();
    return {s.width + contentInsets_.left + contentInsets_.right, s.height + contentInsets_.top + contentInsets_.bottom};
}

Size Button::intrinsicContentSize() const { return sizeThatFits({kUnboundedExtent, kUnboundedExtent}); }

// ---- Repeat guard ----

void Button::sendAction(const Action& action, const Event* event) {
    // typeid compares the exact class, so any subclass goes straight to Control.
    if (isIgnore_ || typeid(*this) != typeid(Button)) {
        Control::sendAction(action, event);
        return;
    }
    if (timeInterval_ == 0) timeInterval_ = 1;
    if (isIgnoreEvent_) {
        // Several targets of one tap arrive as separate calls with the same session, and those
        // pass. A different session while the guard is closed is dropped.
        if (guardSession_ != actionSession()) return;  // a later tap inside the interval
    } else {
        // The guard closes before the action is sent, so a new session started from inside the
        // action is already held back.
        isIgnoreEvent_ = true;
        guardSession_ = actionSession();
        // A negative interval starts no timer, and the guard then stays closed until it is reset
        // by code.
        if (timeInterval_ > 0) {
            auto self = std::static_pointer_cast<Button>(weak_from_this().lock());
            std::weak_ptr<Button> weak = self;
            // Capturing self keeps the button alive until the timer has run.
            DispatchQueue::main().after(timeInterval_, [self, weak] {
                if (auto b = weak.lock()) b->resetState();
            });
        }
    }
    Control::sendAction(action, event);
}

}  // namespace platform
