#include <gtest/gtest.h>

#include "platform/foundation/Pasteboard.h"

using platform::Pasteboard;

TEST(Pasteboard, KeepsTextAndUsesAConnectedClipboard) {
    Pasteboard::resetForTesting();
    auto& board = Pasteboard::general();
    EXPECT_EQ(board.string(), std::nullopt);
    board.setString("12.5");
    EXPECT_EQ(board.string(), "12.5");
    EXPECT_TRUE(board.hasStrings());
    board.setString(std::nullopt);
    EXPECT_FALSE(board.hasStrings());

    std::optional<std::string> clipboard = "from outside";
    board.setBackend({[&] { return clipboard; }, [&](const std::string& s) { clipboard = s; }});
    EXPECT_EQ(board.string(), "from outside");
    board.setString("copied in app");
    EXPECT_EQ(clipboard, "copied in app");
    clipboard = "changed outside";
    EXPECT_EQ(board.string(), "changed outside");
    Pasteboard::resetForTesting();
    EXPECT_EQ(board.string(), std::nullopt);
}
