#pragma once
// DocumentSync: the cloud document library (iCloud documents), through which a backup is kept as one
// document of an app's container.
//
// Documents are files under <folder>/documents/<container>/<name>, where the folder is the cloud storage's
// (CloudStorage::folder(): the sandbox's own, or the program's --cloud-dir, so two sandboxes on one folder
// share their documents). Container and document names come from callers: a name that is not a plain file
// name is refused with kDocumentSyncErrorInvalidName and touches nothing. A document that holds nothing yet
// reads as empty content.
//
// Reads and saves answer on the main queue after the latency on the run loop's clock; the work is done when
// the call is made. The stand-in's switches make the library unavailable or fail the next n reads, and every
// call is recorded. Thread-safe.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"

namespace platform {

inline constexpr const char* kDocumentSyncErrorDomain = "DocumentSyncErrorDomain";
inline constexpr int64_t kDocumentSyncErrorUnavailable = 1;
inline constexpr int64_t kDocumentSyncErrorReadFailed = 2;
inline constexpr int64_t kDocumentSyncErrorInvalidName = 3;
inline constexpr int64_t kDocumentSyncErrorWriteFailed = 4;

class DocumentSyncDelegate {
public:
    virtual ~DocumentSyncDelegate() = default;
    // A document of the container changed.
    virtual void documentSyncDidChangeDocument(const std::string& /*name*/) {}
};

class DocumentSync {
public:
    using ReadCompletion = std::function<void(const Data& content, const std::optional<Error>& error)>;
    using SaveCompletion = std::function<void(bool success)>;

    enum class Operation { Read, Save, List };
    struct Call {
        Operation operation;
        std::string name;
        bool succeeded = false;
    };

    static DocumentSync& shared();

    // setupiCloudDocumentSyncWithUbiquityContainer:
    void setupiCloudDocumentSyncWithUbiquityContainer(const std::string& container);
    // checkCloudAvailability: whether the library can be used (a container was set up and iCloud is on).
    bool checkCloudAvailability() const;
    // retrieveCloudDocumentWithName:completion: the content, empty for a document that holds nothing yet.
    void retrieveCloudDocumentWithName(const std::string& name, ReadCompletion completion);
    // saveAndCloseDocumentWithName:withContent:completion:
    void saveAndCloseDocumentWithName(const std::string& name, const Data& content, SaveCompletion completion);
    // listCloudFiles: the container's document names, in name order.
    std::vector<std::string> listCloudFiles();
    // fileModifiedDate: of a document; none when there is none.
    std::optional<Date> fileModifiedDate(const std::string& name) const;
    void setDelegate(std::weak_ptr<DocumentSyncDelegate> delegate);

    // The stand-in's controls: iCloud switched on or off, the next n reads failing, the answers' latency.
    void setAvailable(bool available);
    void failNextReads(int count);
    void setLatency(double seconds);
    std::vector<Call> calls() const;

    // Available, no container, failures, latency, delegate or calls.
    static void resetForTesting();

private:
    DocumentSync();
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
