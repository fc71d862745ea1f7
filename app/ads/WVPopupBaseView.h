#pragma once
// The ad library's popups, shown directly in the application delegate's window (the key window when the
// delegate has none) over a dimming cover.
//
// WVPopupBaseView: a card 60 pt narrower than the screen that pops up with a swelling scale (control points
// 0.5, 1.7, 0.6, 0.85) and pops down with a shrink that dips first (0.4, 0.15, 0.5, −0.7), kept at its end
// until hidden. The tracking pre-prompts below are sheets instead: full-width, sliding up from the bottom edge
// in 0.3 s with their top corners rounded, and down again.
//
// RBReduceInappropriateAdsView is the default pre-prompt: a header with a likeness of the system's tracking
// dialog, a description with a bold part, the allow button and (outside review) a not-now label.
// RBATTGuideView is the alternative: a picture, a title, a text and one button. Every action sends the event
// "ATT" with its item text and posts "KATTFinishNotificationName"; "allow" leads to the system's request.
//
// Sizes s(N): N points on screens wider than 375 pt, else screen width × N / 375.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

inline constexpr const char* kATTFinishNotificationName = "KATTFinishNotificationName";

class WVPopupBaseView : public platform::View {
public:
    static constexpr int64_t kPopupTag = 202507311;
    static constexpr int64_t kCoverTag = 202507312;

    std::string className() const override { return "WVPopupBaseView"; }

    // Called when the popup is removed.
    std::function<void()> closePopView;

    // A new centred card, 60 pt narrower than the screen, height 0, clipping its content.
    static std::shared_ptr<WVPopupBaseView> popView();
    void show() { popUp(); }
    virtual void popUp();
    virtual void popDown();
    // Runs closePopView, then removes the cover and the popup from the window.
    void hide();
    // The cover of the window, made on first use.
    const std::shared_ptr<platform::View>& coverView();
    // Builds the popup's content; nothing here.
    virtual void genContentViews() {}
    static std::shared_ptr<platform::Window> window();
    // The size rule of the sheets.
    static double s(double points);

protected:
    // A cover tap; nothing here.
    virtual void coverTapped() {}

private:
    std::shared_ptr<platform::View> cover_;
};

// The base of the two tracking sheets: the slide from the bottom, the cover's tap and the shared actions.
class WVATTSheetView : public WVPopupBaseView {
public:
    std::string currentLanguage;
    // The fields both sheets have; each has its default when none is set.
    platform::FontPtr fontTitle, fontAttText, fontAllowBtn;
    std::optional<platform::Color> colorTopBg, colorTitle, colorAttText, colorAllowBtn;
    std::shared_ptr<platform::ImageView> imgView;
    // Nothing in this app sets it.
    std::function<void(bool)> continueBlock;

    void popUp() override;
    void popDown() override;

    // "allow": the system's request, then its status as an event and the finish notice.
    void ShowAllowTracking();
    // The close button (a button sender) or the not-now label.
    void cancelBtnClick(bool senderIsButton);
    // The cover tapped to hide the sheet.
    void tapCancel();
    // Posts "KATTFinishNotificationName" from the main queue after the delay.
    static void postATTFinishNotificationAndDelay(double seconds);

    // The font, else the bold (title, button) or regular (text) system font of the size.
    platform::FontPtr fontTitleWithSize(double size) const;
    platform::FontPtr fontAttTextWithSize(double size) const;
    platform::FontPtr fontAllowBtnWithSize(double size) const;
    // The colour, else red 109, green 138, blue 255 for the top and white for the title.
    platform::Color getColorTopBg() const;
    platform::Color getColorTitle() const;

    // The library's text of a key in the sheet's language ("en" when none is set).
    std::string text(const std::string& key) const;
    const std::string& language() const;

protected:
    void coverTapped() override;
    // Whether a cover tap asks the system (else it hides the sheet).
    virtual bool coverTapAllows() const = 0;
    void slide(bool up);

private:
    // Set by the first action: a second tap while the sheet slides out does nothing.
    bool closing_ = false;
};

class RBReduceInappropriateAdsView : public WVATTSheetView {
public:
    std::string className() const override { return "RBReduceInappropriateAdsView"; }

    std::string appName;
    platform::FontPtr fontAllowTrack, fontNotTrack, fontDes, fontDesBold, fontNotNowBtn;
    std::optional<platform::Color> colorAllowTrack, colorNotTrack, colorDes, colorDesBold, colorAllowBtnStart,
        colorAllowBtnEnd, colorNotNowBtn;

    // A full-screen sheet with a white background, tag kPopupTag.
    static std::shared_ptr<RBReduceInappropriateAdsView> popView();
    void genContentViews() override;

    // The font, else the bold or regular system font of the size.
    platform::FontPtr fontAllowTrackWithSize(double size) const;
    platform::FontPtr fontNotTrackWithSize(double size) const;
    platform::FontPtr fontDesWithSize(double size) const;
    platform::FontPtr fontDesBoldWithSize(double size) const;
    platform::FontPtr fontNotNowBtnWithSize(double size) const;
    // The colour, else its default.
    platform::Color getColorAttText() const;
    platform::Color getColorAllowTrack() const;
    platform::Color getColorNotTrack() const;
    platform::Color getColorDes() const;
    platform::Color getColorDesBold() const;
    platform::Color getColorAllowBtn() const;
    platform::Color getColorAllowBtnStart() const;
    platform::Color getColorAllowBtnEnd() const;
    platform::Color getColorNotNowBtn() const;

    // A description text with its "<b>…</b>" part bold; the whole text in the description font when a marker
    // is missing.
    platform::AttributedString descriptionText(const std::string& raw, double regularSize, double boldSize) const;

protected:
    bool coverTapAllows() const override;
};

class RBATTGuideView : public WVATTSheetView {
public:
    std::string className() const override { return "RBATTGuideView"; }

    // A full-screen sheet, tag kPopupTag.
    static std::shared_ptr<RBATTGuideView> popView();
    void genContentViews() override;

    // The colour, else white for the text and red 0, green 118, blue 255 for the button.
    platform::Color getColorAttText() const;
    platform::Color getColorAllowBtn() const;

protected:
    bool coverTapAllows() const override { return true; }
};
