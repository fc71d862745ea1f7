/*
 * Shows the selectable languages as a scrolling column of cards and applies the one that is
 * tapped. A card's position in the list is the shared key: it indexes the models and the views, is
 * kept in selectIndex_, and is recovered from the card's tag on a tap. viewDidLoad() fills both
 * lists and then marks the stored language; itemTap() moves the mark and hands the chosen model to
 * updateData(), which stores it, reloads the language and announces the change.
 */
#include "app/Setting/VeskSettingLanguageViewController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using platform::ConstraintMaker;

namespace {

// Display order of the language ids. An id is not a list position: id 9 stands at index 5.
constexpr int64_t kOrder[] = {1, 2, 3, 4, 5, 9, 10, 14, 15, 16, 11, 12, 8, 13, 6, 7};
constexpr double kTop = 30;
// Distance from the top of one card to the top of the next, so it has to stay larger than the card
// height for a gap to remain.
constexpr double kPitch = 78;

}  // namespace

std::vector<VeskLanguageViewModel> VeskSettingLanguageViewController::getLanguageItems() {
    std::vector<VeskLanguageViewModel> rows;
    for (int64_t id : kOrder) rows.push_back(VeskLanguageViewModel::initWithLanguage(id));
    return rows;
}

// Looks the title up in the current language bundle first and capitalises its first letter. An
// empty result or the key itself counts as a missing translation and falls through to
// localizedText(), whose result is returned unchanged.
std::string VeskSettingLanguageViewController::listTitle() {
    constexpr const char* kKey = "change_language_title";
    if (auto language = RBInternationalHandler::bundle()) {
        const std::string text = language->localizedStringForKey(kKey, "", "Localizable");
        if (!text.empty() && text != kKey) return platform::text::uppercaseFirst(text);
    }
    return localizedText(kKey);
}

void VeskSettingLanguageViewController::viewDidLoad() {
    VeskSettingBaseViewController::viewDidLoad();
    setTitleName(listTitle());
    languageModels_ = getLanguageItems();

    const auto& root = view();
    root->setBackgroundColor(platform::Color::whiteColor());
    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setAccessibilityIdentifier("language.list");
    root->addSubview(scrollView_);
    scrollView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView()->mas_bottom());
        make.left().right().bottom().equalTo(*root);
    });
    auto container = std::make_shared<platform::View>();
    scrollView_->addSubview(container);
    // Pinning the edges makes the container define the scrollable area; matching the width as well
    // limits scrolling to the vertical direction.
    container->mas_makeConstraints([&](ConstraintMaker& make) {
        make.edges().equalTo(scrollView_.get());
        make.width().equalTo(scrollView_.get());
    });

    // The page owns the cards and they hold the tap handlers, so a strong capture would keep the
    // page alive in a cycle.
    std::weak_ptr<VeskSettingLanguageViewController> weak = platform::sharedFrom(this);
    for (size_t i = 0; i < languageModels_.size(); ++i) {
        auto card = VeskLanguageItemView::make();
        // itemTap() subtracts the same base to get the index back.
        card->setTag(static_cast<int64_t>(i) + kTagBase);
        card->setModel(languageModels_[i]);
        card->setAccessibilityIdentifier("language.card." + languageModels_[i].langShort);
        card->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer& tap) {
            if (auto page = weak.lock()) page->itemTap(tap);
        }));
        container->addSubview(card);
        const bool last = i + 1 == languageModels_.size();
        card->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(container.get()).offset(kTop + kPitch * static_cast<double>(i));
            make.left().equalTo(container.get()).offset(15);
            make.right().equalTo(container.get()).offset(-15);
            make.height().equalTo(VeskLanguageItemView::kHeight);
            // Only the last card closes the container from below, which gives the scroll view its
            // content height. With 16 cards the last one starts at 30 + 78 * 15 = 1200.
            if (last) make.bottom().equalTo(container.get()).offset(-(kTop + VeskScreen::bottomSafeHeight()));
        });
        languageViews_.push_back(card);
    }
    markCurrentLanguage();
}

// Needs languageViews_ filled in step with languageModels_, so it runs after the card loop. With
// no match, for instance when nothing is stored, no card is marked and selectIndex_ stays as it
// was.
void VeskSettingLanguageViewController::markCurrentLanguage() {
    const std::string stored = platform::UserDefaults::standardUserDefaults().stringForKey("userLanguage").value_or("");
    for (size_t i = 0; i < languageModels_.size(); ++i) {
        if (languageModels_[i].langShort != stored) continue;
        languageModels_[i].selected = true;
        selectIndex_ = static_cast<int64_t>(i);
        languageViews_[i]->setModel(languageModels_[i]);
        return;
    }
}

// The event is sent on each appearance, not once per load.
void VeskSettingLanguageViewController::viewDidAppear(bool animated) {
    VeskSettingBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("language_show", std::nullopt);
}

void VeskSettingLanguageViewController::itemTap(platform::GestureRecognizer& tap) {
    auto card = tap.view();
    if (!card) return;
    const int64_t index = card->tag() - kTagBase;
    if (index < 0 || index >= static_cast<int64_t>(languageModels_.size())) return;
    // Tapping the current language changes nothing and just returns to the root page, without
    // storing or posting.
    if (index == selectIndex_) {
        if (auto stack = navigationController()) stack->popToRootViewControllerAnimated(true);
        return;
    }
    selectIndex_ = index;
    // Every model is rewritten and set on its card again, so the former choice loses its mark and
    // exactly one stays selected.
    for (size_t i = 0; i < languageModels_.size(); ++i) {
        languageModels_[i].selected = static_cast<int64_t>(i) == index;
        languageViews_[i]->setModel(languageModels_[i]);
    }
    updateData(languageModels_[static_cast<size_t>(index)]);
}

void VeskSettingLanguageViewController::updateData(const VeskLanguageViewModel& model) {
    // Fetched before the notification goes out, so the flip still has its window if an observer
    // takes this page off screen.
    auto window = view()->window();
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setObject("userLanguage", model.langShort);
    defaults.setObject(kLanguageName, model.langFull);
    defaults.synchronize();
    // The call is given no language, so the new choice has to be in the defaults before it. The
    // post comes last, so that observers find the new language already loaded.
    RBInternationalHandler::initUserLanguage();
    platform::NotificationCenter::defaultCenter().post(AppDelegate::kLanguageChanged);
    // A page outside a window has still switched the language by now; it only skips the flip.
    if (!window) return;
    platform::View::beginAnimations("translateView");
    platform::View::setAnimationDuration(0.5);
    platform::View::setAnimationTransition(platform::ViewAnimationTransition::FlipFromLeft, window, false);
    platform::View::commitAnimations();
}
