// The small widgets: label text setting and sizes in constraint layout, image view looks and frame
// animation, switch and slider by touch, the activity indicator, the input-accessory toolbar and haptics.
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImpactFeedbackGenerator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Toolbar.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/support/UiDriverFixture.h"

using namespace platform;

namespace {

// Long enough to overflow a 120-point line and to need seven lines at 100 points, so one text
// serves the truncating, shrinking and wrapping tests.
const std::string kLong = "The quick brown fox jumps over the lazy dog and keeps on running far away";

class WidgetTest : public testsupport::UiDriverFixture {
protected:
    // Hands back the same pointer with its concrete type, so a test can create, position and
    // attach a widget in one expression and still call the widget's own methods.
    template <class V>
    std::shared_ptr<V> place(std::shared_ptr<V> view, const Rect& frame) {
        view->setFrame(frame);
        root()->addSubview(view);
        return view;
    }
};


}  // namespace

// ---- Label ----

TEST_F(WidgetTest, ALabelShrinksToFitOrTruncatesOnOneLine) {
    auto label = place(std::make_shared<Label>(), {0, 100, 120, 30});
    label->setText(kLong);
    EXPECT_EQ(label->textLayout().lineCount(), 1u);
    EXPECT_TRUE(label->textLayout().layout->isTruncated());
    EXPECT_EQ(label->textLayout().fontScale, 1);
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.3);
    // Kept as one value so that the scale and the width checked below belong to the same layout.
    LabelLayout shrunk = label->textLayout();
    EXPECT_LT(shrunk.fontScale, 1);
    EXPECT_GE(shrunk.fontScale, 0.3);
    EXPECT_LE(shrunk.textRect().width(), 120);
    // The minimum scale stops it: then it truncates.
    label->setMinimumScaleFactor(0.9);
    // The text would need a smaller scale than 0.9 to fit 120 points, so the scale stops exactly
    // at the floor.
    EXPECT_DOUBLE_EQ(label->textLayout().fontScale, 0.9);
    EXPECT_TRUE(label->textLayout().layout->isTruncated());
}

// A line limit and the line count it should give for kLong at 100 points. A limit of 0 means no
// limit.
struct LinesCase {
    int64_t numberOfLines;
    size_t lines;
};

class LabelLinesTest : public WidgetTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(LabelLinesTest, TheNumberOfLinesLimitsTheTextAndItsSize) {
    auto label = place(std::make_shared<Label>(), {0, 100, 100, 400});
    label->setText(kLong);
    label->setNumberOfLines(GetParam().numberOfLines);
    EXPECT_EQ(label->textLayout().lineCount(), GetParam().lines);
    // The huge height leaves only the width and the line limit to restrict the result. The fitted
    // height is the text's height rounded up to a whole point, so the last line is not cut by a
    // fraction.
    Size fit = label->sizeThatFits({100, 1e7});
    EXPECT_EQ(fit.height, std::ceil(label->textLayout().textRect().height()));
    EXPECT_LE(fit.width, 100);
}

// The text takes seven lines when unlimited, so the limits 1, 2 and 6 are each reached in full,
// while 0 lets all seven through.
INSTANTIATE_TEST_SUITE_P(Lines, LabelLinesTest,
                         ::testing::Values(LinesCase{1, 1}, LinesCase{2, 2}, LinesCase{6, 6}, LinesCase{0, 7}));

TEST_F(WidgetTest, AWrappingLabelTakesTheHeightOfTheWidthLayoutGaveIt) {
    auto label = std::make_shared<Label>();
    label->setNumberOfLines(0);
    label->setText(kLong);
    root()->addSubview(label);
    // Width is fixed but height is left out on purpose: it has to come from the label's intrinsic
    // size, which for wrapping text depends on the width that layout has assigned.
    label->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().top().equalTo(root().get());
        make.width().equalTo(100);
    });
    root()->layoutIfNeeded();
    EXPECT_EQ(label->frame().width(), 100);
    EXPECT_EQ(label->frame().height(), label->sizeThatFits({100, 1e7}).height);
    // Kept for comparison: "Short" needs a single line, so a label that held on to its old
    // intrinsic size would stay this tall.
    double tall = label->frame().height();
    // New text changes the intrinsic size, and the next pass takes it.
    label->setText("Short");
    root()->layoutIfNeeded();
    EXPECT_LT(label->frame().height(), tall);
}

