/*
 * Lets the user pick body parts and shows the pick on two drawings. createData builds one record
 * per part from the stored answer, setContentUI builds the views from those records, and
 * configWithType then settles layout and button text for the page's use. Each tap changes the
 * records and selectParts_ together, after which showSelectPart repaints buttons, overlays and the
 * next button from them. The records say what is chosen, selectParts_ in which order; both must
 * change in the same step. Nothing is stored until saveData runs, which nextAction calls just
 * before it tells the delegate.
 */
#include "app/Guide/View/VeskSelectFocusPartView.h"

#include <algorithm>

#include "app/Guide/View/VeskGuideEntrance.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskEventTracker.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTextLines.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
// Added to a part to make its view tag, so part 3 has tag 103, and subtracted again to find the
// record. Buttons and overlays must use the same base.
constexpr int64_t kTagBase = 100;
constexpr int64_t kGerman = 2;
constexpr int64_t kPolish = 13;

// Builds fresh records in the order of the given parts. Their isSelected is not set here, so the
// list itself is the choice.
std::vector<VeskUserBodyPartModel> recordsOf(const std::vector<int64_t>& parts) {
    std::vector<VeskUserBodyPartModel> records;
    for (int64_t part : parts) records.push_back(VeskUserBodyPartModel::initWithPart(part));
    return records;
}
}  // namespace

VeskSelectFocusPartView::VeskSelectFocusPartView() : platform::View(platform::Rect()) {}

// Two steps follow construction because setContentUI takes a weak pointer to the page, which needs
// an owning shared pointer to exist. createData must come first: the views are built from parts_,
// totalParts_ and the image names.
std::shared_ptr<VeskSelectFocusPartView> VeskSelectFocusPartView::make() {
    auto page = std::make_shared<VeskSelectFocusPartView>();
    page->createData();
    page->setContentUI();
    return page;
}

// The counts are optional because the first event goes out before the part lists are filled. For
// the layout built here, parts_count is the number of rows, 3, and total_parts_count the number of
// parts, 8.
std::string VeskSelectFocusPartView::diagnosticInfo(bool counts, std::optional<uint64_t> usedType) const {
    platform::Dict info{{"part_data_gender", VeskDataManager::getUserGender()},
                        {"part_has_guide_gender", VeskDataManager::hasGuideUserGender()}};
    if (counts) {
        info.set("parts_count", static_cast<int64_t>(parts_.size()));
        info.set("total_parts_count", static_cast<int64_t>(totalParts_.size()));
    }
    if (usedType) info.set("part_used_type", static_cast<int64_t>(*usedType));
    return platform::Json::toText(info);
}

void VeskSelectFocusPartView::createData() {
    auto tracker = VeskEventTracker::current();
    tracker->addTestEventTracker("part_create_data_begin", diagnosticInfo(false, std::nullopt));
    // A gender other than 1 or 2 leaves both image names as they were, which is empty on a new
    // page.
    switch (VeskDataManager::getUserGender()) {
        case 1:
            positiveImageName_ = "img_man_null_f";
            backImageName_ = "img_man_null_b";
            break;
        case 2:
            positiveImageName_ = "img_woman_null_f";
            backImageName_ = "img_woman_null_b";
            break;
        default: break;
    }
    std::vector<int64_t> stored;
    for (const auto& record : VeskDataManager::getUserSelectBodyParts()) stored.push_back(record.part);
    selectParts_.clear();
    parts_ = {{3, 2, 1}, {4, 5, 6}, {7, 8}};
    totalParts_.clear();
    // Walking the rows, not the stored list, sets the order of selectParts_: a stored 7, 3 comes
    // back as 3, 7. A stored part found in no row is dropped, and one stored twice counts once.
    for (const auto& row : parts_) {
        for (int64_t part : row) {
            auto record = VeskUserBodyPartModel::initWithPart(part);
            if (std::find(stored.begin(), stored.end(), part) != stored.end()) {
                record.isSelected = true;
                selectParts_.push_back(part);
            }
            totalParts_.push_back(std::move(record));
        }
    }
    tracker->addTestEventTracker("part_create_data_end", diagnosticInfo(true, std::nullopt));
}

