#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "tests/support/TempSandbox.h"

namespace fs = std::filesystem;
using platform::Date;
using platform::FileManager;

namespace {

class FileManagerTest : public ::testing::Test {
protected:
    testsupport::TempSandbox box;
    std::string at(const std::string& rel) const { return (box.path() / rel).string(); }
    void write(const std::string& rel, const std::string& text) { ASSERT_TRUE(FileManager::writeText(at(rel), text)); }
};

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST_F(FileManagerTest, TellsFilesFromFolders) {
    write("file", "x");
    ASSERT_TRUE(FileManager::createDirectory(at("dir")));
    struct Case {
        std::string path;
        bool exists, isDirectory, isFile;
    };
    for (const auto& c : {Case{at("file"), true, false, true}, Case{at("dir"), true, true, false},
                          Case{at("missing"), false, false, false}}) {
        EXPECT_EQ(FileManager::exists(c.path), c.exists) << c.path;
        EXPECT_EQ(FileManager::isDirectory(c.path), c.isDirectory) << c.path;
        EXPECT_EQ(FileManager::isFile(c.path), c.isFile) << c.path;
    }
}

TEST_F(FileManagerTest, CreatesFoldersWithTheirParentsAndEmptyFiles) {
    EXPECT_TRUE(FileManager::createDirectory(at("Caches/Files/Sync/LocalUserData")));
    EXPECT_TRUE(FileManager::isDirectory(at("Caches/Files/Sync/LocalUserData")));
    EXPECT_TRUE(FileManager::createDirectory(at("Caches/Files"))) << "an existing folder is success";

    write("blocker", "x");
    std::string error;
    EXPECT_FALSE(FileManager::createDirectory(at("blocker/sub"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileManager::createDirectory(at("blocker"), &error));

    EXPECT_TRUE(FileManager::createFile(at("Caches/empty.mp4")));
    EXPECT_EQ(FileManager::fileSize(at("Caches/empty.mp4")), 0u);
    EXPECT_TRUE(FileManager::createFile(at("Caches/empty.mp4"), "replaced"));
    EXPECT_EQ(FileManager::readText(at("Caches/empty.mp4")), "replaced");
    EXPECT_FALSE(FileManager::createFile(at("Caches"), {}, &error)) << "a folder is not replaced by a file";
}

TEST_F(FileManagerTest, ListsShallowAndDeepAndSumsSizes) {
    write("root/a.txt", "12345");
    write("root/sub/b.txt", "123");
    write("root/sub/deeper/c", "1");
    ASSERT_TRUE(FileManager::createDirectory(at("root/empty")));

    EXPECT_EQ(sorted(FileManager::contentsOfDirectory(at("root")).value()),
              (std::vector<std::string>{"a.txt", "empty", "sub"}));
    auto deep = FileManager::subpathsOfDirectory(at("root")).value();
    EXPECT_EQ(sorted(deep),
              (std::vector<std::string>{"a.txt", "empty", "sub", "sub/b.txt", "sub/deeper", "sub/deeper/c"}));
    // Each folder comes before what it holds.
    auto pos = [&](const std::string& s) { return std::find(deep.begin(), deep.end(), s) - deep.begin(); };
    EXPECT_LT(pos("sub"), pos("sub/b.txt"));
    EXPECT_LT(pos("sub/deeper"), pos("sub/deeper/c"));

    EXPECT_EQ(FileManager::totalSize(at("root")), 9u);
    EXPECT_EQ(FileManager::totalSize(at("root/a.txt")), 5u);
    EXPECT_EQ(FileManager::totalSize(at("missing")), 0u);

    std::string error;
    EXPECT_FALSE(FileManager::contentsOfDirectory(at("root/a.txt"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileManager::subpathsOfDirectory(at("missing")));
}

TEST_F(FileManagerTest, RemovesCopiesAndMovesFilesAndTrees) {
    write("tree/x/y.txt", "y");
    write("single", "s");

    EXPECT_TRUE(FileManager::copyItem(at("tree"), at("copy")));
    EXPECT_EQ(FileManager::readText(at("copy/x/y.txt")), "y");
    EXPECT_TRUE(FileManager::copyItem(at("single"), at("copy/single")));
    std::string error;
    EXPECT_FALSE(FileManager::copyItem(at("single"), at("copy/single"), &error)) << "the target exists";
    EXPECT_FALSE(FileManager::copyItem(at("nothing"), at("elsewhere"), &error));

    EXPECT_TRUE(FileManager::moveItem(at("tree"), at("moved")));
    EXPECT_FALSE(FileManager::exists(at("tree")));
    EXPECT_EQ(FileManager::readText(at("moved/x/y.txt")), "y");
    EXPECT_FALSE(FileManager::moveItem(at("single"), at("moved"), &error)) << "the target exists";
    EXPECT_TRUE(FileManager::exists(at("single")));

    EXPECT_TRUE(FileManager::removeItem(at("moved")));
    EXPECT_TRUE(FileManager::removeItem(at("single")));
    EXPECT_FALSE(FileManager::exists(at("moved")));
    error.clear();
    EXPECT_FALSE(FileManager::removeItem(at("moved"), &error)) << "nothing left to remove";
    EXPECT_FALSE(error.empty());
}

TEST_F(FileManagerTest, WritesAndReadsDataAndText) {
    platform::Data data(std::vector<uint8_t>{0, 1, 2, 255});
    ASSERT_TRUE(FileManager::writeData(at("Documents/version.txt"), data));
    EXPECT_EQ(FileManager::readData(at("Documents/version.txt")), data);
    ASSERT_TRUE(FileManager::writeText(at("Documents/version.txt"), "{\"os\":\"iOS\"}"));
    EXPECT_EQ(FileManager::readText(at("Documents/version.txt")), "{\"os\":\"iOS\"}");
    EXPECT_EQ(FileManager::contentsOfDirectory(at("Documents"))->size(), 1u) << "no temporary file is left";

    std::string error;
    EXPECT_FALSE(FileManager::readText(at("missing"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileManager::readData(at("Documents")));
    EXPECT_FALSE(FileManager::writeText(at("Documents"), "x", &error)) << "a folder is not replaced";
}

TEST_F(FileManagerTest, ReportsSizesAndDatesAndKeepsASetCreationDate) {
    write("photo.jpg", "jpegbytes");
    auto attributes = FileManager::attributesOfItem(at("photo.jpg")).value();
    EXPECT_EQ(attributes.size, 9u);
    EXPECT_FALSE(attributes.isDirectory);
    EXPECT_GT(attributes.creationDate.secondsSince1970, 0);

    ASSERT_TRUE(FileManager::setModificationDate(at("photo.jpg"), Date{1700000000.25}));
    EXPECT_DOUBLE_EQ(FileManager::modificationDate(at("photo.jpg"))->secondsSince1970, 1700000000.25);

    std::string error;
    if (!FileManager::setCreationDate(at("photo.jpg"), Date{1600000000.5}, &error)) {
        GTEST_SKIP() << "the file system keeps no extended attributes: " << error;
    }
    EXPECT_DOUBLE_EQ(FileManager::creationDate(at("photo.jpg"))->secondsSince1970, 1600000000.5);
    // A rename keeps the creation date; a copy is a new file.
    ASSERT_TRUE(FileManager::moveItem(at("photo.jpg"), at("renamed.jpg")));
    EXPECT_DOUBLE_EQ(FileManager::creationDate(at("renamed.jpg"))->secondsSince1970, 1600000000.5);
    ASSERT_TRUE(FileManager::copyItem(at("renamed.jpg"), at("copied.jpg")));
    EXPECT_NE(FileManager::creationDate(at("copied.jpg"))->secondsSince1970, 1600000000.5);

    EXPECT_FALSE(FileManager::attributesOfItem(at("missing"), &error));
    EXPECT_FALSE(FileManager::creationDate(at("missing")));
    EXPECT_FALSE(FileManager::setCreationDate(at("missing"), Date{1}));
}

TEST_F(FileManagerTest, MakesUniqueTemporaryFolders) {
    auto a = FileManager::makeTemporaryDirectory(at("tmp"), "qncamera.");
    auto b = FileManager::makeTemporaryDirectory(at("tmp"), "qncamera.");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(FileManager::isDirectory(*a));
    EXPECT_EQ(fs::path(*a).filename().string().substr(0, 9), "qncamera.");
    EXPECT_EQ(fs::path(*a).filename().string().size(), 15u);
}

TEST(FileManager, SafePathComponentsArePlainTokens) {
    for (const char* ok : {"indexMap.json", "cover", "10027", "data_v2-1.zip", "...x", ".hidden"}) {
        EXPECT_TRUE(FileManager::isSafePathComponent(ok)) << ok;
    }
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "/etc", "na me", "é", "a\nb", "x;rm"}) {
        EXPECT_FALSE(FileManager::isSafePathComponent(bad)) << bad;
    }
}
