#pragma once
// The download host as the download and voice tests play it: folders under the test's sandbox, and the
// language and voice settings the test gives it; a phrase's escaped apostrophe is cleaned.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/remote/WVDownload/WVDownloadProtocol.h"
#include "app/shell/WVWorkoutLibCore/WVWorkoutLibProtocol.h"

struct WVDownloadTestHost : WVDownloadProtocol {
    std::string res, language = "en", work, ttsDefault, ttsWork;
    std::vector<std::string> local;
    bool siri = false;

    std::string getResPath() override { return res; }
    std::string childVideoPath() override { return "videos"; }
    std::string filterSpecialText(const std::string& text) override {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\'') continue;
            out += text[i];
        }
        return out;
    }
    std::string languageStr() override { return language; }
    std::vector<std::string> localTTSLanguage() override { return local; }
    std::string convertedLanguage(const std::string& l) override { return l; }
    std::string languageWorkPath() override { return work; }
    std::string ttsDefaultPath() override { return ttsDefault; }
    std::string ttsWorkPath() override { return ttsWork; }
    bool useSiri() override { return siri; }
    std::string imvTypeStrWithType(int64_t type) override { return type == 3 || type == 4 ? "3dlink" : "realpeople"; }
    std::string imvGenderStrWithType(int64_t type) override { return type == 2 || type == 4 ? "woman" : "man"; }
    std::string genderPath() override { return "man"; }
};

// Exercise references are their ids; the exercises are the ones the test gives.
struct WVDownloadTestBase : WVWorkoutLibProtocol {
    std::optional<platform::Value> exercises;
    std::optional<platform::Value> actionDic() override { return exercises; }
    std::optional<platform::Value> convertAction(const platform::Value& action) override { return action; }
};
