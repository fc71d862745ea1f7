/*
 * Supplies the scripted ad adapters and the set-up that leads the real managers to them. SetUp
 * writes unit ids into the app's unit table, registers the adapters by class name and maps order
 * keys to those names, so a manager finds them by its usual lookup. Each adapter logs its request
 * and then answers through its delegate, at once or after 0.1 s on the main queue. The log and the
 * answer to a show are static and shared by the adapters, so they are reset for each test.
 */
#include "tests/app/ads/WVFullScreenFixture.h"

#include <gtest/gtest.h>

#include "app/ads/WVRewardedVideoReward.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/PropertyList.h"

namespace testads {

// The managers create adapters by class name, so a test cannot hand one a log; a single shared log
// takes its place. It is returned by reference so that SetUp can empty it.
AdapterLog& adapterLog() {
    static AdapterLog log;
    return log;
}

bool& TestInterstitial::showAnswer() {
    static bool answer = true;
    return answer;
}

namespace {

std::string unitOf(const platform::Dict& info) { return info.get("adUnitID").stringValue(); }

// Runs the block on the adapter after 0.1 s while it is alive.
template <class A, class F>
void later(A* adapter, F block) {
    // Needs an adapter that a shared_ptr already owns, as the registered factories provide. The
    // lock in the block then keeps it alive while it reports, even if its delegate lets go of it
    // meanwhile.
    std::weak_ptr<A> weak = platform::weakFrom(adapter);
    platform::DispatchQueue::main().after(0.1, [weak, block] {
        if (auto self = weak.lock()) block(*self);
    });
}

}  // namespace

void TestInterstitial::requestAdWithInterstitialLoaderInfo(const platform::Dict& info) {
    // Logged before any answer, so failed requests count as well, and nested ones appear in the
    // order in which they were made.
    adapterLog().requests.push_back(unitOf(info));
    adapterLog().lastInfo = info;
    // Reports before the request has returned, so a manager that moves on makes its next request
    // from inside this one.
    if (answer_ == Answer::FailInside) {
        fail();
        return;
    }
    later(this, [](TestInterstitial& self) {
        if (self.answer_ == Answer::Fail) {
            self.fail();
            return;
        }
        // Set before the report, because a delegate may ask isReady() while it handles it.
        self.ready_ = true;
        if (auto d = self.delegate()) d->interstitialLoaderDidLoadAd(self, nullptr);
    });
}

bool TestInterstitial::showInterstitialFromRootViewController(const platform::ViewControllerPtr&) {
    // Counts the attempts, refused ones included.
    ++adapterLog().shows;
    return showAnswer();
}

// Serves for a failed load and, called by a test after an accepted show, for an ad that never
// appears.
void TestInterstitial::fail() {
    ready_ = false;
    if (auto d = delegate()) d->interstitialLoaderDidFailToLoadAdWithError(*this, platform::Error("Test", -1, "no fill"));
}

void TestInterstitial::appear() {
    if (auto d = delegate()) d->interstitialLoaderDidAppear(*this);
}

void TestInterstitial::close() {
    if (auto d = delegate()) d->interstitialLoaderWillDisappear(*this);
    // The delegate is fetched again because handling the first report may have cleared it.
    if (auto d = delegate()) d->interstitialLoaderDidDisappear(*this);
}

void TestInterstitial::expire() {
    // The ad is gone before the delegate hears of it, so a restart from inside the report does not
    // find it still ready.
    ready_ = false;
    if (auto d = delegate()) d->interstitialLoaderDidExpire(*this);
}

void TestOpenAd::requestAdWithOpenAdLoaderInfo(const platform::Dict& info) {
    adapterLog().requests.push_back(unitOf(info));
    adapterLog().lastInfo = info;
    later(this, [](TestOpenAd& self) {
        self.ready_ = true;
        if (auto d = self.delegate()) d->openAdLoaderDidLoadAd(self, nullptr);
    });
}

bool TestOpenAd::showOpenAdFromRootViewController(const platform::ViewControllerPtr&) {
    ++adapterLog().shows;
    // Shares the interstitial's switch, so one setting refuses both types.
    return TestInterstitial::showAnswer();
}

void TestRewarded::requestRewardedVideoWithLoaderInfo(const platform::Dict& info) {
    adapterLog().requests.push_back(unitOf(info));
    adapterLog().lastInfo = info;
    later(this, [](TestRewarded& self) {
        self.ready_ = true;
        if (auto d = self.delegate()) d->rewardedVideoDidLoadAdForLoader(self);
    });
}

// There is no answer to return, so showAnswer() has no effect here. Appearance and reward are
// reported at once, in that order.
void TestRewarded::presentRewardedVideoFromViewController(const platform::ViewControllerPtr&) {
    ++adapterLog().shows;
    if (auto d = delegate()) d->rewardedVideoDidAppearForLoader(*this);
    if (auto d = delegate())
        d->rewardedVideoShouldRewardUserForLoader(*this, std::make_shared<WVRewardedVideoReward>("coins", 5));
}

}  // namespace testads

