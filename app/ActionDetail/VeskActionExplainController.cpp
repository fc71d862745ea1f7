/*
 * Shows one exercise's picture, name, facts and instruction texts in a scrolling column, with a
 * fixed bar of buttons at the bottom. The inputs are read when the view loads: setContentUI makes
 * the views and picks the gaps from them, then configView fills in the contents. Each block hangs
 * from the bottom of the one above, so the chain of constraints gives the column its height. The
 * instruction texts pass through three small methods that also take the translated texts when
 * these arrive. The buttons all leave through dismissSheet, and the add or replace callback runs
 * from its completion.
 */
#include "app/ActionDetail/VeskActionExplainController.h"

#include "app/ActionDetail/View/VeskActionDesTranslateView.h"
#include "app/ActionDetail/View/VeskActionImv.h"
#include "app/ActionDetail/View/VeskInstructionCategoryView.h"
#include "app/ActionDetail/View/VeskInstructionInputView.h"
#include "app/ActionDetail/View/VeskInstructionTextViews.h"
#include "app/Exercise/Custom/VeskCustomActionInstructionView.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// The page's source codes that offer the chooser's action.
constexpr uint64_t kSourceLogger = 1;
constexpr uint64_t kExplainSourceAdd = 2;
constexpr uint64_t kExplainSourceReplace = 3;
constexpr uint64_t kSourceLibrary = 4;

platform::FontPtr font(VeskFont style, double size) { return veskFontOf(static_cast<int64_t>(style), size); }

// Gives the look shared by the three bottom buttons; the caller still has to add the target, the
// superview and the constraints.
std::shared_ptr<platform::Button> bottomButton(const std::string& title, const platform::Color& titleColor,
                                               const platform::Color& background, const char* identifier) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalTitle(*button, title);
    setNormalTitleColor(*button, titleColor);
    setTitleFont(*button, font(VeskFont::OutfitBold, 18));
    button->setBackgroundColor(background);
    button->layer().setCornerRadius(10);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

// The sheet's smaller buttons: 10 in from each side and a title that shrinks to fit.
void fitTitle(platform::Button& button, const platform::Color& highlighted) {
    // With a minimum scale of 0.5, the 18 point title set by bottomButton can shrink to 9 points
    // before it is cut off.
    setHighlightTitleColor(button, highlighted);
    button.setContentEdgeInsets(platform::EdgeInsets{0, 10, 0, 10});
    button.titleLabel()->setAdjustsFontSizeToFitWidth(true);
    button.titleLabel()->setMinimumScaleFactor(0.5);
}

}  // namespace

// No exercise counts as not custom, so a true result also means that action_ can be dereferenced.
// configView and nameImage rely on this.
bool VeskActionExplainController::isCustom() const { return action_ && action_->isCustom; }

bool VeskActionExplainController::hasCover() const {
    return action_ && VeskDataManager::containCovers(std::to_string(action_->ID));
}

// The source alone is not enough: source 2 or 3 with the flag off gets the single Done button.
bool VeskActionExplainController::offersAddOrReplace() const {
    return (pageSoureType_ == kExplainSourceAdd || pageSoureType_ == kExplainSourceReplace) && isCanAddOrReplace_;
}

// Returns an empty string unless the source is the logger, the count is not zero and the exercise
// is done per side. For source 1 with alternation set and 12 repetitions, the localized text is
// filled with 12; the same exercise from source 4 gives an empty string. setContentUI uses the
// emptiness to choose the gaps, so the text and the layout follow the same rule.
std::string VeskActionExplainController::repsTextFor(const VeskActionDetailModel& action, uint64_t pageSoureType,
                                                     int64_t actionReps) {
    if (pageSoureType != kSourceLogger || actionReps == 0) return "";
    // The custom fields can be null, so they are tested before oneside is parsed; only the value 2
    // counts as per side.
    const bool eachSide =
        action.alternation || (action.customfields && platform::numbers::integerValue(action.customfields->oneside) == 2);
    if (!eachSide) return "";
    return platform::formatRuntime(localizedText("each_side_xx"), {actionReps});
}

