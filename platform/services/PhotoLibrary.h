#pragma once
// PhotoLibrary: the device's photo library (the platform's PHPhotoLibrary): the permission to read it and the
// observers of its changes.
//
// Folder-backed: the library is the folder <sandbox>/PhotoLibrary (setFolder() points it elsewhere, e.g. a
// folder of pictures on the desktop). Each file in it is one asset (PhotoAsset.h): images, videos and sounds
// by their extension; hidden files are left out. Album writes (AssetsLibrary.h) add files there, and every
// change, also one made from outside and announced with notifyChanged(), is told to the change observers on
// a background queue, as the platform tells them on a queue of its own.
//
// The permission is asked once (requestAuthorization answers on a background queue) and kept in the sandbox;
// the stand-in answers by a prompt screen (setPromptPresenter) or by script. Until it is authorised (or
// limited), fetches find nothing.
//
// iCloud: setInCloud() marks an asset whose full picture is not on the device; image requests must then be
// allowed the network, and the download (latency, progress, failure) is scripted.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/Error.h"

namespace platform {

// PHAuthorizationStatus.
enum class PhotoAuthorizationStatus : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3, Limited = 4 };

// What changed (PHChange). The stand-in tells the files that were added, changed or removed, when known.
struct PhotoLibraryChange {
    std::vector<std::string> changedFilenames;
};

// PHPhotoLibraryChangeObserver.
class PhotoLibraryChangeObserver {
public:
    virtual ~PhotoLibraryChangeObserver() = default;
    virtual void photoLibraryDidChange(const PhotoLibraryChange& change) = 0;
};

// An asset whose full picture is only in iCloud, and how its download goes.
struct CloudDownloadScript {
    double latency = 0.5;  // seconds on the run loop's clock
    int progressSteps = 4;
    std::optional<Error> failure;  // the download fails with this error (e.g. CloudPhotoLibraryErrorDomain)
};

class PhotoLibrary {
public:
    // sharedPhotoLibrary
    static PhotoLibrary& sharedPhotoLibrary();

    // authorizationStatus, requestAuthorization: (handler on a background queue).
    static PhotoAuthorizationStatus authorizationStatus();
    static void requestAuthorization(std::function<void(PhotoAuthorizationStatus)> handler);
    static bool canRead();

    // registerChangeObserver:, unregisterChangeObserver: — the observer is held weakly.
    void registerChangeObserver(const std::shared_ptr<PhotoLibraryChangeObserver>& observer);
    void unregisterChangeObserver(const PhotoLibraryChangeObserver* observer);

    // ---- The stand-in ----
    static std::string folder();
    // An empty path goes back to the sandbox's folder.
    static void setFolder(std::string path);
    // Tells the observers that the folder changed (files added or removed from outside).
    void notifyChanged(PhotoLibraryChange change = {});

    static void setPromptPresenter(std::function<void(std::function<void(bool allow)>)> presenter);
    static void setScriptedAnswer(PhotoAuthorizationStatus answer, double latency = 0);
    static void setAuthorizationStatus(PhotoAuthorizationStatus status);
    static size_t promptCount();

    static void setInCloud(const std::string& filename, std::optional<CloudDownloadScript> script);
    static std::optional<CloudDownloadScript> cloudScript(const std::string& filename);

    // Observers, folder, cloud scripts and the prompt forgotten; the permission read from the sandbox again.
    static void resetForTesting();

private:
    PhotoLibrary() = default;
};

}  // namespace platform
