/*
 * Lays out the goal page by frames from top to bottom, with viewY_ as the running position, and
 * lets one card at a time stand open with its explanation. initUI builds the page from the stored
 * goal, and chooseCard restacks the cards when another is tapped. The choice stays in goal_, where
 * -1 means none, until nextStep or saveData stores it. Cards, goals_ and tapViewArr share one
 * index, carried by the card's tag. With type 1 the page is rebuilt without its headings and with
 * a save button.
 */
#include "app/Guide/View/VeskGuideGoalView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLabelHelpers.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

namespace {

// A notch is taken to mean a home indicator, for which initUI keeps 34 points free under the
// button.
bool goalHasHomeIndicator() { return platform::Screen::main()->profile().hasNotch; }

// The result is dereferenced and cast unchecked, so the card must hold a label under this tag.
// initUI gives each card both labels.
platform::Label& label(platform::View& card, int64_t tag) {
    return static_cast<platform::Label&>(*card.viewWithTag(tag));
}

// The label as high as its text at its width.
void fitHeight(platform::Label& label) {
    // The huge height leaves the width and the label's line limit as the bounds. Call this before
    // placing anything by the label's bottom or centre.
    VeskFrame::setHeight(label, label.sizeThatFits({VeskFrame::width(label), 1e6}).height);
}

}  // namespace

