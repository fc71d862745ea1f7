// The language list on a navigation stack in a headless window: its order and the marking of the stored
// code, the taps on the current and on another card, the Arabic card's mirrored drawing, the debug label,
// and pictures in English and Arabic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Setting/VeskSettingLanguageViewController.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/data/VeskLanguageModel.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/Train/Logger/VeskLoggerFixture.h"

namespace {

using Language = VeskSettingLanguageViewController;

// Fixture for the language list. It counts the language-change notifications and opens the list
// with a chosen stored code, on a stack deep enough to tell a return to the root from a single
// step back. Tests tap cards by language code, then read the stored values, the marks on the cards
// and the count.
class LanguageList : public VeskLoggerFixture {
protected:
    void SetUp() override {
        VeskLoggerFixture::SetUp();
        // The block changes a member through `this`, so TearDown has to remove it before the
        // fixture is destroyed.
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            AppDelegate::kLanguageChanged, [this](const platform::Notification&) { ++changes; });
    }
    void TearDown() override {
        platform::NotificationCenter::defaultCenter().removeObserver(token_);
        VeskLoggerFixture::TearDown();
    }
    // The list over one more page, so that returning to the root is seen.
    std::shared_ptr<Language> openList(const std::string& stored, const std::string& language = "en") {
        // The app language is set first and the stored code written after it, so the code given
        // here is what the list finds. The two may differ, as with "pt-BR" stored under English
        // texts.
        setAppLanguage(language);
        platform::UserDefaults::standardUserDefaults().setObject("userLanguage", stored);
        // The stack becomes root, plain page, list. Going back one step would leave two
        // controllers, so a count of one proves a return to the root.
        navigation_->pushViewController(platform::ViewController::make<platform::ViewController>(), false);
        auto page = platform::ViewController::make<Language>();
        navigation_->pushViewController(page, false);
        settle();
        // The cards' frames are compared to the point, so layout must be complete.
        window()->layoutIfNeeded();
        return page;
    }
    void tapCard(const std::string& code) {
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("language.card." + code))) << code;
        settle();
    }
    // A missing key reads as an empty string, so a value that was never stored fails the
    // comparison instead of stopping the test.
    static std::string stored(const char* key) { return platform::UserDefaults::standardUserDefaults().stringForKey(key).value_or(""); }

    // Runs on over the whole test and is not cleared when the list is opened again.
    int changes = 0;

private:
    platform::NotificationToken token_;
};

TEST_F(LanguageList, ListsTheSixteenLanguagesInTheirOrder) {
    std::vector<std::string> codes, files;
    for (const auto& row : Language::getLanguageItems()) {
        codes.push_back(row.langShort);
        // The plain list marks nothing; the marking is done on the page's own models when it
        // opens.
        EXPECT_FALSE(row.selected);
        EXPECT_EQ(row.iconName, VeskLanguageModel::initWithLanguage(row.language).nationalFlagImageName);
    }
    // Other tests here find cards by place: 0 for English, 4 for Arabic, 5 for Indonesian and 15
    // for Traditional Chinese. A change of order has to be carried over to them.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "ar", "id-ID", "it", "pt", "ru", "tr", "ja", "ko",
                                               "nl", "pl", "zh-Hans", "zh-Hant"}));
}

struct MarkCase {
    const char* name;
    const char* stored;
    int marked;  // the marked list index; -1: none
};

