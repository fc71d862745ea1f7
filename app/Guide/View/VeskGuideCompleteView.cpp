/*
 * Shows a timed progress ring with a text that changes as the ring advances. make() prepares the
 * four texts first and then builds the views; the ring starts when startAnimate is called. From
 * then on the ring drives the page through its delegate calls: timeLeftChanage picks the text for
 * the percentage, and CircularProgressEnd passes the end on to the page's own delegate after a
 * delay.
 */
#include "app/Guide/View/VeskGuideCompleteView.h"

#include "app/Guide/View/VeskGuidePageScroll.h"
#include "app/Guide/VeskUserBodyPartModel.h"
#include "app/Guide/VeskUserGoalModel.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

platform::TextAttributes highlight() {
    platform::TextAttributes a;
    a.font = veskFontOf(12, 16);
    a.foregroundColor = colorWithHexString("#354AD8");
    return a;
}

}  // namespace

// setContentUI takes shared and weak pointers to the view, which exist just when a shared pointer
// already owns it, so this work can't move into the constructor.
std::shared_ptr<VeskGuideCompleteView> VeskGuideCompleteView::make() {
    auto view = std::make_shared<VeskGuideCompleteView>();
    view->generateData();
    view->setContentUI();
    return view;
}

void VeskGuideCompleteView::generateData() {
    using platform::AttributedString;
    const std::string goalName = VeskUserGoalModel::initWithGoal(VeskDataManager::getUserSelectGoal()).goalName;
    AttributedString goal(platform::formatRuntime(localizedText("adjusting_the_schedule_for_xx"), {goalName}));
    if (!goalName.empty()) {
        // The range counts UTF-16 units, not bytes. If the translated text doesn't contain the
        // name as written, the sentence stays without a highlight.
        auto range = platform::utf16::rangeOf(goal.string(), goalName);
        if (range.location != platform::kNotFound) goal.addAttributes(highlight(), range);
    }

    // The focus names go where the text has its "%@", each one highlighted.
    const std::string focusText = localizedText("Focusing_training_plan_on_xx");
    // Built from pieces so that the names are highlighted but the commas aren't: "Plan on %@ now"
    // with Arms and Legs becomes "Plan on Arms, Legs now". Without a "%@", substr(0, npos) has
    // already taken the whole text and the names are left out.
    AttributedString focus;
    const auto mark = focusText.find("%@");
    focus.append(AttributedString(focusText.substr(0, mark)));
    if (mark != std::string::npos) {
        bool first = true;
        for (const auto& part : VeskDataManager::getUserSelectBodyParts()) {
            if (!first) focus.append(AttributedString(", "));
            first = false;
            focus.append(AttributedString(part.name, highlight()));
        }
        focus.append(AttributedString(focusText.substr(mark + 2)));
    }
    // The order must match the indexes descriptionIndex returns.
    dess_ = {goal, focus, AttributedString(localizedText("customizing_the_most_suitable_training_plan_for_you")),
             AttributedString(localizedText("your_personal_vesk_challenge_is_prepared"))};
}

void VeskGuideCompleteView::setContentUI() {
    auto scroll = addGuidePageScroll(*this, 32);
    bgView_ = scroll.scrollView;
    contentView_ = scroll.contentView;

    picImageView_ = std::make_shared<platform::ImageView>();
    picImageView_->setImage(imageNamed("img_result_coach"));
    picImageView_->layer().setCornerRadius(34);
    picImageView_->setClipsToBounds(true);
    contentView_->addSubview(picImageView_);
    picImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(contentView_.get());
        make.centerX().equalTo(contentView_.get());
        make.width().height().equalTo(68);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("coach_working_for_you"));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier("guide.generating.title");
    contentView_->addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(picImageView_->mas_bottom()).offset(20);
        make.left().equalTo(contentView_.get()).offset(35);
        make.right().equalTo(contentView_.get()).offset(-35);
    });

    circleView_ = std::make_shared<KMGuideCircle>(platform::Rect{0, 0, 230, 230});
    circleView_->setTotalMinuteTime(4);
    circleView_->setLightContent(true);
    circleView_->setSplitPoints({32, 69, 105, 105});
    circleView_->setDelegate(std::static_pointer_cast<CircularProgressDelegate>(platform::sharedFrom(this)));
    circleView_->setAccessibilityIdentifier("guide.generating.ring");
    contentView_->addSubview(circleView_);

    desLabel_ = std::make_shared<platform::Label>();
    desLabel_->setFont(veskFontOf(10, 16));
    desLabel_->setTextColor(platform::Color::blackColor());
    desLabel_->setTextAlignment(platform::TextAlignment::Center);
    desLabel_->setNumberOfLines(0);
    desLabel_->setAccessibilityIdentifier("guide.generating.description");
    contentView_->addSubview(desLabel_);
    // The ring is placed by its frame (below); the description keeps 60 points under it.
    desLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Gap, ring height and gap: no constraint ties the ring to the title, so its 230 points
        // are reserved here and must change along with its frame.
        make.top().equalTo(titleLabel_->mas_bottom()).offset(60 + 230 + 60);
        make.left().equalTo(contentView_.get()).offset(43);
        make.right().equalTo(contentView_.get()).offset(-43);
        // Ties the last view to the content's bottom, so the content's height follows the length
        // of the text.
        make.bottom().equalTo(contentView_.get()).offset(-20);
    });

    auto weak = platform::weakFrom(this);
    // The title's height depends on how its text wraps, so the ring waits for a later turn of the
    // main queue and a forced layout. With the title's bottom at 140, the ring runs from 200 to
    // 430 and the description starts at 490.
    platform::DispatchQueue::main().async([weak] {
        auto page = weak.lock();
        if (!page) return;
        page->layoutIfNeeded();
        VeskFrame::setTop(*page->circleView_, VeskFrame::bottom(*page->titleLabel_) + 60);
        VeskFrame::setCenterX(*page->circleView_, VeskFrame::centerX(*page->titleLabel_));
    });
}

void VeskGuideCompleteView::startAnimate() { circleView_->startTimer(); }

// The bounds are inclusive: 31 gives 0, 32 and 69 give 1, 70 gives 2 and 100 gives 3. Values
// outside 0–100 fall to the first or the last text, so the index stays within dess_.
size_t VeskGuideCompleteView::descriptionIndex(int64_t percentage) {
    if (percentage <= 31) return 0;
    if (percentage <= 69) return 1;
    if (percentage <= 99) return 2;
    return 3;
}

void VeskGuideCompleteView::timeLeftChanage(int64_t percentage) {
    desLabel_->setAttributedText(dess_[descriptionIndex(percentage)]);
}

// The delegate is captured, not the page, so the message still arrives if the page goes away
// during that second; a delegate that has gone is skipped.
void VeskGuideCompleteView::CircularProgressEnd() {
    auto weak = delegate_;
    platform::DispatchQueue::main().after(1.0, [weak] {
        if (auto d = weak.lock()) d->progressFinished();
    });
}
