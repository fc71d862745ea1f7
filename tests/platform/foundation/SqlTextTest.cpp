#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "platform/foundation/SqlText.h"
#include "tests/support/TempSandbox.h"

namespace {

constexpr platform::SqlText kOrder = "startTime DESC";
static_assert(kOrder.view() == "startTime DESC");
static_assert(platform::SqlText().empty());

// The C++ compiler this build uses, from the build folder's cache; empty when it cannot be found.
std::string buildCompiler() {
    const char* buildDir = std::getenv("VESK_BUILD_DIR");
    if (!buildDir) return {};
    std::ifstream cache(std::filesystem::path(buildDir) / "CMakeCache.txt");
    std::string line, key = "CMAKE_CXX_COMPILER:FILEPATH=";
    while (std::getline(cache, line)) {
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    }
    return {};
}

// SQL text is accepted only when the compiler can see it whole: text made at run time, or constant text with
// a second statement, a quoted literal or a comment, does not compile.
TEST(SqlText, OnlyCheckedConstantsCompile) {
    std::string compiler = buildCompiler();
    const char* source = std::getenv("VESK_SOURCE_DIR");
    if (compiler.empty() || !source) GTEST_SKIP() << "no compiler or source folder known";

    struct Snippet {
        std::string body;
        bool compiles;
    };
    const std::vector<Snippet> snippets = {
        {R"(platform::SqlText t("isDeleted = 0 AND id in ?"); (void)t;)", true},
        {R"(platform::SqlText t(argv[argc - 1]); (void)t;)", false},
        {R"(const char* p = "isDeleted = 0"; platform::SqlText t(p); (void)t;)", false},
        {R"(platform::SqlText t("isDeleted = 0; DROP TABLE workout"); (void)t;)", false},
        {R"(platform::SqlText t("title = 'x'"); (void)t;)", false},
        {R"(platform::SqlText t("isDeleted = 0 -- rest"); (void)t;)", false},
    };
    testsupport::TempSandbox box;
    std::vector<std::future<int>> results;
    for (size_t i = 0; i < snippets.size(); ++i) {
        auto file = box.path() / ("snippet" + std::to_string(i) + ".cpp");
        std::ofstream(file) << "#include \"platform/foundation/SqlText.h\"\nint main(int argc, char** argv) { "
                            << snippets[i].body << " (void)argc; (void)argv; }\n";
        std::string command =
            compiler + " -std=c++20 -fsyntax-only -I'" + source + "' '" + file.string() + "' >/dev/null 2>&1";
        results.push_back(std::async(std::launch::async, [command] { return std::system(command.c_str()); }));
    }
    for (size_t i = 0; i < snippets.size(); ++i) {
        EXPECT_EQ(results[i].get() == 0, snippets[i].compiles) << snippets[i].body;
    }
}

}  // namespace
