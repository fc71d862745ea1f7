// The effort panel: the sentence of each value, configure and tap sequences against the callback, the list's
// geometry, and the explanation sheet's place and alignment; pictures in English and Arabic.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Tool/VeskScreen.h"
#include "app/Train/Logger/View/VeskInputKeyboardView.h"
#include "app/Train/RPE/VeskRPEExplainViewController.h"
#include "app/Train/RPE/VeskRPEModel.h"
#include "app/Train/RPE/VeskRPEView.h"
#include "platform/foundation/TextHelpers.h"
#include "platform/host/ViewQuery.h"
#include "platform/ui/ViewController.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

using platform::IndexPath;

namespace {

// Invisible mark expected in front of every sentence the panel shows in English. Comparisons must
// include it, or they fail on text that looks the same.
const std::string kMark(platform::text::kLeftToRightEmbedding);

struct DesCase {
    const char* value;
    const char* des;
};

class VeskRPEDescriptions : public VeskAppUiFixture, public ::testing::WithParamInterface<DesCase> {};

// Values are matched as text, not as numbers: "9" has a sentence while "9.0" has none. A value
// without a sentence is still kept unchanged in rpeNum.
TEST_P(VeskRPEDescriptions, EachValueSaysHowManyRepetitionsWereLeft) {
    setAppLanguage("en");
    EXPECT_EQ(VeskRPEModel::withRPE(GetParam().value).des, GetParam().des);
    EXPECT_EQ(VeskRPEModel::withRPE(GetParam().value).rpeNum, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    English, VeskRPEDescriptions,
    ::testing::Values(DesCase{"6", "You could have done 4 or more reps"},
                      DesCase{"6.5", "You could have done 3 to 4 more reps"},
                      DesCase{"7", "You could have done 3 more reps"},
                      DesCase{"7.5", "You could have done 2 to 3 more reps"},
                      DesCase{"8", "You could have done 2 more reps"},
                      DesCase{"8.5", "You could have done 1 to 2 more reps"},
                      DesCase{"9", "You could have done 1 more rep"},
                      DesCase{"9.5", "No more reps, but you could have added a little weight"},
                      DesCase{"10", "Maximum effort: no reps left"}, DesCase{"5", ""}, DesCase{"9.0", ""}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "6.5" becomes "v6_5". The
        // names must also differ from each other, which "v9" and "v9_0" do.
        std::string name = std::string("v") + info.param.value;
        for (auto& c : name)
            if (c == '.') c = '_';
        return name;
    });

class VeskRPEPanel : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        setAppLanguage("en");
    }
    // Places the panel where a keypad would be, with the keypad's height and at the bottom of the
    // screen. The closure is set before the caller can run configWith, so the report made by
    // configuring is logged too.
    std::shared_ptr<VeskRPEView> makePanel() {
        const double h = VeskInputKeyboardView::heightForView();
        auto panel =
            std::make_shared<VeskRPEView>(platform::Rect(0, VeskScreen::height() - h, VeskScreen::width(), h));
        // A cleared choice arrives as an empty optional and is logged as "none", which keeps it
        // visible in the expected lists.
        panel->setRpeClosure([this](const std::optional<std::string>& rpe) { log_.push_back(rpe.value_or("none")); });
        root()->addSubview(panel);
        root()->layoutIfNeeded();
        return panel;
    }
    void tapValue(const std::string& value) {
        // A failed assertion here ends only this helper. The calling test goes on, and the value
        // in the message tells which tap missed.
        ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("rpe.item." + value))) << value;
    }
    static std::vector<IndexPath> selected(VeskRPEView& panel) {
        return panel.listView()->indexPathsForSelectedItems();
    }
    std::vector<std::string> log_;
};

// One run of the panel: configure, then tap in order. The reported list starts with the call made
// by configuring, so it is one entry longer than taps.
struct Sequence {
    const char* name;
    std::optional<std::string> configured;
    std::vector<std::string> taps;
    std::vector<std::string> reported;
    std::optional<IndexPath> selected;
    std::optional<std::string> sentenceOf;  // none: the no-choice sentence
};

class VeskRPESequences : public VeskRPEPanel, public ::testing::WithParamInterface<Sequence> {};

