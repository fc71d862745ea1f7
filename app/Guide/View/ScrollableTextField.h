#pragma once
// A one-line text input whose text may grow far wider than the input: the field lies in a horizontal scroll
// view, starts three screen widths wide and grows by one screen width whenever less than one step of room is
// left (it never shrinks), and the scroll view follows the caret so that it stays in view while the user
// types, moves the caret or taps into the text. A text narrower than the input never scrolls, and the view
// never scrolls more than 6 points past the text's end.
//
// InnerTextField is the field inside: setText (by code) sends editing-changed, so every target runs as for
// typing, and a new selection is classified and reported (with the x of the moved end) before it applies.
// While the field is being edited a tap places the caret at the closest position; otherwise the tap starts
// editing. Widths are those of the text on one line in the field's font (the system font at 15 without one).
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

namespace platform {
class MakerConstraint;
class TapGestureRecognizer;
}  // namespace platform

// How a selection [a, b] became [d, g].
enum class TextRangeChangedType : int64_t {
    leftAndBack = 0,      // the start moved towards the beginning (end kept), or a caret moved back
    leftAndForward = 1,   // the start moved towards the end, the end kept
    rightAndBack = 2,     // the end moved towards the beginning, the start kept
    rightAndForward = 3,  // the end moved towards the end (start kept), or a caret moved forward
    none = 4,             // nothing moved, or both ends of a real selection
};

class InnerTextField : public platform::TextField {
public:
    std::string className() const override { return "InnerTextField"; }

    static TextRangeChangedType classify(const platform::TextRange& from, const platform::TextRange& to);

    // Sets the text, then sends editing-changed.
    void setText(std::string text) override;
    // Reports the move, then applies it.
    void setSelectedTextRange(std::optional<platform::TextRange> range) override;

    // The width of the text on one line in the field's font.
    double textWidth(std::string_view text) const;
    // The x of a position: the width of the text before it; none without text or outside it.
    std::optional<double> xPosition(platform::TextPosition position) const;

    std::function<void(TextRangeChangedType type, double x)> selectedTextRangeChangedBlock;
};

class ScrollableTextField : public platform::View,
                            public platform::ScrollViewDelegate,
                            public platform::GestureRecognizerDelegate {
public:
    ScrollableTextField();
    std::string className() const override { return "ScrollableTextField"; }
    // Builds the component (it hands itself to its parts).
    static std::shared_ptr<ScrollableTextField> make();

    const std::shared_ptr<platform::TextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    double oneCutWidth() const { return oneCutWidth_; }
    double defaultCutTimes() const { return defaultCutTimes_; }

    void handleTap(platform::GestureRecognizer& recognizer);
    void handleTextField(platform::Control& sender);
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;
    // The owner may widen the component after the text changed: the scroll limit then holds for the new width.
    void layoutSubviews() override;

private:
    void build();
    InnerTextField* inner() const;
    // Brings the reported x into view, 15 inside the nearer edge, over 0.1 s.
    void follow(double x);

    std::shared_ptr<platform::TextField> textField_;
    double oneCutWidth_ = 0;
    double defaultCutTimes_ = 3;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::weak_ptr<platform::TapGestureRecognizer> tapGesture_;
    std::shared_ptr<platform::MakerConstraint> textFiledWidthConstraint_;
};
