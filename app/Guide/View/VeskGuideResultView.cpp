/*
 * Lays out the result page and handles its start button. The greeting, chart and summary are
 * chained from top to bottom inside a scrolling content view, while the fade and the button are
 * children of the page itself and stay put over the scrolling part. The stored name and goal are
 * read when setContentUI() runs, so a later change to them does not reach the greeting. A tap goes
 * through the button's handler to startAction(), which logs it and then calls the weakly held
 * delegate.
 */
#include "app/Guide/View/VeskGuideResultView.h"

#include "app/Guide/View/VeskGuidePageScroll.h"
#include "app/Guide/VeskGuideDisplayText.h"
#include "app/Guide/VeskUserGoalModel.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/Utf16.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/GradientLayer.h"

using platform::ConstraintMaker;

// Joins the name and the plan line, then colours the goal's words blue and sets one paragraph
// style over the whole text. The goal is searched for in the joined text because the name shifts
// it: with the name "Ann" the plan line starts at index 5, after "Ann," and the line break.
platform::AttributedString VeskGuideResultView::greetingText() {
    const std::string goal =
        platform::text::lowercase(VeskUserGoalModel::initWithGoal(VeskDataManager::getUserSelectGoal()).goalName);
    const std::string ready = platform::formatRuntime(localizedText("plan_x_is_ready"), {goal});
    const std::string name = VeskDataManager::getUserName();
    // Without a stored name the greeting is the plan line alone.
    const std::string text = name.empty() ? ready : platform::format("%@,\n%@", {name, ready});
    platform::AttributedString greeting(text);
    // An empty goal has nothing to colour, and a translation that leaves the goal out gives
    // kNotFound; in both cases the greeting stays black.
    if (!goal.empty()) {
        auto range = platform::utf16::rangeOf(text, goal);
        platform::TextAttributes blue;
        blue.foregroundColor = colorWithHexString("#354AD8");
        if (range.location != platform::kNotFound) greeting.addAttributes(blue, range);
    }
    auto style = platform::ParagraphStyle::make();
    style->lineSpacing = 0.85;
    style->alignment = RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    platform::TextAttributes paragraph;
    paragraph.paragraphStyle = style;
    // The range starts at 0 and uses the string's own length, so both the name's line and the plan
    // line get the spacing and the alignment.
    greeting.addAttributes(paragraph, {0, greeting.length()});
    return greeting;
}

// The 110 is all that the title's line loses to its surroundings: 20 before it, 15 to the coach,
// the coach's 60 and 15 after it. On a 375 wide screen 265 is left. Change it together with those
// constraints in setContentUI().
platform::FontPtr VeskGuideResultView::greetingFont(const std::string& text) {
    return getMaxFontWithWidth(text, VeskScreen::width() - 110, veskFontOf(13, 26));
}