// The pointer leads into totalParts_ and stays valid only until that vector is rebuilt, so callers
// use it at once and don't keep it. An unknown part gives null.
VeskUserBodyPartModel* VeskSelectFocusPartView::recordOfPart(int64_t part) {
    for (auto& record : totalParts_)
        if (record.part == part) return &record;
    return nullptr;
}

std::vector<int64_t> VeskSelectFocusPartView::selectedParts() const { return selectParts_; }

// Meant to run once, from make(), since rowViews_, btns_ and partImageViews_ are only appended to.
// The title and scroll view get their constraints at the end, from layoutForType, because these
// depend on the type.
void VeskSelectFocusPartView::setContentUI() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    auto weak = platform::weakFrom(this);
    const double aspect = VeskScreen::aspect375();
    setBackgroundColor(platform::Color::whiteColor());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setText(localizedText("select_the_areas_you_want_to_focus_on"));
    titleLabel_->setFont(veskFontOf(13, 26));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setAccessibilityIdentifier("guide.area.title");
    addSubview(titleLabel_);

    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setAccessibilityIdentifier("guide.area.scroll");
    addSubview(scrollView_);
    contentView_ = std::make_shared<platform::View>();
    scrollView_->addSubview(contentView_);
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    // The edges give the scroll view its content size, and the equal width keeps the content from
    // scrolling sideways. The height comes from the chain of rows and the body container below.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scrollView_.get());
        make.width().equalTo(scrollView_.get());
    });

    // The two narrow-screen languages take a smaller font and gap; German also hyphenates the middle row.
    const int64_t language = RBInternationalHandler::currentAppLanguage();
    const bool narrow = VeskScreen::isWidthLessThan375() && (language == kGerman || language == kPolish);
    const double fontSize = narrow ? 13 : 16;
    const double gap = narrow ? 5 : 10;
    // Unlike narrow, this holds at any screen width: in both languages the middle row's buttons
    // are capped at a third of the room.
    const bool squeezed = language == kGerman || language == kPolish;
    // The screen less 15 at each side and the two gaps, shared by three buttons. At width 375 with
    // gap 10 this is (375 - 30 - 20) / 3, about 108.3; at 320 with gap 5 it is (320 - 30 - 10) /
    // 3, about 93.3.
    const double middleWidth = (VeskScreen::width() - 30 - 2 * gap) / 3;
    const double rowHeight = 38 * aspect;

    platform::View* above = nullptr;
    for (size_t r = 0; r < parts_.size(); ++r) {
        auto row = std::make_shared<platform::View>();
        contentView_->addSubview(row);
        rowViews_.push_back(row);
        // The row has no width of its own: its buttons stretch it from the first leading to the
        // last trailing edge. It stays centred and at least 15 from each side.
        row->mas_makeConstraints([&](ConstraintMaker& make) {
            if (above) make.top().equalTo(above->mas_bottom()).offset(10);
            else make.top().equalTo(content);
            make.centerX().equalTo(content);
            make.height().equalTo(rowHeight);
            make.width().lessThanOrEqualTo(content).offset(-30);
        });
        above = row.get();
        platform::Button* previous = nullptr;
        for (size_t i = 0; i < parts_[r].size(); ++i) {
            const int64_t part = parts_[r][i];
            const auto* record = recordOfPart(part);
            auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
            std::string name = record ? record->name : "";
            // The 31 taken off covers the button's side insets, 15 + 15, and 1 to spare, so the
            // name is broken for the width the text really gets.
            if (r == 1 && language == kGerman) name = hyphenatedWith(name, veskFontOf(12, fontSize), middleWidth - 31);
            button->setTitle(name, platform::kControlStateNormal);
            button->setTitleColor(platform::Color::blackColor(), platform::kControlStateNormal);
            button->setTitleColor(platform::Color::whiteColor(), platform::kControlStateSelected);
            setTitleFont(*button, veskFontOf(12, fontSize));
            if (auto label = button->titleLabel()) {
                label->setNumberOfLines(0);
                label->setTextAlignment(platform::TextAlignment::Center);
            }
            button->setContentEdgeInsets({0, 15, 0, 15});
            button->layer().setBorderWidth(1 / VeskScreen::scale());
            button->layer().setBorderColor(colorWithHexString("#CCCCCE"));
            // Half the row height rounds the ends fully, since each button fills its row's height.
            button->layer().setCornerRadius(rowHeight / 2);
            button->setIsIgnore(true);
            button->setTag(part + kTagBase);
            button->setAccessibilityIdentifier("guide.area.part." + std::to_string(part));
            // The handler holds the page weakly: the page owns the button and the button its
            // handler, so a strong pointer would keep all three alive for good.
            button->addTarget(
                [weak](platform::Control& sender, const platform::Event*) {
                    auto page = weak.lock();
                    auto* tapped = dynamic_cast<platform::Button*>(&sender);
                    if (page && tapped) page->partTap(*tapped);
                },
                platform::kControlEventTouchUpInside);
            row->addSubview(button);
            btns_.push_back(button);
            auto* rowItem = static_cast<platform::LayoutItem*>(row.get());
            const bool last = i + 1 == parts_[r].size();
            // Each button hangs on the one before it, and the last also closes the row at its
            // trailing edge. Without that closing edge the row's width would be undefined and it
            // could not be centred.
            button->mas_makeConstraints([&](ConstraintMaker& make) {
                if (previous) make.leading().equalTo(previous->mas_trailing()).offset(gap);
                else make.leading().equalTo(rowItem);
                if (last) make.trailing().equalTo(rowItem);
                make.top().bottom().equalTo(rowItem);
                if (r == 1 && squeezed) make.width().lessThanOrEqualTo(middleWidth);
            });
            previous = button.get();
        }
    }

    bodyContainerView_ = std::make_shared<platform::View>();
    contentView_->addSubview(bodyContainerView_);
    auto* body = static_cast<platform::LayoutItem*>(bodyContainerView_.get());
    // The bottom edge ends the vertical chain and so sets the scrollable height. The space left
    // below is the next button's 60 with 15 above and below it, plus the safe area: with a safe
    // area of 34 that is 124. The button floats over the scroll view, and without this space it
    // would cover the feet of the drawings at the end of the scroll.
    bodyContainerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(above->mas_bottom()).offset(32);
        make.left().equalTo(content).offset(32.5);
        make.right().equalTo(content).offset(-32.5);
        make.bottom().equalTo(content).offset(-(15 + 60 + 15 + VeskScreen::bottomSafeHeight()));
    });
    positiveImageView_ = std::make_shared<platform::ImageView>(imageNamed(positiveImageName_));
    positiveImageView_->setAccessibilityIdentifier("guide.area.front");
    backImageView_ = std::make_shared<platform::ImageView>(imageNamed(backImageName_));
    backImageView_->setAccessibilityIdentifier("guide.area.back");
    bodyContainerView_->addSubview(positiveImageView_);
    bodyContainerView_->addSubview(backImageView_);
    // Each drawing is twice as high as wide, and the back one copies the front one's width. As no
    // trailing edge is set, the pair takes its width from the height and ratio constraints.
    positiveImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().top().bottom().equalTo(body);
        make.height().equalTo(positiveImageView_->mas_width()).multipliedBy(2);
    });
    backImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(positiveImageView_->mas_trailing()).offset(10);
        make.top().bottom().equalTo(body);
        make.width().equalTo(positiveImageView_.get());
    });

    // The highlight overlays, front before back for a part on both drawings; full body has none of its own.
    for (const auto& record : totalParts_) {
        if (record.part == kFullBody) continue;
        // Each overlay covers its whole drawing, so a highlight image lines up without offsets of
        // its own. The shared tag lets showSelectPart find the record for the overlay, and a part
        // on both drawings gets two overlays with one tag.
        auto overlay = [&](const std::shared_ptr<platform::ImageView>& drawing, const std::optional<std::string>& name) {
            auto view = std::make_shared<platform::ImageView>(imageNamed(name.value_or("")));
            view->setTag(record.part + kTagBase);
            view->setHidden(!record.isSelected);
            drawing->addSubview(view);
            view->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(drawing.get()); });
            partImageViews_.push_back(view);
        };
        // A partProperty of 0 means front only, 1 back only and 2 both, so the value 2 passes both
        // tests.
        if (record.partProperty == 0 || record.partProperty == 2) overlay(positiveImageView_, record.positiveIconName);
        if (record.partProperty == 1 || record.partProperty == 2) overlay(backImageView_, record.backIconName);
    }

    nextButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    nextButton_->setBackgroundColor(colorWithHexString("#354AD8"));
    setNormalTitleColor(*nextButton_, platform::Color::whiteColor());
    setDisabledTitleColor(*nextButton_, platform::Color::white(1, 0.5));
    setHighlightTitleColor(*nextButton_, platform::Color::white(1, 0.3));
    setTitleFont(*nextButton_, veskFontOf(13, 20));
    nextButton_->layer().setCornerRadius(12);
    nextButton_->setClipsToBounds(true);
    nextButton_->setTimeInterval(2);
    nextButton_->setEnabled(false);
    nextButton_->setAccessibilityIdentifier("guide.area.next");
    nextButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto page = weak.lock()) page->nextAction();
        },
        platform::kControlEventTouchUpInside);
    // Added after the scroll view so that it lies on top of it and takes the touches there.
    addSubview(nextButton_);
    nextButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().equalTo(self).offset(37);
        make.right().equalTo(self).offset(-37);
        make.height().equalTo(60);
        make.bottom().equalTo(self).offset(-(15 + VeskScreen::bottomSafeHeight()));
    });
    // Both calls need all the views above. type_ is still 0 here, so the page starts with the
    // questionnaire's layout; showSelectPart then brings a stored choice onto the views and
    // enables the next button if there is one.
    layoutForType();
    showSelectPart();
}

