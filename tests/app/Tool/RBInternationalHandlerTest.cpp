#include <gtest/gtest.h>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskLanguageModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/View.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

class RBInternationalHandlerTest : public VeskDataFixture {
protected:
    RBInternationalHandlerTest() {
        for (const char* folder : {"en", "de", "ar", "pt-BR", "id", "zh-Hans", "zh-Hant"}) {
            writeStrings(folder, {{"folder", folder}});
        }
        writeEmptyProfile();
        VeskDataManager::setUserWeightUnit(0);  // pounds, as a user in the United States would have them
    }
    ~RBInternationalHandlerTest() override {
        platform::Locale::setPreferredLanguagesForTesting(std::nullopt);
        platform::View::setDefaultSemanticContentAttribute(platform::SemanticContentAttribute::Unspecified);
    }

    static std::string storedCode() { return RBInternationalHandler::userLanguage(); }
    static std::string loadedFolder() {
        auto bundle = RBInternationalHandler::bundle();
        return bundle ? bundle->localizedStringForKey("folder", "", "Localizable") : "(none)";
    }
};

struct FirstRunCase {
    const char* preferred;
    const char* code;
    const char* folder;
    int64_t id;
};

class RBInternationalFirstRun : public RBInternationalHandlerTest,
                                public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(RBInternationalFirstRun, StoresTheCodeAndLoadsItsFolder) {
    const auto& c = GetParam();
    platform::Locale::setPreferredLanguagesForTesting(std::vector<std::string>{c.preferred, "de"});
    RBInternationalHandler::initUserLanguage();
    EXPECT_EQ(storedCode(), c.code);
    EXPECT_EQ(loadedFolder(), c.folder);
    EXPECT_EQ(RBInternationalHandler::currentAppLanguage(), c.id);
    EXPECT_EQ(VeskLanguageModel::currentAppLanguage(), c.id);
    EXPECT_EQ(VeskDataManager::getUserWeightUnit(), 1);
    EXPECT_EQ(VeskDataManager::getUserHeightUnit(), 0u);  // centimetres
    EXPECT_EQ(RBInternationalHandler::isNeedRTL(), c.id == 5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RBInternationalFirstRun,
    ::testing::Values(FirstRunCase{"pt-PT", "pt", "pt-BR", 14}, FirstRunCase{"zh-Hant-TW", "zh-Hant", "zh-Hant", 7},
                      FirstRunCase{"zh-HK", "zh-Hant", "zh-Hant", 7}, FirstRunCase{"zh-Hans-CN", "zh-Hans", "zh-Hans", 6},
                      FirstRunCase{"id-ID", "id-ID", "id", 9}, FirstRunCase{"sv-SE", "en", "en", 1},
                      FirstRunCase{"ar-EG", "ar", "ar", 5}, FirstRunCase{"de-AT", "de", "de", 2},
                      FirstRunCase{"en-US", "en", "en", 1}));

TEST_F(RBInternationalHandlerTest, LaterLaunchKeepsTheStoredCodeAndUnits) {
    platform::Locale::setPreferredLanguagesForTesting(std::vector<std::string>{"de-DE"});
    setAppLanguage("pt-BR");  // not written by the app itself: its folder, but language id 1
    RBInternationalHandler::initUserLanguage();
    EXPECT_EQ(storedCode(), "pt-BR");
    EXPECT_EQ(loadedFolder(), "pt-BR");
    EXPECT_EQ(RBInternationalHandler::currentAppLanguage(), 1);
    EXPECT_EQ(VeskDataManager::getUserWeightUnit(), 0);

    setAppLanguage("xx");  // no such folder: every text is English
    EXPECT_EQ(RBInternationalHandler::bundle(), nullptr);
    EXPECT_EQ(localizedText("folder"), "en");
}

TEST_F(RBInternationalHandlerTest, EnglishFillsMissingEmptyAndUntranslatedTexts) {
    writeStrings("en", {{"delete", "Delete"}, {"well_done", "Well done!"}, {"add_a_set", "Add a set"}});
    writeStrings("ar", {{"delete", "حذف"}, {"well_done", "well_done"}, {"add_a_set", ""}});
    setAppLanguage("ar");
    EXPECT_EQ(localizedText("delete"), "حذف");
    EXPECT_EQ(localizedText("well_done"), "Well done!");
    EXPECT_EQ(localizedText("add_a_set"), "Add a set");
    EXPECT_EQ(localizedText("no_such_key"), "no_such_key");
    EXPECT_EQ(localizedText("delete", "OtherTable"), "delete");
}

TEST_F(RBInternationalHandlerTest, NoEnglishBundleGivesNoFallbackText) {
    RBInternationalHandler::resetForTesting();  // never initialised: neither bundle
    EXPECT_EQ(localizedText("delete"), "");
}

TEST_F(RBInternationalHandlerTest, SetUserlanguageLoadsTheFolderOfTheCodeAsItIs) {
    setAppLanguage("en");
    RBInternationalHandler::setUserlanguage("de");
    EXPECT_EQ(storedCode(), "de");
    EXPECT_EQ(loadedFolder(), "de");
    RBInternationalHandler::setUserlanguage("pt");  // no folder rule here: "pt.lproj" does not exist
    EXPECT_EQ(RBInternationalHandler::bundle(), nullptr);
}

TEST_F(RBInternationalHandlerTest, ArabicForcesRightToLeftOnEveryNewView) {
    using platform::SemanticContentAttribute;
    setAppLanguage("ar");
    RBInternationalHandler::applyViewDirection();
    EXPECT_EQ(RBInternationalHandler::directionEmbedded("5 kg"), "\u202B5 kg");
    auto arabic = std::make_shared<platform::View>(platform::Rect{0, 0, 100, 40});
    auto child = std::make_shared<platform::View>(platform::Rect{0, 0, 10, 10});
    EXPECT_EQ(child->semanticContentAttribute(), SemanticContentAttribute::ForceRightToLeft);
    arabic->addSubview(child);
    EXPECT_TRUE(child->isRightToLeft());

    setAppLanguage("en");  // asked afresh, never cached
    RBInternationalHandler::applyViewDirection();
    EXPECT_EQ(RBInternationalHandler::directionEmbedded("5 kg"), "\u202A5 kg");
    auto english = std::make_shared<platform::View>(platform::Rect{0, 0, 100, 40});
    EXPECT_EQ(english->semanticContentAttribute(), SemanticContentAttribute::ForceLeftToRight);
    EXPECT_FALSE(english->isRightToLeft());
    for (const char* code : {"ar-EG", "AR", "he", ""}) {
        platform::UserDefaults::standardUserDefaults().setObject("userLanguage", std::string(code));
        EXPECT_FALSE(RBInternationalHandler::isNeedRTL()) << code;
    }
}

}  // namespace