TEST_F(WidgetTest, ALabelSubclassMovesItsTextRect) {
    class Inset : public Label {
    public:
        using Label::Label;
        // Measures the text in bounds 20 points narrower, then widens the result by 10 on each
        // side. Text found at x 10 with width w is reported at x 0 with width w + 20, so the
        // padding counts towards the label's size.
        Rect textRectForBounds(const Rect& b, int64_t lines) const override {
            Rect r = Label::textRectForBounds(b.inset({0, 10, 0, 10}), lines);
            return {r.minX() - 10, r.minY(), r.width() + 20, r.height()};
        }
        // Records the rect as it was handed in, before the padding is taken off, so the test can
        // tell what the label passed to the override.
        void drawTextInRect(Painter& p, const Rect& rect) override {
            drawn = rect;
            Label::drawTextInRect(p, rect.inset({0, 10, 0, 10}));
        }
        Rect drawn;
    };
    auto plain = std::make_shared<Label>();
    auto inset = place(std::make_shared<Inset>(), {0, 100, 200, 40});
    plain->setText("Padded");
    inset->setText("Padded");
    // The intrinsic size is worked out through the overridden textRectForBounds, which is how the
    // 20 points of padding reach it.
    EXPECT_EQ(inset->intrinsicContentSize().width, plain->intrinsicContentSize().width + 20);
    colorAt({0, 0});  // draws a frame
    // The label passes its whole 200 by 40 bounds rather than the measured text rect, so an
    // override must apply its own insets when drawing.
    EXPECT_EQ(inset->drawn, Rect(0, 0, 200, 40));
}

// ---- Image view ----

TEST_F(WidgetTest, TemplateImagesTakeTheTintAndTheSizeFeedsLayout) {
    // The pixels are black, but a template image gives only its shape: the colour read below must
    // be the tint, and black would mean the image was drawn as it is.
    auto image = uitest::square({30, 20}, uitest::hex("#000000"))->withRenderingMode(ImageRenderingMode::AlwaysTemplate);
    auto view = std::make_shared<ImageView>(image);
    root()->addSubview(view);
    view->setTintColor(uitest::hex("#354AD8"));
    // Only the position is constrained, so the 30 by 20 size can come from nowhere but the image.
    view->mas_makeConstraints([&](ConstraintMaker& make) { make.left().top().equalTo(root().get()).offset(100); });
    root()->layoutIfNeeded();
    EXPECT_EQ(view->frame(), Rect(100, 100, 30, 20));
    EXPECT_EQ(colorAt({115, 110}), uitest::rgba(0x35, 0x4A, 0xD8));
    // This image is not a template, so it shows its own red although the tint is still set, and
    // its smaller size must shrink the view at the next layout.
    view->setImage(uitest::square({10, 10}, uitest::hex("#FF0000")));
    root()->layoutIfNeeded();
    EXPECT_EQ(view->frame().size, Size(10, 10));
    EXPECT_EQ(colorAt({105, 105}), uitest::rgba(255, 0, 0));
}

