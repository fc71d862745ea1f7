/*
 * Builds text attributes from plain settings and uses them in two directions: to find the lines a
 * label's text breaks into, and to put spacing on a label. The line helpers all go through
 * getLinesOfText, which reads the label's current frame, so the label needs its final width first.
 * The spacing setters end by resizing the label, so lines asked for afterwards are measured at the
 * new width.
 */
#include "app/Tool/VeskTextStyle.h"

#include "app/Tool/VeskTextLines.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/ParagraphStyle.h"

platform::TextAttributes genTextStyleWithText(std::string_view, platform::LineBreakMode linebreakmode,
                                              platform::TextAlignment align, const platform::FontPtr& font,
                                              const platform::Color& textColor, double lineSpace, double textSpace,
                                              double paraSpace) {
    auto paragraph = platform::ParagraphStyle::make();
    paragraph->lineBreakMode = linebreakmode;
    paragraph->alignment = align;
    paragraph->lineSpacing = lineSpace;
    paragraph->hyphenationFactor = 1;
    paragraph->paragraphSpacing = paraSpace;
    platform::TextAttributes attributes;
    attributes.font = font;
    attributes.paragraphStyle = paragraph;
    attributes.kern = textSpace;
    attributes.foregroundColor = textColor;
    return attributes;
}

namespace {

// Taken off the frame width before wrapping: a label 200 points wide has its lines broken at
// 197.5.
constexpr double kLineWidthAllowance = 2.5;

}  // namespace

// Breaks by character whatever line-break mode the label itself has.
std::vector<std::string> getLinesOfText(const platform::Label& label, double lineSpace, double textSpace,
                                        double paraSpace) {
    if (label.text().empty() || !label.font()) return {};
    auto style = genTextStyleWithText(label.text(), platform::LineBreakMode::CharWrapping, label.textAlignment(),
                                      label.font(), label.textColor(), lineSpace, textSpace, paraSpace);
    return getSeparatedLinesWith(platform::AttributedString(label.text(), style),
                                 label.frame().size.width - kLineWidthAllowance);
}

// Runs the full line layout for the count, so a caller that also needs the lines should take the
// size of getLinesOfText instead.
int64_t getNumberOfLines(const platform::Label& label, double lineSpace, double textSpace, double paraSpace) {
    return static_cast<int64_t>(getLinesOfText(label, lineSpace, textSpace, paraSpace).size());
}

// No lines gives nullopt, which keeps a label without text or font apart from one whose first line
// is blank.
std::optional<std::string> getFirstLineText(const platform::Label& label) {
    auto lines = getLinesOfText(label, 0, 0, 0);
    if (lines.empty()) return std::nullopt;
    return lines.front();
}

namespace {

// An absent spacing stays unset in the attributes rather than becoming 0.
void setSpacing(platform::Label& label, std::optional<double> lineSpace, std::optional<double> textSpace) {
    if (label.text().empty()) return;
    platform::TextAttributes attributes;
    if (lineSpace) {
        auto paragraph = platform::ParagraphStyle::make();
        paragraph->lineSpacing = *lineSpace;
        // The paragraph style is new and knows nothing of the label, so the alignment is carried
        // over by hand.
        paragraph->alignment = label.textAlignment();
        attributes.paragraphStyle = paragraph;
    }
    attributes.kern = textSpace;
    auto text = label.attributedText();
    text.addAttributes(attributes, {0, text.length()});
    label.setAttributedText(text);
    // Comes after the new text is set, so that the fit counts the added spacing.
    label.sizeToFit();
}

}  // namespace

void setLineSpace(platform::Label& label, double lineSpace) { setSpacing(label, lineSpace, std::nullopt); }
void setTextSpace(platform::Label& label, double textSpace) { setSpacing(label, std::nullopt, textSpace); }
void setLineSpace(platform::Label& label, double lineSpace, double textSpace) {
    setSpacing(label, lineSpace, textSpace);
}
