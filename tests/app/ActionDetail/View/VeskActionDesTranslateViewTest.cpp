/*
 * Taps the translate box and compares its title, and the texts it passes to its callback, with a
 * recipe written into a test package. A test first sets the language and the package, then builds
 * the box, which gets its English texts directly, and then taps. The callback's calls are
 * collected in one list, so their order and number are checked along with their content. The clock
 * is moved by hand, because a tap that follows another too closely does not count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ActionDetail/View/VeskActionDesTranslateView.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/Control.h"
#include "tests/app/data/VeskDataFixture.h"
#include "tests/support/MainLoopFixture.h"

namespace {

using Texts = std::vector<std::string>;

// One call of the callback. The defaulted comparison covers all four members, so whole lists of
// calls can be compared at once.
struct Handed {
    std::string preparation;
    Texts executions;
    Texts tips;
    bool isRTL;
    bool operator==(const Handed&) const = default;
};

// The same texts that makeBox gives the box. The flag is false even when the app runs in Arabic,
// since the texts handed back are English.
const Handed kEnglish{"Lie back", {"Press", "Lower"}, {"Brace"}, false};

class VeskTranslateBox : public VeskDataFixture {
protected:
    // A package whose exercise 10015 has a recipe in the language's folder, with the data's escapes.
    void usePackage(const std::string& code, const std::string& folder, const std::string& intro) {
        for (const char* language : {"en", "ar", "pl"}) {
            writeStrings(language, {{"vesk_translate_to_x_via_google", "To %@"}, {"vesk_translated_language", "In %@"}});
        }
        setAppLanguage(code);
        // The last argument ties exercise 10015 to recipe 15, which is the rid of the one recipe
        // written here.
        writePackage({{"en", {exercise(10015, "Bench Press")}}},
                     {{folder, {platform::Dict{{"rid", "15"}, {"intro", intro}}}}}, platform::Dict{{"10015", 15}});
    }
    std::shared_ptr<VeskActionDesTranslateView> makeBox(int64_t actionId = 10015) {
        auto box = std::make_shared<VeskActionDesTranslateView>();
        box->actionId = actionId;
        box->enPreparation = kEnglish.preparation;
        box->enExecutions = kEnglish.executions;
        box->enTips = kEnglish.tips;
        box->translatedTextClosure = [this](const std::string& p, const Texts& e, const Texts& t, bool rtl) {
            handed.push_back({p, e, t, rtl});
        };
        return box;
    }
    void tap(VeskActionDesTranslateView& box) {
        box.translateBtn()->sendActionsForControlEvents(platform::kControlEventTouchUpInside);
    }
    void tapLater(VeskActionDesTranslateView& box) {
        // 0.6 seconds is just past the half second in which a further tap is ignored.
        time.advance(0.6);
        tap(box);
    }

    testsupport::ManualTime time;
    std::vector<Handed> handed;
};

struct Language {
    const char* code;
    const char* folder;
    const char* name;
    bool isRTL;
};

class VeskTranslateLanguages : public VeskTranslateBox, public ::testing::WithParamInterface<Language> {};

// The translated texts arrive unescaped, with the flag of the language; switching back hands the English.
TEST_P(VeskTranslateLanguages, HandTranslatedAndEnglishTexts) {
    // In a raw string each \n stays two characters, as in the data. A double one parts
    // preparation, steps and tips, a single one parts entries, so the middle part becomes S1 and
    // S2 "x".
    usePackage(GetParam().code, GetParam().folder, R"(It\'s prep\n\nS1\nS2 \"x\"\n\nT1\nT2)");
    auto box = makeBox();
    // Building the box hands over nothing; the first call comes with the first tap.
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(box->titleLabel()->text(), std::string("To ") + GetParam().name);
    tap(*box);
    EXPECT_EQ(box->titleLabel()->text(), std::string("In ") + GetParam().name);
    EXPECT_TRUE(box->translateBtn()->isSelected());
    tapLater(*box);
    EXPECT_EQ(handed, (std::vector<Handed>{{"It's prep", {"S1", "S2 \"x\""}, {"T1", "T2"}, GetParam().isRTL}, kEnglish}));
    EXPECT_EQ(box->titleLabel()->text(), std::string("To ") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Box, VeskTranslateLanguages,
                         ::testing::Values(Language{"ar", "ar", "العربية", true}, Language{"pl", "pl", "Polski", false}),
                         [](const auto& info) { return std::string(info.param.code); });

TEST_F(VeskTranslateBox, TapsWithinHalfASecondSwitchOnce) {
    usePackage("pl", "pl", R"(P\n\nS\n\nT)");
    auto box = makeBox();
    tap(*box);
    time.advance(0.3);
    tap(*box);
    EXPECT_EQ(handed.size(), 1u);
    // Had the second tap counted, there would be two calls and the box would be back in English.
    EXPECT_TRUE(box->isTranslatedObs().value());
}

TEST_F(VeskTranslateBox, ThreeTapsLookTheRecordUpOnce) {
    usePackage("pl", "pl", R"(P\n\nS\n\nT)");
    auto box = makeBox();
    tap(*box);
    // Another recipe from now on: the box keeps what it looked up first.
    VeskDataManager::clearCache();
    // With the cache cleared, a new lookup would give Q, R and U, so the third call tells whether
    // the box asked again.
    usePackage("pl", "pl", R"(Q\n\nR\n\nU)");
    tapLater(*box);
    tapLater(*box);
    const Handed translated{"P", {"S"}, {"T"}, false};
    EXPECT_EQ(handed, (std::vector<Handed>{translated, kEnglish, translated}));
}

TEST_F(VeskTranslateBox, WithoutARecordTheTranslationIsEmpty) {
    usePackage("ar", "ar", R"(P\n\nS\n\nT)");
    auto box = makeBox(10099);
    tap(*box);
    // The flag follows the app's language and not the record, so it is true although the texts are
    // empty.
    EXPECT_EQ(handed, (std::vector<Handed>{{"", {}, {}, true}}));
    EXPECT_EQ(box->titleLabel()->text(), "In العربية");
}

TEST_F(VeskTranslateBox, WithoutACallbackTapsStillSwitchTheTitles) {
    usePackage("pl", "pl", R"(P)");
    auto box = makeBox();
    box->translatedTextClosure = nullptr;
    tap(*box);
    EXPECT_EQ(box->titleLabel()->text(), "In Polski");
    EXPECT_TRUE(handed.empty());
}

}  // namespace
