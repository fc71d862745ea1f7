/*
 * Builds one plan's card once per cell and refills it whenever a list reuses that cell.
 * setContentUI makes the lasting views and the constraints that no plan changes. configWithLesson
 * then clears the old rows, sets the texts, remakes the plan-dependent constraints and has addRows
 * build the new rows, so it needs the views of setContentUI. The card's height comes from an
 * unbroken vertical chain: title, count, row container, hint, card bottom. Every link has to stay
 * constrained, even when its view is hidden.
 */
#include "app/plans/VeskWorkoutListCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

// ---- The card's texts

std::string VeskWorkoutListCell::titleText(const VeskWorkoutModel& workout) {
    return platform::text::capitalized(workout.showTitle());
}

// Zero is not special: it takes the plural text with "0". The translated text is itself the
// pattern, hence the run-time formatting.
std::string VeskWorkoutListCell::countText(size_t count) {
    if (count == 1) return localizedText("one_exercise");
    return platform::formatRuntime(localizedText("x_exercises"), {std::to_string(count)});
}

std::string VeskWorkoutListCell::badgeText(const VeskWorkoutModel& workout) {
    if (workout.workoutId == 112 || workout.workoutId == 113) return "5×5";
    return platform::text::uppercase(abbreviatedName(workout.showTitle()));
}

// The short forms need rounds that agree and a first value other than 0; whatever fails that falls
// through to the plain number of sets.
std::string VeskWorkoutListCell::setsText(const VeskActionModel& action, bool isTimesCount, bool rightToLeft) {
    const auto sets = static_cast<int64_t>(action.roundList.size());
    // The first round stands for all of them, which holds only because each short form checks
    // first that the rounds agree. For a timed exercise this same field holds seconds. Without
    // rounds it is 0, which rules out both short forms.
    const int64_t reps = action.roundList.empty() ? 0 : action.roundList.front()->reps;
    if (isTimesCount && action.isAllTimeSame() && reps != 0) {
        std::string time = VeskDate::minStringWithSecond(reps);
        return rightToLeft ? platform::format("%@ × %ld", {time, sets}) : platform::format("%ld × %@", {sets, time});
    }
    if (!isTimesCount && action.isAllRepsSame() && reps != 0) {
        // The pattern is the same in both directions, only the arguments swap: three rounds of 12
        // give "3 × 12", and "12 × 3" in right-to-left order.
        return rightToLeft ? platform::format("%ld × %ld", {reps, sets}) : platform::format("%ld × %ld", {sets, reps});
    }
    // Four rounds of differing repetitions give "xx_sets" with 4. One round, or none, takes
    // "xx_set", so an empty entry shows 0.
    return platform::formatRuntime(localizedText(sets > 1 ? "xx_sets" : "xx_set"), {std::to_string(sets)});
}

// ---- The plan lists' rows

void VeskWorkoutListCell::registerIn(platform::TableView& table) {
    table.registerCellFactory(kReuseIdentifier, [] {
        return VeskBaseTableViewCell::create<VeskWorkoutListCell>(platform::TableViewCellStyle::Default,
                                                                  kReuseIdentifier);
    });
}

// Needs registerIn on the same table beforehand, because the dequeued cell is used as a
// VeskWorkoutListCell. The section, not the row, picks the plan: these lists give each plan its
// own section.
std::shared_ptr<platform::TableViewCell> VeskWorkoutListCell::cardForRow(
    platform::TableView& table, const platform::IndexPath& indexPath,
    const std::vector<std::shared_ptr<VeskWorkoutListModel>>& rows, const std::string& idPrefix) {
    auto cell = std::dynamic_pointer_cast<VeskWorkoutListCell>(
        table.dequeueReusableCellWithIdentifier(kReuseIdentifier, indexPath));
    // The comparison is made on signed values before the cast, so a negative section cannot turn
    // into a huge index.
    if (indexPath.section >= 0 && indexPath.section < static_cast<int64_t>(rows.size())) {
        cell->configWithLesson(rows[static_cast<size_t>(indexPath.section)]);
        // Set again at every use, because a reused cell still carries the identifier of the
        // section it served before.
        cell->setAccessibilityIdentifier(idPrefix + "." + std::to_string(indexPath.section));
    }
    return cell;
}

// ---- Views

void VeskWorkoutListCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    // Cell and content view are clear so that the list's own background shows beside the inset
    // card and around its rounded corners.
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    bgView_->layer().setCornerRadius(12);
    bgView_->setAccessibilityIdentifier("workout.card");
    contentView()->addSubview(bgView_);
    // Top and bottom are tied to the content view, so the card's inner chain decides the height of
    // a self-sizing row.
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(*contentView());
        make.leading().equalTo(*contentView()).offset(15);
        make.trailing().equalTo(*contentView()).offset(-15);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(12, 22));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setAccessibilityIdentifier("workout.card.title");

    countLabel_ = std::make_shared<platform::Label>();
    countLabel_->setFont(veskFontOf(10, 16));
    countLabel_->setTextColor(platform::Color::blackColor());
    countLabel_->setAccessibilityIdentifier("workout.card.count");

    iconImageView_ = std::make_shared<platform::ImageView>();
    iconImageView_->setClipsToBounds(true);
    iconImageView_->setContentMode(platform::ContentMode::ScaleAspectFill);

    iconNameLabel_ = std::make_shared<platform::Label>();
    iconNameLabel_->setClipsToBounds(true);
    iconNameLabel_->setTextAlignment(platform::TextAlignment::Center);
    iconNameLabel_->setAccessibilityIdentifier("workout.card.badge");

    containerView_ = std::make_shared<platform::View>();

    allButton_ = std::make_shared<platform::Button>();
    allButton_->setTitle(localizedText("view_all"), platform::kControlStateNormal);
    allButton_->setTitleColor(colorWithHexString("#354AD8"), platform::kControlStateNormal);
    allButton_->titleLabel()->setFont(veskFontOf(10, 16));
    // The whole card is the tap target.
    allButton_->setUserInteractionEnabled(false);

    for (const auto& view : std::vector<platform::ViewPtr>{titleLabel_, countLabel_, iconImageView_, iconNameLabel_,
                                                           containerView_, allButton_}) {
        bgView_->addSubview(view);
    }
    // The badge has no geometry of its own. It follows the picture's edges, so remaking the
    // picture's constraints in configWithLesson moves and resizes the badge too.
    iconNameLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*iconImageView_); });
    // Without rows the container is empty and keeps no height.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(titleLabel_->mas_leading());
        make.trailing().equalTo(iconImageView_->mas_trailing());
        // At this low priority the zero height gives way as soon as addRows ties the container's
        // bottom to its last row.
        make.height().equalTo(0).priority(platform::LayoutPriority::FittingSizeLevel);
    });
}

// May be called any number of times on one cell. A null lesson, or one without a plan, is
// remembered but leaves the views as they were.
void VeskWorkoutListCell::configWithLesson(const std::shared_ptr<VeskWorkoutListModel>& lesson) {
    lesson_ = lesson;
    if (!lesson || !lesson->workout) return;
    const VeskWorkoutModel& workout = *lesson->workout;
    const bool inside = workout.isInside();
    // A reference into the list the lesson keeps, not a copy; the lesson stays alive through the
    // caller's pointer while the rows are built.
    const auto& actions = lesson->showActions();

    // Texts keep to the reading side of the app's language, whatever their script.
    const platform::TextAlignment readingSide =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    titleLabel_->setTextAlignment(readingSide);
    countLabel_->setTextAlignment(readingSide);
    titleLabel_->setText(titleText(workout));
    countLabel_->setText(countText(actions.size()));
    // The previous plan's rows have to go before addRows runs, or the container would hold both
    // plans' exercises.
    for (const Row& row : rows_) {
        row.nameLabel->removeFromSuperview();
        row.setsLabel->removeFromSuperview();
    }
    rows_.clear();
    containerView_->removeAllSubviews();

    // Remade rather than added to: the offsets depend on the kind of plan, and a cell last used
    // for the other kind would otherwise keep conflicting ones.
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*bgView_).offset(inside ? 20 : 22);
        make.leading().equalTo(*bgView_).offset(18);
        make.trailing().equalTo(iconImageView_->mas_leading()).offset(-10);
    });
    countLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom());
        make.leading().trailing().equalTo(*titleLabel_);
        make.bottom().equalTo(containerView_->mas_top()).offset(inside ? -30 : -20);
    });

    platform::Image::Ptr icon = workout.getIconImage();
    iconImageView_->setImage(icon);
    iconImageView_->setHidden(!icon);
    // The radius is half the side, so picture and badge are circles: 60 gives a radius of 30, 40
    // gives 20.
    const double side = inside ? 60 : 40;
    iconImageView_->layer().setCornerRadius(side / 2);
    iconNameLabel_->layer().setCornerRadius(side / 2);
    // These constraints matter even when the picture is hidden, since the badge, the title's
    // trailing edge and the row container all hang on this view.
    iconImageView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*bgView_).offset(inside ? 20 : 23);
        make.trailing().equalTo(*bgView_).offset(-18);
        make.size().equalTo(platform::Size{side, side});
    });

    const std::string badge = badgeText(workout);
    // The badge stands in for a missing picture: it shows only when there is no icon and the title
    // yields some text.
    iconNameLabel_->setHidden(!iconImageView_->isHidden() || badge.empty());
    if (!badge.empty()) {
        auto paragraph = platform::ParagraphStyle::make();
        paragraph->alignment = platform::TextAlignment::Center;
        paragraph->paragraphSpacing = 2;
        platform::TextAttributes attributes;
        attributes.font = veskFontOf(13, inside ? 24 : 16);
        attributes.foregroundColor = platform::Color::whiteColor();
        attributes.paragraphStyle = paragraph;
        iconNameLabel_->setAttributedText(platform::AttributedString(badge, attributes));
        const auto colors = VeskDataManager::getColors();
        // The plan stores an index into the colour list. Valid values run from 0 to the list's
        // size minus 1; anything else gives a clear background instead of a read outside the list.
        iconNameLabel_->setBackgroundColor(workout.color >= 0 && workout.color < static_cast<int64_t>(colors.size())
                                               ? colorWithHexString(colors[static_cast<size_t>(workout.color)])
                                               : platform::Color::clearColor());
    } else {
        // Clears the text that a reused cell may still hold from another plan.
        iconNameLabel_->setAttributedText(std::nullopt);
    }

    // Three exercises are all listed without a hint; with four, the first three are listed and the
    // hint appears.
    const bool hint = actions.size() > kListedActions;
    allButton_->setHidden(!hint);
    allButton_->mas_remakeConstraints([&](ConstraintMaker& make) {
        // Hiding the button does not take it out of the layout, so its gap and height go to 0 as
        // well. With the hint the card grows by 10 + 20 = 30, without it by nothing, and the chain
        // to the card's bottom holds either way.
        make.top().equalTo(containerView_->mas_bottom()).offset(hint ? 10 : 0);
        make.height().equalTo(hint ? 20 : 0);
        make.trailing().equalTo(*bgView_).offset(-18);
        make.bottom().equalTo(*bgView_).offset(-16);
    });
    addRows(actions, hint ? kListedActions : actions.size());
    // The new rows take their frames now: a list configures its cells during its own layout pass, after the
    // tree was solved, and a reused cell that keeps its size is not laid out again.
    setNeedsLayout();
    layoutIfNeeded();
}

