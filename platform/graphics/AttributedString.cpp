#include "platform/graphics/AttributedString.h"

#include <algorithm>

#include "platform/graphics/TextEngine.h"

namespace platform {
namespace {

int64_t utf16Length(std::string_view utf8) {
    int64_t units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

AttributedString::AttributedString(std::string_view text, const TextAttributes& attributes) {
    append(text, attributes);
}

const TextAttributes& AttributedString::attributesAtIndex(int64_t index, TextRange* effectiveRange) const {
    static const TextAttributes kNone;
    if (runs_.empty()) {
        if (effectiveRange) *effectiveRange = {0, 0};
        return kNone;
    }
    index = std::clamp<int64_t>(index, 0, length_ - 1);
    auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                               [](int64_t i, const Run& run) { return i < run.range.location; });
    const Run& run = *(it - 1);
    if (effectiveRange) *effectiveRange = run.range;
    return run.attributes;
}

template <typename Fn>
void AttributedString::editRange(TextRange range, Fn fn) {
    range = range.clamped(length_);
    if (range.empty()) return;
    auto splitAt = [this](int64_t at) {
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
        if (run.range.empty()) continue;
        if (!merged.empty() && merged.back().attributes.isEqual(run.attributes)) {
            merged.back().range.length += run.range.length;
        } else {
            merged.push_back(std::move(run));
        }
    }
    runs_ = std::move(merged);
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
    editRange(range, [&](TextAttributes& a) { a = attributes; });
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
    editRange(range, [&](TextAttributes& a) { a.merge(attributes); });
}

void AttributedString::append(std::string_view text, const TextAttributes& attributes) {
    std::string clean = textengine::sanitizedUtf8(text);
    int64_t units = utf16Length(clean);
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

AttributedString AttributedString::attributedSubstring(TextRange range) const {
    AttributedString out;
    range = range.clamped(length_);
    if (range.empty()) return out;
    textengine::Utf16Index index(text_);
    size_t begin = index.byteAt(range.location);
    size_t end = index.byteAt(range.end());
    int64_t start16 = index.utf16At(begin);
    int64_t end16 = index.utf16At(end);
    out.text_ = text_.substr(begin, end - begin);
    out.length_ = end16 - start16;
    for (const Run& run : runs_) {
        int64_t a = std::max(run.range.location, start16);
        int64_t b = std::min(run.range.end(), end16);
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
