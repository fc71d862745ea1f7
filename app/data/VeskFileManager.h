#pragma once
// The app's folders and files below the sandbox's Documents and Caches, and the few file operations the
// rest of the app needs. Folder operations only name paths; callers create folders themselves.
#include <string>

class VeskFileManager {
public:
    static std::string documentPath();
    static std::string cachePath();

    // Caches/"ios vesk_v1.4.9": the packaged exercise data, unzipped.
    static std::string exerciseDataFileFolderPath();
    // Caches/"RecipeData_2023.11.1": the packaged instruction texts, unzipped.
    static std::string recipeDataFolderPath();
    // Caches/"ExerciseImage": the packaged exercise pictures, unzipped.
    static std::string exerciseImageFolderPath();
    // Caches/"IndexMap": the downloaded exercise index map.
    static std::string mapListRootDirPath();
    // Documents/"customExerciseHeaderImages".
    static std::string customExerciseHeaderImagesPath();

    // A file (not a folder) is there; a folder is there.
    static bool isFileExsitWithPath(const std::string& path);
    static bool isDirectoryExsitWithPath(const std::string& path);
    // With every missing parent.
    static bool createFileDirectoryWithPath(const std::string& path);
    static bool removeFileWithPath(const std::string& path);
    // Removes every entry of folder whose name contains text; the outcome of the last removal tried (false
    // when nothing matched or the folder cannot be listed).
    static bool removeFileAt(const std::string& folder, const std::string& text);
};