TEST_P(VeskRPESequences, EveryChoiceReachesTheCallbackInOrder) {
    const auto& c = GetParam();
    auto panel = makePanel();
    // Configuring reports its value like a tap does, even when there is none.
    panel->configWith(c.configured);
    for (const auto& value : c.taps) tapValue(value);
    EXPECT_EQ(log_, c.reported);
    const auto chosen = selected(*panel);
    if (c.selected) {
        // Asserted, not just expected, because front() on an empty vector is undefined.
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(chosen.front(), *c.selected);
    } else {
        EXPECT_TRUE(chosen.empty());
    }
    // noSelectDes() already carries the direction mark, while desOf() returns the bare sentence,
    // so the mark is added on one side only.
    const std::string sentence = c.sentenceOf ? kMark + VeskRPEModel::desOf(*c.sentenceOf) : panel->noSelectDes();
    EXPECT_EQ(panel->des().value(), sentence);
    EXPECT_EQ(panel->desLabel()->text(), sentence);
}

// Index paths are row, then item. The first row holds 6 to 8 in half steps, so 7.5 is {0, 3}; the
// second starts at 8.5, so 10 is {1, 3}. Tapping the chosen value again clears it, whether a tap
// or configWith chose it. A value off the scale, such as "5", is reported as it stands but selects
// nothing and shows the no-choice sentence.
INSTANTIATE_TEST_SUITE_P(
    Panel, VeskRPESequences,
    ::testing::Values(Sequence{"NoEffort", std::nullopt, {}, {"none"}, std::nullopt, std::nullopt},
                      Sequence{"SevenAndAHalf", "7.5", {}, {"7.5"}, IndexPath{0, 3}, "7.5"},
                      Sequence{"OffTheScale", "5", {}, {"5"}, std::nullopt, std::nullopt},
                      Sequence{"NineTwiceClears", std::nullopt, {"9", "9"}, {"none", "9", "none"}, std::nullopt,
                               std::nullopt},
                      Sequence{"EightThenTen", std::nullopt, {"8", "10"}, {"none", "8", "10"}, IndexPath{1, 3}, "10"},
                      Sequence{"ConfiguredValueTappedClears", "8.5", {"8.5"}, {"8.5", "none"}, std::nullopt,
                               std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VeskRPEPanel, OpensWithTheNoChoiceSentenceBehindTheDirectionMark) {
    auto panel = makePanel();
    EXPECT_EQ(panel->noSelectDes(), kMark + "How hard was this set? Pick a rating.");
    EXPECT_EQ(panel->desLabel()->text(), panel->noSelectDes());
    ASSERT_EQ(panel->dataSource().size(), 2u);
    EXPECT_EQ(panel->dataSource()[0].size(), 5u);
    EXPECT_EQ(panel->dataSource()[1].back().rpeNum, "10");
}

TEST_F(VeskRPEPanel, TheBackArrowSlidesThePanelDownAndRemovesIt) {
    auto panel = makePanel();
    // Read before the tap, since the slide changes the frame.
    const double top = panel->frame().minY();
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("rpe.back")));
    // The panel must still be attached after 0.1 s and gone after 0.25 s in all, so the removal
    // waits for the slide. The local pointer keeps the panel alive, and its last frame can be read
    // after it has left its superview.
    advance(0.1);
    EXPECT_TRUE(panel->superview());
    advance(0.15);
    EXPECT_FALSE(panel->superview());
    EXPECT_DOUBLE_EQ(panel->frame().minY(), top + panel->frame().height());
}

class VeskRPEGeometry : public VeskRPEPanel, public ::testing::WithParamInterface<const char*> {
protected:
    // The profile is chosen in the constructor, which googletest runs before SetUp, so the base
    // fixture's SetUp already finds it in place.
    VeskRPEGeometry() { useProfile(GetParam()); }
};

