/*
 * Builds the translation box and passes each change of language on to its owner. A tap flips the
 * button's selected state and feeds it to the relay, whose subscription calls show; show sets the
 * title and runs translatedTextClosure with one of the two sets of texts. The owner has to fill
 * the public fields before the first switch to the translation, because the record is looked up
 * once, with the actionId of that moment.
 */
#include "app/ActionDetail/View/VeskActionDesTranslateView.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskSpecialText.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskRecipeDataModel.h"
#include "platform/foundation/Format.h"
#include "platform/reactive/ControlEvents.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

constexpr int64_t kRightToLeftLanguage = 5;

// Unescapes the entries one by one, keeping their order and number; a missing list becomes an
// empty one.
VeskActionDesTranslateView::Texts unescaped(const std::optional<VeskActionDesTranslateView::Texts>& texts) {
    VeskActionDesTranslateView::Texts result;
    if (texts) {
        for (const auto& text : *texts) result.push_back(filterSpecialText(text));
    }
    return result;
}

}  // namespace

// The controls come first, because subscribing runs show at once and show writes to titleLabel_.
// No closure is set at that point, so this first run sets the title and neither looks up the
// record nor hands out texts.
VeskActionDesTranslateView::VeskActionDesTranslateView(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(colorWithHexString("#F2F2F4"));
    layer().setCornerRadius(7);
    setContentUI();
    // The relay hands its value at once, so the title reads the English state from the start.
    isTranslatedObs_.asObservable()
        .subscribe([this](const bool& translated) { show(translated); })
        .disposed(disposeBag_);
    platform::rx::tap(translateBtn_)
        .subscribe([this](const platform::rx::Unit&) {
            // The button flips first and the relay then takes over its state, so the two agree.
            // The first tap turns selected from false to true, which brings up the button's
            // English title and leads to show(true).
            translateBtn_->setSelected(!translateBtn_->isSelected());
            isTranslatedObs_.accept(translateBtn_->isSelected());
        })
        .disposed(disposeBag_);
}

void VeskActionDesTranslateView::setContentUI() {
    const bool rtl = RBInternationalHandler::isNeedRTL();
    iconImageView_ = std::make_shared<platform::ImageView>(imageNamed("img_general_translate"));
    addSubview(iconImageView_);
    iconImageView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*this).offset(15);
        make.leading().equalTo(*this).offset(15);
        make.width().height().equalTo(38);
    });

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(10, 14));
    titleLabel_->setTextColor(platform::Color::blackColor().withAlphaComponent(0.7));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(rtl ? platform::TextAlignment::Right : platform::TextAlignment::Left);
    titleLabel_->setAccessibilityIdentifier("translate.title");
    addSubview(titleLabel_);
    titleLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*this).offset(14);
        make.leading().equalTo(iconImageView_->mas_trailing()).offset(11);
        make.trailing().equalTo(*this).offset(-15);
    });

    translateBtn_ = std::make_shared<platform::Button>();
    translateBtn_->setTitle(localizedText("vesk_translate"), platform::kControlStateNormal);
    translateBtn_->setTitle(localizedText("view_original_version_english"), platform::kControlStateSelected);
    for (auto state : {platform::kControlStateNormal, platform::kControlStateSelected}) {
        translateBtn_->setTitleColor(colorWithHexString("#4E81FF"), state);
    }
    translateBtn_->titleLabel()->setFont(veskFontOf(10, 14));
    translateBtn_->titleLabel()->setNumberOfLines(0);
    translateBtn_->titleLabel()->setTextAlignment(rtl ? platform::TextAlignment::Left : platform::TextAlignment::Right);
    translateBtn_->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Trailing);
    translateBtn_->setTimeInterval(0.5);
    translateBtn_->setAccessibilityIdentifier("translate.button");
    addSubview(translateBtn_);
    translateBtn_->mas_makeConstraints([&](ConstraintMaker& make) {
        // Title and button form an unbroken chain from top to bottom, which gives the box its
        // height: 14 + title + 33 + 8. A title 34 high makes 89; the icon, ending at 15 + 38 = 53,
        // fits even beside an empty title (55).
        make.top().equalTo(titleLabel_->mas_bottom());
        make.trailing().equalTo(*this).offset(-15);
        // Only the trailing edge is fixed, so a longer button title grows towards the leading
        // side, up to 15 from the edge.
        make.leading().greaterThanOrEqualTo(*this).offset(15);
        make.bottom().equalTo(*this).offset(-8);
        make.height().equalTo(33);
        make.width().greaterThanOrEqualTo(44);
    });
}

const VeskLanguageModel& VeskActionDesTranslateView::currentLanguageModel() {
    if (!currentLanguageModel_) currentLanguageModel_.emplace(VeskLanguageModel::currentAppLanguage());
    return *currentLanguageModel_;
}

const std::string& VeskActionDesTranslateView::normalTitle() {
    if (!normalTitle_) {
        normalTitle_ = platform::formatRuntime(localizedText("vesk_translate_to_x_via_google"),
                                               {currentLanguageModel().languageName});
    }
    return *normalTitle_;
}

const std::string& VeskActionDesTranslateView::translatedTitle() {
    if (!translatedTitle_) {
        translatedTitle_ =
            platform::formatRuntime(localizedText("vesk_translated_language"), {currentLanguageModel().languageName});
    }
    return *translatedTitle_;
}

void VeskActionDesTranslateView::loadTranslation() {
    if (translationLoaded_) return;
    // The flag is raised before the lookup, so an exercise without a record is not looked up
    // again; its texts stay empty and the closure receives them empty.
    translationLoaded_ = true;
    translatedIntroduceModel_ = VeskDataManager::getRecipDataWithActionId(actionId);
    if (!translatedIntroduceModel_) return;
    preparation_ = filterSpecialText(translatedIntroduceModel_->getPreparation().value_or(""));
    executions_ = unescaped(translatedIntroduceModel_->getExecutions());
    tips_ = unescaped(translatedIntroduceModel_->getTips());
}

void VeskActionDesTranslateView::show(bool translated) {
    titleLabel_->setText(translated ? translatedTitle() : normalTitle());
    if (!translatedTextClosure) return;
    if (translated) {
        loadTranslation();
        translatedTextClosure(preparation_, executions_, tips_, currentLanguageModel().language == kRightToLeftLanguage);
    } else {
        // The English texts are read from the public fields at each switch back, so later changes
        // to them are picked up, unlike those to actionId.
        translatedTextClosure(enPreparation, enExecutions, enTips, false);
    }
}