// A custom exercise is taken as bodyweight until one of its equipment ids leads to an item of
// itemtype 1, which ends the search. With item types 2 and 1, the second item makes the result
// equipmentText(); with an empty list the result stays bodyweight. Other exercises answer through
// isSelfWeight().
std::string VeskActionExplainController::equipmentTextFor(const VeskActionDetailModel& action) {
    bool bodyweight = false;
    if (action.isCustom) {
        bodyweight = true;
        for (const auto& id : action.mainqicai) {
            auto item = VeskDataManager::getEquipmentModelWithId(platform::numbers::integerValue(id));
            // An id without a model is passed over and does not change the answer.
            if (item && item->itemtype == 1) {
                bodyweight = false;
                break;
            }
        }
    } else {
        bodyweight = action.isSelfWeight();
    }
    return bodyweight ? platform::text::capitalized(localizedText("bodyweight")) : action.equipmentText();
}

// A stored photo wins; otherwise a pale square is drawn with the uppercased abbreviation of the
// name in its middle. action_ is used unchecked, so this may be called only for an existing
// exercise, as configView does.
platform::Image::Ptr VeskActionExplainController::nameImage() const {
    if (auto photo = VeskDataManager::getCustomExerciseHeaderImageWithActionID(action_->ID)) return photo;
    platform::TextAttributes attributes;
    attributes.font = font(VeskFont::OutfitBold, 32);
    attributes.foregroundColor = platform::Color::blackColor();
    auto paragraph = std::make_shared<platform::ParagraphStyle>();
    paragraph->alignment = platform::TextAlignment::Center;
    paragraph->paragraphSpacing = 2;
    attributes.paragraphStyle = paragraph;
    return VeskImage::vesk_imageWithColor(platform::Color::blackColor().withAlphaComponent(0.03),
                                          platform::Size(kNameImageSide, kNameImageSide),
                                          platform::text::uppercase(abbreviatedName(action_->name())), attributes,
                                          false);
}

void VeskActionExplainController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    // The views must be made first, since configView uses them without null checks.
    setContentUI();
    configView();
}

