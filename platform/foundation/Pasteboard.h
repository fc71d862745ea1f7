#pragma once
// The general pasteboard (the platform's UIPasteboard generalPasteboard), for text only. It keeps the text in
// memory; the desktop host can connect the system clipboard as its backend.
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class Pasteboard {
public:
    struct Backend {
        std::function<std::optional<std::string>()> read;
        std::function<void(const std::string&)> write;
    };

    static Pasteboard& general();

    // string: none when nothing was copied.
    std::optional<std::string> string();
    // setString: none clears the pasteboard.
    void setString(std::optional<std::string> text);
    bool hasStrings() { return string().has_value(); }

    // With a backend, reads ask it first (the clipboard may change outside the app) and writes go to it as
    // well; an empty backend returns to memory only.
    void setBackend(Backend backend);

    static void resetForTesting();

private:
    Pasteboard() = default;

    std::mutex mutex_;
    std::optional<std::string> text_;
    Backend backend_;
};

}  // namespace platform
