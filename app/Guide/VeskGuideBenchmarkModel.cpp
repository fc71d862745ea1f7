/*
 * Fills a benchmark model from a fixed table indexed by its type.
 */
#include "app/Guide/VeskGuideBenchmarkModel.h"

#include "app/Tool/VeskLocalizedText.h"

VeskGuideBenchmarkModel VeskGuideBenchmarkModel::initWithType(int64_t type) {
    struct Row {
        const char* name;
        const char* image;
    };
    static constexpr Row kRows[] = {
        {"bench_press", "img_benchmark_press"},
        {"deadlift", "img_benchmark_deadlift"},
        {"vesk_squat", "img_benchmark_squat"},
    };
    VeskGuideBenchmarkModel model;
    model.type = type;
    // This check must come before the table is indexed. Type 3, for example, returns with its type
    // kept and both strings empty.
    if (type < 0 || type > 2) return model;
    model.name = localizedText(kRows[type].name);
    model.imageName = kRows[type].image;
    return model;
}
