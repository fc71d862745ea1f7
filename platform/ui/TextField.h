#pragma once
// TextField: one line of editable text (the platform's UITextField), with its delegate, its editing events
// and notice, a placeholder, a clear button while editing and a right view.
//
// Events: editing did begin, editing changed (after each accepted change a person made; text set by code
// sends none), editing did end; the return key asks textFieldShouldReturn and, when that says yes, sends
// editing did end on exit (and resigns when some action listens to it). Beginning to edit posts
// UITextFieldTextDidBeginEditingNotification with the field as its object.
//
// The field draws no border by default (borderStyle none); the text, or the placeholder while it is empty,
// sits centred vertically between the left edge and the clear button or right view.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/WeakRef.h"
#include "platform/ui/TextInputControl.h"

namespace platform {

class TextField;

// The platform's UITextFieldDelegate; every member has the platform's default answer.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& field) { (void)field; return true; }
    virtual void textFieldDidBeginEditing(TextField& field) { (void)field; }
    virtual bool textFieldShouldEndEditing(TextField& field) { (void)field; return true; }
    virtual void textFieldDidEndEditing(TextField& field) { (void)field; }
    // range: the UTF-16 units the replacement takes the place of.
    virtual bool textFieldShouldChangeCharactersInRange(TextField& field, Range range, const std::string& string) {
        (void)field; (void)range; (void)string;
        return true;
    }
    virtual bool textFieldShouldClear(TextField& field) { (void)field; return true; }
    virtual bool textFieldShouldReturn(TextField& field) { (void)field; return true; }
};

// UITextFieldViewMode, UITextBorderStyle.
enum class TextFieldViewMode : int64_t { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };
enum class TextBorderStyle : int64_t { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };

class TextField : public TextInputControl {
public:
    static constexpr double kClearButtonSize = 19;
    static constexpr double kClearButtonMargin = 6;
    // The platform's placeholder grey.
    static Color placeholderColor();

    explicit TextField(const Rect& frame = Rect());
    std::string className() const override { return "UITextField"; }

    void setDelegate(WeakRef<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }

    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    // The placeholder with attributes of its own (none: the plain placeholder in the placeholder grey).
    AttributedString attributedPlaceholder() const;
    void setAttributedPlaceholder(std::optional<AttributedString> placeholder);

    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    const ViewPtr& rightView() const { return rightView_; }
    void setRightView(ViewPtr view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }

    // Whether the clear button shows now, and where (in the bounds).
    bool isClearButtonVisible() const;
    Rect clearButtonRectForBounds(const Rect& bounds) const;
    Rect rightViewRectForBounds(const Rect& bounds) const;
    // Where the text and the placeholder go.
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect editingRectForBounds(const Rect& bounds) const { return textRectForBounds(bounds); }

    void layoutSubviews() override;
    void drawRect(Painter& painter, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;
    std::string accessibilityLabel() const override;

protected:
    bool shouldBeginEditing() override;
    void didBeginEditing() override;
    bool shouldEndEditing() override;
    void didEndEditing() override;
    bool shouldChangeText(Range range, const std::string& replacement) override;
    void textChangedByUser() override;
    bool returnKeyPressed() override;
    Point textOrigin() const override;
    void contentChanged() override;

private:
    bool modeShows(TextFieldViewMode mode) const;
    void clearByButton();

    WeakRef<TextFieldDelegate> delegate_;
    std::string placeholder_;
    std::optional<AttributedString> attributedPlaceholder_;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    ViewPtr rightView_;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    bool clearsOnBeginEditing_ = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