// Remakes the constraints instead of adding to them, so it can run again when the type changes.
// The profile's form squeezes the title to height 0 but keeps it in place, because the scroll view
// hangs on its bottom edge in both forms.
void VeskSelectFocusPartView::layoutForType() {
    auto* self = static_cast<platform::LayoutItem*>(this);
    const bool profile = type_ == 1;
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (profile) {
            make.top().left().right().equalTo(self);
            make.height().equalTo(0);
        } else {
            make.top().equalTo(self).offset(12);
            make.left().equalTo(self).offset(30);
            make.right().equalTo(self).offset(-30);
        }
    });
    const double below = profile ? 55 : (VeskScreen::isWidthLessThan375() ? 10 : 26);
    scrollView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(below);
        make.left().right().bottom().equalTo(self);
    });
}

// Types 0 and 1 set the layout and the button's text; only 0 starts the entrance. Any other type
// is recorded, but changes no view.
void VeskSelectFocusPartView::configWithType(uint64_t type) {
    VeskEventTracker::current()->addTestEventTracker("part_config_type", diagnosticInfo(true, type));
    type_ = type;
    if (type == 0) {
        layoutForType();
        for (auto state : {platform::kControlStateNormal, platform::kControlStateDisabled})
            nextButton_->setTitle(localizedText("km_next"), state);
        startAnimate();
    } else if (type == 1) {
        layoutForType();
        titleLabel_->setHidden(true);
        for (auto state : {platform::kControlStateNormal, platform::kControlStateDisabled})
            nextButton_->setTitle(localizedText("save"), state);
    }
}

