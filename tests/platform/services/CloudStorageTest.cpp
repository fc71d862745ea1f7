#include "platform/services/CloudStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedCloudFolder.h"

using namespace platform;

namespace {

class CloudStorageTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        newSandbox();
        CloudStorage::resetForTesting();
    }
    void TearDown() override {
        CloudStorage::resetForTesting();
        sandbox_.reset();
        MainLoopFixture::TearDown();
    }

    static CloudStorageReference ref(std::string_view path) { return CloudStorage::storage().reference().child(path); }

    struct MetadataAnswer {
        std::optional<CloudStorageMetadata> metadata;
        std::optional<Error> error;
        bool onMain = false;
    };
    MetadataAnswer put(const CloudStorageReference& r, std::string_view bytes,
                       std::optional<CloudStorageMetadata> metadata = std::nullopt) {
        std::optional<MetadataAnswer> answer;
        r.putData(Data::fromString(bytes), metadata, [&](const auto& m, const auto& e) {
            answer = MetadataAnswer{m, e, DispatchQueue::isMain()};
        });
        drain();
        EXPECT_TRUE(answer);
        return answer.value_or(MetadataAnswer{});
    }
    MetadataAnswer metadataOf(const CloudStorageReference& r) {
        std::optional<MetadataAnswer> answer;
        r.metadata([&](const auto& m, const auto& e) { answer = MetadataAnswer{m, e, DispatchQueue::isMain()}; });
        drain();
        EXPECT_TRUE(answer);
        return answer.value_or(MetadataAnswer{});
    }
    // The error of a download into the local file; none when it went through.
    std::optional<Error> download(const CloudStorageReference& r, const std::string& local) {
        std::optional<std::optional<Error>> answer;
        r.writeToFile(local, [&](const std::optional<std::string>& path, const std::optional<Error>& e) {
            EXPECT_TRUE(DispatchQueue::isMain());
            EXPECT_EQ(path.has_value(), !e.has_value());
            answer = e;
        });
        drain();
        EXPECT_TRUE(answer);
        return answer.value_or(Error("test", 0, "no answer"));
    }
    std::optional<Error> remove(const CloudStorageReference& r) {
        std::optional<std::optional<Error>> answer;
        r.deleteObject([&](const std::optional<Error>& e) { answer = e; });
        drain();
        EXPECT_TRUE(answer);
        return answer.value_or(Error("test", 0, "no answer"));
    }
    std::string local(const std::string& name) const { return (sandbox_->path() / "tmp" / name).string(); }

    // Another device: the old sandbox goes first, since its end clears the current one.
    void newSandbox() {
        sandbox_.reset();
        sandbox_ = std::make_unique<testsupport::CurrentSandbox>();
    }

    std::unique_ptr<testsupport::CurrentSandbox> sandbox_;
};

TEST_F(CloudStorageTest, PutWriteMetadataAndDeleteRoundTrip) {
    auto object = ref("user_data/uid-1").child("images/10445.jpg");
    EXPECT_EQ(object.fullPath(), "user_data/uid-1/images/10445.jpg");
    EXPECT_EQ(object.name(), "10445.jpg");

    CloudStorageMetadata given;
    given.customMetadata = {{"updateTime", "1700000000000"}, {"name", "Bench"}};
    MetadataAnswer put1 = put(object, "jpeg bytes", given);
    ASSERT_FALSE(put1.error) << put1.error->description();
    EXPECT_TRUE(put1.onMain);
    ASSERT_TRUE(put1.metadata);
    EXPECT_EQ(put1.metadata->size, 10);

    MetadataAnswer read = metadataOf(object);
    ASSERT_TRUE(read.metadata);
    EXPECT_EQ(read.metadata->customMetadata, given.customMetadata);
    EXPECT_EQ(read.metadata->path, object.fullPath());

    ASSERT_FALSE(download(object, local("down/photo.jpg")));
    EXPECT_EQ(FileManager::readText(local("down/photo.jpg")), "jpeg bytes");

    // An upload without metadata replaces the object and drops the old custom metadata.
    ASSERT_FALSE(put(object, "newer").error);
    EXPECT_TRUE(metadataOf(object).metadata->customMetadata.empty());

    // putFile takes a local file's bytes.
    ASSERT_TRUE(FileManager::writeText(local("version.json"), "{\"versionName\":\"1.0\"}"));
    std::optional<std::optional<Error>> fileAnswer;
    ref("user_data/uid-1/version.json").putFile(local("version.json"), std::nullopt, [&](const auto&, const auto& e) {
        fileAnswer = e;
    });
    drain();
    ASSERT_TRUE(fileAnswer);
    EXPECT_FALSE(*fileAnswer);
    ASSERT_FALSE(download(ref("user_data/uid-1/version.json"), local("copy.json")));
    EXPECT_EQ(FileManager::readText(local("copy.json")), "{\"versionName\":\"1.0\"}");

    EXPECT_FALSE(remove(object));
    auto gone = metadataOf(object);
    EXPECT_FALSE(gone.metadata);
    ASSERT_TRUE(gone.error);
    EXPECT_TRUE(gone.error->is(kCloudStorageErrorDomain, kCloudStorageErrorObjectNotFound));
}

