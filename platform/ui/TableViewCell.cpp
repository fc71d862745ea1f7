/*
 * Builds and lays out table rows, with their section headers and footers, from a content view plus
 * optional backgrounds, labels and an accessory. Setters mostly store a value, add or remove a
 * subview and ask for layout; layoutSubviews then turns that state into frames, so a newly added
 * label or accessory has no place until it runs. The selection look is separate: the selected and
 * highlighted flags and the selection style all go through showSelectionLook, which acts at once.
 * Headers and footers have no layout code here and keep their parts filled through autoresizing
 * masks.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

#include "platform/graphics/Painter.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"

namespace platform {
namespace {

constexpr double kTextInset = 16;
constexpr double kAccessoryWidth = 34;

Color hex(const char* text) { return Color::fromHex(text).value(); }

// The disclosure chevron or the checkmark.
class AccessoryGlyph : public View {
public:
    explicit AccessoryGlyph(TableViewCellAccessoryType type) : type_(type) { setOpaque(false); }
    void drawRect(Painter& p, const Rect&) override {
        Rect b = bounds();
        // Strokes run from the centre, y downwards: in a 34 by 44 glyph the centre is (17, 22), so
        // the checkmark goes (11, 22), (15, 26), (23, 17).
        Point c = b.center();
        Path path;
        if (type_ == TableViewCellAccessoryType::Checkmark) {
            p.setStrokeColor(hex("#007AFF"));
            path.moveTo({c.x - 6, c.y});
            path.lineTo({c.x - 2, c.y + 4});
            path.lineTo({c.x + 6, c.y - 5});
        } else {
            p.setStrokeColor(hex("#C4C4C7"));
            path.moveTo({c.x - 2.5, c.y - 6});
            path.lineTo({c.x + 3.5, c.y});
            path.lineTo({c.x - 2.5, c.y + 6});
        }
        p.setLineWidth(2);
        p.strokePath(path);
    }

private:
    TableViewCellAccessoryType type_;
};

}  // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::whiteColor());
    contentView_ = std::make_shared<View>(bounds());
    contentView_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    addSubview(contentView_);
    separator_ = std::make_shared<View>();
    // Hidden until setSeparator shows it; its frame comes from the layout.
    separator_->setHidden(true);
    addSubview(separator_);
}

// Made on first use, so a cell that fills its content view with its own views carries no unused
// label.
const std::shared_ptr<Label>& TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        textLabel_->setFont(Font::systemFontOfSize(17));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

// Null for the Default style, which has no detail text, so callers must check.
const std::shared_ptr<Label>& TableViewCell::detailTextLabel() {
    if (!detailTextLabel_ && style_ != TableViewCellStyle::Default) {
        detailTextLabel_ = std::make_shared<Label>();
        detailTextLabel_->setFont(Font::systemFontOfSize(17));
        detailTextLabel_->setTextColor(hex("#8A8A8E"));
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

void TableViewCell::setBackgroundView(ViewPtr view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 keeps it beneath the selection look, which goes in just below the content view.
    if (backgroundView_) insertSubviewAt(backgroundView_, 0);
    setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(ViewPtr view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    // Without this, a cell already selected would show no look after its old view was removed.
    showSelectionLook(false);
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    // Changing the style to None takes the look away but leaves the selected flag as it was.
    showSelectionLook(false);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    // The glyph is replaced on each call; a type that has none leaves it null, and the content
    // view gets the width back.
    if (accessoryGlyph_) accessoryGlyph_->removeFromSuperview();
    accessoryGlyph_ = nullptr;
    if (type == TableViewCellAccessoryType::DisclosureIndicator || type == TableViewCellAccessoryType::Checkmark) {
        accessoryGlyph_ = std::make_shared<AccessoryGlyph>(type);
        addSubview(accessoryGlyph_);
    }
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(ViewPtr view) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

double TableViewCell::accessoryWidth() const {
    // The margin counts too: a view 20 wide takes 36, so in a cell 320 wide the content ends at
    // 284, just where the view begins.
    if (accessoryView_) return accessoryView_->frame().width() + kTextInset;
    return accessoryGlyph_ ? kAccessoryWidth : 0;
}

void TableViewCell::setSelected(bool selected, bool animated) {
    selected_ = selected;
    showSelectionLook(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    highlighted_ = highlighted;
    showSelectionLook(animated);
}

// One look serves both flags, so ending the highlight on a selected row leaves it in place.
// Showing is immediate even when animated; only hiding fades.
void TableViewCell::showSelectionLook(bool animated) {
    bool show = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    ViewPtr look = selectedBackgroundView_;
    if (!look && show) {
        if (!defaultSelectedBackground_) {
            defaultSelectedBackground_ = std::make_shared<View>();
            defaultSelectedBackground_->setBackgroundColor(hex("#D1D1D6"));
        }
        look = defaultSelectedBackground_;
    }
    // A caller's own view replaces the default one, and the two must not lie in the cell together.
    if (defaultSelectedBackground_ && look && look != defaultSelectedBackground_) defaultSelectedBackground_->removeFromSuperview();
    // When hiding without a caller's view, the default is the one to take out; if it was never
    // made there is nothing to do.
    if (!look) look = defaultSelectedBackground_;
    if (!look) return;
    if (show) {
        if (look->superviewPointer() != this)
            insertSubviewBelow(look, contentView_.get());
        look->setFrame(bounds());
        look->setHidden(false);
        // A fade may have left the view partly or wholly transparent.
        look->setAlpha(1);
        return;
    }
    if (look->superviewPointer() != this) return;
    if (!animated) {
        look->removeFromSuperview();
        return;
    }
    std::weak_ptr<View> weakLook = look;
    View::animateWithDuration(kDeselectDuration, [&] { look->setAlpha(0); }, [this, weakLook](bool) {
        auto l = weakLook.lock();
        // The row may have been selected or touched again during the fade, and then the look must
        // stay.
        if (!l || selected_ || highlighted_) return;
        l->removeFromSuperview();
        // Restored so that the view is opaque the next time it is used.
        l->setAlpha(1);
    });
}

// Only the selection state is reset. Texts, accessory and backgrounds stay from the previous row,
// so whoever fills the cell must set them again.
void TableViewCell::prepareForReuse() {
    selected_ = highlighted_ = false;
    showSelectionLook(false);
}

void TableViewCell::setSeparator(bool shown, const EdgeInsets& inset, const Color& color) {
    separator_->setHidden(!shown);
    separator_->setBackgroundColor(color);
    separatorInset_ = inset;
    setNeedsLayout();
}

bool TableViewCell::separatorShown() const { return !separator_->isHidden(); }

void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    Rect b = bounds();
    bool rtl = isRightToLeft();
    double accessory = accessoryWidth();
    // The content gives way to the accessory at the trailing edge and slides with a swipe to delete.
    Rect content(rtl ? accessory : 0, 0, std::max(0.0, b.width() - accessory), b.height());
    // Only the origin moves, so the labels inside slide along without being laid out to a new
    // width. The backgrounds and separator stay put.
    content.origin.x += swipeOffset_;
    if (contentView_->frame() != content) contentView_->setFrame(content);
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_ && selectedBackgroundView_->superviewPointer() == this) selectedBackgroundView_->setFrame(b);
    if (defaultSelectedBackground_ && defaultSelectedBackground_->superviewPointer() == this)
        defaultSelectedBackground_->setFrame(b);
    if (accessoryView_) {
        Size s = accessoryView_->frame().size;
        double x = rtl ? kTextInset : b.width() - kTextInset - s.width;
        // The view keeps its own size and is centred vertically: 24 high in a row of 44 puts it at
        // y 10.
        accessoryView_->setFrame(Rect(x + swipeOffset_, (b.height() - s.height) / 2, s.width, s.height));
    }
    if (accessoryGlyph_) {
        double x = rtl ? 0 : b.width() - kAccessoryWidth;
        accessoryGlyph_->setFrame(Rect(x + swipeOffset_, 0, kAccessoryWidth, b.height()));
    }
    double hairline = 1.0 / 3;
    double lead = rtl ? separatorInset_.right : separatorInset_.left;
    double trail = rtl ? separatorInset_.left : separatorInset_.right;
    separator_->setFrame(Rect(rtl ? trail : lead, b.height() - hairline, std::max(0.0, b.width() - lead - trail), hairline));
    // Accessories and other views added after the separator would otherwise cover it.
    bringSubviewToFront(separator_.get());
    // The built-in labels (frame from code) in the content view.
    Rect cb = contentView_->bounds();
    double inner = std::max(0.0, cb.width() - 2 * kTextInset);
    if (detailTextLabel_ && style_ == TableViewCellStyle::Value1) {
        // The detail text takes at most half, and the title gets what is left less a gap of 8.
        // With a content width of 320, inner is 288; a detail 60 wide sits at 244 and the title
        // runs from 16 to 236.
        double detailWidth = std::min(inner / 2, detailTextLabel_->intrinsicContentSize().width);
        Rect detail(rtl ? kTextInset : cb.width() - kTextInset - detailWidth, 0, detailWidth, cb.height());
        detailTextLabel_->setTextAlignment(rtl ? TextAlignment::Left : TextAlignment::Right);
        detailTextLabel_->setFrame(detail);
        if (textLabel_) {
            double w = std::max(0.0, inner - detailWidth - 8);
            textLabel_->setFrame(Rect(rtl ? cb.width() - kTextInset - w : kTextInset, 0, w, cb.height()));
        }
    } else if (textLabel_) {
        textLabel_->setFrame(Rect(kTextInset, 0, inner, cb.height()));
    }
}

std::string TableViewCell::accessibilityLabel() const {
    // A label set explicitly wins. The fallback reads the field rather than textLabel(), so asking
    // never creates a label.
    if (!View::accessibilityLabel().empty()) return View::accessibilityLabel();
    return textLabel_ ? textLabel_->text() : std::string();
}

TableViewHeaderFooterView::TableViewHeaderFooterView(std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 28)), reuseIdentifier_(std::move(reuseIdentifier)) {
    contentView_ = std::make_shared<View>(bounds());
    contentView_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    addSubview(contentView_);
}

void TableViewHeaderFooterView::setBackgroundView(ViewPtr view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    if (backgroundView_) {
        // It must match the bounds before the mask takes over, because resizing only carries on
        // from the frame it starts with.
        backgroundView_->setFrame(bounds());
        backgroundView_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
        insertSubviewAt(backgroundView_, 0);
    }
}

}  // namespace platform