// Makes all the views, even those that configView hides later, so that every constraint has its
// neighbour to refer to. The gaps that depend on the inputs are fixed here and are not worked out
// again.
void VeskActionExplainController::setContentUI() {
    const auto& root = view();
    auto* page = static_cast<platform::LayoutItem*>(root.get());
    const bool rtl = RBInternationalHandler::isNeedRTL();
    // Applies to the name and repetitions labels only; the instruction blocks are told their
    // direction through isRTL, since a translation can differ from the app in this.
    const auto alignment = rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    const bool custom = isCustom();
    const bool cover = hasCover();
    const bool eachSide = action_ && !repsTextFor(*action_, pageSoureType_, actionReps_).empty();
    std::weak_ptr<VeskActionExplainController> weak = platform::weakFrom(this);
    // Turns a member function into a button handler. The page holds the buttons and they hold the
    // handlers, so the handler keeps only a weak pointer and does nothing once the page is gone.
    auto onTap = [weak](void (VeskActionExplainController::*action)()) {
        return [weak, action](platform::Control&, const platform::Event*) {
            if (auto me = weak.lock()) ((*me).*action)();
        };
    };

    containerView_ = std::make_shared<platform::ScrollView>();
    containerView_->setShowsVerticalScrollIndicator(false);
    containerView_->setAccessibilityIdentifier("explain.scroll");
    root->addSubview(containerView_);
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(page); });
    contentView_ = std::make_shared<platform::View>();
    containerView_->addSubview(contentView_);
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    // The edges define the scrollable area, and the equal width limits scrolling to the vertical.
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(containerView_.get());
        make.width().equalTo(containerView_.get());
    });

    actionImv_ = std::make_shared<VeskActionImv>();
    actionImv_->setAccessibilityIdentifier("explain.media");
    contentView_->addSubview(actionImv_);
    actionImv_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(20);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        // Without a cover the view stays in the chain with no height, so the name below can still
        // hang from it.
        make.height().equalTo(cover ? kMediaHeight : 0);
    });

    // Shares the top of the page with actionImv_; configView shows one of the two, depending on
    // whether the exercise is custom.
    nameImageView_ = std::make_shared<platform::ImageView>();
    VeskAppearance::setCornerRadius(*nameImageView_, 12);
    nameImageView_->setAccessibilityIdentifier("explain.nameImage");
    contentView_->addSubview(nameImageView_);
    nameImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(50);
        make.centerX().equalTo(content);
        make.width().height().equalTo(kNameImageSide);
    });

    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(font(VeskFont::OutfitSemiBold, 22));
    nameLabel_->setTextColor(platform::Color::blackColor());
    nameLabel_->setNumberOfLines(0);
    nameLabel_->setTextAlignment(alignment);
    nameLabel_->setAccessibilityIdentifier("explain.name");
    contentView_->addSubview(nameLabel_);
    nameLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        // A custom name starts at 50 + kNameImageSide + 40 from the top. Otherwise it starts at 20
        // + kMediaHeight + 20 with a cover, and at 20 + 0 + 0 = 20 without one.
        if (custom) make.top().equalTo(nameImageView_->mas_bottom()).offset(40);
        else make.top().equalTo(actionImv_->mas_bottom()).offset(cover ? 20 : 0);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
    });

    repsLabel_ = std::make_shared<platform::Label>();
    repsLabel_->setFont(font(VeskFont::OutfitMedium, 15));
    repsLabel_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.5));
    repsLabel_->setTextAlignment(alignment);
    repsLabel_->setAccessibilityIdentifier("explain.reps");
    contentView_->addSubview(repsLabel_);
    repsLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        // With a per-side text the gaps around the label are 5 above and 12 below; without one
        // they shrink to 0 and 8, so the empty label leaves no visible hole.
        make.top().equalTo(nameLabel_->mas_bottom()).offset(eachSide ? 5 : 0);
        make.left().right().equalTo(nameLabel_.get());
    });

    explainInputView_ = std::make_shared<VeskInstructionInputView>();
    contentView_->addSubview(explainInputView_);
    // No height is set for this block or for the category and text blocks below it. Each has to
    // get one from its own content, or the column's height is left open.
    explainInputView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(repsLabel_->mas_bottom()).offset(eachSide ? 12 : 8);
        make.left().right().equalTo(content);
    });

    areaView_ = std::make_shared<VeskInstructionCategoryView>();
    areaView_->setAccessibilityIdentifier("explain.focusArea");
    contentView_->addSubview(areaView_);
    areaView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(explainInputView_->mas_bottom()).offset(20);
        make.left().right().equalTo(content);
    });
    equipmentView_ = std::make_shared<VeskInstructionCategoryView>();
    equipmentView_->setAccessibilityIdentifier("explain.equipment");
    contentView_->addSubview(equipmentView_);
    equipmentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(areaView_->mas_bottom()).offset(8);
        make.left().right().equalTo(content);
    });

    lineView_ = std::make_shared<platform::View>();
    lineView_->setBackgroundColor(colorWithHexString("#DDDDDD"));
    contentView_->addSubview(lineView_);
    lineView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(equipmentView_->mas_bottom()).offset(20);
        make.left().equalTo(content).offset(16);
        make.right().equalTo(content).offset(-16);
        // One device pixel: at a scale of 3 the line is a third of a point high.
        make.height().equalTo(1.0 / VeskScreen::scale());
    });

    translateView_ = std::make_shared<VeskActionDesTranslateView>();
    translateView_->setAccessibilityIdentifier("explain.translate");
    contentView_->addSubview(translateView_);
    translateView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(lineView_->mas_bottom()).offset(20);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
    });

    // Gets its constraints in configView, because its upper neighbour depends on whether the
    // translate block is shown.
    preparationView_ = std::make_shared<VeskInstructionPreparationView>();
    preparationView_->setAccessibilityIdentifier("explain.preparation");
    contentView_->addSubview(preparationView_);
    executionView_ = std::make_shared<VeskInstructionTextListView>();
    executionView_->setAccessibilityIdentifier("explain.execution");
    contentView_->addSubview(executionView_);
    tipsView_ = std::make_shared<VeskInstructionTextListView>();
    tipsView_->setAccessibilityIdentifier("explain.tips");
    contentView_->addSubview(tipsView_);
    executionView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(preparationView_->mas_bottom()).offset(20);
        make.left().right().equalTo(content);
    });
    tipsView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(executionView_->mas_bottom()).offset(20);
        make.left().right().equalTo(content);
        // This pin closes the chain and so sets the scroll height. The button bar covers 15 + 50
        // points above the safe area, and 85 leaves 20 more. With a safe area of 34 the margin is
        // 119, while the bar's top lies 99 above the bottom edge.
        make.bottom().equalTo(content).offset(-(85 + VeskScreen::bottomSafeHeight()));
    });

    doneButton_ = bottomButton(platform::text::uppercase(localizedText("done")), platform::Color::whiteColor(),
                               colorWithHexString("#354AD8"), "explain.done");
    doneButton_->addTarget(onTap(&VeskActionExplainController::doneAction), platform::kControlEventTouchUpInside);
    // Added to the root and not to the scrolling content, so the bar stays in place while the
    // texts move.
    root->addSubview(doneButton_);
    bottomActionView_ = std::make_shared<platform::View>();
    bottomActionView_->setAccessibilityIdentifier("explain.actions");
    root->addSubview(bottomActionView_);
    // Done and the button pair take exactly the same place; one of them is hidden further down.
    // The first item is converted to ViewPtr because a braced list needs a single type.
    for (const auto& bar : {platform::ViewPtr(doneButton_), bottomActionView_}) {
        bar->mas_makeConstraints([&](ConstraintMaker& make) {
            make.left().equalTo(page).offset(20);
            make.right().equalTo(page).offset(-20);
            make.bottom().equalTo(page).offset(-(15 + VeskScreen::bottomSafeHeight()));
            make.height().equalTo(50);
        });
    }

    closeBtn_ = bottomButton(platform::text::uppercase(localizedText("close")), platform::Color::blackColor(),
                             platform::Color::whiteColor(), "explain.close");
    fitTitle(*closeBtn_, platform::Color::blackColor().withAlphaComponent(0.3));
    VeskAppearance::setBorderColor(*closeBtn_, colorWithHexString("#979797"));
    VeskAppearance::setBorderWidth(*closeBtn_, 0.5);
    closeBtn_->addTarget(onTap(&VeskActionExplainController::closeAction), platform::kControlEventTouchUpInside);
    bottomActionView_->addSubview(closeBtn_);

    // Stays empty for other sources, whose button is never seen because its bar is hidden below.
    std::string actionTitle;
    if (pageSoureType_ == kExplainSourceAdd) actionTitle = platform::text::uppercase(localizedText("add_text_button"));
    else if (pageSoureType_ == kExplainSourceReplace) actionTitle = platform::text::uppercase(localizedText("replace"));
    actionBtn_ = bottomButton(actionTitle, platform::Color::whiteColor(), colorWithHexString("#354AD8"),
                              "explain.action");
    fitTitle(*actionBtn_, platform::Color::whiteColor().withAlphaComponent(0.3));
    actionBtn_->addTarget(onTap(&VeskActionExplainController::addOrReplace), platform::kControlEventTouchUpInside);
    bottomActionView_->addSubview(actionBtn_);
    auto* bar = static_cast<platform::LayoutItem*>(bottomActionView_.get());
    closeBtn_->mas_makeConstraints([&](ConstraintMaker& make) { make.top().bottom().leading().equalTo(bar); });
    // Equal widths and a 15 gap split the bar: on a 390 wide page the bar is 350, and each button
    // gets (350 - 15) / 2 = 167.5. Leading and trailing let the pair swap sides in right-to-left.
    actionBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().trailing().equalTo(bar);
        make.leading().equalTo(closeBtn_->mas_trailing()).offset(15);
        make.width().equalTo(closeBtn_.get());
    });
    const bool pair = offersAddOrReplace();
    doneButton_->setHidden(pair);
    bottomActionView_->setHidden(!pair);

    // Added last and as large as the page, so when shown it covers the column and the bottom
    // buttons too.
    customInstructionView_ = std::make_shared<VeskCustomActionInstructionView>();
    customInstructionView_->setAccessibilityIdentifier("explain.custom");
    root->addSubview(customInstructionView_);
    customInstructionView_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(page); });
}