TEST_F(WidgetTest, FrameAnimationShowsEachFrameOnTheClock) {
    // The loading overlay's wheel: 51 frames in 2 seconds.
    std::vector<Image::Ptr> frames;
    for (int i = 0; i < 51; ++i) frames.push_back(uitest::square({4, 4}, Color::white(i / 50.0)));
    auto still = uitest::square({4, 4}, uitest::hex("#FF0000"));
    auto view = place(std::make_shared<ImageView>(still), {0, 0, 4, 4});
    view->setAnimationImages(frames);
    view->setAnimationDuration(2);
    view->startAnimating();
    EXPECT_EQ(view->shownImage(), frames[0]);
    // A frame lasts 2 / 51 seconds, about 0.039. Ten of them end on the boundary of frame 10, and
    // the extra millisecond keeps rounding from leaving the clock on frame 9.
    advance(2.0 / 51 * 10 + 0.001);
    EXPECT_EQ(view->currentAnimationFrame(), 10u);
    EXPECT_EQ(view->layer().contents(), frames[10]);
    // Ten frames plus 41 make 51, one full round, so the index wraps to 0.
    advance(2.0 / 51 * 41);
    EXPECT_EQ(view->currentAnimationFrame(), 0u);  // round again
    view->stopAnimating();
    EXPECT_EQ(view->layer().contents(), still);

    // With a single repeat the animation ends by itself after 2 seconds. At 2.05 it has stopped
    // without a call to stopAnimating, and the still image is back.
    view->setAnimationRepeatCount(1);
    view->startAnimating();
    advance(2.05);
    EXPECT_FALSE(view->isAnimating());
    EXPECT_EQ(view->shownImage(), still);
}

// ---- Switch and slider ----

TEST_F(WidgetTest, ASwitchTogglesByTapAndFollowsADrag) {
    auto toggle = std::make_shared<Switch>(Rect(100, 100, 80, 80));  // keeps its own size
    root()->addSubview(toggle);
    EXPECT_EQ(toggle->frame().size, Switch::kSize);
    EXPECT_EQ(toggle->intrinsicContentSize(), Switch::kSize);
    int changes = 0;
    toggle->addTarget([&](Control&, const Event*) { ++changes; }, kControlEventValueChanged);
    driver().tap(toggle);
    EXPECT_TRUE(toggle->isOn());
    // Lets the change of colour and the thumb's move finish before they are read. The thumb then
    // covers x 122 to 149 on screen, so the point at 108 shows the track and not the thumb.
    advance(Switch::kAnimationDuration);
    EXPECT_EQ(colorAt({108, 115}), uitest::rgba(0x34, 0xC7, 0x59));
    EXPECT_EQ(toggle->thumbView()->frame(), Rect(22, 2, 27, 27));
    // Starts on the thumb at its on position and ends near the left edge, which gives the second
    // change after the tap.
    driver().drag({140, 115}, {104, 115}, 0.2);  // dragged to the off side
    EXPECT_FALSE(toggle->isOn());
    // A tap here would toggle the switch, but a drag is judged by the side it ends on.
    driver().drag({104, 115}, {110, 115}, 0.2);  // still on the off side: no change
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 2);
    // Setting the value from code sends no event, so the count stays at the two changes made by
    // touch.
    toggle->setOn(true, true);
    EXPECT_EQ(changes, 2);
}

TEST_F(WidgetTest, ASliderFollowsTapsAndDragsWithinItsTrack) {
    auto slider = place(std::make_shared<Slider>(), {20, 100, 200, 40});
    slider->setMinimumValueImage(uitest::square({24, 24}, uitest::hex("#000000")));
    slider->setMaximumValueImage(uitest::square({24, 24}, uitest::hex("#000000")));
    // In the slider's own coordinates. Each 24-point image plus an 8-point gap takes 32 at its
    // end, which leaves 200 - 64 = 136 for the track.
    Rect track = slider->trackRectForBounds(slider->bounds());
    EXPECT_EQ(track.minX(), 32);
    EXPECT_EQ(track.width(), 136);
    std::vector<double> values;
    slider->addTarget([&](Control& c, const Event*) { values.push_back(static_cast<Slider&>(c).value()); },
                      kControlEventValueChanged);
    // A tap where the thumb's centre would stand at three quarters.
    double travel = track.width() - Slider::kThumbDiameter;
    // The leading 20 is the slider's x on screen, and 120 is the middle of its height.
    driver().tap(Point{20 + track.minX() + Slider::kThumbDiameter / 2 + travel * 0.75, 120});
    EXPECT_NEAR(slider->value(), 0.75, 1e-9);
    EXPECT_EQ(values.size(), 1u);
    // The slider ends at x 220, but the drag is still followed beyond it and the value is clamped
    // to 1. While continuous, it reports changes during the drag, hence more than two values in
    // total.
    driver().drag({150, 120}, {400, 120}, 0.2);  // past the end
    EXPECT_DOUBLE_EQ(slider->value(), 1);
    EXPECT_GT(values.size(), 2u);
    values.clear();
    // When not continuous, a whole drag gives a single event.
    slider->setContinuous(false);
    driver().drag({150, 120}, {60, 120}, 0.2);
    EXPECT_EQ(values.size(), 1u);
    // Clamped to the maximum of 1, and like the switch it sends no event for a value set from
    // code.
    slider->setValue(5);
    EXPECT_DOUBLE_EQ(slider->value(), 1);
    EXPECT_EQ(values.size(), 1u);
}

