#pragma once
// TextView: several lines of text, editable or read-only (the platform's UITextView), with its delegate, a
// public placeholder label, and a size that follows the text.
//
// The text is laid out inside textContainerInset (8 above and below by default) and lineFragmentPadding
// (5 on either side by default; the app sets 0). With scrolling off the view grows with its text: the
// intrinsic size is the text's height at the view's width (a subclass may answer its own), contentSize is the
// laid-out text with the insets, and sizeThatFits answers for any width. The return key types a line break
// (which the delegate may refuse, to end editing instead). With scrolling on, the text is clipped to the
// view and typing or pasting past its bottom scrolls the caret into view. The placeholder label shows while the text is
// empty. Beginning to edit posts UITextViewTextDidBeginEditingNotification with the view as its object.
#include <memory>
#include <string>

#include "platform/foundation/WeakRef.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInputControl.h"

namespace platform {

class TextView;

// The platform's UITextViewDelegate; every member has the platform's default answer.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView& view) { (void)view; return true; }
    virtual void textViewDidBeginEditing(TextView& view) { (void)view; }
    virtual bool textViewShouldEndEditing(TextView& view) { (void)view; return true; }
    virtual void textViewDidEndEditing(TextView& view) { (void)view; }
    virtual bool textViewShouldChangeTextInRange(TextView& view, Range range, const std::string& text) {
        (void)view; (void)range; (void)text;
        return true;
    }
    virtual void textViewDidChange(TextView& view) { (void)view; }
};

class TextView : public TextInputControl {
public:
    static constexpr double kDefaultLineFragmentPadding = 5;

    explicit TextView(const Rect& frame = Rect());
    std::string className() const override { return "UITextView"; }

    void setDelegate(WeakRef<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }

    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(const EdgeInsets& inset);
    double lineFragmentPadding() const { return padding_; }
    void setLineFragmentPadding(double padding);

    // The laid-out text with the container insets, at the current width.
    Size contentSize() const;
    // How far the text is scrolled (scrolling on: typing and pasting keep the caret in view).
    Point contentOffset() const { return {0, scrollY_}; }
    // Scrolls the text (vertically, within the content; scrolling on only).
    void setContentOffset(Point offset);
    // The placeholder label: a subview at the text's first line, shown while the text is empty.
    const LabelPtr& placeholderLabel() const { return placeholderLabel_; }

    bool canBecomeFirstResponder() const override;
    void setText(std::string text) override;
    void setAttributedText(std::optional<AttributedString> text) override;
    bool canPerformAction(std::string_view action, Object* sender) const override;

    void layoutSubviews() override;
    void drawRect(Painter& painter, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    bool intrinsicHeightDependsOnWidth() const override { return !scrollEnabled_; }
    Size intrinsicContentSizeForWidth(double width) const override;
    std::string accessibilityLabel() const override;

protected:
    bool shouldBeginEditing() override;
    void didBeginEditing() override;
    bool shouldEndEditing() override;
    void didEndEditing() override;
    bool shouldChangeText(Range range, const std::string& replacement) override;
    void textChangedByUser() override;
    Point textOrigin() const override;
    double wrapWidth() const override;
    void contentChanged() override;

private:
    // The text's height laid out in a view of that width, with the insets.
    double heightForWidth(double width) const;
    void updatePlaceholder();
    void scrollCaretIntoView();

    WeakRef<TextViewDelegate> delegate_;
    bool editable_ = true;
    bool selectable_ = true;
    bool scrollEnabled_ = true;
    EdgeInsets inset_{8, 0, 8, 0};
    double padding_ = kDefaultLineFragmentPadding;
    double scrollY_ = 0;
    LabelPtr placeholderLabel_;
};

using TextViewPtr = std::shared_ptr<TextView>;

}  // namespace platform
