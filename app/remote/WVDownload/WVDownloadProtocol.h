#pragma once
// What the in-house download manager asks of its host: folders, the language, the voice settings and the
// server folder names. Every member must be answered.
#include <cstdint>
#include <string>
#include <vector>

class WVDownloadProtocol {
public:
    virtual ~WVDownloadProtocol() = default;

    // Folder of media packaged with the app, and its sub-folder of packaged videos.
    virtual std::string getResPath() = 0;
    virtual std::string childVideoPath() = 0;
    // A phrase cleaned before it is hashed.
    virtual std::string filterSpecialText(const std::string& text) = 0;
    // The current language code ("en", "pt_1" …).
    virtual std::string languageStr() = 0;
    // Languages whose voice files ship with the app.
    virtual std::vector<std::string> localTTSLanguage() = 0;
    // A language's folder name on the server.
    virtual std::string convertedLanguage(const std::string& language) = 0;
    // Folder of the current language's voice files; folder holding the "action" voice folder; root of all
    // languages' voice files.
    virtual std::string languageWorkPath() = 0;
    virtual std::string ttsDefaultPath() = 0;
    virtual std::string ttsWorkPath() = 0;
    // Phrases are spoken by the system voice, so no files are needed.
    virtual bool useSiri() = 0;
    // Server folders of a video type 1-4.
    virtual std::string imvTypeStrWithType(int64_t type) = 0;
    virtual std::string imvGenderStrWithType(int64_t type) = 0;
    // The user's gender folder.
    virtual std::string genderPath() = 0;
};
