#pragma once
// The download progress of one voice language: its base package, its phrase files and the two together.
#include <string>

#include "platform/foundation/Object.h"

class WVTTSDownloadObject : public platform::Object {
public:
    std::string className() const override { return "WVTTSDownloadObject"; }

    // Carried for the host; the service never sets it.
    std::string language;
    // The voice language ("en", "pt_2" …).
    std::string langStr;
    // 0-1 each.
    double baseProgress = 0;
    double tipProgress = 0;
    // Half the base progress plus half the tip progress, kept by the increments of their updates.
    double totalProgress = 0;
};
