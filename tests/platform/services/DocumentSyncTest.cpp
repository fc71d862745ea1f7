#include "platform/services/DocumentSync.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/services/CloudStorage.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedCloudFolder.h"

using namespace platform;

namespace {

class DocumentSyncTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        sandbox_ = std::make_unique<testsupport::CurrentSandbox>();
        DocumentSync::resetForTesting();
        CloudStorage::resetForTesting();
        library().setupiCloudDocumentSyncWithUbiquityContainer("iCloud.test");
    }
    void TearDown() override {
        DocumentSync::resetForTesting();
        CloudStorage::resetForTesting();
        sandbox_.reset();
        MainLoopFixture::TearDown();
    }
    static DocumentSync& library() { return DocumentSync::shared(); }

    struct Read {
        std::string content;
        std::optional<int64_t> error;
        bool onMain = false;
    };
    std::optional<Read> read(const std::string& name, double wait = 0) {
        std::optional<Read> answer;
        library().retrieveCloudDocumentWithName(name, [&](const Data& content, const std::optional<Error>& error) {
            answer = Read{content.toString(), error ? std::optional<int64_t>(error->code) : std::nullopt,
                          DispatchQueue::isMain()};
        });
        advance(wait);
        drain();
        return answer;
    }
    std::optional<bool> save(const std::string& name, const std::string& content) {
        std::optional<bool> saved;
        library().saveAndCloseDocumentWithName(name, Data::fromString(content), [&](bool ok) { saved = ok; });
        drain();
        return saved;
    }

    std::unique_ptr<testsupport::CurrentSandbox> sandbox_;
};

TEST_F(DocumentSyncTest, AMissingDocumentReadsEmptyAndASavedOneReadsBackOnTheMainQueue) {
    EXPECT_TRUE(library().checkCloudAvailability());
    auto empty = read("backup.doc");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->content, "");
    EXPECT_FALSE(empty->error);
    EXPECT_FALSE(library().fileModifiedDate("backup.doc"));

    EXPECT_EQ(save("backup.doc", "archive"), true);
    auto back = read("backup.doc");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->content, "archive");
    EXPECT_TRUE(back->onMain);
    EXPECT_TRUE(library().fileModifiedDate("backup.doc"));
    EXPECT_EQ(library().listCloudFiles(), std::vector<std::string>{"backup.doc"});
}

TEST_F(DocumentSyncTest, ScriptedFailuresUnavailabilityAndNamesThatAreNoFileNames) {
    library().failNextReads(2);
    EXPECT_EQ(read("backup.doc")->error, kDocumentSyncErrorReadFailed);
    EXPECT_EQ(read("backup.doc")->error, kDocumentSyncErrorReadFailed);
    EXPECT_FALSE(read("backup.doc")->error);

    for (const char* name : {"../escape", "a/b", ""}) {
        EXPECT_EQ(read(name)->error, kDocumentSyncErrorInvalidName) << name;
        EXPECT_EQ(save(name, "x"), false) << name;
    }

    library().setLatency(2);
    EXPECT_FALSE(read("backup.doc", 1.9)) << "the answer waits for its latency";
    drain();
    library().setLatency(0);

    library().setAvailable(false);
    EXPECT_FALSE(library().checkCloudAvailability());
    EXPECT_EQ(read("backup.doc")->error, kDocumentSyncErrorUnavailable);
    EXPECT_EQ(save("backup.doc", "x"), false);
}

TEST_F(DocumentSyncTest, TwoSandboxesOnOneCloudFolderShareTheirDocuments) {
    testsupport::SharedCloudFolder shared;
    EXPECT_EQ(save("backup.doc", "from the first device"), true);
    sandbox_ = std::make_unique<testsupport::CurrentSandbox>();
    EXPECT_EQ(read("backup.doc")->content, "from the first device");
}

}  // namespace
