#pragma once
// Sends the process's stdout and stderr to a log file, appending ("a+"), and brings them back (the debug log
// redirection of the platform's freopen on stdout and stderr). Process-wide; one redirection at a time.
#include <string>

namespace platform {

class StandardStreamRedirect {
public:
    // Flushes both streams, then points them at the file (created with its folders when missing). A second call
    // moves them to the new file; restore() still returns to the streams from before the first call.
    static bool redirectToFile(const std::string& path, std::string* error = nullptr);
    // Flushes and returns both streams to where they went before redirectToFile; nothing when not redirected.
    static void restore();
    static bool isRedirected();
};

}  // namespace platform
