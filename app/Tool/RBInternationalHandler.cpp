/*
 * Turns the stored language code into string bundles, a language id and a reading direction. The
 * code lives in user defaults and is read afresh for every id or direction question, while the two
 * bundles sit in one process-wide state guarded by a mutex. initUserLanguage fills both bundles;
 * setUserlanguage replaces only the language one. Direction runs from userLanguage through
 * currentAppLanguage and isNeedRTL to the view default and the text embedding.
 */
#include "app/Tool/RBInternationalHandler.h"

#include <mutex>

#include "app/data/VeskDataManager.h"
#include "app/data/VeskLanguageModel.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/TextHelpers.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/View.h"

namespace {

constexpr std::string_view kUserLanguageKey = "userLanguage";

struct HandlerState {
    std::mutex mutex;
    std::shared_ptr<platform::Bundle> bundle;
    std::shared_ptr<platform::Bundle> enbundle;
};

// Built on first use, which C++ makes thread-safe, so the order of static initialisers does not
// matter.
HandlerState& state() {
    static HandlerState s;
    return s;
}

std::shared_ptr<platform::Bundle> lprojBundle(std::string_view folder) {
    auto path = platform::Bundle::main()->pathForResource(folder, "lproj");
    return path ? platform::Bundle::withPath(*path) : nullptr;
}

// Readers that already took the old bundle keep it alive through their own shared pointer.
void setLanguageBundle(std::shared_ptr<platform::Bundle> bundle) {
    std::lock_guard lock(state().mutex);
    state().bundle = std::move(bundle);
}

}  // namespace

std::string RBInternationalHandler::codeForPreferredLanguage(std::string_view preferred) {
    // Tested in this order: "zh-Hans" before the "zh-" that stands for traditional Chinese.
    static constexpr std::pair<std::string_view, std::string_view> kPrefixes[] = {
        {"en", "en"}, {"fr", "fr"}, {"it", "it"}, {"de", "de"}, {"es", "es"}, {"ko", "ko"}, {"ja", "ja"},
        {"zh-Hans", "zh-Hans"}};
    // A prefix match drops the region: "fr-CA" gives "fr", and "zh-Hans-CN" returns here before
    // the wider Chinese test below.
    for (const auto& [prefix, code] : kPrefixes) {
        if (preferred.starts_with(prefix)) return std::string(code);
    }
    // Takes the "zh-" forms the table let through, such as "zh-TW".
    if (preferred.find("zh-") != std::string_view::npos) return "zh-Hant";
    static constexpr std::pair<std::string_view, std::string_view> kLater[] = {
        {"ar", "ar"}, {"ru", "ru"}, {"id", "id-ID"}, {"tr", "tr"}, {"pl", "pl"}, {"pt", "pt"}, {"nl", "nl"}};
    for (const auto& [prefix, code] : kLater) {
        if (preferred.starts_with(prefix)) return std::string(code);
    }
    // An empty string matches no prefix and ends here too.
    return "en";
}

std::string RBInternationalHandler::bundleFolderForCode(std::string_view code) {
    if (code.empty()) return "en";
    if (code.starts_with("pt")) return "pt-BR";
    // Stored codes and folder names differ: the first run stores "id-ID", but the folder is "id".
    if (code.starts_with("in") || code.starts_with("id")) return "id";
    return std::string(code);
}

void RBInternationalHandler::initUserLanguage() {
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    std::string code = userLanguage();
    // Runs only while no code is stored, so a language or weight unit chosen later is not
    // overwritten at the next start.
    if (code.empty()) {
        auto preferred = defaults.stringArrayForKey("AppleLanguages");
        code = codeForPreferredLanguage(preferred && !preferred->empty() ? preferred->front() : "");
        defaults.setObject(kUserLanguageKey, platform::Value(code));
        VeskDataManager::setUserWeightUnit(1);
        defaults.synchronize();
    }
    // Both bundles are loaded before the lock is taken, so readers wait only for the two
    // assignments.
    auto language = lprojBundle(bundleFolderForCode(code));
    auto english = lprojBundle("en");
    std::lock_guard lock(state().mutex);
    state().bundle = std::move(language);
    state().enbundle = std::move(english);
}

// Hands out a shared pointer copied under the lock, so the caller's bundle stays valid if another
// thread switches language.
std::shared_ptr<platform::Bundle> RBInternationalHandler::bundle() {
    std::lock_guard lock(state().mutex);
    return state().bundle;
}

std::shared_ptr<platform::Bundle> RBInternationalHandler::enbundle() {
    std::lock_guard lock(state().mutex);
    return state().enbundle;
}

std::string RBInternationalHandler::userLanguage() {
    return platform::UserDefaults::standardUserDefaults().stringForKey(kUserLanguageKey).value_or("");
}

void RBInternationalHandler::setUserlanguage(std::string_view code) {
    setLanguageBundle(lprojBundle(code));
    platform::UserDefaults::standardUserDefaults().setObject(kUserLanguageKey, platform::Value(std::string(code)));
}

int64_t RBInternationalHandler::currentAppLanguage() { return VeskLanguageModel::languageIdWithCode(userLanguage()); }

bool RBInternationalHandler::isNeedRTL() { return currentAppLanguage() == 5; }

RBInternationalHandler::ViewDirection RBInternationalHandler::viewDirection() {
    return isNeedRTL() ? ViewDirection::ForceRightToLeft : ViewDirection::ForceLeftToRight;
}

// Sets a default from the code stored now; after the code changes it must be called again.
void RBInternationalHandler::applyViewDirection() {
    using platform::SemanticContentAttribute;
    platform::View::setDefaultSemanticContentAttribute(viewDirection() == ViewDirection::ForceRightToLeft
                                                           ? SemanticContentAttribute::ForceRightToLeft
                                                           : SemanticContentAttribute::ForceLeftToRight);
}

std::string RBInternationalHandler::directionEmbedded(std::string_view text) {
    using platform::text::Direction;
    return platform::text::embedded(text, isNeedRTL() ? Direction::RightToLeft : Direction::LeftToRight);
}

// The stored code stays, so language and direction answers do not change.
void RBInternationalHandler::resetForTesting() {
    std::lock_guard lock(state().mutex);
    state().bundle.reset();
    state().enbundle.reset();
}