// ---- Activity indicator, toolbar, haptics ----

TEST_F(WidgetTest, TheActivityIndicatorShowsOnlyWhileItTurns) {
    auto large = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Large);
    root()->addSubview(large);
    EXPECT_EQ(large->frame().size, Size(37, 37));
    EXPECT_TRUE(large->isHidden());
    large->startAnimating();
    EXPECT_FALSE(large->isHidden());
    // The extra millisecond puts the clock just past the step to spoke 3, so rounding cannot leave
    // it on the spoke before.
    advance(0.25 + 0.001);
    EXPECT_EQ(large->leadingSpoke(), 3);
    large->stopAnimating();
    EXPECT_TRUE(large->isHidden());
    // Takes effect at once on an indicator that is already stopped, without waiting for the next
    // start or stop.
    large->setHidesWhenStopped(false);
    EXPECT_FALSE(large->isHidden());
    EXPECT_EQ(ActivityIndicatorView(ActivityIndicatorViewStyle::Medium).intrinsicContentSize(), Size(20, 20));
}

TEST_F(WidgetTest, TheAccessoryToolbarPutsDoneAtTheTrailingEdge) {
    auto bar = std::make_shared<Toolbar>();
    bar->sizeToFit();  // the accessory's size: the screen's width
    EXPECT_EQ(bar->frame().size, Size(375, Toolbar::kHeight));
    place(bar, {0, 500, 375, Toolbar::kHeight});
    int done = 0;
    auto item = std::make_shared<BarButtonItem>("Done", BarButtonItemStyle::Done, [&](BarButtonItem&) { ++done; });
    item->setTintColor(uitest::hex("#354AD8"));
    // The flexible space takes all the width the item leaves, and that pushes the button against
    // the trailing margin.
    bar->setItems({BarButtonItem::flexibleSpace(), item});
    root()->layoutIfNeeded();
    auto button = bar->buttonForItem(item.get());
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(button->frame().maxX(), 375 - Toolbar::kEdgeMargin);
    EXPECT_EQ(button->currentTitleColor(), uitest::hex("#354AD8"));
    button->setIsIgnore(true);
    driver().tap(button);
    EXPECT_EQ(done, 1);
    // Right to left, the trailing edge is the left one, so the same button must now stand one
    // margin from x 0.
    bar->setSemanticContentAttribute(SemanticContentAttribute::ForceRightToLeft);
    bar->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->frame().minX(), Toolbar::kEdgeMargin);
}

TEST_F(WidgetTest, ImpactsAreRecordedInOrder) {
    // The record is shared by all generators and outlives them, so it is cleared before the test
    // and again at its end to keep tests independent.
    ImpactFeedbackGenerator::resetForTesting();
    ImpactFeedbackGenerator light(ImpactFeedbackStyle::Light), medium(ImpactFeedbackStyle::Medium);
    light.prepare();
    light.impactOccurred();
    medium.impactOccurred();
    using R = ImpactFeedbackGenerator::Record;
    EXPECT_EQ(ImpactFeedbackGenerator::recorded(),
              (std::vector<R>{{ImpactFeedbackStyle::Light, "prepare"}, {ImpactFeedbackStyle::Light, "impact"},
                              {ImpactFeedbackStyle::Medium, "impact"}}));
    // Light has two records, but only the impact is counted, not the prepare.
    EXPECT_EQ(ImpactFeedbackGenerator::impactCount(ImpactFeedbackStyle::Light), 1u);
    ImpactFeedbackGenerator::resetForTesting();
}