// Starts from the stored goal, so a choice not yet stored is lost when it runs again. goals_ and
// tapViewArr are emptied here, but animationArr is only appended to, so a repeated call needs it
// cleared first, as rebuild does.
void VeskGuideGoalView::initUI() {
    const double s = VeskScreen::width(), H = VeskScreen::height(), a = s / 375;
    goal_ = VeskDataManager::getUserSelectGoal();
    viewY_ = 12;
    viewX = 30;
    setBackgroundColor(platform::Color::whiteColor());

    titleLabel->setFrame({viewX, viewY_, s - 2 * viewX, 100});
    titleLabel->setTextColor(platform::Color::blackColor());
    titleLabel->setFont(veskFontOf(13, 26));
    titleLabel->setNumberOfLines(2);
    titleLabel->setAdjustsFontSizeToFitWidth(false);
    titleLabel->setTextAlignment(platform::TextAlignment::Center);
    titleLabel->setAccessibilityIdentifier("guide.goal.title");
    size_fitWitText(*titleLabel, localizedText("whats_your_goal"));
    // The title label is not created here and may be in the page already; after rebuild has
    // removed the subviews it has to be added again.
    if (!titleLabel->superview()) addSubview(titleLabel);
    animationArr.push_back(titleLabel);

    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(10, 15));
    desLabel_->setTextColor(platform::Color::blackColor());
    desLabel_->setTextAlignment(platform::TextAlignment::Center);
    desLabel_->setNumberOfLines(0);
    desLabel_->setFrame({0, VeskFrame::bottom(*titleLabel) + 15, s - 110, 0});
    VeskFrame::setCenterX(*desLabel_, VeskFrame::centerX(*titleLabel));
    size_fitWitText(*desLabel_, localizedText("vesk_whats_your_goal_des"));
    addSubview(desLabel_);
    animationArr.push_back(desLabel_);

    scrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, s, H});
    scrollView_->setShowsVerticalScrollIndicator(false);
    // With type 1 the headings get hidden, so the cards start at 20 rather than under the
    // description. type_ must therefore be set before initUI runs.
    VeskFrame::setTop(*scrollView_, type_ == 1 ? 20
                                               : VeskFrame::bottom(*desLabel_) + (VeskScreen::isWidthLessThan375() ? 20 : 40));
    addSubview(scrollView_);
    animationArr.push_back(scrollView_);

    goals_.clear();
    tapViewArr.clear();
    const int64_t gender = VeskDataManager::getUserGender();
    // Without a gender of 1 or 2 there are no cards. The order 0 to 3 matters: configWithType
    // passes a stored goal as the card's index.
    if (gender == 1 || gender == 2)
        for (int64_t g = 0; g < 4; ++g) goals_.push_back(VeskUserGoalModel::initWithGoal(g));

    // c is the side of the tick and cc adds its 15-point margin: 15 and 30 on a screen 320 wide,
    // 20 and 35 on others.
    const double c = s == 320 ? 15 : 20, cc = c + 15;
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // From here on the position counts inside the scroll view, no longer in the page.
    viewY_ = 10;
    for (size_t i = 0; i < goals_.size(); ++i) {
        const auto& model = goals_[i];
        auto card = std::make_shared<platform::View>(platform::Rect{20, viewY_, s - 40, 40 * a + 20});
        // selectViewTap subtracts kCardTag again to get the index.
        card->setTag(kCardTag + static_cast<int64_t>(i));
        card->setBackgroundColor(platform::Color::whiteColor());
        card->setAccessibilityIdentifier(platform::format("guide.goal.card.%ld", {static_cast<int64_t>(i)}));
        VeskAppearance::setCornerRadius(*card, 10);
        VeskAppearance::addShadowWithColor(*card, platform::Color::blackColor(), 3, {0, 2.5}, 0.1);
        scrollView_->addSubview(card);
        const double cardWidth = VeskFrame::width(*card), cardHeight = VeskFrame::height(*card);

        auto icon = std::make_shared<platform::ImageView>(platform::Rect{18, 18, 28, 28});
        icon->setImage(imageNamed(model.iconName));
        icon->setContentMode(platform::ContentMode::ScaleAspectFit);
        icon->setTag(kIconTag);
        card->addSubview(icon);
        // The frame gives the left edge; setting the leading edge after addSubview mirrors it in
        // right to left. The other parts of the card are placed the same way.
        VeskFrame::setLeading(*icon, 18);

        // As high as the closed card, so the single line is centred in it. On a screen 375 wide
        // the card is 335 and the name 220, from 61 to 281, which stays clear of the tick at 300.
        auto name = std::make_shared<platform::Label>(platform::Rect{46 + 15, 0, cardWidth - 80 - cc, cardHeight});
        name->setAdjustsFontSizeToFitWidth(true);
        name->setNumberOfLines(1);
        name->setTextColor(platform::Color::blackColor());
        name->setFont(veskFontOf(12, 18));
        name->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
        name->setText(model.goalName);
        name->setTag(kNameTag);
        card->addSubview(name);
        VeskFrame::setLeading(*name, VeskFrame::trailing(*icon) + 15);

        auto check = std::make_shared<platform::ImageView>(platform::Rect{cardWidth - cc, 20 * a, c, c});
        check->setImage(imageNamed("icon_general_select_black"));
        check->setAlpha(0);
        check->setTag(kCheckTag);
        card->addSubview(check);
        VeskFrame::setLeading(*check, cardWidth - cc);

        // Laid out for closed cards too, but kept invisible by its alpha until the card is chosen.
        auto explain = std::make_shared<platform::Label>(
            platform::Rect{VeskFrame::left(*name), VeskFrame::bottom(*name) + 2, VeskFrame::width(*name), cardHeight});
        explain->setAdjustsFontSizeToFitWidth(true);
        explain->setNumberOfLines(2);
        explain->setTextColor(platform::Color::rgb(0.2667, 0.2667, 0.2667));
        explain->setFont(veskFontOf(10, 14));
        explain->setTextAlignment(name->textAlignment());
        explain->setText(model.explain);
        explain->setAlpha(0);
        explain->setTag(kExplainTag);
        card->addSubview(explain);
        VeskFrame::setLeading(*explain, VeskFrame::leading(*name));

        // The stored goal's card is built open. The order counts: text heights first, then the
        // tops that follow from them, then the card's height from the explanation's bottom, and
        // last the icon centred in that height.
        if (model.goal == goal_) {
            explain->setAlpha(1);
            check->setAlpha(1);
            VeskAppearance::setBorderColor(*card, platform::Color::blackColor());
            VeskAppearance::setBorderWidth(*card, 2);
            fitHeight(*explain);
            fitHeight(*name);
            VeskFrame::setTop(*name, 20 * a);
            VeskFrame::setTop(*explain, VeskFrame::bottom(*name) + 9);
            VeskFrame::setCenterY(*check, VeskFrame::centerY(*name));
            VeskFrame::setHeight(*card, VeskFrame::bottom(*explain) + 22 * a);
            VeskFrame::setCenterY(*icon, VeskFrame::height(*card) / 2);
        }
        // On a screen 375 wide a closed card is 60 high, so with none open the cards start at 10,
        // 82, 154 and 226 and the content is 298 high. An open card pushes those after it down.
        viewY_ = VeskFrame::bottom(*card) + 12;
        scrollView_->setContentSize({VeskFrame::width(*scrollView_), viewY_});

        // The page holds the card and the card its recognizer, so the page is captured weakly.
        auto weak = std::weak_ptr<VeskGuideGoalView>(
            std::static_pointer_cast<VeskGuideGoalView>(platform::weakFrom(this).lock()));
        card->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& tap) {
            auto page = weak.lock();
            if (page && tap.state() == platform::GestureRecognizerState::Recognized) page->selectViewTap(tap);
        }));
        animationArr.push_back(card);
        tapViewArr.push_back(card);
    }

    const double w = s - 74;
    // The page begins below the status bar and a 44-point bar, so both come off the screen height,
    // then the indicator, a 15-point margin and the button's own 60. A height of 667 with a status
    // bar of 20 and no notch gives 667 - 64 - 0 - 15 - 60 = 528.
    const double top = H - (VeskScreen::statusBarHeight() + 44) - (goalHasHomeIndicator() ? 34 : 0) - 15 - 60;
    finishButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    finishButton_->setFrame({(s - w) / 2, top, w, 60});
    setNormalTitleColor(*finishButton_, platform::Color::whiteColor());
    setHighlightTitleColor(*finishButton_, platform::Color::white(1, 0.3));
    setDisabledTitleColor(*finishButton_, platform::Color::white(1, 0.5));
    setTitleFont(*finishButton_, veskFontOf(13, 20));
    finishButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    finishButton_->setTimeInterval(2);
    setNormalTitle(*finishButton_, localizedText("km_next"));
    finishButton_->layer().setCornerRadius(12);
    finishButton_->setEnabled(goal_ != -1);
    finishButton_->setAccessibilityIdentifier("guide.goal.next");
    // The button lives no longer than the page.
    finishButton_->addTarget([this](platform::Control&, const platform::Event*) { nextStep(); },
                             platform::kControlEventTouchUpInside);
    addSubview(finishButton_);
    animationArr.push_back(finishButton_);

    // Set last, because the strip ends 20 above the button, which has its place only now. The
    // height given at creation was provisional.
    VeskFrame::setHeight(*scrollView_, VeskFrame::top(*finishButton_) - 20 - VeskFrame::top(*scrollView_));
}