// Keeps full body and the other parts apart. Starting from 3, 5, a tap on 8 leaves just 8, a tap
// on 1 then leaves just 1, and a second tap on 1 leaves nothing. A sender whose tag matches no
// part is ignored.
void VeskSelectFocusPartView::partTap(platform::Button& sender) {
    const int64_t part = sender.tag() - kTagBase;
    auto* tapped = recordOfPart(part);
    if (!tapped) return;
    if (part == kFullBody) {
        // Right for both branches: turning full body off leaves nothing chosen, and turning it on
        // drops the others before it is added.
        selectParts_.clear();
        if (tapped->isSelected) {
            tapped->isSelected = false;
        } else {
            for (auto& record : totalParts_) record.isSelected = false;
            tapped->isSelected = true;
            selectParts_.push_back(part);
        }
    } else {
        // Full body must go before the tapped part is toggled, or the list would hold both.
        if (auto* full = recordOfPart(kFullBody); full && full->isSelected) {
            full->isSelected = false;
            selectParts_.clear();
        }
        tapped->isSelected = !tapped->isSelected;
        // A newly chosen part goes to the end, so one that is dropped and chosen again moves
        // behind the others.
        if (tapped->isSelected) selectParts_.push_back(part);
        else selectParts_.erase(std::remove(selectParts_.begin(), selectParts_.end(), part), selectParts_.end());
    }
    showSelectPart();
}

