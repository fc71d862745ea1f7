#pragma once
// MaxAdView: the fifth network's banner view, made for an ad unit. It shows the simulated network's banner
// (BannerAd) as an ad card filling its frame; the banner is loaded at the view's own size, unchanged. Its
// delegate hears each load's answer (loaded or failed, with the unit), the display (the impression, once a
// loaded banner is on screen), hidden (the displayed banner left the screen), and on a tap the click, the
// ad's page opening (expanded) and closing (collapsed). The simulated banner never fails to display. Main
// thread only.
#include <memory>
#include <string>

#include "platform/services/BannerAdView.h"
#include "platform/services/Error.h"

namespace platform::max {

class MaxAdView;

class MaxAdViewAdDelegate {
public:
    virtual ~MaxAdViewAdDelegate() = default;
    virtual void didLoadAd(MaxAdView&) {}
    virtual void didFailToLoadAdForAdUnitIdentifier(MaxAdView&, const std::string& /*adUnitIdentifier*/, const Error&) {
    }
    virtual void didClickAd(MaxAdView&) {}
    virtual void didExpandAd(MaxAdView&) {}
    virtual void didCollapseAd(MaxAdView&) {}
    virtual void didDisplayAd(MaxAdView&) {}
    virtual void didHideAd(MaxAdView&) {}
    virtual void didFailToDisplayAd(MaxAdView&, const Error&) {}
};

class MaxAdView : public BannerAdView {
public:
    // initWithAdUnitIdentifier:
    explicit MaxAdView(std::string adUnitIdentifier, const Rect& frame = Rect());
    ~MaxAdView() override;
    std::string className() const override { return "MaxAdView"; }

    const std::string& adUnitIdentifier() const;
    void setDelegate(std::weak_ptr<MaxAdViewAdDelegate> delegate) { delegate_ = std::move(delegate); }
    // Loads a banner of the view's current size.
    void loadAd();

    void didMoveToWindow() override;

private:
    struct Relay;
    friend struct Relay;

    std::shared_ptr<Relay> relay_;
    std::weak_ptr<MaxAdViewAdDelegate> delegate_;
    bool displayed_ = false;
};

}  // namespace platform::max