void VeskGuideGoalView::selectViewTap(platform::GestureRecognizer& tap) {
    if (auto card = tap.view()) chooseCard(card->tag() - kCardTag);
}

// Restacks all cards in one pass from the top, since opening one and closing another moves the
// cards between and below them. An index without a goal and a card is ignored.
void VeskGuideGoalView::chooseCard(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(goals_.size()) || index >= static_cast<int64_t>(tapViewArr.size()))
        return;
    // A second tap on the chosen card changes nothing, so a goal can be exchanged but not taken
    // back.
    if (goals_[index].goal == goal_) return;
    const double a = VeskScreen::width() / 375;
    double y = 10;
    for (size_t i = 0; i < tapViewArr.size(); ++i) {
        auto card = tapViewArr[i];
        // The blocks capture by reference and the card's bottom is read at the end of this pass,
        // so both rely on animateWithDuration running the block before it returns.
        platform::View::animateWithDuration(0.25, [&] { VeskFrame::setTop(*card, y); });
        // Each card first loses its border; the chosen one gets it back below.
        VeskAppearance::setBorderColor(*card, platform::Color::white(1, 0));
        VeskAppearance::setBorderWidth(*card, 0.01);
        auto& name = label(*card, kNameTag);
        auto& explain = label(*card, kExplainTag);
        auto icon = card->viewWithTag(kIconTag);
        auto check = card->viewWithTag(kCheckTag);
        if (static_cast<int64_t>(i) == index) {
            VeskAppearance::setBorderColor(*card, platform::Color::blackColor());
            VeskAppearance::setBorderWidth(*card, 2);
            // Heights before tops, as each position builds on the one before. On a screen 375
            // wide, a name 22 high and an explanation 34 high put the name at 20 and the
            // explanation at 44, and the card becomes 78 + 22 = 100 high. If it starts at 10, the
            // next one starts at 122.
            fitHeight(explain);
            fitHeight(name);
            VeskFrame::setTop(name, 20 * a);
            VeskFrame::setTop(explain, VeskFrame::bottom(name) + 2);
            VeskFrame::setCenterY(*check, VeskFrame::centerY(name));
            platform::View::animateWithDuration(0.25, [&] {
                VeskFrame::setHeight(*card, VeskFrame::bottom(explain) + 22 * a);
                VeskFrame::setCenterY(*icon, VeskFrame::height(*card) / 2);
                explain.setAlpha(1);
                check->setAlpha(1);
            });
        } else {
            // A name from initUI may still be as high as the whole card, so it is fitted before
            // being centred. In a closed card of 60, a name 22 high goes to 19.
            fitHeight(name);
            const double h = 40 * a + 20;
            VeskFrame::setTop(name, (h - VeskFrame::height(name)) / 2);
            VeskFrame::setCenterY(*check, VeskFrame::centerY(name));
            platform::View::animateWithDuration(0.25, [&] {
                VeskFrame::setHeight(*card, h);
                VeskFrame::setCenterY(*icon, VeskFrame::centerY(name));
                explain.setAlpha(0);
                check->setAlpha(0);
            });
        }
        y = VeskFrame::bottom(*card) + 12;
        scrollView_->setContentSize({VeskFrame::width(*scrollView_), y});
    }
    // Changes the page's copy alone; the stored goal stays until nextStep or saveData.
    goal_ = goals_[index].goal;
    finishButton_->setEnabled(true);
}