TEST_P(VeskRPEGeometry, FiveItemsFillTheFirstRowAndFourAreCentredUnderThem) {
    auto panel = makePanel();
    const double w = VeskScreen::width();
    // Two margins of 20 and four gaps of 20 take 120 from the width, which leaves 51 for each item
    // at 375 and 40 at 320.
    const double item = (w - 120) / 5;
    auto frameOf = [&](int64_t s, int64_t i) {
        return panel->listView()->layoutAttributesForItemAtIndexPath(IndexPath{s, i})->frame;
    };
    EXPECT_DOUBLE_EQ(frameOf(0, 0).width(), item);
    EXPECT_DOUBLE_EQ(frameOf(0, 0).height(), 30);
    EXPECT_NEAR(frameOf(0, 0).minX(), 20, 0.01);
    // The spacing is 0.1 short of 20, so the rows end a few tenths short of their far margin.
    EXPECT_NEAR(w - frameOf(0, 4).maxX(), 20, 0.5);
    // At 375, four items of 51 and three gaps of 19.9 fill 263.7, which leaves about 55.65 on each
    // side.
    const double rowTwoLeft = frameOf(1, 0).minX(), rowTwoRight = frameOf(1, 3).maxX();
    EXPECT_NEAR(rowTwoLeft, w - rowTwoRight, 0.5) << "the second row is centred";
    EXPECT_NEAR(frameOf(1, 0).minY() - frameOf(0, 0).maxY(), 15, 0.01);
    EXPECT_DOUBLE_EQ(panel->desTextWidth(), w - 74);
    EXPECT_DOUBLE_EQ(panel->listView()->frame().minY(), 17 + 24 + 12);
    // The entrance keeps 21 above the safe area, not above the panel's bottom edge, so it moves up
    // on screens with a bottom inset.
    EXPECT_NEAR(panel->explainEntrance()->frame().maxY(), panel->bounds().height() - 21 - VeskScreen::bottomSafeHeight(),
                0.01);
    EXPECT_TRUE(panel->bgView()->layer().mask()) << "the top corners are rounded";
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskRPEGeometry, ::testing::Values("phone-375", "phone-320x568"),
                         [](const auto& info) {
                             // The dash in a profile name is not allowed in a test name. Every
                             // profile but phone-375 is called w320 here, so a third profile needs
                             // its own name to avoid a duplicate.
                             return std::string(info.param) == "phone-375" ? "w375" : "w320";
                         });

// ---- The explanation sheet

class VeskRPEExplain : public VeskRPEPanel {
protected:
    // Makes a plain controller the window's root and presents the sheet from it. The board height
    // is set before presenting, and 0.3 s pass before the layout so that frames are read at rest.
    std::shared_ptr<VeskRPEExplainViewController> present(double boardHeight) {
        auto host = std::make_shared<platform::ViewController>();
        platform::setRootViewController(window(), host);
        auto sheet = std::make_shared<VeskRPEExplainViewController>();
        sheet->setRpeBoardHeight(boardHeight);
        host->presentViewController(sheet, true);
        advance(0.3);
        sheet->view()->layoutIfNeeded();
        return sheet;
    }
};

TEST_F(VeskRPEExplain, AShortCardSitsInTheMiddleOfTheRoomAboveThePanel) {
    const double h = VeskInputKeyboardView::heightForView();
    auto sheet = present(h);
    const auto card = sheet->contentView()->frame();
    ASSERT_TRUE(sheet->cardTop());
    // The room is the screen without the panel. With a screen of 667, a panel of 267 and an
    // estimated card of 200, the top is at 100.
    EXPECT_NEAR(*sheet->cardTop(), (VeskScreen::height() - h - sheet->estimatedCardHeight()) / 2, 0.01);
    // The top comes from the estimated height but the real height from the content, so the middle
    // may be off by a few points.
    EXPECT_NEAR(card.midY(), (VeskScreen::height() - h) / 2, 3) << "the card's height follows its content";
    EXPECT_DOUBLE_EQ(card.minX(), 40);
    EXPECT_EQ(sheet->titleLabel()->text(), "What is RPE?");
    EXPECT_EQ(sheet->getBtn()->titleForState(platform::kControlStateNormal).value_or(""), "GOT IT");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(sheet->desLabel()->text().rfind(kMark, 0), 0u);
    EXPECT_DOUBLE_EQ(sheet->bgView()->alpha(), 0.5);
    keepPNG("rpe-explain-en-375");
}

