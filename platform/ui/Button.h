#pragma once
// Button: a control with a title and an image (the platform's UIButton).
//
// Looks per state: title, attributed title, title colour, image and background image, each set for a state
// and falling back (highlighted and selected → selected, then normal) where a state has none. A system
// button tints its title and template images in its tint colour and fades them while highlighted; a custom
// one darkens its image while highlighted unless a highlighted image is set (adjustsImageWhenHighlighted), and
// dims it while disabled (adjustsImageWhenDisabled).
//
// Geometry: the content rectangle is the bounds less contentEdgeInsets; image and title sit side by side in
// it (title first in right-to-left), placed by the content alignment, and titleEdgeInsets / imageEdgeInsets
// shift them. Subclasses move them by overriding the rect members. The intrinsic size is image and title side
// by side plus the content insets. The three inset setters mirror left and right whenever the process's
// mirroring rule says so (setEdgeInsetsMirroring; the app's right-to-left languages) and they differ.
//
// Repeat guard: a button of exactly this class sends nothing more for timeInterval seconds (1 when 0, which
// is stored then) after it sent an action, unless isIgnore is set. Subclasses are never held back. The
// actions of the touch (or the sending by code) that opened the guard all go out: every target of that tap
// gets its action; only later taps are dropped.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

enum class ButtonType : int64_t { Custom = 0, System = 1 };

class Button : public Control {
public:
    explicit Button(const Rect& frame = Rect(), ButtonType type = ButtonType::Custom);
    static std::shared_ptr<Button> buttonWithType(ButtonType type) { return std::make_shared<Button>(Rect(), type); }
    std::string className() const override { return "UIButton"; }
    ButtonType buttonType() const { return type_; }

    // ---- Looks per state ----
    void setTitle(std::optional<std::string> title, uint32_t state);
    std::optional<std::string> titleForState(uint32_t state) const;
    void setAttributedTitle(std::optional<AttributedString> title, uint32_t state);
    std::optional<AttributedString> attributedTitleForState(uint32_t state) const;
    void setTitleColor(std::optional<Color> color, uint32_t state);
    std::optional<Color> titleColorForState(uint32_t state) const;
    void setImage(Image::Ptr image, uint32_t state);
    Image::Ptr imageForState(uint32_t state) const;
    void setBackgroundImage(Image::Ptr image, uint32_t state);
    Image::Ptr backgroundImageForState(uint32_t state) const;

    std::optional<std::string> currentTitle() const { return titleForState(state()); }
    Color currentTitleColor() const;
    Image::Ptr currentImage() const { return imageForState(state()); }
    Image::Ptr currentBackgroundImage() const { return backgroundImageForState(state()); }

    const LabelPtr& titleLabel() const { return titleLabel_; }
    const ImageViewPtr& imageView() const { return imageView_; }
    Color tintColor() const { return tintColor_.value_or(ImageView::kDefaultTint); }
    void setTintColor(std::optional<Color> color);
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts);
    bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
    void setAdjustsImageWhenDisabled(bool adjusts);

    // ---- Geometry ----
    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    // The insets as the setters store them: left and right swapped when they differ and the rule holds.
    static EdgeInsets insetsForCurrentDirection(const EdgeInsets& insets);
    // When the inset setters mirror (asked at each set; none: never).
    static void setEdgeInsetsMirroring(std::function<bool()> rule);

    virtual Rect backgroundRectForBounds(const Rect& bounds) const;
    virtual Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect titleRectForContentRect(const Rect& contentRect) const;
    virtual Rect imageRectForContentRect(const Rect& contentRect) const;

    // ---- Repeat guard ----
    bool isIgnore() const { return isIgnore_; }
    void setIsIgnore(bool ignore) { isIgnore_ = ignore; }
    double timeInterval() const { return timeInterval_; }
    void setTimeInterval(double seconds) { timeInterval_ = seconds; }
    bool isIgnoreEvent() const { return isIgnoreEvent_; }
    void setIsIgnoreEvent(bool ignoring) { isIgnoreEvent_ = ignoring; }
    void resetState() { isIgnoreEvent_ = false; }
    void sendAction(const Action& action, const Event* event) override;

    // ---- View ----
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    std::string accessibilityLabel() const override;

protected:
    void stateChanged() override;

private:
    template <class V>
    using PerState = std::map<uint32_t, V>;
    template <class V>
    static const V* lookUp(const PerState<V>& values, uint32_t state);
    void putImage(PerState<Image::Ptr>& images, Image::Ptr image, uint32_t state);
    static Image::Ptr pickImage(const PerState<Image::Ptr>& images, uint32_t state);
    void looksChanged();
    Size titleSize() const;
    Size imageSize() const;
    // The image and title side by side in the content rectangle, before their insets.
    Rect slot(const Rect& contentRect, bool image) const;

    ButtonType type_;
    PerState<std::string> titles_;
    PerState<AttributedString> attributedTitles_;
    PerState<Color> titleColors_;
    PerState<Image::Ptr> images_;
    PerState<Image::Ptr> backgroundImages_;
    LabelPtr titleLabel_;
    ImageViewPtr imageView_;
    ImageViewPtr backgroundView_;
    std::optional<Color> tintColor_;
    bool adjustsImageWhenHighlighted_ = true;
    bool adjustsImageWhenDisabled_ = true;
    EdgeInsets contentInsets_;
    EdgeInsets titleInsets_;
    EdgeInsets imageInsets_;
    bool isIgnore_ = false;
    double timeInterval_ = 0;
    bool isIgnoreEvent_ = false;
    uint64_t guardSession_ = 0;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace platform