// Expects an emptied container. Each row hangs below the one before it and the last one closes the
// container; with no exercises nothing is added and the container collapses.
void VeskWorkoutListCell::addRows(const VeskWorkoutListModel::Exercises& actions, size_t count) {
    const bool rtl = RBInternationalHandler::isNeedRTL();
    auto& data = VeskDataManager::sharedInstance();
    platform::ViewPtr above;
    for (size_t i = 0; i < count && i < actions.size(); ++i) {
        const VeskActionModel& action = *actions[i];
        // An exercise that is not found still gets its row, with an empty name and its sets
        // written as for an untimed one.
        auto detail = data.getActionDetailModelWithID(std::to_string(action.actionId));
        Row row{std::make_shared<platform::Label>(), std::make_shared<platform::Label>()};
        row.nameLabel->setFont(veskFontOf(10, 16));
        row.nameLabel->setTextColor(platform::Color::blackColor());
        row.nameLabel->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
        row.nameLabel->setText(detail ? detail->name() : "");
        // When both texts do not fit on the line, the name is the one that shrinks; the sets label
        // resists more strongly and keeps its width.
        row.nameLabel->setContentCompressionResistancePriority(platform::LayoutPriority::DefaultLow,
                                                               platform::LayoutAxis::Horizontal);
        row.setsLabel->setFont(veskFontOf(12, 16));
        row.setsLabel->setTextColor(platform::Color::blackColor());
        row.setsLabel->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
        row.setsLabel->setText(setsText(action, detail && detail->isTimesCount(), rtl));
        row.setsLabel->setContentCompressionResistancePriority(platform::LayoutPriority::DefaultHigh,
                                                               platform::LayoutAxis::Horizontal);
        containerView_->addSubview(row.nameLabel);
        containerView_->addSubview(row.setsLabel);
        // Either limit can end the loop, so both are tested. With five exercises and a count of 3,
        // the row at index 2 is the last.
        const bool last = i + 1 == count || i + 1 == actions.size();
        row.nameLabel->mas_makeConstraints([&](ConstraintMaker& make) {
            if (above) {
                make.top().equalTo(above->mas_bottom()).offset(8);
            } else {
                make.top().equalTo(*containerView_).offset(8);
            }
            make.leading().equalTo(*containerView_);
            make.trailing().lessThanOrEqualTo(row.setsLabel->mas_leading()).offset(-10);
            // Only the last row may fix the bottom: this is what gives the container its height.
            if (last) make.bottom().equalTo(*containerView_);
        });
        row.setsLabel->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(row.nameLabel->mas_top());
            make.trailing().equalTo(*containerView_);
        });
        // Taken before the move below, which leaves the row's pointers empty.
        above = row.nameLabel;
        rows_.push_back(std::move(row));
    }
}