TEST_F(VeskRPEExplain, ACardTallerThanTheRoomIsCentredOnTheScreen) {
    // Leaves a room of just 100, less than the card needs. The sheet then gives no cardTop and
    // centres the card on the whole screen, over the panel.
    auto sheet = present(VeskScreen::height() - 100);
    EXPECT_FALSE(sheet->cardTop());
    EXPECT_NEAR(sheet->contentView()->frame().midY(), VeskScreen::height() / 2, 0.01);
}

TEST_F(VeskRPEExplain, EitherTapClosesIt) {
    for (const char* id : {"rpeExplain.gotIt", "rpeExplain.backdrop"}) {
        // Each tap dismisses its sheet, so every round presents a new one.
        auto sheet = present(200);
        ASSERT_TRUE(sheet->presentingViewController()) << id;
        ASSERT_TRUE(driver().tap(sheet->view()->viewWithAccessibilityIdentifier(id)));
        advance(0.3);
        EXPECT_FALSE(sheet->presentingViewController()) << id;
    }
}

TEST_F(VeskRPEExplain, ArabicAlignsTheTextsRightAndTheButtonsTitleLeft) {
    // Replaces the English set in SetUp, and has to come before the sheet is built.
    setAppLanguage("ar");
    auto sheet = present(VeskInputKeyboardView::heightForView());
    EXPECT_EQ(sheet->titleLabel()->textAlignment(), platform::TextAlignment::Right);
    EXPECT_EQ(sheet->desLabel()->textAlignment(), platform::TextAlignment::Right);
    EXPECT_EQ(sheet->getBtn()->contentHorizontalAlignment(), platform::ContentHorizontalAlignment::Left);
    EXPECT_EQ(sheet->desLabel()->text().rfind(std::string(platform::text::kRightToLeftEmbedding), 0), 0u);
    keepPNG("rpe-explain-ar-375");
}

// ---- Pictures of the panel over a keypad, with and without a choice

struct PanelPicture {
    const char* profile;
    const char* language;
};

class VeskRPEPictures : public VeskRPEPanel, public ::testing::WithParamInterface<PanelPicture> {
protected:
    VeskRPEPictures() { useProfile(GetParam().profile); }
};

TEST_P(VeskRPEPictures, PanelWithAndWithoutAChoice) {
    setAppLanguage(GetParam().language);
    const double h = VeskInputKeyboardView::heightForView();
    auto keypad = std::make_shared<VeskInputKeyboardView>(platform::Rect(0, VeskScreen::height() - h, VeskScreen::width(), h));
    root()->addSubview(keypad);
    // The frame is in the keypad's coordinates, so the origin at 0 covers the keypad from its top.
    // No closure is set here, so configWith also runs without a callback.
    auto panel = std::make_shared<VeskRPEView>(platform::Rect(0, 0, VeskScreen::width(), h));
    keypad->addSubview(panel);
    root()->layoutIfNeeded();
    // Language and width keep the pictures of the four cases apart, as in "en-375". The cast drops
    // the decimals that to_string would write for a double.
    const std::string suffix = std::string(GetParam().language) + "-" + std::to_string(static_cast<int>(VeskScreen::width()));
    keepPNG("rpe-panel-none-" + suffix);
    panel->configWith("7.5");
    advance(0.3);
    keepPNG("rpe-panel-7.5-" + suffix);
    // The language is a C string, so one side is made a std::string; comparing two pointers would
    // not compare the text.
    if (GetParam().language == std::string("ar")) {
        // The first value sits at the right.
        auto first = panel->listView()->cellForItemAtIndexPath(IndexPath{0, 0});
        ASSERT_TRUE(first);
        // At 375 an item of 51 with a margin of 20 starts near 304, well past the middle at 187.5.
        EXPECT_GT(first->frame().minX(), VeskScreen::width() / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, VeskRPEPictures,
                         ::testing::Values(PanelPicture{"phone-375", "en"}, PanelPicture{"phone-375", "ar"},
                                           PanelPicture{"phone-320x568", "en"}, PanelPicture{"phone-320x568", "ar"}),
                         [](const auto& info) {
                             // Yields names such as "en375" and "ar320", one for each pair in the
                             // list.
                             return std::string(info.param.language) +
                                    (std::string(info.param.profile) == "phone-375" ? "375" : "320");
                         });

}  // namespace
