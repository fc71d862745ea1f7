#pragma once
// MarqueeLabel: a one-line label that scrolls a text wider than itself sideways, over and over. The text
// runs at scrollSpeed points a second after a pause of pauseInterval, followed by a copy of itself
// labelSpacing points behind, so each turn moves it by its width plus the spacing and ends where it began;
// then the pause comes again. Leftward by default, rightward when set (the caller's choice in right-to-left
// languages). While it scrolls, both ends fade over fadeLength points. A text that fits stands still,
// placed by the text alignment, with no fade.
//
// Scrolling starts again (from the beginning, after the pause) when the text, the font or the size
// changes, and, once observeApplicationNotifications() was called, when the app becomes active or enters
// the foreground.
#include <memory>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

enum class MarqueeScrollDirection : int64_t { Left = 0, Right = 1 };

class MarqueeLabel : public View {
public:
    static constexpr double kDefaultScrollSpeed = 30;
    static constexpr double kDefaultPauseInterval = 1.7;
    static constexpr double kDefaultLabelSpacing = 30;
    static constexpr double kDefaultFadeLength = 12;

    explicit MarqueeLabel(const Rect& frame = Rect());
    ~MarqueeLabel() override;
    std::string className() const override { return "MarqueeLabel"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setFont(FontPtr font);
    void setTextColor(const Color& color);
    void setTextAlignment(TextAlignment alignment);

    MarqueeScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(MarqueeScrollDirection direction);
    double scrollSpeed() const { return speed_; }
    void setScrollSpeed(double pointsPerSecond);
    double pauseInterval() const { return pause_; }
    void setPauseInterval(double seconds);
    double labelSpacing() const { return spacing_; }
    void setLabelSpacing(double spacing);
    double fadeLength() const { return fadeLength_; }
    void setFadeLength(double length);

    void observeApplicationNotifications();

    // Whether the text is wider than the label (and so scrolls).
    bool isScrolling() const { return scrolls_; }
    // Starts the scroll again from the beginning, after the pause (nothing when the text fits).
    void scrollLabelIfNeeded();
    // The view holding the text and its copy; it is what moves.
    const ViewPtr& scrollContent() const { return content_; }
    const std::shared_ptr<Label>& textLabel() const { return labels_[0]; }

    void layoutSubviews() override;

private:
    void refreshLabels();
    void applyFade();

    std::string text_;
    ViewPtr content_;
    std::shared_ptr<Label> labels_[2];
    std::shared_ptr<GradientLayer> fade_;
    MarqueeScrollDirection direction_ = MarqueeScrollDirection::Left;
    double speed_ = kDefaultScrollSpeed;
    double pause_ = kDefaultPauseInterval;
    double spacing_ = kDefaultLabelSpacing;
    double fadeLength_ = kDefaultFadeLength;
    bool scrolls_ = false;
    double textWidth_ = 0;
    Size laidOutSize_{-1, -1};
    uint64_t generation_ = 0;
    std::vector<NotificationToken> observers_;
};

}  // namespace platform
