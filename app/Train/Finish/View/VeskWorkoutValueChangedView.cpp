/*
 * Common base of the plan-change rows: a rounded, selectable control with a title, a check mark
 * and an optional exercise name. It only styles itself in its constructor; subclasses place the
 * shared views with placeTitleAndCheck and placeNameUnderTitle, then add their own content. A
 * subclass's configWithModel calls this one first for the title and then fills in its details,
 * using the helpers here for catalogue names, set texts and member lists. Views are created on
 * first access, so a getter can be used before its view has been placed.
 */
#include "app/Train/Finish/View/VeskWorkoutValueChangedView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskDate.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;
using Type = VeskWorkoutChangedType;

VeskWorkoutValueChangedView::VeskWorkoutValueChangedView() {
    VeskAppearance::setCornerRadius(*this, 10);
    setBackgroundColor(colorWithHexString("#F4F4F4"));
}

const std::shared_ptr<platform::Label>& VeskWorkoutValueChangedView::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<platform::Label>();
        titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 14));
        titleLabel_->setTextColor(colorWithHexString("#354AD8"));
        titleLabel_->setNumberOfLines(1);
        titleLabel_->setAccessibilityIdentifier("planChange.title");
    }
    return titleLabel_;
}

// The image view starts without a picture; setSelected supplies it.
const std::shared_ptr<platform::ImageView>& VeskWorkoutValueChangedView::selectedImageView() {
    if (!selectedImageView_) {
        selectedImageView_ = std::make_shared<platform::ImageView>();
        selectedImageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
        selectedImageView_->setAccessibilityIdentifier("planChange.check");
    }
    return selectedImageView_;
}

const std::shared_ptr<platform::Label>& VeskWorkoutValueChangedView::nameLabel() {
    if (!nameLabel_) {
        nameLabel_ = std::make_shared<platform::Label>();
        nameLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 18));
        nameLabel_->setTextColor(platform::Color::blackColor());
        nameLabel_->setNumberOfLines(0);
        nameLabel_->setAccessibilityIdentifier("planChange.name");
    }
    return nameLabel_;
}

// Derives the title and the name's visibility from the change type alone. The name's text is left
// to subclasses, and a type not listed here returns early with title and visibility untouched.
void VeskWorkoutValueChangedView::configWithModel(const VeskWorkoutChangedViewModel& model) {
    const std::string superset = localizedText("superset_gpt");
    std::string title;
    bool showsName = false;
    switch (model.type) {
        case Type::valueChanged: title = localizedText("value_changed"), showsName = true; break;
        case Type::add: title = localizedText("added"), showsName = true; break;
        case Type::removed: title = localizedText("removed"), showsName = true; break;
        case Type::replaced: title = localizedText("replaced"); break;
        // This title stands as the row's heading, so it takes the larger black style of a name and
        // may wrap.
        case Type::exercisesReorder:
            titleLabel()->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 18));
            titleLabel()->setTextColor(platform::Color::blackColor());
            titleLabel()->setNumberOfLines(0);
            title = localizedText("exercises_reorder");
            break;
        case Type::supersetCreated: title = platform::formatRuntime(localizedText("xx_created"), {superset}); break;
        case Type::supersetChanged: title = platform::formatRuntime(localizedText("superset_changed"), {superset}); break;
        case Type::supersetRemoved:
            title = platform::text::capitalized(platform::formatRuntime(localizedText("recovery_removed"), {superset}));
            break;
        default: return;
    }
    titleLabel()->setText(title);
    // The getter creates the label if needed, so this also works in rows that never place a name.
    nameLabel()->setHidden(!showsName);
}

// The base control keeps the state and this adds the matching picture, so selection has to go
// through this method for the two to agree.
void VeskWorkoutValueChangedView::setSelected(bool selected) {
    platform::Control::setSelected(selected);
    selectedImageView()->setImage(imageNamed(selected ? "icon_selected_black" : "icon_unselected_gray"));
}

// An id the catalogue does not know gives an empty name.
std::string VeskWorkoutValueChangedView::catalogueName(int64_t actionId) {
    auto detail = VeskDataManager::sharedInstance().getActionDetailModelWithID(std::to_string(actionId));
    return detail ? detail->name() : std::string();
}

