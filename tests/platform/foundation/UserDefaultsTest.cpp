#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/foundation/ApplicationLifecycle.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempSandbox.h"

using platform::Array;
using platform::Data;
using platform::Date;
using platform::Dict;
using platform::UserDefaults;
using platform::Value;

namespace {

class UserDefaultsTest : public testsupport::MainLoopFixture {
protected:
    testsupport::TempSandbox box;
    std::string folder = (box.path() / "Library" / "Preferences").string();

    void TearDown() override {
        platform::Locale::setPreferredLanguagesForTesting(std::nullopt);
        MainLoopFixture::TearDown();
    }
    // The app starting again: a new store reads the same file.
    std::unique_ptr<UserDefaults> restart() { return std::make_unique<UserDefaults>(folder, "com.vesk.test"); }
};

}  // namespace

TEST_F(UserDefaultsTest, EveryKindSurvivesARestart) {
    Dict syncDate{{"iCloud", Date{1705309200.5}}, {"google", Date{1.0}}};
    Dict tricky{{"$data", "not data"}, {"$$x", 1}, {"plain", Array{1, "two", false}}};
    {
        auto d = restart();
        d->setBool("healthOn", true);
        d->setInteger("launchCount", 12);
        d->setFloat("kSoundEffectVolume", 0.7f);
        d->setDouble("weight", 81.25);
        d->setDouble("bad", std::nan(""));
        d->setObject("userLanguage", "zh-Hans");
        d->setObject("KGalleryImageData", Data::fromString(std::string("\0\x01\xff", 3)));
        d->setObject("installDate", Date{1705309200.25});
        d->setObject("syncedAcountArr", Array{"a@b.c", 3});
        d->setObject("syncDate", syncDate);
        d->setObject("tricky", tricky);
        EXPECT_TRUE(d->synchronize());
    }
    auto d = restart();
    EXPECT_TRUE(d->boolForKey("healthOn"));
    EXPECT_TRUE(d->objectForKey("healthOn").isBool());
    EXPECT_EQ(d->integerForKey("launchCount"), 12);
    EXPECT_FLOAT_EQ(d->floatForKey("kSoundEffectVolume"), 0.7f);
    EXPECT_DOUBLE_EQ(d->doubleForKey("weight"), 81.25);
    EXPECT_TRUE(std::isnan(d->doubleForKey("bad")));
    EXPECT_EQ(d->stringForKey("userLanguage"), "zh-Hans");
    EXPECT_EQ(d->dataForKey("KGalleryImageData"), Data::fromString(std::string("\0\x01\xff", 3)));
    EXPECT_EQ(d->dateForKey("installDate"), (Date{1705309200.25}));
    EXPECT_EQ(d->arrayForKey("syncedAcountArr"), (Array{"a@b.c", 3}));
    EXPECT_EQ(d->dictionaryForKey("syncDate"), syncDate);
    EXPECT_EQ(d->dictionaryForKey("tricky"), tricky);
}

TEST_F(UserDefaultsTest, AbsentKeysReadAsZeroAndTypedReadersConvertLikeThePlatform) {
    auto d = restart();
    EXPECT_FALSE(d->hasKey("missing"));
    EXPECT_FALSE(d->boolForKey("missing"));
    EXPECT_EQ(d->integerForKey("missing"), 0);
    EXPECT_EQ(d->floatForKey("missing"), 0.0f);
    EXPECT_EQ(d->stringForKey("missing"), std::nullopt);
    EXPECT_EQ(d->arrayForKey("missing"), std::nullopt);

    d->setObject("count", "12");
    d->setObject("flag", "YES");
    d->setInteger("number", 5);
    EXPECT_EQ(d->integerForKey("count"), 12);
    EXPECT_TRUE(d->boolForKey("flag"));
    EXPECT_EQ(d->stringForKey("number"), "5");
    EXPECT_EQ(d->arrayForKey("number"), std::nullopt);
    EXPECT_EQ(d->dataForKey("count"), std::nullopt);
    d->setObject("mixed", Array{"a", 1});
    EXPECT_EQ(d->stringArrayForKey("mixed"), std::nullopt);
    d->setObject("texts", Array{"a", "b"});
    EXPECT_EQ(d->stringArrayForKey("texts"), (std::vector<std::string>{"a", "b"}));

    d->setObject("count", Value());  // null removes
    d->removeObjectForKey("flag");
    EXPECT_FALSE(d->hasKey("count"));
    EXPECT_FALSE(d->hasKey("flag"));
}

TEST_F(UserDefaultsTest, AFailedWriteKeepsThePreviousFileAndTriesAgain) {
    auto d = restart();
    d->setInteger("launchCount", 1);
    ASSERT_TRUE(d->synchronize());
    d->setInteger("launchCount", 2);
    platform::setAtomicRenameFailsForTesting(true);
    EXPECT_FALSE(d->synchronize());
    platform::setAtomicRenameFailsForTesting(false);
    EXPECT_EQ(restart()->integerForKey("launchCount"), 1);  // the crash left the old file whole
    EXPECT_EQ(d->integerForKey("launchCount"), 2);          // the value is still held
    EXPECT_TRUE(d->synchronize());
    EXPECT_EQ(restart()->integerForKey("launchCount"), 2);
}

