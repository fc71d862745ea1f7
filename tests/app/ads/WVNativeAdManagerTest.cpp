// The native manager's walks with small loader classes, the app's cards laid out from their rules, and the
// maker's own apps as the self-promotion source.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ads/WVAdCommManager.h"
#include "app/ads/WVAdLoaderInfo.h"
#include "app/ads/WVAdsLibUserDefault.h"
#include "app/ads/WVNativeAd.h"
#include "app/ads/WVNativeAdManager.h"
#include "app/ads/WVNativeCards.h"
#include "app/ads/WVSelfNative.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/app/ads/WVAdsFixture.h"
#include "tests/support/MainLoopWait.h"

namespace {

using Strings = std::vector<std::string>;

// An ad's assets, as a test adapter gives them.
class TestNativeAdapter : public WVNativeAdapter {
public:
    // The privacy flag decides only whether an icon view is handed out, which lets the card tests
    // switch that part of the layout on and off.
    explicit TestNativeAdapter(WVNativeProperties properties, bool privacy = false)
        : properties_(std::move(properties)), privacy_(privacy) {}
    WVNativeProperties properties() const override { return properties_; }
    platform::ViewPtr privacyInformationIconView() override {
        return privacy_ ? std::make_shared<platform::View>() : nullptr;
    }
    bool renderAdsInView(const platform::ViewPtr&) override {
        // The width is captured at the moment of rendering, so a test can prove that the manager
        // set it before this call and not merely at some point.
        widthWhenRendered = mediaViewWidth();
        return true;
    }
    double widthWhenRendered = 0;

private:
    WVNativeProperties properties_;
    bool privacy_;
};

// What a loader was asked, copied at the time of the request, so it can be checked after the
// loader itself is gone.
struct Request {
    std::string loaderClass;
    std::string unit;
    bool nativeBanner;
    platform::Dict info;
};

// The loaders are registered by class name and the tests hold no pointer to them, so they write to
// this shared list. It outlives a test, and the fixture's SetUp empties it.
std::vector<Request>& requests() {
    static std::vector<Request> list;
    return list;
}
// The title each unit's ad carries; a unit without one has an ad without title; "fail" fails.
std::map<std::string, std::optional<std::string>>& titles() {
    // Three states matter here. A unit that is not in the map gets the title "Ad of " plus its
    // unit, one mapped to an empty optional gets no title, and the text "fail" makes the load
    // fail.
    static std::map<std::string, std::optional<std::string>> map;
    return map;
}
// The adapter of the latest successful load, held here so that a test can inspect it or call its
// delegate after the walk.
std::shared_ptr<TestNativeAdapter>& lastAdapter() {
    static std::shared_ptr<TestNativeAdapter> adapter;
    return adapter;
}

// Answers inside its request, as the unit says.
template <const char* Name>
class TestNativeLoader : public WVBaseNative {
public:
    std::string className() const override { return Name; }
    // The request is recorded before the outcome is chosen, so failed entries appear in the list
    // too. The answer comes inside the call, so a walk over these loaders needs no time to pass.
    void requestAdWithLoaderInfo(const platform::Dict& info) override {
        const std::string unit = info.get(WVAdLoaderInfo::kAdUnitID).stringValue();
        requests().push_back({Name, unit, isNativeBanner(), info});
        auto d = delegate();
        // The lookup asks count first because indexing a missing unit would insert an empty
        // optional, and "not configured" would then turn into "an ad without title".
        auto title = titles().count(unit) ? titles()[unit] : std::optional<std::string>("Ad of " + unit);
        // An empty optional never equals the text, so an ad without title goes on to load
        // normally.
        if (title == "fail") {
            if (d) d->nativeObjectDidFailToLoadAdWithError(*this, platform::Error("Test", 1, "no fill"));
            return;
        }
        WVNativeProperties properties{{"text", platform::Value("Body")}};
        // Without a title the key is left out altogether, not set to an empty text.
        if (title) properties["title"] = platform::Value(*title);
        lastAdapter() = std::make_shared<TestNativeAdapter>(properties);
        if (d) d->nativeObjectDidLoadAd(*this, WVNativeAd::initWithAdAdapter(lastAdapter()));
    }
};

// These names are arrays at namespace scope because a string literal cannot be a template
// argument. Each one serves both as the template argument and as the name under which the class is
// registered.
constexpr char kNativeLoader[] = "TestNativeLoader";
constexpr char kBannerLoader[] = "TestNativeBannerLoader";

// Runs the manager against units and loaders of its own. SetUp writes the unit table and maps list
// entries to loader classes; a test then calls configure to start the app with its lists, and walk
// to run a placement. The results are in requests(), delivered and cards.
class WVNativeTest : public WVAdsFixture {
protected:
    void SetUp() override {
        WVAdsFixture::SetUp();
        requests().clear();
        titles().clear();
        lastAdapter().reset();
        const auto path = (package_ / "WVAdsLibBundle.bundle" / "app_ad_id_0.plist").string();
        auto table = platform::PropertyList::readDictFile(path);
        ASSERT_TRUE(table);
        // Each unit is its prefix plus its key, so the unit alone tells which table and placement
        // it came from: "native-m/a-n-r" can only be entry a-n-r of placement M in the native
        // table.
        auto units = [](const char* prefix) {
            platform::Dict placement;
            for (const char* key : {"f-n-h", "a-n-h", "a-n-r"}) placement.set(key, std::string(prefix) + key);
            return placement;
        };
        table->set("native", platform::Dict{{"N", units("native/")}, {"M", units("native-m/")}});
        table->set("banner", platform::Dict{{"N", units("banner/")}});
        ASSERT_TRUE(platform::PropertyList::writeFile(path, platform::Value(*table)));
        // One template is registered under two names, so the recorded class name shows which of
        // the two class maps was consulted.
        registerClass<TestNativeLoader<kNativeLoader>>(kNativeLoader);
        registerClass<TestNativeLoader<kBannerLoader>>(kBannerLoader);
        // The entry "s" leads to the app's own self-promotion loader in both maps, while the other
        // entries lead to a test loader.
        auto classes = [](const char* name) {
            return platform::Dict{{"f-n-h", name}, {"a-n-h", name}, {"a-n-r", name}, {"s", "WVSelfNative"}};
        };
        hub().setAppAdClassDic(
            platform::Dict{{"native", classes(kNativeLoader)}, {"native_banner", classes(kBannerLoader)}});
    }
    // Starts the app with the given placement lists. A removeDuplicates of 0 leaves the remote
    // dictionary as the start made it, so the rule for repeated titles stays off.
    void configure(const std::string& lists, int64_t removeDuplicates = 0) {
        startWithRemoteValues({{"ad_config_ios", lists}});
        if (removeDuplicates) manager().setRemoteConfigDic(std::make_shared<const platform::Dict>(platform::Dict{
                                  {"native_ad_remove_duplicates", removeDuplicates}}));
    }
    // The requested units in order, with failed ones included.
    Strings units() const {
        Strings list;
        for (const auto& r : requests()) list.push_back(r.unit);
        return list;
    }
    // A walk of placement N for the small card; the delivered cards are kept.
    void walk(const std::shared_ptr<WVNativeAdManager>& manager, bool mainImage = true,
              const std::string& card = "RBAdmobNativeInstallSmallCard", std::optional<std::string> key = "N") {
        // The view is kept even when it is null. A walk that delivers a missing card therefore
        // raises delivered to 1, while a walk that finds no ad leaves it at 0.
        manager->genNativeKey(key, 300, nullptr, card, mainImage, [this](const platform::ViewPtr& view) {
            ++delivered;
            cards.push_back(view);
        });
    }

