#pragma once
// The instruction texts of one exercise: one element of the "maindata" array of a language's recipe file.
// The data manager keys the recipe map by `rid`; the element is kept as it came in `dictionary`.
//
// `intro` is the whole text as the data stores it, escapes included: paragraphs are separated by the four
// characters backslash, n, backslash, n, and the lines of a paragraph by backslash, n. Its paragraphs
// (`needText`) are split on the first read of any part and kept from then on, so a later change of `intro`
// changes nothing. The record may be read from several threads.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class VeskRecipeDataModel {
public:
    using Texts = std::vector<std::string>;

    std::string rid;
    std::optional<std::string> intro;
    platform::Dict dictionary;

    // Null for a value that is no dictionary.
    static std::shared_ptr<VeskRecipeDataModel> fromJSONObject(const platform::Value& object);

    // The paragraphs of intro, empty pieces kept; none without an intro. A value set is kept as set.
    std::optional<Texts> needText() const;
    void setNeedText(std::optional<Texts> paragraphs);

    // The first paragraph whole, escaped line breaks and all.
    std::optional<std::string> getPreparation() const;
    // The second paragraph's lines; none without a second paragraph.
    std::optional<Texts> getExecutions() const;
    // The last paragraph's lines.
    std::optional<Texts> getTips() const;

private:
    mutable std::mutex mutex_;
    mutable bool split_ = false;
    mutable std::optional<Texts> needText_;
};
