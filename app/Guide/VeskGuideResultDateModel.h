#pragma once
// One row of the questionnaire's result summary: an emoji, a caption and the answer under it.
#include <string>

struct VeskGuideResultDateModel {
    std::string emoji;
    std::string title;
    std::string result;

    bool operator==(const VeskGuideResultDateModel&) const = default;
};
