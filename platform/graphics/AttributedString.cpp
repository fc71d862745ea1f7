#include "platform/graphics/AttributedString.h"

#include <algorithm>

#include "platform/foundation/Utf16.h"
#include "platform/graphics/TextEngine.h"

namespace platform {
namespace {

// The part of range inside [0, limit); empty at limit when they do not overlap.
Range clamped(Range range, size_t limit) {
    if (!range.found() || range.location >= limit) return {limit, 0};
    size_t length = std::min(range.length, limit - range.location);
    return {range.location, length};
}

}  // namespace

AttributedString::AttributedString(std::string_view text, const TextAttributes& attributes) {
    append(text, attributes);
}

const TextAttributes& AttributedString::attributesAtIndex(size_t index, Range* effectiveRange) const {
    static const TextAttributes kNone;
    if (runs_.empty()) {
        if (effectiveRange) *effectiveRange = {0, 0};
        return kNone;
    }
    index = std::min(index, length_ - 1);
    auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                               [](size_t i, const Run& run) { return i < run.range.location; });
    const Run& run = *(it - 1);
    if (effectiveRange) *effectiveRange = run.range;
    return run.attributes;
}

template <typename Fn>
void AttributedString::editRange(Range range, Fn fn) {
    range = clamped(range, length_);
    if (range.length == 0) return;
    auto splitAt = [this](size_t at) {
        for (size_t i = 0; i < runs_.size(); ++i) {
            Run& run = runs_[i];
            if (run.range.location < at && at < run.range.end()) {
                Run tail{{at, run.range.end() - at}, run.attributes};
                run.range.length = at - run.range.location;
                runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
                return;
            }
        }
    };
    splitAt(range.location);
    splitAt(range.end());
    for (Run& run : runs_) {
        if (run.range.location >= range.location && run.range.end() <= range.end()) fn(run.attributes);
    }
    coalesce();
}

void AttributedString::coalesce() {
    std::vector<Run> merged;
    merged.reserve(runs_.size());
    for (Run& run : runs_) {
        if (run.range.length == 0) continue;
        if (!merged.empty() && merged.back().attributes.isEqual(run.attributes)) {
            merged.back().range.length += run.range.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    runs_ = std::move(merged);
}

void AttributedString::setAttributes(const TextAttributes& attributes, Range range) {
    editRange(range, [&](TextAttributes& a) { a = attributes; });
}

void AttributedString::addAttributes(const TextAttributes& attributes, Range range) {
    editRange(range, [&](TextAttributes& a) { a.merge(attributes); });
}

void AttributedString::append(std::string_view text, const TextAttributes& attributes) {
    std::string clean = textengine::sanitizedUtf8(text);
    size_t units = utf16::length(clean);
    if (units == 0) return;
    text_ += clean;
    runs_.push_back({{length_, units}, attributes});
    length_ += units;
    coalesce();
}

void AttributedString::append(const AttributedString& other) {
    if (other.length_ == 0) return;
    text_ += other.text_;
    for (const Run& run : other.runs_)
        runs_.push_back({{run.range.location + length_, run.range.length}, run.attributes});
    length_ += other.length_;
    coalesce();
}

AttributedString AttributedString::attributedSubstring(Range range) const {
    AttributedString out;
    range = clamped(range, length_);
    if (range.length == 0) return out;
    textengine::Utf16Index index(text_);
    size_t begin = index.byteAt(range.location);
    size_t end = index.byteAt(range.end());
    size_t start16 = index.utf16At(begin);
    size_t end16 = index.utf16At(end);
    out.text_ = text_.substr(begin, end - begin);
    out.length_ = end16 - start16;
    for (const Run& run : runs_) {
        size_t a = std::max(run.range.location, start16);
        size_t b = std::min(run.range.end(), end16);
        if (a < b) out.runs_.push_back({{a - start16, b - a}, run.attributes});
    }
    out.coalesce();
    return out;
}

bool AttributedString::isEqual(const AttributedString& other) const {
    if (text_ != other.text_ || runs_.size() != other.runs_.size()) return false;
    for (size_t i = 0; i < runs_.size(); ++i) {
        if (runs_[i].range != other.runs_[i].range || !runs_[i].attributes.isEqual(other.runs_[i].attributes)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
