#pragma once
// The app's data root: one folder per instance holding Documents/, Library/Preferences/, Library/Caches/ and
// tmp/ (the platform's NSHomeDirectory with its standard folders). The process has one current sandbox,
// which the program sets from its arguments and tests replace with a temporary folder.
#include <memory>
#include <string>

namespace platform {

class Sandbox {
public:
    // The root is made absolute, so a later change of the working folder does not move it.
    explicit Sandbox(const std::string& root);

    const std::string& root() const { return root_; }
    std::string documentsPath() const;    // NSDocumentDirectory
    std::string libraryPath() const;      // NSLibraryDirectory
    std::string preferencesPath() const;  // Library/Preferences (the user defaults' file)
    std::string cachesPath() const;       // NSCachesDirectory (Library/Caches)
    std::string tmpPath() const;          // NSTemporaryDirectory

    // Creates the root and its standard folders where missing.
    bool prepare(std::string* error = nullptr) const;

    // $XDG_DATA_HOME/vesk, else ~/.local/share/vesk, else ./vesk-data.
    static std::string defaultRoot();

    // The current sandbox; the first call without one set makes and prepares one at defaultRoot().
    static std::shared_ptr<const Sandbox> current();
    // Makes sandbox current (prepared here); null returns to the default on the next current(). This is the
    // program's start: the working files of writes that a kill interrupted (removeInterruptedWrites) are
    // removed from the sandbox here, and when the default one is made.
    static bool setCurrent(std::shared_ptr<const Sandbox> sandbox, std::string* error = nullptr);
    static void resetForTesting();

private:
    std::string root_;
};

}  // namespace platform
