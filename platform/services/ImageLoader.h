#pragma once
// ImageLoader: an image view's picture from an address (the web-image category's setImageWithURL:
// placeholderImage:completed:), with a memory cache and a disk cache in the sandbox's Library/Caches.
//
// setImage shows the placeholder at once, then the picture from the first of: the memory cache, the disk
// cache (read off the main thread), or the address itself: "http(s)://…" through the HTTP client, "file://…"
// or a plain path read from disk. A loaded picture goes into both caches (the disk keeps the bytes as they
// came, under the SHA-256 of the address) and into the view, and the completion runs, always on the main
// queue. Asking again for the same view (a reused cell) cancels what it asked before: the earlier load's
// picture never reaches the view and its completion does not run. An address that cannot be loaded or
// decoded leaves the placeholder and completes with an error.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/graphics/Image.h"
#include "platform/services/Error.h"
#include "platform/services/HttpClient.h"
#include "platform/ui/ImageView.h"

namespace platform {

class ImageLoader {
public:
    using Completion = std::function<void(Image::Ptr image, const std::optional<Error>& error)>;

    static ImageLoader& shared();
    static void resetForTesting();

    void setImage(const std::shared_ptr<ImageView>& view, const std::string& url, Image::Ptr placeholder = nullptr,
                  Completion completion = {});
    // sd_cancelCurrentImageLoad
    void cancel(const ImageView& view);

    // A picture from the memory cache, or none.
    Image::Ptr memoryCachedImage(const std::string& url) const;
    void clearMemory();
    // Where the disk cache keeps an address's bytes.
    static std::string diskCachePath(const std::string& url);

    void setHttpClient(HttpClient client) { http_ = std::move(client); }

private:
    struct Request {
        uint64_t id = 0;
        std::shared_ptr<HttpTask> task;
    };
    void fetch(std::weak_ptr<ImageView> view, uint64_t viewSerial, uint64_t id, const std::string& url,
               const Completion& completion);
    void finish(std::weak_ptr<ImageView> view, uint64_t viewSerial, uint64_t id, const std::string& url,
                std::optional<Data> data, std::optional<Error> error, const Completion& completion, bool store);
    void remember(const std::string& url, const Image::Ptr& image);

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Image::Ptr> memory_;
    std::unordered_map<uint64_t, Request> current_;  // by the view's serial
    uint64_t nextId_ = 1;
    HttpClient http_;
};

}  // namespace platform
