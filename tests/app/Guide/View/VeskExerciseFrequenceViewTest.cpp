// The frequency question and its dial, headless on the manual clock: the colour under a touch (a small
// fixture picture and the packaged dial), the stored range on opening, the dial and the slider in step, and
// going on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "app/Guide/View/VeskExerciseFrequenceView.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/data/VeskDataManager.h"
#include "platform/graphics/ImageContext.h"
#include "platform/services/Analytics.h"
#include "app/Tool/RBInternationalHandler.h"
#include "tests/app/Guide/View/VeskRecordingPager.h"
#include "tests/app/shell/AppShellFixture.h"

namespace {

using DM = VeskDataManager;
constexpr double kPi = std::numbers::pi;

class RecordingDialOwner : public VeskDashboardImageViewDelegate {
public:
    void dashboardImageViewDidSelectIndex(int64_t index) override { chosen.push_back(index); }
    std::vector<int64_t> chosen;
};

double angleOf(const platform::View& view) {
    const auto t = view.transform();
    return std::atan2(t.b, t.a);
}

// Ten-point columns: the four sectors, (254, 210, 0), a transparent one and an edge between two sectors.
platform::Image::Ptr fixtureDial() {
    platform::ImageContext context(platform::Size{70, 10}, false, 1);
    auto& p = context.painter();
    const platform::Color columns[] = {
        VeskDashboardImageView::colors()[0], VeskDashboardImageView::colors()[1], VeskDashboardImageView::colors()[2],
        VeskDashboardImageView::colors()[3], platform::Color::rgb(254 / 255.0, 210 / 255.0, 0),
        platform::Color::clearColor(),      platform::Color::rgb(128 / 255.0, 189 / 255.0, 56 / 255.0)};
    for (int i = 0; i < 7; ++i) {
        p.setFillColor(columns[i]);
        p.fillRect({10.0 * i, 0, 10, 10});
    }
    return context.image();
}

class GuideDial : public AppShellFixture {};

TEST_F(GuideDial, OnlyTheFourExactSectorColoursChooseAndTheChosenOnePassesOn) {
    auto dial = std::make_shared<VeskDashboardImageView>(fixtureDial());
    dial->setFrame({0, 0, 70, 10});
    auto owner = std::make_shared<RecordingDialOwner>();
    dial->setDelegate(owner);
    const struct {
        double x;
        bool taken;
    } cases[] = {{15, true}, {25, true}, {35, true}, {5, true}, {5, false}, {45, false}, {55, false}, {65, false}};
    for (const auto& c : cases) EXPECT_EQ(dial->pointInside({c.x, 5}, nullptr), c.taken) << c.x;
    EXPECT_EQ(owner->chosen, (std::vector<int64_t>{1, 2, 3, 0}));
    EXPECT_EQ(dial->selectIndex(), 0);
}

TEST_F(GuideDial, ThePackagedDialHasEveryExactSectorColour) {
    auto dial = std::make_shared<VeskDashboardImageView>(imageNamed("img_guide_frequency_pointer 2"));
    dial->setFrame({0, 0, 305, 210});
    std::set<int64_t> found;
    for (double y = 2; y < 210; y += 8)
        for (double x = 2; x < 305; x += 8)
            if (auto c = dial->colorOfPoint({x, y}))
                for (int64_t i = 0; i < 4; ++i)
                    if (*c == VeskDashboardImageView::colors()[i]) found.insert(i);
    EXPECT_EQ(found, (std::set<int64_t>{0, 1, 2, 3}));
}

class GuideFrequency : public AppShellFixture {
protected:
    void TearDown() override {
        page_.reset();
        AppShellFixture::TearDown();
    }
    void show(const std::string& language = "en") {
        setAppLanguage(language);
        RBInternationalHandler::applyViewDirection();
        page_ = VeskExerciseFrequenceView::make();
        page_->setDelegate(pager_);
        testsupport::UiDriverFixture::root()->addSubview(page_);
        window()->layoutIfNeeded();
        advance(1.0);
    }
    double thumbCentre() const { return page_->sliderView()->sliderImageView()->frame().midX(); }
    double stopCentre(int64_t i) const { return page_->sliderView()->items().at(i)->frame().midX(); }
    // A point of the dial drawn in a sector's colour, in window coordinates.
    std::optional<platform::Point> sectorPoint(int64_t sector) const {
        auto& dial = *page_->dashboardImageView();
        for (double y = 2; y < dial.bounds().height(); y += 6)
            for (double x = 2; x < dial.bounds().width(); x += 6)
                if (auto c = dial.colorOfPoint({x, y}); c && *c == VeskDashboardImageView::colors()[sector])
                    return dial.convertPointToView({x, y}, nullptr);
        return std::nullopt;
    }