class LanguageMarking : public LanguageList, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(LanguageMarking, MarksTheRowOfTheStoredCodeOnly) {
    const MarkCase c = GetParam();
    auto page = openList(c.stored);
    ASSERT_EQ(page->languageViews().size(), 16u);
    for (size_t i = 0; i < page->languageViews().size(); ++i) {
        const auto& card = page->languageViews()[i];
        const bool marked = static_cast<int>(i) == c.marked;
        // The tag is the list index plus a base.
        EXPECT_EQ(card->tag(), static_cast<int64_t>(i) + Language::kTagBase);
        EXPECT_EQ(page->languageModels()[i].selected, marked) << i;
        EXPECT_EQ(card->layer().borderWidth(), marked ? 2 : 0) << i;
        EXPECT_EQ(card->selectedImv()->image() != nullptr, marked) << i;
        // Cards are 66 points high and start 78 apart, which leaves a gap of 12. The first starts
        // at 30, the last at 30 + 78 * 15 = 1200.
        EXPECT_DOUBLE_EQ(card->frame().origin.y, 30 + 78.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(card->frame().size.height, 66);
    }
    // With no match the index falls back to 0 although no card is marked, so English counts as the
    // current language.
    EXPECT_EQ(page->selectIndex(), c.marked < 0 ? 0 : c.marked);
}

// "id" and "pt-BR" are near misses of the listed "id-ID" and "pt". They must mark nothing, so
// codes are compared whole and not by their language part.
INSTANTIATE_TEST_SUITE_P(Stored, LanguageMarking,
                         ::testing::Values(MarkCase{"English", "en", 0}, MarkCase{"Indonesian", "id-ID", 5},
                                           MarkCase{"TraditionalChinese", "zh-Hant", 15},
                                           MarkCase{"ShortIndonesian", "id", -1}, MarkCase{"Region", "pt-BR", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LanguageList, TheCurrentCardReturnsToTheRootAndChangesNothing) {
    for (const char* storedCode : {"de", "pt-BR"}) {
        openList(storedCode);
        EXPECT_EQ(tracker_->events.back().first, "language_show");
        // "pt-BR" matches no card, so the current index is 0 and the English card is the one that
        // changes nothing.
        tapCard(std::string(storedCode) == "de" ? "de" : "en");
        EXPECT_EQ(navigation_->viewControllers().size(), 1u) << storedCode;
        // Tapping English over a stored "pt-BR" does not write "en": the old code stays.
        EXPECT_EQ(stored("userLanguage"), storedCode);
        EXPECT_EQ(changes, 0);
    }
}

TEST_F(LanguageList, AnotherCardStoresItReloadsTheTextsAnnouncesAndFlips) {
    auto page = openList("en");
    // Tapped directly and not through `tapCard`, which settles and would let the flip end before
    // the next line looks for it.
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("language.card.ar")));
    EXPECT_FALSE(window()->layer().animationKeys().empty()) << "the window flips";
    settle();
    EXPECT_EQ(stored("userLanguage"), "ar");
    // The name is stored in the language's own script, under a key separate from the code's.
    EXPECT_EQ(stored(Language::kLanguageName), "العربية");
    EXPECT_EQ(RBInternationalHandler::userLanguage(), "ar");
    EXPECT_TRUE(RBInternationalHandler::isNeedRTL()) << "the texts reloaded";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(page->selectIndex(), 4);
    // The mark has moved within the open page: the old choice is cleared as the new one is set.
    for (size_t i = 0; i < page->languageModels().size(); ++i) EXPECT_EQ(page->languageModels()[i].selected, i == 4);
    EXPECT_EQ(navigation_->topViewController(), page) << "the list stays until the app rebuilds";
}

TEST_F(LanguageList, TheArabicCardReadsRightToLeftInEveryLanguage) {
    for (const char* language : {"en", "ar"}) {
        auto page = openList(language, language);
        // These references point into cards that the page holds, so `page` has to stay alive while
        // they are used.
        const auto& arabic = *page->languageViews()[4];
        const auto& english = *page->languageViews()[0];
        const double width = arabic.bounds().size.width;
        // The icon is 25 wide and stands 15 from the right edge. The same numbers are expected in
        // both app languages, so the card's direction comes from its own language and not from the
        // app's.
        EXPECT_DOUBLE_EQ(arabic.iconImv()->frame().origin.x, width - 15 - 25) << language;
        EXPECT_DOUBLE_EQ(arabic.selectedImv()->frame().origin.x, 20) << language;
        EXPECT_LT(arabic.titleLabel()->frame().maxX(), arabic.iconImv()->frame().origin.x);
        EXPECT_DOUBLE_EQ(english.iconImv()->frame().origin.x, 15) << language;
        EXPECT_GT(english.titleLabel()->frame().origin.x, english.iconImv()->frame().maxX());
        keepPNG(std::string("language-") + language);
        // Takes the list and the page below it off, so the next round starts from the root again.
        navigation_->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(LanguageList, TheDebugSwitchNamesEachCardsExerciseFile) {
    for (bool debug : {false, true}) {
        // Written in both rounds, before the list is opened, so the first round does not depend on
        // a value left in the defaults.
        platform::UserDefaults::standardUserDefaults().setBool("debug", debug);
        auto page = openList("en");
        EXPECT_EQ(page->languageViews()[0]->shortNameLabel()->text(), debug ? "en" : "");
        // The label shows the file's code and not the list's: "id-ID" becomes "in_ID", and below
        // "zh-Hant" becomes "zh_TW".
        EXPECT_EQ(page->languageViews()[5]->shortNameLabel()->text(), debug ? "in_ID" : "");
        EXPECT_EQ(page->languageViews()[15]->shortNameLabel()->text(), debug ? "zh_TW" : "");
        navigation_->popToRootViewControllerAnimated(false);
    }
}

}  // namespace
