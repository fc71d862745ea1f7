#include "platform/foundation/Pasteboard.h"

namespace platform {

Pasteboard& Pasteboard::general() {
    static Pasteboard board;
    return board;
}

std::optional<std::string> Pasteboard::string() {
    std::function<std::optional<std::string>()> read;
    {
        std::lock_guard lock(mutex_);
        if (!backend_.read) return text_;
        read = backend_.read;
    }
    auto text = read();
    std::lock_guard lock(mutex_);
    text_ = text;
    return text;
}

void Pasteboard::setString(std::optional<std::string> text) {
    std::function<void(const std::string&)> write;
    {
        std::lock_guard lock(mutex_);
        text_ = text;
        write = backend_.write;
    }
    if (write) write(text ? *text : std::string());
}

void Pasteboard::setBackend(Backend backend) {
    std::lock_guard lock(mutex_);
    backend_ = std::move(backend);
}

void Pasteboard::resetForTesting() {
    auto& board = general();
    std::lock_guard lock(board.mutex_);
    board.text_.reset();
    board.backend_ = Backend{};
}

}  // namespace platform
