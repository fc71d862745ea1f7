#include "platform/foundation/SafeAt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(SafeAt, ReadsInsideTheListAndNothingPastItsEnds) {
    std::vector<std::string> list{"a", "b", "c"};
    ASSERT_NE(platform::safeAt(list, 2), nullptr);
    EXPECT_EQ(*platform::safeAt(list, 2), "c");
    EXPECT_EQ(platform::safeAt(list, 3), nullptr);
    EXPECT_EQ(platform::safeAt(list, size_t(-1)), nullptr);
    EXPECT_EQ(platform::safeAt(list, -1), nullptr);
    EXPECT_EQ(platform::safeAt(std::vector<int>{}, 0), nullptr);
}

TEST(SafeAt, ValueCopyIsDefaultPastTheEnd) {
    std::vector<std::shared_ptr<int>> list{std::make_shared<int>(7)};
    EXPECT_EQ(*platform::safeValueAt(list, 0), 7);
    EXPECT_EQ(platform::safeValueAt(list, 1), nullptr);
    std::vector<int> numbers{1, 2};
    *platform::safeAt(numbers, 1) = 5;
    EXPECT_EQ(numbers[1], 5);
    EXPECT_EQ(platform::safeValueAt(numbers, 9), 0);
}

}  // namespace