// Fills the views from action_. The order matters: the name, muscles and equipment must be set
// before action_ is exchanged for the English model, and the instruction texts after it.
void VeskActionExplainController::configView() {
    const bool custom = isCustom();
    // A custom exercise opened from the exercises tab is shown by its own full-page view, so the
    // column underneath is left unfilled.
    if (custom && pageSoureType_ == kSourceLibrary) {
        customInstructionView_->setHidden(false);
        customInstructionView_->configWithActionId(std::to_string(action_->ID));
        actionImv_->setHidden(true);
        return;
    }
    customInstructionView_->setHidden(true);
    if (action_) actionImv_->setModel(action_);
    actionImv_->setHidden(custom);
    nameImageView_->setHidden(!custom);
    if (custom) nameImageView_->setImage(nameImage());

    std::weak_ptr<VeskActionExplainController> weak = platform::weakFrom(this);
    // The ID is read at the time of the tap, so it comes from whichever model action_ holds by
    // then. The weak pointer is needed because the page owns the view that keeps this closure.
    actionImv_->videoClickBlock = [weak] {
        auto me = weak.lock();
        if (!me) return;
        VeskDataManager::addTrackerWithEventName(
            "exepreview_click_video", std::to_string(me->action_ ? me->action_->ID : 0) + "|" +
                                          VeskDataManager::getActionDetailFromWith(me->pageSoureType_));
    };

    nameLabel_->setText(action_ ? action_->name() : "");
    repsLabel_->setText(action_ ? repsTextFor(*action_, pageSoureType_, actionReps_) : "");
    explainInputView_->configWithActionId(action_ ? action_->ID : 0);
    areaView_->configWithTitle(platform::text::uppercase(localizedText("focus_area")),
                               action_ ? action_->muscleText() : "");
    equipmentView_->configWithTitle(platform::text::uppercase(localizedText("equipment")),
                                    action_ ? equipmentTextFor(*action_) : "");

    const int64_t language = RBInternationalHandler::currentAppLanguage();
    // Languages 1 to 4 and custom exercises get no translate block. Language 5 with a built-in
    // exercise gives true, language 3 gives false, and a custom exercise gives false in any
    // language.
    isNeedTranslate_ = !(language >= 1 && language <= 4) && !custom;
    // Replaces the member itself, so later readers such as the video event see the English model
    // too. The lookup's result is tested for null again before its texts are read.
    if (isNeedTranslate_ && action_) {
        // The texts above are the app language's; the instructions below are the English ones.
        action_ = VeskDataManager::sharedInstance().getEnActionDetailModelWithID(std::to_string(action_->ID));
    }

    std::string preparation;
    std::vector<std::string> executions;
    std::vector<std::string> tips;
    if (action_) {
        // The first paragraph is the preparation, and the last one is split into lines as the
        // execution steps. "Stand tall.", a blank line, then "Bend." and "Rise." on two lines
        // gives that preparation and two steps. Paragraphs between the first and the last are not
        // shown.
        const auto paragraphs = platform::text::split(action_->introduce(), "\n\n");
        preparation = paragraphs.front();
        executions = platform::text::split(paragraphs.back(), "\n");
        for (const auto& tip : action_->tips) tips.push_back(tip.text());
    }
    configPreparationViewWith(preparation, false);
    configExecutionViewWith(executions, false);
    configTipViewWith(tips, false);

    translateView_->setHidden(!isNeedTranslate_);
    // The block receives the English texts as its source and returns its result through the
    // closure. The closure uses the same three methods as the first fill, so titles and empty
    // sections are handled alike both times.
    if (isNeedTranslate_) {
        translateView_->actionId = action_ ? action_->ID : 0;
        translateView_->enPreparation = preparation;
        translateView_->enExecutions = executions;
        translateView_->enTips = tips;
        translateView_->translatedTextClosure = [weak](const std::string& p, const std::vector<std::string>& e,
                                                       const std::vector<std::string>& t, bool isRTL) {
            auto me = weak.lock();
            if (!me) return;
            me->configPreparationViewWith(p, isRTL);
            me->configExecutionViewWith(e, isRTL);
            me->configTipViewWith(t, isRTL);
        };
    }
    auto* content = static_cast<platform::LayoutItem*>(contentView_.get());
    // A hidden view still takes its place in the layout, so without translation the preparation
    // hangs from the line and skips the translate block. Remaking drops earlier constraints, so
    // the two possible tops cannot both be active.
    preparationView_->mas_remakeConstraints([&](ConstraintMaker& make) {
        if (isNeedTranslate_) make.top().equalTo(translateView_->mas_bottom()).offset(18);
        else make.top().equalTo(lineView_->mas_bottom()).offset(20);
        make.left().right().equalTo(content);
    });
}