void VeskGuideResultView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const bool rtl = RBInternationalHandler::isNeedRTL();
    auto scroll = addGuidePageScroll(*this, 0);
    bgView_ = scroll.scrollView;
    contentView_ = scroll.contentView;
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    bgView_->setAccessibilityIdentifier("guide.result.scroll");

    auto greeting = greetingText();
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(greetingFont(greeting.string()));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    titleLabel_->setAttributedText(greeting);
    titleLabel_->setAccessibilityIdentifier("guide.result.greeting");
    avatarImageView_ = std::make_shared<platform::ImageView>();
    avatarImageView_->setImage(imageNamed("img_result_coach"));
    chartView_ = VeskGuideResultChartShowView::make();
    dataView_ = VeskGuideResultDataView::make();
    for (const platform::ViewPtr& v :
         std::initializer_list<platform::ViewPtr>{titleLabel_, avatarImageView_, chartView_, dataView_})
        contentView_->addSubview(v);

    // Leading and trailing edges are used here so that the greeting and the coach swap sides in
    // right-to-left languages; the title takes the width the coach leaves.
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(contentView_.get()).offset(50);
        make.leading().equalTo(contentView_.get()).offset(20);
        make.trailing().equalTo(avatarImageView_->mas_leading()).offset(-15);
    });
    avatarImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(60);
        make.trailing().equalTo(contentView_.get()).offset(-15);
        // The coach follows the greeting's middle, so a greeting of several lines moves it down
        // and the title alone sets where the chart begins.
        make.centerY().equalTo(titleLabel_.get());
    });
    chartView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(36);
        make.left().equalTo(contentView_.get()).offset(15);
        make.right().equalTo(contentView_.get()).offset(-15);
        // The card keeps a 69 to 43 shape: in a 375 wide content view it is 345 wide and 215 high.
        make.height().equalTo(chartView_->mas_width()).multipliedBy(43.0 / 69.0);
    });
    dataView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(chartView_->mas_bottom()).offset(15);
        make.left().right().equalTo(contentView_.get());
        // Leaves room under the summary for the button that floats there: 20 below it, its height
        // of 60, 20 above it and the safe area. With a safe area of 34 that is 134, so the last
        // row can be scrolled clear of the button. This also closes the vertical chain that gives
        // the content view its height.
        make.bottom().equalTo(contentView_.get()).offset(-(20 + 60 + 20 + VeskScreen::bottomSafeHeight()));
    });

    // The button's top lies 80 above the safe area, so the fade begins 13 higher than the button.
    const double fadeHeight = 93 + VeskScreen::bottomSafeHeight();
    gradientView_ = std::make_shared<platform::View>(
        platform::Rect{0, VeskScreen::height() - fadeHeight, VeskScreen::width(), fadeHeight});
    gradientView_->setBackgroundColor(platform::Color::clearColor());
    auto fade = platform::GradientLayer::make();
    fade->setFrame({0, 0, VeskScreen::width(), fadeHeight});
    const auto grey = platform::Color::rgb(238 / 255.0, 238 / 255.0, 238 / 255.0, 0);
    // Runs from fully transparent at the top to white at the middle and stays white below, so the
    // scrolled content is hidden behind the button's lower part.
    fade->setColors({grey, platform::Color::whiteColor(), platform::Color::whiteColor()});
    fade->setLocations({0, 0.5, 1});
    fade->setStartPoint({0.5, 0});
    fade->setEndPoint({0.5, 1});
    gradientView_->layer().addSublayer(fade);
    // The fade covers the scroll view's lower end; without this it would take the drags meant for
    // the scroll view.
    gradientView_->setUserInteractionEnabled(false);
    addSubview(gradientView_);

    startButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*startButton_, capitalizedWhenTranslated("start_now"));
    setNormalTitleColor(*startButton_, platform::Color::whiteColor());
    setHighlightTitleColor(*startButton_, platform::Color::white(1, 0.3));
    setTitleFont(*startButton_, veskFontOf(13, 20));
    startButton_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    startButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    startButton_->layer().setCornerRadius(10);
    startButton_->setTimeInterval(2);
    startButton_->setAccessibilityIdentifier("guide.result.start");
    startButton_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            // The page is found through the button's superview, so the handler captures nothing
            // and makes no reference cycle. The button must stay a direct child of the page:
            // inside another container the cast gives null and a tap does nothing.
            if (auto page = std::dynamic_pointer_cast<VeskGuideResultView>(sender.superview())) page->startAction();
        },
        platform::kControlEventTouchUpInside);
    addSubview(startButton_);
    startButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(37);
        make.right().equalTo(self).offset(-37);
        make.height().equalTo(60);
        make.bottom().equalTo(self).offset(-(20 + VeskScreen::bottomSafeHeight()));
    });
}

// The event is sent whether or not a delegate is still alive; with none the tap has no further
// effect.
void VeskGuideResultView::startAction() {
    VeskDataManager::addTrackerWithEventName("guide_startnow_click", VeskDataManager::getDataCollectUserProfile());
    if (auto d = delegate_.lock()) d->start();
}