TEST_F(CloudStorageTest, MissingObjectAnswersNotFoundToEveryCall) {
    auto missing = ref("user_data/nobody/user_data.zip");
    auto error = download(missing, local("backup.zip"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, -13010);
    EXPECT_FALSE(FileManager::exists(local("backup.zip")));
    EXPECT_EQ(metadataOf(missing).error->code, kCloudStorageErrorObjectNotFound);
    EXPECT_EQ(remove(missing)->code, kCloudStorageErrorObjectNotFound);
}

class CloudStoragePathTest : public CloudStorageTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CloudStoragePathTest, RefusesPathsThatAreNotPlainParts) {
    ASSERT_FALSE(put(ref("user_data/uid/x"), "inside").error);
    auto bad = ref("user_data").child(GetParam());
    EXPECT_FALSE(bad.isValid());
    // The refusal sticks to references made below a bad one.
    EXPECT_FALSE(bad.child("x").isValid());
    auto answer = put(bad, "escape");
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, kCloudStorageErrorInvalidArgument);
    EXPECT_EQ(download(bad, local("out"))->code, kCloudStorageErrorInvalidArgument);
    EXPECT_EQ(metadataOf(bad).error->code, kCloudStorageErrorInvalidArgument);
    EXPECT_EQ(remove(bad)->code, kCloudStorageErrorInvalidArgument);
    // Nothing was written beside the bucket's own object.
    auto files = FileManager::subpathsOfDirectory((sandbox_->path() / "Library" / "Services").string());
    ASSERT_TRUE(files);
    for (const auto& file : *files) EXPECT_EQ(file.find("escape"), std::string::npos) << file;
    EXPECT_EQ(FileManager::totalSize((sandbox_->path() / "Library" / "Services" / "CloudStorage" / "objects").string()),
              6u);
}

INSTANTIATE_TEST_SUITE_P(Paths, CloudStoragePathTest,
                         ::testing::Values("..", "../../escape", "uid/../../escape", "/escape", "uid//escape", ".",
                                           "uid/", ""));

TEST_F(CloudStorageTest, RootReferenceHoldsNoObject) {
    EXPECT_EQ(put(CloudStorage::storage().reference(), "x").error->code, kCloudStorageErrorInvalidArgument);
}

TEST_F(CloudStorageTest, SandboxesShareObjectsThroughOneCloudFolderOnly) {
    // Each sandbox has its own bucket by default.
    ASSERT_FALSE(put(ref("user_data/uid/own"), "first device").error);
    newSandbox();
    EXPECT_EQ(download(ref("user_data/uid/own"), local("own"))->code, kCloudStorageErrorObjectNotFound);

    testsupport::SharedCloudFolder shared;
    CloudStorageMetadata given;
    given.customMetadata = {{"updateTime", "5"}};
    ASSERT_FALSE(put(ref("user_data/uid/user_data.zip"), "from the first device", given).error);
    EXPECT_TRUE(FileManager::isFile((shared.path() / "objects" / "user_data" / "uid" / "user_data.zip").string()));

    newSandbox();
    ASSERT_FALSE(download(ref("user_data/uid/user_data.zip"), local("cloud.zip")));
    EXPECT_EQ(FileManager::readText(local("cloud.zip")), "from the first device");
    EXPECT_EQ(metadataOf(ref("user_data/uid/user_data.zip")).metadata->customMetadata, given.customMetadata);
    // And back the other way.
    ASSERT_FALSE(put(ref("user_data/uid/user_data.zip"), "from the second device").error);
    newSandbox();
    ASSERT_FALSE(download(ref("user_data/uid/user_data.zip"), local("cloud.zip")));
    EXPECT_EQ(FileManager::readText(local("cloud.zip")), "from the second device");
}

TEST_F(CloudStorageTest, ScriptedErrorsAndLatencyOnTheManualClock) {
    auto object = ref("user_data/uid/user_data.zip");
    ASSERT_FALSE(put(object, "backup").error);

    // Not found although the object is there, after two seconds.
    CloudStorage::storage().scriptObjectNotFound(2.0);
    std::optional<std::optional<Error>> answer;
    object.writeToFile(local("late.zip"), [&](const auto&, const std::optional<Error>& e) { answer = e; });
    advance(1.9);
    EXPECT_FALSE(answer);
    advance(0.1);
    ASSERT_TRUE(answer);
    ASSERT_TRUE(*answer);
    EXPECT_EQ((*answer)->code, kCloudStorageErrorObjectNotFound);
    EXPECT_FALSE(FileManager::exists(local("late.zip")));

    // A failed upload leaves the stored object as it was.
    CloudStorage::storage().scriptNextCall({Error(kCloudStorageErrorDomain, kCloudStorageErrorUnknown, "quota"), 0});
    EXPECT_EQ(put(object, "lost").error->code, kCloudStorageErrorUnknown);
    ASSERT_FALSE(download(object, local("kept.zip")));
    EXPECT_EQ(FileManager::readText(local("kept.zip")), "backup");

    CloudStorage::storage().setLatency(0.5);
    std::optional<std::optional<Error>> deleted;
    object.deleteObject([&](const std::optional<Error>& e) { deleted = e; });
    advance(0.4);
    EXPECT_FALSE(deleted);
    advance(0.1);
    ASSERT_TRUE(deleted);
    EXPECT_FALSE(*deleted);

    auto calls = CloudStorage::storage().calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].operation, CloudStorage::Operation::PutData);
    EXPECT_EQ(calls[1].operation, CloudStorage::Operation::Write);
    EXPECT_FALSE(calls[1].succeeded);
    EXPECT_EQ(calls[4].operation, CloudStorage::Operation::Delete);
    EXPECT_EQ(calls[4].path, object.fullPath());
    EXPECT_TRUE(calls[4].succeeded);
}

}  // namespace
