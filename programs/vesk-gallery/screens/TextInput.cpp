// Text input: text fields (placeholder, attributed placeholder, text with a clear button and a right view,
// centred, disabled, number pad) and text views (placeholder label, line spacing, growing, read-only). A tap
// on a field or view begins editing and brings up the keyboard or number pad in the keyboard's own window.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;

using gallery::hex;

// Lays out a column of captioned text controls from top to bottom, with a running y that marks the
// top of the current caption. A control sits 16 below that, and y then moves on by the height of
// the whole block. The first four blocks share one field helper and differ in what is set on it
// afterwards. The last text view has no fixed height: it is measured once its text and settings
// are in place.
std::shared_ptr<Label> fieldCaption(const std::string& text, double y, double width) {
    auto label = std::make_shared<Label>(Rect{16, y, width - 32, 14});
    label->setText(text);
    label->setFont(Font::systemFontOfSize(11));
    label->setTextColor(hex("#555560"));
    return label;
}

std::shared_ptr<TextField> field(double y, double width) {
    auto f = std::make_shared<TextField>(Rect{16, y, width - 32, 40});
    f->setBackgroundColor(Color::whiteColor());
    f->layer().setCornerRadius(8);
    f->setTintColor(hex("#FF6B35"));
    return f;
}

ViewPtr buildTextInput(Size size) {
    auto root = std::make_shared<View>(Rect{{0, 0}, size});
    root->setBackgroundColor(hex("#F2F2F4"));
    // The step for a field is 64: 16 down to the field, 40 for the field and 8 of space. The
    // captions of the four fields thus start at 10, 74, 138 and 202, and the first text view's at
    // 266.
    double w = size.width, y = 10;

    root->addSubview(fieldCaption("placeholder, rounded border", y, w));
    auto plain = field(y + 16, w);
    plain->setBorderStyle(TextBorderStyle::RoundedRect);
    plain->setPlaceholder("Exercise name");
    plain->setAccessibilityIdentifier("gallery.text.placeholder");
    root->addSubview(plain);
    y += 64;

    root->addSubview(fieldCaption("text, clear button while editing, right view", y, w));
    auto withText = field(y + 16, w);
    withText->setText("Bench press 😀");
    withText->setClearButtonMode(TextFieldViewMode::WhileEditing);
    // As high as the field (40), with its width of 36 reserving the room at the right edge.
    auto unit = std::make_shared<Label>(Rect{0, 0, 36, 40});
    unit->setText("kg");
    unit->setTextColor(hex("#8E8E93"));
    withText->setRightView(unit);
    withText->setRightViewMode(TextFieldViewMode::Always);
    root->addSubview(withText);
    y += 64;

    root->addSubview(fieldCaption("attributed placeholder, centred, number pad", y, w));
    auto number = field(y + 16, w);
    // These attributes style the placeholder alone; typed text keeps the field's own font and
    // colour.
    TextAttributes a;
    a.foregroundColor = hex("#FF6B35");
    a.font = Font::boldSystemFontOfSize(17);
    number->setAttributedPlaceholder(AttributedString("0.0", a));
    number->setTextAlignment(TextAlignment::Center);
    number->setKeyboardType(KeyboardType::DecimalPad);
    number->setAccessibilityIdentifier("gallery.text.number");
    root->addSubview(number);
    y += 64;

    root->addSubview(fieldCaption("disabled", y, w));
    auto disabled = field(y + 16, w);
    disabled->setText("Not editable");
    disabled->setTextColor(hex("#8E8E93"));
    // The grey set above is a separate step that gives the look, while this call is what stops
    // input.
    disabled->setEnabled(false);
    root->addSubview(disabled);
    y += 64;

    root->addSubview(fieldCaption("text view: placeholder label, padding 0", y, w));
    auto notes = std::make_shared<TextView>(Rect{16, y + 16, w - 32, 70});
    notes->setFont(Font::systemFontOfSize(15));
    // With no padding of the container's own, the text starts exactly at the inset of 10 set
    // below.
    notes->setLineFragmentPadding(0);
    notes->setTextContainerInset({10, 10, 10, 10});
    notes->placeholderLabel()->setText("Notes for this workout");
    // The same size as the view's font, so that the placeholder matches the text that replaces it.
    notes->placeholderLabel()->setFont(Font::systemFontOfSize(15));
    notes->layer().setCornerRadius(8);
    notes->setAccessibilityIdentifier("gallery.text.notes");
    root->addSubview(notes);
    // A taller step than for the fields: 16 + 70 + 8 = 94, which brings the last caption to 360.
    y += 94;

    root->addSubview(fieldCaption("text view: line spacing 6, growing, read-only", y, w));
    // Starts with height 0, as the real height is known only after measuring.
    auto fixed = std::make_shared<TextView>(Rect{16, y + 16, w - 32, 0});
    TextAttributes spaced;
    spaced.font = Font::systemFontOfSize(15);
    // The style object has to exist before its line spacing can be written through the pointer.
    spaced.paragraphStyle = ParagraphStyle::make();
    spaced.paragraphStyle->lineSpacing = 6;
    // Scrolling is off because the view is to be as high as its text and show it whole.
    fixed->setScrollEnabled(false);
    fixed->setEditable(false);
    fixed->setAttributedText(AttributedString(
        "Keep the back flat and the core braced. Lower the bar under control and drive up through the heels.",
        spaced));
    fixed->layer().setCornerRadius(8);
    // Measured after the text, font and spacing are set, since each of them changes the height.
    // The width passed is the final one, so the lines break as they will on screen, and of the
    // result only the height is used.
    Size fits = fixed->sizeThatFits({w - 32, 0});
    fixed->setFrame({16, y + 16, w - 32, fits.height});
    root->addSubview(fixed);
    return root;
}

}  // namespace

VESK_GALLERY_SCREEN("Text input", buildTextInput)
