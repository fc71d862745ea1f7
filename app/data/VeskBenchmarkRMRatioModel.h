#pragma once
// How a benchmark lift's one-repetition maximum compares with the standard one, by gender: one row of table
// "benchmark_rm_ratio" per lift (0 bench press, 1 deadlift, 2 squat), seeded from "BenchmarkRMRatio.plist".
#include <cstdint>

#include "platform/foundation/FieldTable.h"
#include "platform/foundation/ModelTable.h"

struct VeskBenchmarkRMRatioModel {
    int64_t benchmarkType = 0;
    // Gender 1, gender 2.
    double maleRMRatio = 0;
    double femaleRMRatio = 0;

    static const platform::FieldTable<VeskBenchmarkRMRatioModel>& fields() {
        using M = VeskBenchmarkRMRatioModel;
        static const platform::FieldTable<M> table{{"benchmarkType", &M::benchmarkType},
                                                   {"maleRMRatio", &M::maleRMRatio},
                                                   {"femaleRMRatio", &M::femaleRMRatio}};
        return table;
    }
    static const platform::ModelTable<VeskBenchmarkRMRatioModel>& dbTable() {
        static const auto table = fields().modelTable("benchmark_rm_ratio", "benchmarkType");
        return table;
    }
};
