#pragma once
// Full-screen managers under test: the ad library's fixture with placement "P" in the unit tables of the
// interstitial, app-open and rewarded types, small adapter classes registered by name, a class table that
// maps order keys to them, and a recorder of the managers' notices.
//
// Interstitial keys and their adapters: "a-i-h", "a-i-r" load after 0.1 s, "f-i-h" fails after 0.1 s,
// "f-i-r" fails inside its request, "f-i-m" names a class the app does not have, "a-i-m" has no unit id.
// App open: "a-o-h" loads. Rewarded: "a-v-h" loads.
#include <memory>
#include <string>
#include <vector>

#include "app/ads/WVBaseAppOpen.h"
#include "app/ads/WVBaseInterstital.h"
#include "app/ads/WVBaseRewardedVideo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "tests/app/ads/WVAdsFixture.h"

namespace testads {

// What every test adapter records, and how it answers.
struct AdapterLog {
    // The unit ids requested, in order.
    std::vector<std::string> requests;
    // The loader information of the last request.
    platform::Dict lastInfo;
    int shows = 0;
};
AdapterLog& adapterLog();

enum class Answer { Load, Fail, FailInside };

class TestInterstitial : public WVBaseInterstital {
public:
    explicit TestInterstitial(Answer answer) : answer_(answer) {}
    std::string className() const override { return "TestInterstitial"; }
    void requestAdWithInterstitialLoaderInfo(const platform::Dict& info) override;
    bool isReady() override { return ready_; }
    bool showInterstitialFromRootViewController(const platform::ViewControllerPtr& controller) override;

    // What its network does.
    void fail();
    void appear();
    void close();
    void expire();

    // The answer of the next shows.
    static bool& showAnswer();

private:
    Answer answer_;
    bool ready_ = false;
};

class TestOpenAd : public WVBaseAppOpen {
public:
    std::string className() const override { return "TestOpenAd"; }
    void requestAdWithOpenAdLoaderInfo(const platform::Dict& info) override;
    bool isReady() override { return ready_; }
    bool showOpenAdFromRootViewController(const platform::ViewControllerPtr& controller) override;

private:
    bool ready_ = false;
};

class TestRewarded : public WVBaseRewardedVideo {
public:
    std::string className() const override { return "TestRewarded"; }
    void requestRewardedVideoWithLoaderInfo(const platform::Dict& info) override;
    bool hasAdAvailable() override { return ready_; }
    void presentRewardedVideoFromViewController(const platform::ViewControllerPtr& controller) override;

private:
    bool ready_ = false;
};

struct Notice {
    std::string name;
    platform::Value userInfo;
    std::shared_ptr<platform::Object> object;
};

}  // namespace testads

class WVFullScreenFixture : public WVAdsFixture {
protected:
    void SetUp() override;

    // The notices of these names posted so far, in order.
    void record(const std::vector<std::string>& names);
    std::vector<std::string> noticeNames() const;
    size_t count(const std::string& name) const;
    const testads::Notice* last(const std::string& name) const;

    std::vector<testads::Notice> notices_;
};