TEST_F(UserDefaultsTest, RemovingTheDomainEmptiesItButKeepsTheLanguages) {
    platform::Locale::setPreferredLanguagesForTesting(std::vector<std::string>{"ar-EG", "en"});
    auto d = restart();
    EXPECT_EQ(d->stringArrayForKey("AppleLanguages"), (std::vector<std::string>{"ar-EG", "en"}));
    d->setObject("AppleLanguages", Array{"fr"});  // the app's own value wins while it is there
    d->setBool("NotFirstLanuch", true);
    ASSERT_TRUE(d->synchronize());
    EXPECT_EQ(d->stringArrayForKey("AppleLanguages"), (std::vector<std::string>{"fr"}));

    d->removePersistentDomainForName("com.other.app");  // not ours
    EXPECT_TRUE(d->boolForKey("NotFirstLanuch"));
    d->removePersistentDomainForName("com.vesk.test");
    EXPECT_FALSE(d->hasKey("NotFirstLanuch"));
    EXPECT_EQ(d->stringArrayForKey("AppleLanguages"), (std::vector<std::string>{"ar-EG", "en"}));
    ASSERT_TRUE(d->synchronize());
    auto again = restart();
    EXPECT_EQ(again->dictionaryRepresentation(), (Dict{{"AppleLanguages", Array{"ar-EG", "en"}}}));
}

TEST_F(UserDefaultsTest, ChangesAreWrittenSoonAfterAndWhenTheAppLeaves) {
    auto d = restart();
    d->setInteger("att_app_launch_time", 3);
    EXPECT_FALSE(std::filesystem::exists(d->filePath()));
    advance(UserDefaults::kFlushDelay);
    EXPECT_EQ(restart()->integerForKey("att_app_launch_time"), 3);

    // The standard store is also written when the app goes to the background.
    UserDefaults::resetStandardForTesting(folder, "com.vesk.test");
    auto& standard = UserDefaults::standardUserDefaults();
    EXPECT_EQ(standard.domain(), "com.vesk.test");
    standard.setInteger("att_app_launch_time", 4);
    platform::ApplicationLifecycle::shared().enterBackground();
    EXPECT_EQ(restart()->integerForKey("att_app_launch_time"), 4);
    UserDefaults::resetStandardForTesting();
}

// A damaged file is kept aside, never replaced by the next write: the settings it holds can still be saved.
TEST_F(UserDefaultsTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    const std::string file = folder + "/com.vesk.test.json";
    auto asides = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) {
            std::string name = e.path().filename().string();
            if (name.starts_with("com.vesk.test.json.unreadable-")) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::string damaged = "{\"launchCount\": 3, \"userLanguage\": \"ar\",";
    std::ofstream(file) << damaged;
    {
        auto d = restart();
        EXPECT_FALSE(d->hasKey("launchCount"));
        d->setInteger("launchCount", 1);
        ASSERT_TRUE(d->synchronize());
    }
    EXPECT_EQ(restart()->integerForKey("launchCount"), 1);
    ASSERT_EQ(asides(), std::vector<std::string>{"com.vesk.test.json.unreadable-20240115T090000Z"});
    std::ifstream kept(folder + "/" + asides()[0]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);

    // A file that is not a dictionary counts as damaged too; only the newest few copies stay.
    for (int i = 0; i < 4; ++i) {
        std::ofstream(file) << "[1, 2]";
        clock().advanceWallMs(60'000);
        EXPECT_FALSE(restart()->hasKey("launchCount"));
    }
    EXPECT_EQ(asides(), (std::vector<std::string>{"com.vesk.test.json.unreadable-20240115T090200Z",
                                                  "com.vesk.test.json.unreadable-20240115T090300Z",
                                                  "com.vesk.test.json.unreadable-20240115T090400Z"}));
}

// The set just logged goes to disk on the loop's next turn, once for all the changes of this turn.
TEST_F(UserDefaultsTest, SynchronizeThisTurnWritesOnTheNextTurnOnce) {
    auto d = restart();
    d->setObject("unfinished", Dict{{"sets", 1}});
    d->synchronizeThisTurn();
    d->setObject("unfinished", Dict{{"sets", 2}});
    d->synchronizeThisTurn();
    EXPECT_FALSE(std::filesystem::exists(d->filePath()));
    drain();
    EXPECT_EQ(restart()->dictionaryForKey("unfinished")->get("sets").integerValue(), 2);
    std::filesystem::remove(d->filePath());
    drain();  // nothing changed since: no second write
    EXPECT_FALSE(std::filesystem::exists(d->filePath()));
    d->setObject("unfinished", Dict{{"sets", 3}});
    d->synchronizeThisTurn();
    drain();
    EXPECT_EQ(restart()->dictionaryForKey("unfinished")->get("sets").integerValue(), 3);
}

TEST_F(UserDefaultsTest, IsSafeUnderConcurrentUse) {
    auto d = restart();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            std::string key = "thread" + std::to_string(t);
            for (int i = 1; i <= 200; ++i) {
                d->setInteger(key, i);
                d->setObject("shared", Dict{{"by", t}, {"i", i}});
                EXPECT_EQ(d->integerForKey(key), i);
                (void)d->dictionaryForKey("shared");
                if (i % 50 == 0) {
                    EXPECT_TRUE(d->synchronize());
                }
            }
        });
    }
    for (auto& t : threads) t.join();
    ASSERT_TRUE(d->synchronize());
    auto again = restart();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(again->integerForKey("thread" + std::to_string(t)), 200);
    EXPECT_EQ(again->dictionaryForKey("shared")->get("i").integerValue(), 200);
}
