#pragma once
// CloudStorage: the cloud storage of the account service (the default bucket), kept in a folder.
//
// References start at the bucket's root (reference()) and go down with child(path), where a path may hold
// "/". Objects live as files under <folder>/objects/<path> and their metadata as JSON under
// <folder>/metadata/<path>.json, both written atomically; the folder is Library/Services/CloudStorage of the
// current sandbox unless setFolder() names another (the program's --cloud-dir), so that two sandboxes pointed
// at one folder share one bucket. Object paths come from callers and become file paths: each part must be a
// plain name (no empty part, ".", ".." or absolute path); a reference with any other path answers every call
// with kCloudStorageErrorInvalidArgument and touches nothing.
//
// Completions come on the main queue, after the latency on the run loop's clock (a ManualClock drives it); the
// work itself is done when the call is made. A missing object answers kCloudStorageErrorObjectNotFound
// (-13010) and no metadata. Scripts make the next calls fail with a given error (scriptObjectNotFound for the
// service's "not found") or arrive late; every call is recorded, and so is how many await their completion.
// Thread-safe.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "platform/services/Error.h"

namespace platform {

inline constexpr const char* kCloudStorageErrorDomain = "CloudStorageErrorDomain";
inline constexpr int64_t kCloudStorageErrorUnknown = -13000;
inline constexpr int64_t kCloudStorageErrorObjectNotFound = -13010;
inline constexpr int64_t kCloudStorageErrorInvalidArgument = -13050;

struct CloudStorageMetadata {
    using Texts = std::map<std::string, std::string, std::less<>>;
    // Set by the caller of an upload.
    Texts customMetadata;
    std::string contentType;
    // Answered by the service.
    std::string path;
    std::string name;
    int64_t size = 0;
    Date updated;
};

class CloudStorageReference {
public:
    using MetadataCompletion =
        std::function<void(const std::optional<CloudStorageMetadata>&, const std::optional<Error>&)>;
    using FileCompletion = std::function<void(const std::optional<std::string>& localPath, const std::optional<Error>&)>;
    using Completion = std::function<void(const std::optional<Error>&)>;

    // The object path from the root ("" for the root itself) and its last part.
    const std::string& fullPath() const { return path_; }
    std::string name() const;
    bool isValid() const { return valid_; }

    // A reference below this one; the path's parts are checked as described above.
    CloudStorageReference child(std::string_view path) const;

    // writeToFile:completion: the object's bytes into the local file (its folder created).
    void writeToFile(const std::string& localPath, FileCompletion completion) const;
    // putData:metadata:completion: and putFile:metadata:completion:
    void putData(const Data& data, const std::optional<CloudStorageMetadata>& metadata,
                 MetadataCompletion completion) const;
    void putFile(const std::string& localPath, const std::optional<CloudStorageMetadata>& metadata,
                 MetadataCompletion completion) const;
    // metadataWithCompletion:
    void metadata(MetadataCompletion completion) const;
    // deleteWithCompletion:
    void deleteObject(Completion completion) const;

private:
    friend class CloudStorage;
    CloudStorageReference(std::string path, bool valid) : path_(std::move(path)), valid_(valid) {}
    std::string path_;
    bool valid_ = true;
};

class CloudStorage {
public:
    enum class Operation { Write, PutData, PutFile, Metadata, Delete };
    struct Script {
        std::optional<Error> error = std::nullopt;  // none: the call does its work
        double latency = 0;
    };
    struct Call {
        Operation operation;
        std::string path;
        bool succeeded = false;
    };

    static CloudStorage& storage();
    // The bucket's root.
    CloudStorageReference reference() const { return CloudStorageReference("", true); }

    // The folder that holds the bucket; "" returns to the current sandbox's Library/Services/CloudStorage.
    static void setFolder(std::string folder);
    static std::string folder();

    // The stand-in's controls: outcomes of the next calls in order, the latency of the others.
    void scriptNextCall(Script script);
    void scriptObjectNotFound(double latency = 0);
    void setLatency(double seconds);
    std::vector<Call> calls() const;
    // Calls whose completion has not come yet, and the most there were at once since the last reset.
    size_t inFlight() const;
    size_t peakInFlight() const;

    // No scripts, latency or calls; the sandbox's own folder again.
    static void resetForTesting();

private:
    friend class CloudStorageReference;
    CloudStorage();
    // The completion of a call, counted in flight until it has run.
    std::function<void()> inFlightCompletion(std::function<void()> completion);
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform
