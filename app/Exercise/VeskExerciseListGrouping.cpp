/*
 * Sorts a flat list of rows into the groups the list shows, keeping no state between calls. Recent
 * ids, popular ids, language and titles come in through the context, which current() gathers
 * beforehand, so a hand-made context works as well. Groups hold the same row pointers as the
 * input: one row can stand in the recent group and again in a search or letter group, and null
 * rows are dropped. A keyword leads to seven match tiers joined into one group; without one, each
 * row goes to its index letter.
 */
#include "app/Exercise/VeskExerciseListGrouping.h"

#include <algorithm>
#include <map>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskStringHelpers.h"
#include "app/Tool/VeskTextClasses.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/foundation/TextSearch.h"
#include "platform/foundation/Utf16.h"

namespace {

constexpr const char* kOtherLetter = "#";

std::shared_ptr<VeskExerciseGroupModel> makeGroup(std::string title) {
    auto group = std::make_shared<VeskExerciseGroupModel>();
    group->title = std::move(title);
    group->isShow = true;
    return group;
}

// Lowers only the text, so the keyword must arrive in lower case: "Press" would not be found in
// "Bench Press", "press" is.
bool containsLower(const std::string& text, const std::string& keyword) {
    return platform::text::contains(platform::text::lowercase(text), keyword);
}

// Needs a non-empty text, which exerciseIndexLetter() ensures by returning early. A first unit of
// 0xD83D is a high surrogate and gives a length of 2, 0x0041 gives 1; cutting a pair after one
// unit would leave half a character.
std::string firstScalar(const std::string& text) {
    // The first UTF-16 unit, or the surrogate pair it starts.
    auto first = platform::utf16::unitAt(text, 0);
    size_t units = (first >= 0xD800 && first <= 0xDBFF) ? 2 : 1;
    return platform::utf16::substring(text, {0, units});
}

}  // namespace

VeskExerciseGroupingContext VeskExerciseGroupingContext::current() {
    VeskExerciseGroupingContext context;
    // The order is kept, because groupExercises() lists the recent rows in the order of these ids.
    for (const auto& recent : VeskDataManager::getUserRecentExercises()) {
        if (recent) context.recentIds.push_back(recent->ID);
    }
    context.hotIds = VeskDataManager::getTopHotActionIds();
    context.appLanguage = RBInternationalHandler::currentAppLanguage();
    context.recentTitle = platform::text::uppercase(localizedText("recent"));
    context.searchTitle = platform::text::uppercase(localizedText("search_results"));
    return context;
}

std::string exerciseIndexLetter(const std::string& name, int64_t appLanguage) {
    if (name.empty()) return {};
    std::string first = firstScalar(name);
    if (!isLetterFirstCharacter(first)) return kOtherLetter;
    if (isChineseFirstCharacter(first)) {
        if (appLanguage != 1 && appLanguage != 6 && appLanguage != 7) return kOtherLetter;
        std::string initials = getPinyinHead(first);
        // Only the first initial counts, so "w" gives "W"; a character without initials falls back
        // to "#" and still gets a group.
        return initials.empty() ? std::string(kOtherLetter) : platform::text::uppercase(initials.substr(0, 1));
    }
    return platform::text::uppercase(first);
}

VeskExerciseGroups groupExercises(const std::vector<VeskExerciseListModelPtr>& models, const std::string& keywords,
                                  const VeskExerciseGroupingContext& context) {
    VeskExerciseGroups groups;

    auto recent = makeGroup(context.recentTitle);
    // The ids form the outer loop so that recency decides the order: ids 7, 3 over rows 3, 7 give
    // 7, 3. The search by pointer stops a repeated id from adding its row twice, while two
    // different rows with one id both get in.
    for (int64_t id : context.recentIds) {
        for (const auto& model : models) {
            if (model && model->exerciseId() == id &&
                std::find(recent->exercises.begin(), recent->exercises.end(), model) == recent->exercises.end()) {
                recent->exercises.push_back(model);
            }
        }
    }
    groups.push_back(recent);

    if (!keywords.empty()) {
        std::string keyword = platform::text::lowercase(keywords);
        auto isPopularId = [&](const VeskExerciseListModel& model) {
            auto id = std::to_string(model.exerciseId());
            return std::find(context.hotIds.begin(), context.hotIds.end(), id) != context.hotIds.end();
        };
        // name × {popular id, hot, other}, other text × {popular id, hot, other}, the rest.
        std::vector<VeskExerciseListModelPtr> tiers[7];
        for (const auto& model : models) {
            if (!model) continue;
            std::string name = model->name();
            std::string bodyParts = model->bodyParts();
            std::string workParts = model->workPartStr();
            std::string equipment = model->equipmentStr();
            // Tiers 0 to 2 are name matches, 3 to 5 matches in other texts, 6 no match. A row
            // found by its equipment that has no popular id but is marked hot lands in 3 + 1 = 4.
            size_t tier = 6;
            if (containsLower(name, keyword)) {
                tier = 0;
            } else if (containsLower(bodyParts, keyword) || containsLower(workParts, keyword) ||
                       containsLower(equipment, keyword) || isContains(name, keyword) ||
                       isContains(bodyParts, keyword) || isContains(workParts, keyword) ||
                       isContains(equipment, keyword)) {
                tier = 3;
            }
            // Tier 6 takes no offset, since adding 1 or 2 would index past the seven tiers.
            if (tier != 6) tier += isPopularId(*model) ? 0 : (model->isHot() ? 1 : 2);
            tiers[tier].push_back(model);
        }
        // Only the two popular-id tiers are sorted; the other five keep the order of the given
        // rows.
        for (size_t popular : {size_t{0}, size_t{3}}) {
            std::stable_sort(tiers[popular].begin(), tiers[popular].end(),
                             [](const auto& a, const auto& b) { return a->exerciseId() < b->exerciseId(); });
        }
        auto search = makeGroup(context.searchTitle);
        for (auto& tier : tiers) search->exercises.insert(search->exercises.end(), tier.begin(), tier.end());
        groups.push_back(search);
        return groups;
    }

    std::map<std::string, std::shared_ptr<VeskExerciseGroupModel>> byLetter;
    std::vector<std::string> letters;
    auto other = makeGroup(kOtherLetter);
    for (const auto& model : models) {
        if (!model) continue;
        std::string letter = exerciseIndexLetter(model->name(), context.appLanguage);
        if (letter.empty()) continue;
        if (letter == kOtherLetter) {
            other->exercises.push_back(model);
            continue;
        }
        // The lookup creates a null entry for a new letter, which is filled at once. The letter is
        // noted separately because the final order is by UTF-16 units, which the map's own key
        // order need not match.
        auto& group = byLetter[letter];
        if (!group) {
            group = makeGroup(letter);
            letters.push_back(letter);
        }
        group->exercises.push_back(model);
    }
    std::sort(letters.begin(), letters.end(),
              [](const std::string& a, const std::string& b) { return platform::text::compareUnits(a, b) < 0; });
    for (const auto& letter : letters) groups.push_back(byLetter[letter]);
    groups.push_back(other);
    return groups;
}
