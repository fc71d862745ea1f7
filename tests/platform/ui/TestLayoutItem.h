#pragma once
// A plain layout item for tests: a named node of a tree with settable direction, intrinsic size, code frame,
// and optionally text that wraps (its height is lines × lineHeight at the width it gets).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "platform/ui/LayoutItem.h"

namespace testsupport {

// Expects a frame to match within a millionth of a point; `what` names it in a failure.
inline void expectFrame(const platform::Rect& actual, const platform::Rect& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-6) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-6) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-6) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-6) << what;
}

class TestLayoutItem : public platform::LayoutItem {
public:
    explicit TestLayoutItem(std::string name) : name_(std::move(name)) {}

    TestLayoutItem& add(const std::string& name) {
        children_.push_back(std::make_shared<TestLayoutItem>(name));
        children_.back()->parent_ = this;
        return *children_.back();
    }
    std::shared_ptr<TestLayoutItem> detach(TestLayoutItem& child) {
        auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
        if (it == children_.end()) return nullptr;
        auto kept = *it;
        children_.erase(it);
        kept->parent_ = nullptr;
        return kept;
    }
    void adopt(std::shared_ptr<TestLayoutItem> child) {
        child->parent_ = this;
        children_.push_back(std::move(child));
    }

    platform::LayoutItem* layoutSuperitem() const override { return parent_; }
    std::vector<platform::LayoutItem*> layoutSubitems() const override {
        std::vector<platform::LayoutItem*> out;
        for (const auto& c : children_) out.push_back(c.get());
        return out;
    }
    bool layoutRightToLeft() const override { return rightToLeft; }
    platform::Size intrinsicContentSize() const override {
        if (textWidth > 0) return {textWidth, lineHeight};
        return intrinsic;
    }
    bool intrinsicHeightDependsOnWidth() const override { return textWidth > 0; }
    platform::Size intrinsicContentSizeForWidth(double width) const override {
        ++heightQuestions;
        if (textWidth <= 0) return intrinsic;
        const double lines = width > 0 ? std::max(1.0, std::ceil(textWidth / width - 1e-9)) : 1;
        return {textWidth, lines * lineHeight};
    }
    platform::Rect layoutFrameFromCode() const override { return codeFrame; }
    std::string layoutDescription() const override { return name_; }

    bool rightToLeft = false;
    platform::Size intrinsic{platform::kNoIntrinsicMetric, platform::kNoIntrinsicMetric};
    double textWidth = 0;  // > 0: wrapping text this wide on one line
    double lineHeight = 20;
    platform::Rect codeFrame;
    mutable int heightQuestions = 0;

private:
    std::string name_;
    TestLayoutItem* parent_ = nullptr;
    std::vector<std::shared_ptr<TestLayoutItem>> children_;
};

}  // namespace testsupport