void VeskGuideGoalView::nextStep() {
    if (type_ == 0) {
        VeskDataManager::addTrackerWithEventName("guide_goal_next", VeskDataManager::getUserSelectGoalDataSignWith(goal_));
    } else if (type_ == 1) {
        // Reports the old and the new goal as "old|new". It has to come before setUserSelectGoal,
        // or both halves would name the new one.
        VeskDataManager::addTrackerWithEventName(
            "profile_goal_save",
            platform::format("%@|%@", {VeskDataManager::getUserSelectGoalDataSignWith(VeskDataManager::getUserSelectGoal()),
                                       VeskDataManager::getUserSelectGoalDataSignWith(goal_)}));
    }
    VeskDataManager::setUserSelectGoal(goal_);
    // The rest time is looked up without passing a goal, so the new goal must be stored first.
    VeskDataManager::setGlobalRestSeconds(VeskDataManager::getCurrentGlobalRestSecondsByGoal());
    KMGuideCoverViewNew::nextStep();
}

// With no goal chosen the stored value is left alone.
void VeskGuideGoalView::saveData() {
    if (goal_ != -1) VeskDataManager::setUserSelectGoal(goal_);
}

void VeskGuideGoalView::rebuild() {
    // Walks a copy, because removing a view changes the list of subviews.
    for (auto& view : std::vector<platform::ViewPtr>(subviews())) view->removeFromSuperview();
    animationArr.clear();
    initUI();
}

// Rebuilds the page and shifts its views one screen width toward the trailing side. The cards are
// in animationArr beside their scroll view, so they are shifted twice: on a screen 375 wide a card
// goes from 20 to 395 inside a strip that itself starts at 375.
void VeskGuideGoalView::reInitUI() {
    rebuild();
    for (auto& view : animationArr) VeskFrame::setLeading(*view, VeskFrame::leading(*view) + VeskScreen::width());
}

void VeskGuideGoalView::startAnimation() {
    auto top = currentTopViewController();
    // The animation runs only while the questionnaire's controller is on top; elsewhere the call
    // does nothing.
    if (top && top->className() == "VeskGuideViewController") KMGuideCoverViewNew::startAnimation();
}

void VeskGuideGoalView::configWithType(uint64_t type) {
    type_ = type;
    if (type == 1) {
        // type_ is set by now, as initUI reads it for the strip's top. Hiding the description and
        // renaming the button must follow, because rebuild creates both anew.
        rebuild();
        titleLabel->setHidden(true);
        desLabel_->setHidden(true);
        setNormalTitle(*finishButton_, localizedText("save"));
    }
    // The stored goal's card is the chosen one already, so this changes nothing; a stored goal without a
    // card (none chosen, no gender, a value from elsewhere) has nothing to pass.
    const int64_t stored = VeskDataManager::getUserSelectGoal();
    if (stored >= 0 && stored < static_cast<int64_t>(tapViewArr.size())) chooseCard(stored);
}
