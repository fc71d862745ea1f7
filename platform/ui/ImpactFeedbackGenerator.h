#pragma once
// ImpactFeedbackGenerator: a tap felt in the hand (the platform's UIImpactFeedbackGenerator). Nothing is felt
// here: every prepare and impact is recorded, in order, for tests and the desktop to read.
#include <string>
#include <vector>

#include "platform/foundation/Object.h"

namespace platform {

// The platform's raw values.
enum class ImpactFeedbackStyle : int64_t { Light = 0, Medium = 1, Heavy = 2 };

class ImpactFeedbackGenerator : public Object {
public:
    struct Record {
        ImpactFeedbackStyle style;
        // "prepare" or "impact".
        std::string call;
        bool operator==(const Record&) const = default;
    };

    explicit ImpactFeedbackGenerator(ImpactFeedbackStyle style = ImpactFeedbackStyle::Medium) : style_(style) {}
    std::string className() const override { return "UIImpactFeedbackGenerator"; }
    ImpactFeedbackStyle style() const { return style_; }

    void prepare();
    void impactOccurred();

    // Every call of every generator since the last reset (main thread).
    static const std::vector<Record>& recorded();
    static size_t impactCount(ImpactFeedbackStyle style);
    static void resetForTesting();

private:
    ImpactFeedbackStyle style_;
};

}  // namespace platform