// Repaints everything from the records instead of only what changed, so it serves the first
// display and every tap alike.
void VeskSelectFocusPartView::showSelectPart() {
    for (const auto& button : btns_) {
        const auto* record = recordOfPart(button->tag() - kTagBase);
        const bool chosen = record && record->isSelected;
        button->setSelected(chosen);
        button->setBackgroundColor(chosen ? colorWithHexString("#354AD8") : platform::Color::whiteColor());
    }
    // Full body has no overlay of its own, so when it is the sole choice all overlays are shown.
    // In every other case each overlay follows its own part's record.
    const bool wholeBody = selectParts_.size() == 1 && selectParts_.front() == kFullBody;
    for (const auto& overlay : partImageViews_) {
        const auto* record = recordOfPart(overlay->tag() - kTagBase);
        overlay->setHidden(!(wholeBody || (record && record->isSelected)));
    }
    checkSelect();
}

void VeskSelectFocusPartView::checkSelect() {
    nextButton_->setEnabled(std::any_of(totalParts_.begin(), totalParts_.end(), [](const auto& r) { return r.isSelected; }));
}

// Writes the parts in the order chosen, replacing the stored answer; an empty choice is written as
// well.
void VeskSelectFocusPartView::saveData() { VeskDataManager::setUserSelectBodyParts(recordsOf(selectParts_)); }

void VeskSelectFocusPartView::nextAction() {
    const std::string code = VeskDataManager::getUserBodyPartDataSignWith(recordsOf(selectParts_));
    if (type_ == 1) {
        // The old code has to be read before saveData below overwrites the stored parts.
        const std::string old = VeskDataManager::getUserBodyPartDataSignWith(VeskDataManager::getUserSelectBodyParts());
        VeskDataManager::addTrackerWithEventName("profile_area_save", old + "|" + code);
    } else if (type_ == 0) {
        VeskDataManager::addTrackerWithEventName("guide_area_next", code);
    }
    // Without a living delegate the event is still sent, but nothing is saved. Saving comes before
    // next() so that the delegate finds the new answer in the store.
    if (auto d = delegate_.lock()) {
        saveData();
        d->next();
    }
}

// Layout is finished first so the views have their final frames, and the entrance waits for the
// main queue's next turn. The last argument rises by 0.1 per view: title 0.1, rows 0.2 to 0.4,
// front drawing 0.5, back drawing 0.6, next button 0.7.
void VeskSelectFocusPartView::startAnimate() {
    layoutIfNeeded();
    auto weak = platform::weakFrom(this);
    platform::DispatchQueue::main().async([weak] {
        auto page = weak.lock();
        if (!page) return;
        std::vector<platform::ViewPtr> parts{page->titleLabel_};
        parts.insert(parts.end(), page->rowViews_.begin(), page->rowViews_.end());
        parts.insert(parts.end(), {page->positiveImageView_, page->backImageView_, page->nextButton_});
        for (size_t i = 0; i < parts.size(); ++i) enterFromTrailing(parts[i], 0.25, 0.1 + 0.1 * static_cast<double>(i));
    });
}
