#include <gtest/gtest.h>

#include <algorithm>

#include "app/Tool/VeskSpecialText.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskLanguageModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ObjectMapper.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/programs/vesk-content/core/ContentFixture.h"
#include "tests/support/CurrentSandbox.h"

using platform::Value;

namespace {

// The packed real content as the app's package, in a fresh sandbox with a fresh data manager.
class ContentAppReadersTest : public ::testing::Test {
protected:
    ContentAppReadersTest() {
        platform::Bundle::resetForTesting();
        platform::Bundle::setMainPath(contenttest::packedRealBundle());
        platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
        VeskDataManager::resetForTesting();
    }
    ~ContentAppReadersTest() override {
        VeskDataManager::resetForTesting();
        platform::UserDefaults::resetStandardForTesting();
        platform::Bundle::resetForTesting();
    }

    testsupport::CurrentSandbox sandbox_;
};

}  // namespace

TEST_F(ContentAppReadersTest, TheDataManagerReadsEveryLanguageRecipesAndTheIndexMapAsPacked) {
    auto& manager = VeskDataManager::sharedInstance();
    for (int64_t language = 1; language <= 16; ++language) {
        const auto& expected = contenttest::realPackage().catalogues.at(VeskLanguageModel(language).actionFileName);
        auto entries = manager.getExercisesWithLanguage(language);
        ASSERT_EQ(entries.size(), expected.size()) << "language " << language;
        for (size_t i = 0; i < entries.size(); ++i) {
            platform::Dict read = platform::ObjectMapper::toDict(*entries[i]);
            for (const auto& [key, value] : *expected[i].asDict()) {
                // The entry gives its name and introduction with the data's escapes turned back.
                bool filtered = key == "name" || key == "introduce";
                EXPECT_EQ(read.get(key), filtered ? Value(filterSpecialText(value.stringValue())) : value)
                    << "language " << language << ", exercise " << entries[i]->ID << ", " << key;
            }
        }
    }

    platform::UserDefaults::standardUserDefaults().setObject("userLanguage", "id-ID");
    VeskDataManager::clearCache();
    auto recipe = VeskDataManager::getRecipDataWithActionId(10064);
    ASSERT_TRUE(recipe);
    auto& recipes = contenttest::realPackage().recipes.at("in_ID");
    auto it =
        std::find_if(recipes.begin(), recipes.end(), [](const Value& r) { return r["rid"].stringValue() == "10064"; });
    ASSERT_NE(it, recipes.end());
    EXPECT_EQ(Value(recipe->dictionary), *it);

    for (const auto& entry : contenttest::realPackage().catalogues.at("en")) {
        auto mapping = manager.getActionMappingModelWithId(entry["id"].stringValue());
        ASSERT_TRUE(mapping) << entry["id"].stringValue();
        EXPECT_EQ(mapping->version, "1");
    }
    EXPECT_TRUE(VeskDataManager::unzipExerciseImage());
}