// The set type decides how reps is read: as a count for types 0 and 2, as seconds for 1 and 3. An
// empty result means there is nothing to show, and the column builder drops such a set.
std::string VeskWorkoutValueChangedView::setText(const VeskActionSetModel& set, int64_t actionSetType, bool rightToLeft) {
    const std::string reps = std::to_string(set.reps);
    auto time = [&] { return VeskDate::hourStringWithSecond(set.reps); };
    auto weighted = [&](const std::string& amount) {
        const std::string weight = set.getShowWeight();
        const std::string unit = VeskDataManager::currentWeightUnitStr();
        // The parts are reordered by hand for right-to-left: weight 50, unit kg and 8 reps give
        // "50kg×8", or "8×kg50" when mirrored.
        return rightToLeft ? amount + "×" + unit + weight : weight + unit + "×" + amount;
    };
    switch (actionSetType) {
        case 0: return weighted(reps);
        case 1: {
            const std::string t = time();
            // Without a time the weight is dropped as well, so no text ends in a bare "×".
            return t.empty() ? std::string() : weighted(t);
        }
        // The singular form covers 0 as well as 1.
        case 2: return platform::formatRuntime(localizedText(set.reps < 2 ? "x_rep" : "x_reps"), {reps});
        case 3: return time();
        default: return {};
    }
}

platform::Image::Ptr VeskWorkoutValueChangedView::supersetLineImage(bool grey) {
    auto image = imageNamed("superset_create_line");
    if (!image) return nullptr;
    // The packaged line is drawn grey; a superset that is shows it in the accent colour.
    image = image->tinted(colorWithHexString(grey ? "#CCCCCC" : "#354AD8"));
    // The insets keep the ends of the line at their drawn size, and only the middle stretches as
    // the list beside it grows.
    return image->resizable(platform::EdgeInsets(4, 4, 4, 0), platform::ImageResizingMode::Stretch);
}

// With interaction off, touches pass to the row itself, so tapping on its content still reaches
// the control.
platform::ViewPtr VeskWorkoutValueChangedView::makePassThroughView() {
    auto view = std::make_shared<platform::View>();
    view->setUserInteractionEnabled(false);
    return view;
}

// Replaces the whole content with one wrapping label per member, stacked 6 points apart. An empty
// list leaves the container without labels, and so without a height of its own.
void VeskWorkoutValueChangedView::fillNamesView(platform::View& namesView,
                                                const VeskWorkoutChangedViewModel::Entries& members,
                                                const platform::Color& color, double alpha,
                                                platform::TextAlignment alignment) {
    namesView.removeAllSubviews();
    std::shared_ptr<platform::Label> previous;
    for (size_t i = 0; i < members.size(); ++i) {
        auto label = std::make_shared<platform::Label>();
        label->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitSemiBold), 16));
        label->setTextColor(color);
        label->setAlpha(alpha);
        label->setTextAlignment(alignment);
        label->setNumberOfLines(0);
        // A null member keeps its place in the stack as an empty label.
        label->setText(members[i] ? catalogueName(members[i]->actionId) : std::string());
        label->setAccessibilityIdentifier("planChange.member");
        namesView.addSubview(label);
        label->mas_makeConstraints([&](ConstraintMaker& make) {
            make.leading().trailing().equalTo(namesView);
            if (previous)
                make.top().equalTo(previous->mas_bottom()).offset(6);
            else
                make.top().equalTo(namesView);
            // Only the last label is tied to the bottom, which makes the container exactly as high
            // as the stack.
            if (i + 1 == members.size()) make.bottom().equalTo(namesView);
        });
        previous = label;
    }
}

// Call this before constraining anything to the title or check mark, because it is what adds them
// to the row. A checkTop of 0 or more is the distance from the top; a negative one centres the
// mark vertically.
void VeskWorkoutValueChangedView::placeTitleAndCheck(double checkTop) {
    addSubview(titleLabel());
    addSubview(selectedImageView());
    auto* row = static_cast<platform::LayoutItem*>(this);
    titleLabel()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(row).offset(14);
        make.leading().equalTo(row).offset(16);
        make.height().equalTo(18);
        // Ending 10 points before the check mark keeps a long title from running under it.
        make.trailing().equalTo(selectedImageView()->mas_leading()).offset(-10);
    });
    selectedImageView()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(20);
        make.trailing().equalTo(row).offset(-12);
        if (checkTop >= 0)
            make.top().equalTo(row).offset(checkTop);
        else
            make.centerY().equalTo(row);
    });
}

// Needs placeTitleAndCheck first, as the name hangs from the title's bottom and takes both its
// side edges. Pass closesRow as true only when nothing follows below: it ties the name to the
// row's bottom, which would conflict with further content that closes the row itself.
void VeskWorkoutValueChangedView::placeNameUnderTitle(double minHeight, bool closesRow) {
    addSubview(nameLabel());
    auto* row = static_cast<platform::LayoutItem*>(this);
    nameLabel()->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel()->mas_bottom());
        make.leading().trailing().equalTo(titleLabel().get());
        make.height().greaterThanOrEqualTo(minHeight);
        if (closesRow) make.bottom().equalTo(row).offset(-14);
    });
}
