#pragma once
// The app's folders and files below the sandbox's Documents, Library, Caches and temporary folders, the
// local paths and resource-server addresses of an exercise's media, and the few file operations the rest of
// the app needs.
//
// Documents holds what must survive (the database, custom-exercise photos, the backup's version file);
// everything under Caches can be rebuilt. Folder operations only name paths: callers create a folder with
// createFileDirectoryWithPath when isDirectoryExsitWithPath says it is missing.
//
// Media paths and addresses are built from the exercise's entry in the downloaded index map: its `version`
// and the text under "men_white" in its `vesk` dictionary. Those parts (and the id) come from outside, so
// each must be a plain token (letters, digits, "-", "_", "."; not "." or ".."): anything else is refused with
// a logged error and gives none, as does an id the index map does not hold.
#include <optional>
#include <string>

class VeskFileManager {
public:
    static std::string documentPath();
    static std::string libraryPath();
    static std::string cachePath();
    static std::string tmpPath();

    // Documents/"customExerciseHeaderImages": "<id>.jpg" per custom exercise.
    static std::string customExerciseHeaderImagesPath();
    // Caches/"Images": downloaded exercise images; Images/"hd": cover images.
    static std::string imageRootPath();
    static std::string imageHDRootPath();
    // Caches/"Videos": exercise videos.
    static std::string videoRootPath();
    // Caches/"Files", and its "Sync" folder: the backup's work area.
    static std::string fileRootPath();
    static std::string syncRootPath();
    // Sync/"LocalUserData" and Sync/"localUserData.zip": the local data before and after zipping.
    static std::string localUserDataPath();
    static std::string localZipPath();
    // Sync/"CloudUserData" and Sync/"cloudUserData.zip": the downloaded backup, unzipped and as downloaded.
    static std::string cloudUserDataPath();
    static std::string cloudZipPath();
    // Sync/"mergedUserData" and Sync/"mergedUserData.zip": the merged data, before and after zipping.
    static std::string mergedUserDataPath();
    static std::string mergedZipPath();
    // Caches/"ExerciseImage": the packaged exercise pictures, unzipped.
    static std::string exerciseImageFolderPath();
    // Caches/"ios vesk_v1.4.9": the packaged exercise data, unzipped.
    static std::string exerciseDataFileFolderPath();
    // Caches/"RecipeData_2023.11.1": the packaged instruction texts, unzipped.
    static std::string recipeDataFolderPath();
    // Caches/"IndexMap": the downloaded exercise index map.
    static std::string mapListRootDirPath();

    // Images/<id>: a thumbnail file.
    static std::string thumbImageLocalPathWithActionId(int64_t actionId);
    // root/<id>/<version>/<variant><extension>: where an exercise's downloaded media file is kept below root.
    static std::optional<std::string> mediaPathWithId(const std::string& root, const std::string& actionId,
                                                      const std::string& extension = "");
    // Images/hd/<id>/<version>/<variant>: the cover image file of an exercise.
    static std::optional<std::string> downLoadHDImagePathWithId(const std::string& actionId);
    // Videos/<id>/<version>/<variant>.mp4: the video file of an exercise.
    static std::optional<std::string> downLoadVideoPathWithId(const std::string& actionId);

    // The resource server, "http://host[:port]" (or a "file://" folder) without a trailing "/": the one set,
    // else the deployment setting "VeskResourceServer" of the app package, else kDefaultResourceHost.
    static constexpr const char* kResourceServerKey = "VeskResourceServer";
    static constexpr const char* kDefaultResourceHost = "http://127.0.0.1:8765";
    static std::string resourceHost();
    static void setResourceHost(std::string host);
    // <host>/kvsaction/thumb/<id>.
    static std::string thumbImageUrlWithId(int64_t actionId);
    // <host>/indexdata/v1/action/<id>/vesk/men_white/<variant>/images/cover.
    static std::optional<std::string> hdImageUrlWithId(int64_t actionId);
    // <host>/indexdata/v1/action/<action_id>/vesk/men_white/<variant>/data.zip.
    static std::optional<std::string> videoUrlWithId(int64_t actionId);

    // A file (not a folder) is there; a folder is there.
    static bool isFileExsitWithPath(const std::string& path);
    static bool isDirectoryExsitWithPath(const std::string& path);
    // With every missing parent.
    static bool createFileDirectoryWithPath(const std::string& path);
    // An empty file.
    static bool createFileWithPath(const std::string& path);
    // A file or a whole folder.
    static bool removeFileWithPath(const std::string& path);
    // The same for a file URL ("file:///…"; a plain path is taken as it is).
    static bool removeFileAtURL(const std::string& url);
    // Removes every entry of folder whose name contains text; the outcome of the last removal tried (false
    // when nothing matched or the folder cannot be listed).
    static bool removeFileAt(const std::string& folder, const std::string& text);
};
