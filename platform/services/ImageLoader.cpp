#include "platform/services/ImageLoader.h"

#include "platform/foundation/Crypto.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

ImageLoader*& instance() {
    static ImageLoader* loader = new ImageLoader;
    return loader;
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

double screenScale() {
    auto screen = Screen::main();
    return screen ? screen->scale() : 1;
}

Error loadError(const std::string& url, const std::string& why) {
    return Error("NSURLErrorDomain", -1100, why + ": " + url);
}

}  // namespace

ImageLoader& ImageLoader::shared() { return *instance(); }

void ImageLoader::resetForTesting() {
    delete instance();
    instance() = new ImageLoader;
}

std::string ImageLoader::diskCachePath(const std::string& url) {
    auto sandbox = Sandbox::current();
    std::string caches = sandbox ? sandbox->cachesPath() : std::string("/tmp");
    return caches + "/ImageCache/" + Crypto::sha256Hex(url);
}

Image::Ptr ImageLoader::memoryCachedImage(const std::string& url) const {
    std::lock_guard lock(mutex_);
    auto it = memory_.find(url);
    return it == memory_.end() ? nullptr : it->second;
}

void ImageLoader::clearMemory() {
    std::lock_guard lock(mutex_);
    memory_.clear();
}

void ImageLoader::remember(const std::string& url, const Image::Ptr& image) {
    std::lock_guard lock(mutex_);
    memory_[url] = image;
}

void ImageLoader::cancel(const ImageView& view) {
    std::shared_ptr<HttpTask> task;
    {
        std::lock_guard lock(mutex_);
        auto it = current_.find(view.serial());
        if (it == current_.end()) return;
        task = it->second.task;
        current_.erase(it);
    }
    if (task) task->cancel();
}

void ImageLoader::setImage(const std::shared_ptr<ImageView>& view, const std::string& url, Image::Ptr placeholder,
                           Completion completion) {
    cancel(*view);
    view->setImage(placeholder);
    uint64_t serial = view->serial();
    std::weak_ptr<ImageView> weak = view;

    if (auto cached = memoryCachedImage(url)) {
        view->setImage(cached);
        if (completion) DispatchQueue::main().async([completion, cached] { completion(cached, std::nullopt); });
        return;
    }
    uint64_t id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        current_[serial] = Request{id, nullptr};
    }
    if (url.empty()) {
        finish(weak, serial, id, url, std::nullopt, loadError(url, "No address"), completion, false);
        return;
    }
    bool remote = startsWith(url, "http://") || startsWith(url, "https://");
    std::string diskPath = diskCachePath(url);
    std::string filePath = startsWith(url, "file://") ? url.substr(7) : url;
    // The disk cache, and a local file, are read off the main thread. The blocks find the loader again by
    // shared(), so a loader reset meanwhile simply drops them.
    DispatchQueue::global().async([weak, serial, id, url, remote, diskPath, filePath, completion] {
        if (auto data = FileManager::readData(diskPath)) {
            DispatchQueue::main().async(
                [=] { shared().finish(weak, serial, id, url, data, std::nullopt, completion, false); });
            return;
        }
        if (!remote) {
            auto data = FileManager::readData(filePath);
            std::optional<Error> error;
            if (!data) error = loadError(url, "The file cannot be read");
            DispatchQueue::main().async([=] { shared().finish(weak, serial, id, url, data, error, completion, true); });
            return;
        }
        DispatchQueue::main().async([=] { shared().fetch(weak, serial, id, url, completion); });
    });
}

void ImageLoader::fetch(std::weak_ptr<ImageView> view, uint64_t viewSerial, uint64_t id, const std::string& url,
                        const Completion& completion) {
    {
        std::lock_guard lock(mutex_);
        auto it = current_.find(viewSerial);
        if (it == current_.end() || it->second.id != id) return;  // cancelled meanwhile
    }
    HttpClient client = http_;
    client.setResponseSerializer(HttpClient::ResponseSerializer::Data);
    auto task = client.GET(url, {}, [=](const HttpDataResult& result) {
        std::optional<Data> data;
        if (result.succeeded()) data = result.data;
        shared().finish(view, viewSerial, id, url, data, result.error, completion, true);
    });
    std::lock_guard lock(mutex_);
    auto it = current_.find(viewSerial);
    if (it != current_.end() && it->second.id == id) it->second.task = task;
}

void ImageLoader::finish(std::weak_ptr<ImageView> view, uint64_t viewSerial, uint64_t id, const std::string& url,
                         std::optional<Data> data, std::optional<Error> error, const Completion& completion,
                         bool store) {
    {
        std::lock_guard lock(mutex_);
        auto it = current_.find(viewSerial);
        if (it == current_.end() || it->second.id != id) return;  // a newer request, or cancelled
        current_.erase(it);
    }
    Image::Ptr image;
    if (data) {
        image = Image::fromData(*data, screenScale());
        if (!image && !error) error = loadError(url, "The data is not an image");
    }
    if (image) {
        remember(url, image);
        if (store) FileManager::writeData(diskCachePath(url), *data);
        if (auto v = view.lock()) v->setImage(image);
    }
    if (completion) completion(image, image ? std::nullopt : error);
}

}  // namespace platform