void WVFullScreenFixture::SetUp() {
    WVAdsFixture::SetUp();
    // Function statics outlive a test; without these two resets, requests or a refusal from one
    // test would show up in the next.
    testads::adapterLog() = {};
    testads::TestInterstitial::showAnswer() = true;

    const auto path = (package_ / "WVAdsLibBundle.bundle" / "app_ad_id_0.plist").string();
    // The table is read, changed and written back, so entries other than the three types set below
    // stay as they are.
    auto table = platform::PropertyList::readDictFile(path);
    ASSERT_TRUE(table);
    // Builds the units of placement "P": the key "a-i-h" gets the id "u/a-i-h". A key left out of
    // the list, as "a-i-m" is, has no unit id.
    auto units = [](std::initializer_list<const char*> keys) {
        platform::Dict placement;
        for (const char* key : keys) placement.set(key, std::string("u/") + key);
        return platform::Dict{{"P", placement}};
    };
    auto interstitials = units({"a-i-h", "a-i-r", "f-i-h", "f-i-r", "f-i-m"});
    interstitials.set("I_FINISH", platform::Dict{{"a-i-h", "u/finish/a-i-h"}});
    table->set("interstitial", interstitials);
    table->set("OpenAd", units({"a-o-h"}));
    auto rewarded = units({"a-v-h"});
    rewarded.set("allReward", platform::Dict{{"a-v-h", "u/all/a-v-h"}});
    table->set("rewarded", rewarded);
    ASSERT_TRUE(platform::PropertyList::writeFile(path, platform::Value(*table)));

    using testads::Answer;
    auto& registry = platform::ClassRegistry::shared();
    const std::pair<const char*, Answer> interstitialClasses[] = {
        {"TestLoadingInterstitial", Answer::Load},
        {"TestFailingInterstitial", Answer::Fail},
        {"TestFailingInsideInterstitial", Answer::FailInside}};
    for (const auto& [name, answer] : interstitialClasses) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const Answer a = answer;
        registry.add(name, [a] { return std::make_shared<testads::TestInterstitial>(a); });
        registered_.push_back(name);
    }
    registerClass<testads::TestOpenAd>("TestOpenAd");
    registerClass<testads::TestRewarded>("TestRewarded");
    // "a-i-m" has a class but no unit id and "f-i-m" a unit id but no registered class, so each is
    // skipped for one reason only.
    hub().setAppAdClassDic(platform::Dict{
        {"interstitial", platform::Dict{{"a-i-h", "TestLoadingInterstitial"},
                                        {"a-i-r", "TestLoadingInterstitial"},
                                        {"a-i-m", "TestLoadingInterstitial"},
                                        {"f-i-h", "TestFailingInterstitial"},
                                        {"f-i-r", "TestFailingInsideInterstitial"},
                                        {"f-i-m", "NoSuchInterstitial"}}},
        {"OpenAd", platform::Dict{{"a-o-h", "TestOpenAd"}}},
        {"rewarded", platform::Dict{{"a-v-h", "TestRewarded"}}}});
}

void WVFullScreenFixture::record(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        // The observer keeps a pointer to the fixture, so it must not be called once the fixture
        // is gone.
        platform::NotificationCenter::defaultCenter().addObserver(name, [this](const platform::Notification& n) {
            notices_.push_back({n.name, n.userInfo, n.object});
        });
    }
}

std::vector<std::string> WVFullScreenFixture::noticeNames() const {
    std::vector<std::string> names;
    for (const auto& notice : notices_) names.push_back(notice.name);
    return names;
}

size_t WVFullScreenFixture::count(const std::string& name) const {
    size_t n = 0;
    for (const auto& notice : notices_) n += notice.name == name;
    return n;
}

// Searches from the newest notice back and returns null if there is none. The pointer leads into
// the vector, so use it before another notice is recorded.
const testads::Notice* WVFullScreenFixture::last(const std::string& name) const {
    for (auto it = notices_.rbegin(); it != notices_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}
