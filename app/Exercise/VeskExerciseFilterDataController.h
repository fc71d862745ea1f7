#pragma once
// Turns the exercise catalogue into the rows of the exercise lists, and answers which rows pass the chosen
// body parts, the chosen equipment and the typed keyword. One controller per list screen.
//
// `exercises` (the catalogue of the app language without hidden custom exercises, sorted by name) and
// `listModels` (one row per exercise, in the same order) are built on first read and kept until the host
// drops them (set to none) after the catalogue changed. The returned rows are the cached ones, so what a host
// sets on them (the chooser's selection) survives between queries.
//
// The chooser queries on a background queue; a host uses its controller from one thread at a time. The
// caches are still published whole.
#include <memory>
#include <string>
#include <vector>

#include "app/Exercise/VeskExerciseListModel.h"
#include "app/data/VeskActionDetailModel.h"
#include "app/data/VeskPublishedValue.h"

class VeskExerciseFilterDataController {
public:
    using Exercises = std::vector<std::shared_ptr<const VeskActionDetailModel>>;
    using ListModels = std::vector<VeskExerciseListModelPtr>;

    std::shared_ptr<const Exercises> exercises();
    void setExercises(std::shared_ptr<const Exercises> exercises) { exercises_.store(std::move(exercises)); }
    std::shared_ptr<const ListModels> listModels();
    void setListModels(std::shared_ptr<const ListModels> listModels) { listModels_.store(std::move(listModels)); }

    // Body-area numbers and equipment ids as texts ("-1" bodyweight); an empty list or keyword sets no
    // criterion. With none it returns listModels itself; otherwise the rows that pass every given kind (one
    // matching value within a kind is enough), each once, sorted by upper-cased name in UTF-16 unit order.
    std::shared_ptr<const ListModels> actionsWithBodyParts(const std::vector<std::string>& bodyParts,
                                                           const std::vector<std::string>& equipments,
                                                           const std::string& searchKeywords);

    // The keyword test of the exercise library: the lower-cased keyword is contained in one of the texts
    // lower-cased, or its characters occur in one of them in order, ignoring case.
    static bool matchesKeyword(const VeskExerciseListModel& model, const std::string& lowercasedKeyword);
    // Name order of the lists: upper-cased names compared by UTF-16 units.
    static bool isOrderedBefore(const std::string& upperA, const std::string& upperB);

private:
    VeskPublishedValue<Exercises> exercises_;
    VeskPublishedValue<ListModels> listModels_;
};
