/*
 * Works out which plates go on one side of the bar for a target weight. calculatePlates parses the
 * texts, runs two searches over the same plates, one over repeated subsets and one greedy, and
 * publishes the better result. Neither search goes over the target, so the heavier side is the
 * closer one. Weights are per side, hence the factor 2 wherever they meet the load.
 */
#include "app/Train/PlateCalculator/VeskPlateSearch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/foundation/Numbers.h"

float VeskPlateSearch::total(const VeskPlateList& plates) {
    float sum = 0;
    for (const auto& plate : plates) sum += plate->weightValue;
    return sum;
}

// Tries each subset of the sizes, repeating the whole subset as often as it fits. For target 100
// and bar 20 the load is 80: {20} fits twice and {25, 15} once, both exactly. The work doubles
// with each added size.
VeskPlateList VeskPlateSearch::plateCombinations(const VeskPlateList& plates, float bar, float target) {
    const float load = target - bar;
    const size_t n = plates.size();
    std::vector<VeskPlateList> exact;
    std::vector<VeskPlateList> approximate;
    std::vector<size_t> positions;
    for (size_t k = 1; k <= n; ++k) {
        positions.resize(k);
        for (size_t i = 0; i < k; ++i) positions[i] = i;
        while (true) {
            float sum = 0;
            for (size_t p : positions) sum += plates[p]->weightValue;
            const float e = std::floor(load / (2.f * sum));
            // Zero or less means one round of the subset is already too heavy, or there is nothing
            // to load.
            if (e > 0) {
                // Only the first kPlateMaxCount plates of a candidate are ever kept, so no plate needs more
                // repeats than that (a huge load would otherwise build a huge list).
                const size_t repeats = e >= float(kPlateMaxCount) ? kPlateMaxCount : size_t(e);
                VeskPlateList candidate;
                for (size_t p : positions) candidate.insert(candidate.end(), repeats, plates[p]);
                // Exact also requires all repeats to fit the limit: load 80 with only 5s needs 8 a
                // side, so it becomes an approximate 7.
                if (std::fmod(load, 2.f * sum) == 0 && e * float(k) <= float(kPlateMaxCount)) {
                    exact.push_back(std::move(candidate));
                } else {
                    // Cuts from the end, so with plates given heaviest first the lightest are
                    // dropped.
                    if (candidate.size() > kPlateMaxCount) candidate.resize(kPlateMaxCount);
                    approximate.push_back(std::move(candidate));
                }
            }
            // The next k-combination in lexicographic order.
            size_t i = k;
            while (i > 0 && positions[i - 1] == n - k + (i - 1)) --i;
            // Every position is at its highest value, so the subsets of this size are used up.
            if (i == 0) break;
            ++positions[i - 1];
            // Positions after the raised one restart right behind it: with n = 4 and k = 2, 0,3 is
            // followed by 1,2.
            for (size_t j = i; j < k; ++j) positions[j] = positions[j - 1] + 1;
        }
    }
    if (!exact.empty()) {
        // The heaviest first plate wins; the stable sort keeps subsets with fewer sizes ahead on a
        // tie, so {25, 15} beats {25, 10, 5}.
        std::stable_sort(exact.begin(), exact.end(), [](const VeskPlateList& a, const VeskPlateList& b) {
            return a.front()->weightValue > b.front()->weightValue;
        });
        return exact.front();
    }
    if (approximate.empty()) return {};
    std::stable_sort(approximate.begin(), approximate.end(),
                     [](const VeskPlateList& a, const VeskPlateList& b) { return total(a) > total(b); });
    // Read before the loop, which moves the front candidate away.
    const float best = total(approximate.front());
    std::vector<VeskPlateList> heaviest;
    for (auto& candidate : approximate) {
        if (total(candidate) != best) break;
        heaviest.push_back(std::move(candidate));
    }
    std::stable_sort(heaviest.begin(), heaviest.end(),
                     [](const VeskPlateList& a, const VeskPlateList& b) { return a.size() < b.size(); });
    return heaviest.front();
}

// Greedy fill in list order, so it needs the plates heaviest first. A load of 80 takes one 25,
// skips 20 because 40 exceeds the remaining 30, then takes one 15.
VeskPlateList VeskPlateSearch::closestPlates(const VeskPlateList& plates, float bar, float target) {
    VeskPlateList result;
    float remaining = target - bar;
    for (size_t i = 0; i < plates.size(); ++i) {
        if (!(remaining > 0)) return result;
        const float weight = plates[i]->weightValue;
        if (2.f * weight > remaining) continue;
        const float f = std::floor(remaining / (2.f * weight));
        for (float c = 0; c < f && result.size() < kPlateMaxCount; c += 1) result.push_back(plates[i]);
        // The whole f is taken off, even when the limit stopped the appending: the fill ends there anyway.
        remaining -= f * 2.f * weight;
        if (result.size() == kPlateMaxCount || i + 1 == plates.size()) return result;
    }
    return result;
}

void VeskPlateSearch::calculatePlates(const std::string& targetText, const std::string& barText,
                                      const VeskPlateList& plates, const platform::rx::BehaviorRelay<float>& tipWeight,
                                      const platform::rx::BehaviorRelay<VeskPlateList>& resultPlates) {
    // Text that does not parse counts as 0.
    const float target = platform::numbers::parseFloat(targetText).value_or(0.f);
    const float bar = platform::numbers::parseFloat(barText).value_or(0.f);
    const VeskPlateList t = plateCombinations(plates, bar, target);
    const VeskPlateList u = closestPlates(plates, bar, target);
    const float totalT = total(t);
    const float totalU = total(u);
    // More weight wins, then fewer plates; a full tie keeps the greedy result.
    const VeskPlateList* winner = &u;
    if (totalT != totalU) {
        winner = totalT > totalU ? &t : &u;
    } else if (t.size() != u.size()) {
        winner = t.size() < u.size() ? &t : &u;
    }
    if (bar > 0) {
        const float loaded = bar + 2.f * total(*winner);
        // -1 means the target is met. For target 100.5 and bar 20 the closest load is 100, and a
        // bar heavier than the target reports the bar itself.
        tipWeight.accept(loaded == target ? -1.f : loaded);
        resultPlates.accept(*winner);
    } else {
        // Without a positive bar weight no plates are shown, and the tip is 0 rather than -1.
        tipWeight.accept(0.f);
        resultPlates.accept({});
    }
}
