#pragma once
// What the interstitial, app-open and rewarded managers share: the walk along a placement's waterfall, one
// adapter at a time, and the reports every adapter gives; and for interstitial and app-open ads the show
// behind the optional loading window.
//
// A walk starts under the manager's own recursive lock, so a second start while one runs is dropped, and an
// adapter that fails inside its request may run the next step (or a new start) on the same thread. Entries
// without a unit id, refused by their rate, naming no class or giving no adapter are skipped at once. The
// walk ends at the first success, or with the failed notice once the list (or the day's click cap) is used
// up. Reports of an adapter the manager no longer holds are ignored.
//
// A show the manager answered YES ends with the close notices even when the ad never comes on screen: the
// adapter refused it after the loading window, or reported a failure or its close before it appeared. The
// callers that wait for the close (the logger's finish) therefore never wait for nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Format.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Window;
}

class WVFullScreenAdManager : public platform::Object {
public:
    // The debug log texts of one format.
    struct Texts {
        platform::FormatText started;
        platform::FormatText ready;
        // Unit id, order key.
        platform::FormatText entry;
        // Landscape flag.
        platform::FormatText loaded;
        // The error's description.
        platform::FormatText failed;
    };
    // The notice names of one format; none where the format posts nothing.
    struct Notices {
        const char* ready;
        const char* failed;
        const char* show;
        const char* willClose;
        const char* close;
        // Whether a used-up walk posts ready when an ad happens to be ready.
        bool exhaustedMayBeReady;
    };

    // The position in the order list of the next entry to try.
    int64_t priceTag() const { return priceTag_; }
    // The order key of the entry last requested.
    const std::optional<std::string>& adType() const { return adType_; }
    void setAdType(std::optional<std::string> type) { adType_ = std::move(type); }
    // The placement key.
    const std::optional<std::string>& adKey() const { return adKey_; }
    void setAdKey(std::optional<std::string> key) { adKey_ = std::move(key); }
    bool isLandScape() const { return isLandScape_; }
    void setIsLandScape(bool landscape) { isLandScape_ = landscape; }
    // The loading window while it is up.
    const std::shared_ptr<platform::Window>& window() const { return window_; }
    const std::function<void(double)>& showBlock() const { return showBlock_; }
    const std::function<void(bool)>& showComplete() const { return showComplete_; }

    void trackImpression() {}
    void trackClick() {}

protected:
    WVFullScreenAdManager(int64_t adTypeNumber, const Texts& texts, const Notices& notices);

    // Starts a walk unless one runs: under the lock, setKeys sets the keys, the order list is fetched, and the
    // first step runs (after the first network's open-bidding start when that is due).
    void startWalk(const std::function<void()>& setKeys, bool openBiddingWhenever);
    // One step: a ready ad ends the walk; else the next usable entry is requested.
    void walkStep();
    bool isWalking() const { return loading_; }
    void setWalking(bool walking) { loading_ = walking; }
    const std::vector<std::string>& orderList() const { return orderArr_; }

    // The format's side.
    virtual bool hasReadyAd() = 0;
    virtual std::vector<std::string> waterfall() const = 0;
    // The key the log names as the placement.
    virtual std::optional<std::string> logKey() const { return adKey_; }
    // Makes the adapter of the class its own and requests with the unit id; NO when no adapter could be made.
    virtual bool requestEntry(const std::string& className, const std::string& unitId) = 0;
    // Clears the adapter's delegate and releases it.
    virtual void dropAdapter() = 0;
    // A new walk after an expiry or, with reloadAfterShow, after a close.
    virtual void restartWalk() = 0;
    virtual bool reloadsAfterShow() const { return false; }
    virtual void logExhausted() const;
    // {"key"} of the ready and failed notices.
    virtual platform::Dict keyInfo() const;
    // What the other notices carry: {"key", "isLandScape"}.
    virtual platform::Dict noticeInfo() const;
    // After the show notice.
    virtual void didPostShow() {}

    // The adapter reports.
    void adDidLoad();
    void adDidFail(const platform::Error& error);
    void adDidExpire();
    void adDidAppear();
    void adWillDisappear();
    void adDidDisappear();

    // Showing an interstitial or app-open ad.
    bool showReadyAd();
    virtual double loadingTime() = 0;
    // The adapter's own show from the controller.
    virtual bool presentAd(const platform::ViewControllerPtr& controller) = 0;
    void setShowBlocks(std::function<void(double)> showBlock, std::function<void(bool)> showComplete) {
        showBlock_ = std::move(showBlock);
        showComplete_ = std::move(showComplete);
    }

    bool isLandScape_ = false;

private:
    void openLoadingWindow(double seconds);
    void closeLoadingWindow();
    bool present(bool afterWindow);
    // A show answered YES that did not come on screen ends as a close.
    void endUnpresented();
    void closed();

    const int64_t adTypeNumber_;
    const Texts texts_;
    const Notices notices_;
    platform::RecursiveMutex lock_;
    int64_t priceTag_ = 0;
    std::vector<std::string> orderArr_;
    bool loading_ = false;
    std::optional<std::string> adType_;
    std::optional<std::string> adKey_;
    std::shared_ptr<platform::Window> window_;
    std::function<void(double)> showBlock_;
    std::function<void(bool)> showComplete_;
    // A presentation was asked for and the ad has not appeared yet.
    bool awaitingAppear_ = false;
    // Inside the adapter's show call, and whether the adapter reported a failure there.
    bool presentingNow_ = false;
    bool failedWhilePresenting_ = false;
    bool willClosePosted_ = false;
};