// Hiding does not take the block out of the chain; the execution block stays attached to its
// bottom edge.
void VeskActionExplainController::configPreparationViewWith(const std::string& preparation, bool isRTL) {
    preparationView_->configWithTitle(platform::text::uppercase(localizedText("preparation")), preparation, isRTL);
    preparationView_->setHidden(preparation.empty());
}

void VeskActionExplainController::configExecutionViewWith(const std::vector<std::string>& executions, bool isRTL) {
    executionView_->configWithTitle(platform::text::uppercase(localizedText("execution")), executions, isRTL);
    // The list is tested for emptiness first, because front() on an empty vector is undefined. A
    // list that starts with an empty string is hidden as well, whatever follows it.
    executionView_->setHidden(executions.empty() || executions.front().empty());
}

void VeskActionExplainController::configTipViewWith(const std::vector<std::string>& tips, bool isRTL) {
    tipsView_->configWithTitle(platform::text::uppercase(localizedText("key_tips")), tips, isRTL);
    // Follows the same rule as the execution steps: only the first tip is examined, and only after
    // the list is known to have one.
    tipsView_->setHidden(tips.empty() || tips.front().empty());
}

void VeskActionExplainController::dismissSheet(std::function<void()> done) {
    dismissViewControllerAnimated(true, std::move(done));
}

// The empty function means that closing this way triggers neither addBlock nor replaceBlock.
void VeskActionExplainController::doneAction() { dismissSheet({}); }

void VeskActionExplainController::closeAction() { dismissSheet({}); }

// The flag is set before the dismissal starts, so a second tap while the sheet slides away cannot
// start another one or run the callback twice. Nothing here clears it.
void VeskActionExplainController::addOrReplace() {
    if (isLeaving_) return;
    isLeaving_ = true;
    const uint64_t source = pageSoureType_;
    std::weak_ptr<VeskActionExplainController> weak = platform::weakFrom(this);
    // The source is copied at the time of the tap, while the callback is looked up only when the
    // dismissal completes. The weak pointer keeps the pending completion from holding the page,
    // and nothing runs if the page is gone or the callback is unset.
    dismissSheet([weak, source] {
        auto me = weak.lock();
        if (!me) return;
        if (source == kExplainSourceAdd && me->addBlock) me->addBlock();
        else if (source == kExplainSourceReplace && me->replaceBlock) me->replaceBlock();
    });
}