    std::shared_ptr<RecordingPager> pager_ = std::make_shared<RecordingPager>();
    std::shared_ptr<VeskExerciseFrequenceView> page_;
};

struct OpenCase {
    const char* name;
    std::optional<int64_t> stored;
    int64_t range;
};

class GuideFrequencyOpen : public GuideFrequency, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(GuideFrequencyOpen, OpensOnTheStoredRangeClampedToTheFour) {
    const OpenCase c = GetParam();
    if (c.stored) DM::setUserExerciseFrequence(*c.stored);
    show();
    EXPECT_EQ(page_->selectIndex(), c.range);
    EXPECT_EQ(page_->dashboardImageView()->selectIndex(), c.range);
    EXPECT_NEAR(thumbCentre(), stopCentre(c.range), 1e-9);
    EXPECT_EQ(page_->explainLabel()->text(), localizedText("guide_freq_" + std::to_string(c.range + 1)));
    EXPECT_NEAR(angleOf(*page_->pointerImageView()), (2 * c.range + 1) * kPi / 8 - kPi / 2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Stored, GuideFrequencyOpen,
                         ::testing::Values(OpenCase{"None", std::nullopt, 0}, OpenCase{"Zero", 0, 0},
                                           OpenCase{"Two", 2, 2}, OpenCase{"Five", 5, 3}, OpenCase{"Negative", -2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideFrequency, ThePointerTurnsFromUprightToTheStoredRange) {
    DM::setUserExerciseFrequence(2);
    setAppLanguage("en");
    RBInternationalHandler::applyViewDirection();
    page_ = VeskExerciseFrequenceView::make();
    testsupport::UiDriverFixture::root()->addSubview(page_);
    EXPECT_NEAR(angleOf(*page_->pointerImageView()), 0, 1e-9) << "upright until the placement";
    advance(0.2);
    auto& pointer = page_->pointerImageView()->layer();
    const auto shown = pointer.presentationState().transform.affine();
    EXPECT_GT(std::atan2(shown.b, shown.a), 0);
    EXPECT_LT(std::atan2(shown.b, shown.a), kPi / 8) << "turning over 0.2 s";
    advance(0.2);
    EXPECT_NEAR(angleOf(*page_->pointerImageView()), kPi / 8, 1e-9);
}

TEST_F(GuideFrequency, ATouchOnAnotherSectorMovesThePointerAndTheThumbAndAgainPassesOn) {
    show();
    const auto yellow = sectorPoint(2);
    ASSERT_TRUE(yellow);
    ASSERT_TRUE(driver().tap(*yellow));
    advance(0.5);
    EXPECT_EQ(page_->selectIndex(), 2);
    EXPECT_NEAR(angleOf(*page_->pointerImageView()), kPi / 8, 1e-9);
    EXPECT_NEAR(thumbCentre(), stopCentre(2), 1e-9);
    EXPECT_EQ(page_->explainLabel()->text(), localizedText("guide_freq_3"));
    const auto local = page_->dashboardImageView()->convertPointFromView(*yellow, nullptr);
    EXPECT_FALSE(page_->dashboardImageView()->pointInside(local, nullptr)) << "the chosen sector passes the touch on";
    keepPNG("guide-frequency-en");
}

TEST_F(GuideFrequency, DraggingTheThumbTurnsThePointerAndTheReleaseSettles) {
    show();
    page_->steperSliderViewDidMove(1.4);
    advance(0.3);
    EXPECT_NEAR(angleOf(*page_->pointerImageView()), -kPi / 40, 1e-9);
    EXPECT_EQ(page_->explainLabel()->text(), localizedText("guide_freq_2"));
    EXPECT_EQ(page_->selectIndex(), 0) << "unchanged until the thumb settles";

    const double interval = stopCentre(1) - stopCentre(0);
    const auto from = page_->sliderView()->convertPointToView({thumbCentre(), 22}, nullptr);
    driver().drag(from, {from.x + 1.4 * interval, from.y});
    advance(0.5);
    EXPECT_EQ(page_->selectIndex(), 1);
    EXPECT_NEAR(thumbCentre(), stopCentre(1), 1e-9);
    EXPECT_NEAR(angleOf(*page_->pointerImageView()), -kPi / 8, 1e-9);
}

TEST_F(GuideFrequency, NextStoresTheRangeAndSendsItsNumberFromOne) {
    show();
    page_->sliderView()->selectIndex(3, false);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("guide.often.next")));
    drain();
    EXPECT_EQ(DM::getUserExerciseFrequence(), 3);
    auto sent = platform::Analytics::recordedEvents("guide_often_next");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].parameters.get("item_id"), platform::Value("4"));
    EXPECT_EQ(pager_->nexts, 1);
}

TEST_F(GuideFrequency, InArabicTheSliderStillRunsLeftToRight) {
    DM::setUserExerciseFrequence(1);
    show("ar");
    EXPECT_LT(stopCentre(0), stopCentre(3));
    EXPECT_NEAR(thumbCentre(), stopCentre(1), 1e-9);
    keepPNG("guide-frequency-ar");
}

}  // namespace