    std::shared_ptr<WVNativeAdManager> manager_ = WVNativeAdManager::make();
    int delivered = 0;
    std::vector<platform::ViewPtr> cards;
};

// ---- The duplicate-title rule ----

struct DuplicateCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int64_t removeDuplicates;
    // The titles of f-n-h and a-n-h ("" for an ad without title).
    const char* first;
    const char* second;
    Strings units;
    // The title expected in the user defaults after the walk, which starts with "Repeat" stored.
    const char* stored;
};

class WVNativeDuplicateTest : public WVNativeTest, public ::testing::WithParamInterface<DuplicateCase> {};

// The list has three entries. A repeat from f-n-h still has two entries after it, so it is
// skipped. A repeat from a-n-h has only a-n-r after it, so it is shown and a-n-r is never
// requested.
TEST_P(WVNativeDuplicateTest, SkipsARepeatOnlyWhileTwoEntriesRemain) {
    const auto& c = GetParam();
    configure(R"({"N": ["f-n-h", "a-n-h", "a-n-r"]})", c.removeDuplicates);
    WVAdsLibUserDefault::setLastAdsTitle("Repeat");
    // Looks at the first character: an empty text in the table becomes an empty optional, an ad
    // without title. Leaving the unit out of the map instead would give it the default title.
    titles()["native/f-n-h"] = *c.first ? std::optional<std::string>(c.first) : std::nullopt;
    titles()["native/a-n-h"] = *c.second ? std::optional<std::string>(c.second) : std::nullopt;
    walk(manager_);
    EXPECT_EQ(units(), c.units);
    // One card is delivered however many ads were loaded, so a skipped repeat never reaches the
    // caller.
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(WVAdsLibUserDefault::getLastAdsTitle(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, WVNativeDuplicateTest,
    ::testing::Values(
        DuplicateCase{"ARepeatMovesOnAndTheNextRepeatIsShown", 1, "Repeat", "Repeat", {"native/f-n-h", "native/a-n-h"},
                      "Repeat"},
        DuplicateCase{"ANewTitleIsShownAndStored", 1, "Fresh", "", {"native/f-n-h"}, "Fresh"},
        DuplicateCase{"WithTheRuleOffARepeatIsShown", 0, "Repeat", "", {"native/f-n-h"}, "Repeat"},
        DuplicateCase{"AnAdWithoutTitleIsShownAndLeavesTheStoredTitle", 1, "", "", {"native/f-n-h"}, "Repeat"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Walks ----

TEST_F(WVNativeTest, WithoutAMainImageTheClassIsANativeBannerOneAndTheUnitANativeOne) {
    configure(R"({"N": ["a-n-h"]})");
    walk(manager_, false);
    ASSERT_EQ(requests().size(), 1u);
    // The two lookups differ when there is no main image: the class comes from the "native_banner"
    // map, but the unit still comes from the "native" table.
    EXPECT_EQ(requests()[0].loaderClass, kBannerLoader);
    EXPECT_EQ(requests()[0].unit, "native/a-n-h");
    EXPECT_TRUE(requests()[0].nativeBanner);
    EXPECT_EQ(requests()[0].info.get(WVAdLoaderInfo::kRenderClass).stringValue(), "RBAdmobNativeInstallSmallCard");

    // The same manager walks again from the head of its list, so the second request is for the
    // same entry and differs only in the class chosen.
    walk(manager_, true);
    EXPECT_EQ(requests()[1].loaderClass, kNativeLoader);
    EXPECT_FALSE(requests()[1].nativeBanner);
}

TEST_F(WVNativeTest, TheNativeBannerWalkResolvesBothWithTheNativeBannerType) {
    configure(R"({"N": ["f-n-h"]})");
    // The entry is passed in directly, so the placement's configured list is not walked: the list
    // names f-n-h, but a-n-r is requested. Class and unit both come from the banner side here.
    manager_->genNativeBannerKey("N", "a-n-r", 320, nullptr, "KRBannerView",
                                 [this](const platform::ViewPtr& view) { cards.push_back(view); });
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].loaderClass, kBannerLoader);
    EXPECT_EQ(requests()[0].unit, "banner/a-n-r");
    EXPECT_TRUE(requests()[0].nativeBanner);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<KRBannerView>(cards[0]), nullptr);
}

TEST_F(WVNativeTest, AReusedManagerKeepsItsFirstList) {
    configure(R"({"N": ["f-n-h"], "M": ["a-n-r"]})");
    walk(manager_);
    walk(manager_, true, "RBAdmobNativeInstallSmallCard", "M");
    // The second walk mixes the two placements. The entry f-n-h is left over from N's list, while
    // the unit is looked up under M, which gives "native-m/f-n-h" although M's list names only
    // a-n-r.
    EXPECT_EQ(units(), (Strings{"native/f-n-h", "native-m/f-n-h"}));
    WVNativeAdManager::make()->genNativeKey("M", 300, nullptr, "RBAdmobNativeInstallSmallCard", {});
    EXPECT_EQ(units().back(), "native-m/a-n-r") << "a new manager takes the placement's list";
}

TEST_F(WVNativeTest, TheCardAndTheMediaTakeTheRequestedWidth) {
    configure(R"({"N": ["a-n-h"]})");
    walk(manager_);
    ASSERT_EQ(cards.size(), 1u);
    ASSERT_NE(cards[0], nullptr);
    EXPECT_DOUBLE_EQ(cards[0]->frame().width(), 300);
    // The adapter has to know its width before it renders, and this value was captured inside the
    // render call.
    EXPECT_DOUBLE_EQ(lastAdapter()->widthWhenRendered, 300);
    EXPECT_EQ(lastAdapter()->placementKey(), "N");
    EXPECT_EQ(manager_->adView(), cards[0]);
    // The manager makes itself the adapter's delegate, which is how clicks and modal steps reach
    // it. The cast compares the pointers as the interface type.
    EXPECT_EQ(lastAdapter()->delegate().get(), static_cast<WVNativeAdapterDelegate*>(manager_.get()));
}

TEST_F(WVNativeTest, IdentifiersCountAcrossManagers) {
    auto first = WVNativeAd::initWithAdAdapter(nullptr);
    auto second = WVNativeAd::initWithAdAdapter(nullptr);
    auto third = WVNativeAd::initWithAdAdapter(nullptr);
    // The counter is shared by the whole process and earlier tests have moved it on, so the check
    // is relative to the first identifier and not to a fixed number.
    const auto n = std::stoull(first->adIdentifier());
    EXPECT_EQ(second->adIdentifier(), std::to_string(n + 1));
    EXPECT_EQ(third->adIdentifier(), std::to_string(n + 2));
}

TEST_F(WVNativeTest, AnExhaustedWalkCallsOnlyTheNoAdsBlock) {
    configure(R"({"N": ["f-n-h", "a-n-h"]})");
    titles()["native/f-n-h"] = "fail";
    titles()["native/a-n-h"] = "fail";
    int noAds = 0;
    // Set before the walk, because the test loaders fail inside their request and the walk is over
    // before genNativeKey returns.
    manager_->setNoAdsCompleteBlock([&] { ++noAds; });
    walk(manager_);
    EXPECT_EQ(units(), (Strings{"native/f-n-h", "native/a-n-h"}));
    EXPECT_EQ(noAds, 1);
    EXPECT_EQ(delivered, 0);
}

TEST_F(WVNativeTest, ACardClassThatNamesNoClassGivesAMissingCard) {
    configure(R"({"N": ["a-n-h"]})");
    walk(manager_, true, "NoSuchCard");
    ASSERT_EQ(requests().size(), 1u);
    // The unknown class does not stop the request. The loader is asked as usual, only without a
    // render class in its info.
    EXPECT_FALSE(requests()[0].info.contains(WVAdLoaderInfo::kRenderClass));
    EXPECT_EQ(manager_->renderingViewClass(), std::nullopt);
    EXPECT_EQ(delivered, 1);
    // The block is still called once, with a null view, so callers must be ready for a missing
    // card.
    EXPECT_EQ(cards[0], nullptr);
}

TEST_F(WVNativeTest, AClickCountsAndTheModalStepsReachTheLifecycleBlock) {
    configure(R"({"N": ["a-n-h"]})");
    std::vector<int64_t> codes;
    manager_->setClickLifecycleBlock([&](int64_t code) { codes.push_back(code); });
    walk(manager_);
    auto& adapter = *lastAdapter();
    adapter.delegate()->nativeAdWillPresentModalForAdapter(adapter);
    adapter.delegate()->nativeAdDidDismissModalForAdapter(adapter);
    adapter.delegate()->nativeAdWillLeaveApplicationFromAdapter(adapter);
    adapter.delegate()->nativeAdDidClick(adapter);
    // Four delegate calls give three codes: presenting is 1, dismissing is 2 and leaving the
    // application is 3. The click sends no code and raises the stored click count instead.
    EXPECT_EQ(codes, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(WVAdsLibUserDefault::getAdClickCount(), 1);
}

// ---- Cards ----

class WVNativeCardTest : public WVAdsFixture {
protected:
    void SetUp() override {
        WVAdsFixture::SetUp();
        // These tests build cards directly and never start the app, so the card classes are
        // registered here. The cards are looked up by name.
        registerWVNativeCards();
    }
    // Builds a card by name and fills it from a test adapter. Gives null if the name makes no card
    // of the wanted class, so callers assert the result before they use it.
    template <class Card>
    std::shared_ptr<Card> card(const char* name, WVNativeProperties properties, bool privacy = false,
                               double width = 0) {
        auto view = std::dynamic_pointer_cast<Card>(WVNativeBaseView::makeCard(name));
        // An ASSERT returns without a value and does not compile in a function that returns one,
        // hence the EXPECT followed by an explicit return.
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        // The width has to be set before the card is filled, as the filling lays the views out
        // within it. A width of 0 keeps the card's own.
        if (width > 0) view->setFrame({{0, 0}, {width, view->frame().height()}});
        // Held in the fixture so that the adapter outlives this call together with the card it
        // filled.
        adapter_ = std::make_shared<TestNativeAdapter>(std::move(properties), privacy);
        view->retrieveAdViewWithAdapter(*adapter_);
        return view;
    }
    static platform::Value text(const char* t) { return platform::Value(t); }
    std::shared_ptr<TestNativeAdapter> adapter_;
};

TEST_F(WVNativeCardTest, ABannerWithoutIconStartsItsTextsAt10AndCentresThem) {
    auto view = card<KRBannerView>("KRBannerView", {{"title", text("Title")}, {"text", text("Body")}});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->frame().size, (platform::Size{platform::Screen::main()->bounds().width(), 50}));
    EXPECT_DOUBLE_EQ(view->labTitle->frame().minX(), 10);
    EXPECT_DOUBLE_EQ(view->labBody->frame().minX(), 10);
    EXPECT_TRUE(view->iconImgView->isHidden());
    EXPECT_DOUBLE_EQ(view->labBody->frame().minY(), view->labTitle->frame().maxY());
    // The title and body touch, and the middle of the two together is at 25, half of the banner's
    // height of 50.
    EXPECT_NEAR((view->labTitle->frame().minY() + view->labBody->frame().maxY()) / 2, 25, 1e-9);
    EXPECT_NEAR(view->adIcon->frame().midY(), view->labTitle->frame().midY(), 1e-9);
    // The ad badge follows the title's text, 2 to its right and on the same centre line, so it
    // moves with the length of the title.
    EXPECT_DOUBLE_EQ(view->adIcon->frame().minX(), view->labTitle->frame().maxX() + 2);
    EXPECT_DOUBLE_EQ(view->labButtonTitle->frame().maxX(), view->frame().width() - 8);
    EXPECT_TRUE(view->privacyImgView->isHidden());
    EXPECT_EQ(view->nativePrivacyCorner(), 1);
}

TEST_F(WVNativeCardTest, ABannerWithAnAdvertiserCentresTheBlockDownToIt) {
    auto view = card<RBBannerView>("RBBannerView",
                                   {{"title", text("Title")}, {"text", text("Body")}, {"advertiserName", text("Maker")},
                                    {"iconimage", text("/nowhere/icon.png")}},
                                   true);
    ASSERT_TRUE(view);
    // The path leads to no image, yet the icon view is shown: the layout depends on the property
    // being given, not on a loaded picture.
    EXPECT_FALSE(view->iconImgView->isHidden());
    EXPECT_DOUBLE_EQ(view->iconImgView->frame().minX(), 10);
    EXPECT_GT(view->labTitle->frame().minX(), view->iconImgView->frame().maxX());
    EXPECT_DOUBLE_EQ(view->labAdvertiserName->frame().minY(), view->labBody->frame().maxY());
    // With an advertiser the centred block is three lines tall, from the top of the title to the
    // bottom of the advertiser, still around 25.
    EXPECT_NEAR((view->labTitle->frame().minY() + view->labAdvertiserName->frame().maxY()) / 2, 25, 1e-9);
    EXPECT_FALSE(view->labAdvertiserName->isHidden());
    EXPECT_FALSE(view->privacyImgView->isHidden());
}

TEST_F(WVNativeCardTest, TheSmallCardCentresATitleOverAOneLineBody) {
    auto view = card<RBAdmobNativeInstallSmallCard>("RBAdmobNativeInstallSmallCard",
                                                    {{"title", text("Title")}, {"text", text("Short")}}, false, 351);
    ASSERT_TRUE(view);
    const double body = view->labBody->frame().height();
    // Makes sure that the body fits on one line, since the centring formula below is checked for
    // that case.
    ASSERT_LT(body, 20);
    // The title is 20 high and the block is centred in a height of 70. A body 16 high would put
    // the title at (70 - 36) / 2 = 17.
    EXPECT_NEAR(view->labTitle->frame().minY(), (70 - (body + 20)) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(view->labBody->frame().minY(), view->labTitle->frame().maxY());
    EXPECT_DOUBLE_EQ(view->labTitle->frame().minX(), 10);
    EXPECT_DOUBLE_EQ(view->labButtonTitle->frame().maxX(), 351 - 8);
    // Half the height as radius gives the button fully rounded ends.
    EXPECT_DOUBLE_EQ(view->labButtonTitle->layer().cornerRadius(), view->labButtonTitle->frame().height() / 2);
}

TEST_F(WVNativeCardTest, TheSmallCardWithAnAdvertiserCentresDownToIt) {
    auto view = card<RBAdmobNativeInstallSmallCard>(
        "RBAdmobNativeInstallSmallCard",
        {{"title", text("Title")}, {"text", text("Short")}, {"advertiserName", text("Maker")}}, false, 351);
    ASSERT_TRUE(view);
    EXPECT_DOUBLE_EQ(view->labAdvertiserName->frame().minY(), view->labBody->frame().maxY() + 4);
    // Here the centred block includes the advertiser and the gap of 4 above it. Its middle is at
    // 35, half of the 70 used for the plain card.
    EXPECT_NEAR((view->labTitle->frame().minY() + view->labAdvertiserName->frame().maxY()) / 2, 35, 1e-9);
    EXPECT_DOUBLE_EQ(view->labButtonTitle->frame().minY(), 14);
}

// One layout of the large card. The last value is the space expected between its lowest text or
// icon and its bottom edge.
struct LargeCase {
    const char* name;
    bool icon;
    bool privacy;
    double below;
};

class WVLargeCardTest : public WVNativeCardTest, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(WVLargeCardTest, GrowsBelowItsLowestTextOrIcon) {
    WVNativeProperties properties{{"title", text("Title")}, {"text", text("Body")}, {"advertiserName", text("Maker")}};
    if (GetParam().icon) properties["iconimage"] = text("/nowhere/icon.png");
    auto view = card<RBAdmobNativeInstallLargeCard>("RBAdmobNativeInstallLargeCard", properties, GetParam().privacy, 351);
    ASSERT_TRUE(view);
    // The card's height follows whichever ends lower, the body or the icon. If the body ended at
    // 250 and the icon at 260, a card with a privacy icon would be 260 + 27 = 287 high.
    double lowest = view->labBody->frame().maxY();
    if (GetParam().icon) lowest = std::max(lowest, view->iconImgView->frame().maxY());
    EXPECT_DOUBLE_EQ(view->frame().height(), lowest + GetParam().below);
    // The main image keeps a proportion of 600 to 314, so at a width of 351 it is about 183.69
    // high.
    EXPECT_DOUBLE_EQ(view->bigImgView->frame().height(), 351.0 * 314 / 600);
    EXPECT_EQ(view->privacyImgView->isHidden(), !GetParam().privacy);
    // With the privacy icon the advertiser's line starts 5 below the lowest view, inside the
    // larger bottom space of 27. Its place without the icon is not checked.
    if (GetParam().privacy) {
        EXPECT_DOUBLE_EQ(view->labAdvertiserName->frame().minY(), lowest + 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Privacy, WVLargeCardTest,
                         ::testing::Values(LargeCase{"WithoutPrivacyIcon", false, false, 12},
                                           LargeCase{"WithPrivacyIcon", false, true, 27},
                                           LargeCase{"WithIconAndPrivacyIcon", true, true, 27}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WVNativeCardTest, ContentViewsListTheMainImageTwiceWhenThereIsOne) {
    auto small = card<RBAdmobNativeInstallSmallCard>("RBAdmobNativeInstallSmallCard", {});
    auto large = card<RBAdmobNativeInstallLargeCard>("RBAdmobNativeInstallLargeCard", {});
    ASSERT_TRUE(small && large);
    auto withoutImage = small->contentViews().value();
    EXPECT_EQ(withoutImage.size(), 6u);
    auto withImage = large->contentViews().value();
    // The image view stands in the list once as the main image and once as the video view, so the
    // six views of a card without an image become eight. Code that goes through the list meets it
    // twice.
    ASSERT_EQ(withImage.size(), 8u);
    EXPECT_EQ(withImage[5], large->bigImgView);
    EXPECT_EQ(withImage[6], large->bigImgView);
}

TEST_F(WVNativeCardTest, TheAccessorsTagTheirViewsEveryTime) {
    auto view = card<RBGiftAdCard>("RBGiftAdCard", {});
    ASSERT_TRUE(view);
    const auto views = view->contentViews().value();
    // Clearing the tags first proves that each accessor writes its tag itself when called and does
    // not rely on one set while the card was built.
    for (const auto& v : views) v->setTag(0);
    EXPECT_EQ(view->nativeTitleTextLabel()->tag(), 20250201);
    EXPECT_EQ(view->nativeAdvertiserNameLabel()->tag(), 20250202);
    EXPECT_EQ(view->nativeMainTextLabel()->tag(), 20250203);
    EXPECT_EQ(view->nativeCallToActionTextLabel()->tag(), 20250204);
    EXPECT_EQ(view->nativeIconImageView()->tag(), 20250205);
    EXPECT_EQ(view->nativeMainImageView()->tag(), 20250206);
    // The main image and the video share one view, which the accessor above has just tagged.
    // Clearing it again shows that the video accessor sets the tag as well.
    view->bigImgView->setTag(0);
    EXPECT_EQ(view->nativeVideoView()->tag(), 20250206);
    EXPECT_EQ(view->nativePrivacyInformationIconImageView()->tag(), 20250207);
    EXPECT_EQ(view->nativePrivacyCorner(), 8);
}

TEST_F(WVNativeCardTest, NoRegisteredInterfaceFileGivesNoCard) {
    EXPECT_EQ(WVNativeBaseView::initWithNib("NoSuchCard"), nullptr);
    EXPECT_EQ(WVNativeBaseView::makeCard("NoSuchCard"), nullptr);
}

// ---- Self-promotion ----

class WVSelfPromotionTest : public WVNativeTest {
protected:
    // Replaces the system's URL opener. The first function answers whether a URL can be opened,
    // from the installed set; the second notes the URL in opened and reports success at once.
    void SetUp() override {
        WVNativeTest::SetUp();
        platform::Application::shared().setURLOpener(
            {[this](std::string_view url) { return installed.count(std::string(url)) > 0; },
             [this](const std::string& url, std::function<void(bool)> done) {
                 opened.push_back(url);
                 if (done) done(true);
             }});
    }
    // Offers the given apps by making them the "self_ad" list of a new remote dictionary.
    void promote(platform::Array entries) {
        manager().setRemoteConfigDic(std::make_shared<const platform::Dict>(platform::Dict{{"self_ad", entries}}));
    }
    // A null package leaves the key out of the entry instead of storing an empty text, and icon =
    // false does the same for the icon.
    static platform::Dict app(const char* package, bool icon = true) {
        platform::Dict entry{{"app_name", "Planner"}, {"app_des", "Plan your day"}, {"action", "Get"},
                             {"app_cover", "/nowhere/cover.png"}, {"market_url", "store://planner"}};
        if (icon) entry.set("app_icon", "/nowhere/icon.png");
        if (package) entry.set("package", package);
        return entry;
    }
    // One request of the self-promotion source: the card's adapter, or none with the error.
    std::shared_ptr<WVSelfNativeAdapter> request() {
        // Loader and recorder are new for each request, so an ad or error from an earlier one
        // cannot be mistaken for this answer. The source answers inside the call, so the result
        // can be read straight after it.
        auto loader = std::make_shared<WVSelfNative>();
        auto delegate = std::make_shared<Recorder>();
        loader->setDelegate(delegate);
        loader->requestAdWithLoaderInfo({});
        error = delegate->error;
        return delegate->ad ? std::dynamic_pointer_cast<WVSelfNativeAdapter>(delegate->ad->adAdapter()) : nullptr;
    }
    // How often an app has been shown, read from the stored dictionary under its package. A tap
    // writes to the same number.
    static int64_t count(const std::string& package) {
        return platform::UserDefaults::standardUserDefaults()
            .objectForKey(WVAdsLibUserDefault::kRecommendedListKey)[package]
            .integerValue();
    }

    struct Recorder : WVBaseNativeDelegate {
        std::shared_ptr<WVNativeAd> ad;
        std::optional<platform::Error> error;
        void nativeObjectDidLoadAd(WVBaseNative&, const std::shared_ptr<WVNativeAd>& a) override { ad = a; }
        void nativeObjectDidFailToLoadAdWithError(WVBaseNative&, const platform::Error& e) override { error = e; }
    };
    // The URLs the system claims it can open. Tests put both an app's own scheme and a store page
    // in it, so it stands for more than installed apps.
    std::set<std::string> installed;
    std::vector<std::string> opened;
    std::optional<platform::Error> error;
};

TEST_F(WVSelfPromotionTest, AnAppIsOfferedUntilItsTenthShowing) {
    promote({app("com.maker.planner")});
    // Nine showings are already stored, so this request is the last to succeed: attaching the card
    // makes the count 10, and the next request finds nothing to offer.
    platform::UserDefaults::standardUserDefaults().setObject(WVAdsLibUserDefault::kRecommendedListKey,
                                                             platform::Dict{{"com.maker.planner", 9}});
    auto adapter = request();
    ASSERT_TRUE(adapter);
    const auto properties = adapter->properties();
    EXPECT_EQ(std::get<platform::Value>(properties.at("title")).stringValue(), "Planner");
    EXPECT_EQ(std::get<platform::Value>(properties.at("placementID")).stringValue(), "com.maker.planner");
    auto view = std::make_shared<platform::View>();
    // The showing is counted when the card is attached to a view. A request alone does not use one
    // up.
    EXPECT_TRUE(adapter->willAttachToView(view));
    EXPECT_EQ(count("com.maker.planner"), 10);
    EXPECT_EQ(view->gestureRecognizers().size(), 1u) << "the whole card is one tap area";
    EXPECT_FALSE(request());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "WVSelfNative");
    EXPECT_EQ(error->code, 1000);
    EXPECT_EQ(error->localizedDescription, "No self Ads");
}

TEST_F(WVSelfPromotionTest, OneTapHidesTheAppForGoodAndOpensItsStorePage) {
    promote({app("com.maker.planner")});
    installed.insert("store://planner");
    auto adapter = request();
    ASSERT_TRUE(adapter);
    adapter->willAttachToView(std::make_shared<platform::View>());
    adapter->tapSelfAd();
    // Attaching had counted one showing, and the tap lifts the count straight to 10, the same
    // limit that ends the offers after ten showings.
    EXPECT_EQ(count("com.maker.planner"), 10);
    EXPECT_EQ(opened, Strings{"store://planner"});
    EXPECT_FALSE(request());
    EXPECT_EQ(WVAdsLibUserDefault::getAdClickCount(), 0) << "no ad click";
}

TEST_F(WVSelfPromotionTest, AnInstalledAppIsSkipped) {
    promote({app("com.maker.planner"), app("com.maker.notes")});
    // An app counts as installed when its package followed by "://" can be opened. The search then
    // goes on to the next entry of the list.
    installed.insert("com.maker.planner://");
    auto adapter = request();
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->selfNativeAd()->package, "com.maker.notes");
}

TEST_F(WVSelfPromotionTest, AnAppWithoutPackageIsOfferedEveryTimeAndCountedUnderTheEmptyKey) {
    promote({app(nullptr)});
    // Twelve rounds go past the limit of ten. The showings are counted under the empty key, but
    // the count does not stop an app without a package from being offered.
    for (int i = 0; i < 12; ++i) {
        auto adapter = request();
        ASSERT_TRUE(adapter) << i;
        adapter->willAttachToView(std::make_shared<platform::View>());
    }
    EXPECT_EQ(count(""), 12);
}

TEST_F(WVSelfPromotionTest, AMissingIconFails) {
    promote({app("com.maker.planner", false)});
    // The entry is complete apart from its icon, and that alone makes it unusable. With no other
    // app in the list the request ends in the same code 1000 as an exhausted list.
    EXPECT_FALSE(request());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 1000);
}

TEST_F(WVSelfPromotionTest, ANumericPackageIsItsText) {
    auto entry = app(nullptr);
    // The remote value is a number, while the stored counts are looked up by text. Both sides must
    // use "12345", or the tap's 10 would not be found by the next request.
    entry.set("package", 12345);
    promote({entry});
    auto adapter = request();
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter->selfNativeAd()->package, "12345");
    adapter->tapSelfAd();
    EXPECT_EQ(count("12345"), 10);
    EXPECT_FALSE(request()) << "its count is kept under its text";
}

TEST_F(WVSelfPromotionTest, TheWholeNativeRoadRunsOnTheSelfPromotionSource) {
    // The entry "s" has no unit in the table that SetUp wrote. The walk still reaches the
    // self-promotion source, which takes its ad from the remote "self_ad" list.
    configure(R"({"N": ["s"]})");
    promote({app("com.maker.planner")});
    walk(manager_, false);
    ASSERT_EQ(cards.size(), 1u);
    auto view = std::dynamic_pointer_cast<RBAdmobNativeInstallSmallCard>(cards[0]);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->labTitle->text(), "Planner");
    EXPECT_EQ(view->labBody->text(), "Plan your day");
    // Delivering the card has counted one showing, so the manager's own path attaches the ad and
    // the test need not.
    EXPECT_EQ(count("com.maker.planner"), 1);
}

// The five cards filled with a self-promotion ad, as pictures in the build folder.
TEST_F(WVSelfPromotionTest, WritesPicturesOfTheFiveCards) {
    const char* build = std::getenv("VESK_BUILD_DIR");
    // Without the environment variable the pictures go below the current folder. The sample images
    // are read from a "bundle" folder beside "ad-cards", so the two share one parent.
    const auto folder = (build ? std::filesystem::path(build) : std::filesystem::current_path()) / "ad-cards";
    std::filesystem::create_directories(folder);
    registerWVNativeCards();
    for (const char* name : {"KRBannerView", "RBBannerView", "RBAdmobNativeInstallSmallCard",
                             "RBAdmobNativeInstallLargeCard", "RBGiftAdCard"}) {
        auto view = WVNativeBaseView::makeCard(name);
        ASSERT_TRUE(view) << name;
        auto entry = app("com.maker.planner");
        const auto bundle = folder.parent_path() / "bundle";
        entry.set("app_icon", (bundle / "Images" / "AppIcon@2x.png").string());
        entry.set("app_cover", (bundle / "WVAdsLib.bundle" / "ads_top_bg@2x.png").string());
        // The adapter is a local of the loop body and the card is filled from it, so waiting,
        // layout and snapshot all happen before the body ends.
        WVSelfNativeAdapter adapter(WVObject::deserialize<RBSelfNativeAd>(entry));
        auto& card = dynamic_cast<WVNativeBaseView&>(*view);
        card.retrieveAdViewWithAdapter(adapter);
        // The images are not there as soon as the card is filled, so the main loop runs until they
        // are. Cards without a main image have a null view for it and wait for the icon alone.
        testsupport::runMainLoopUntil([&] {
            return card.iconImgView->image() && (!card.bigImgView || card.bigImgView->image());
        });
        view->layoutIfNeeded();
        auto picture = platform::snapshotView(*view, 2);
        ASSERT_TRUE(picture) << name;
        auto png = platform::ImageCodec::encodePNG(*picture);
        ASSERT_TRUE(png) << name;
        const auto path = folder / (std::string(name) + ".png");
        ASSERT_TRUE(platform::FileManager::writeData(path.string(), *png)) << path;
    }
}

}  // namespace
