#include "platform/ui/ImpactFeedbackGenerator.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<ImpactFeedbackGenerator::Record>& records() {
    static std::vector<ImpactFeedbackGenerator::Record> list;
    return list;
}

}  // namespace

void ImpactFeedbackGenerator::prepare() { records().push_back({style_, "prepare"}); }

void ImpactFeedbackGenerator::impactOccurred() { records().push_back({style_, "impact"}); }

const std::vector<ImpactFeedbackGenerator::Record>& ImpactFeedbackGenerator::recorded() { return records(); }

size_t ImpactFeedbackGenerator::impactCount(ImpactFeedbackStyle style) {
    return size_t(std::count(records().begin(), records().end(), Record{style, "impact"}));
}

void ImpactFeedbackGenerator::resetForTesting() { records().clear(); }

}  // namespace platform
