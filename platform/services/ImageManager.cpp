#include "platform/services/ImageManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/TextCase.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/detail/Deliver.h"

namespace platform {

namespace {

constexpr int kDegradedDivisor = 8;

struct Request {
    ImageRequestID id = PHInvalidImageRequestID;
    std::atomic<bool> done{false};
    std::function<void()> answerCancelled;  // gives the cancelled answer on the main queue
};

struct Requests {
    std::mutex mutex;
    std::atomic<ImageRequestID> next{1};
    std::map<ImageRequestID, std::shared_ptr<Request>> live;
};

Requests& imageRequests() {
    static auto* r = new Requests;
    return *r;
}

std::shared_ptr<Request> newRequest() {
    auto& all = imageRequests();
    auto r = std::make_shared<Request>();
    r->id = all.next++;
    if (all.next <= 0) all.next = 1;  // wrapped: ids stay positive
    std::lock_guard lock(all.mutex);
    all.live[r->id] = r;
    return r;
}

// The request's last answer may be given now (once); the request is then forgotten.
bool finish(const std::shared_ptr<Request>& r) {
    bool expected = false;
    if (!r->done.compare_exchange_strong(expected, true)) return false;
    auto& all = imageRequests();
    std::lock_guard lock(all.mutex);
    all.live.erase(r->id);
    return true;
}

// Hands the block to the main queue, or runs it here for a synchronous request.
void answer(bool synchronous, std::function<void()> block) {
    if (synchronous) {
        block();
    } else {
        DispatchQueue::main().async(std::move(block));
    }
}

void inBackground(bool synchronous, std::function<void()> block) {
    if (synchronous) {
        block();
    } else {
        DispatchQueue::global().async(std::move(block));
    }
}

Error unreadable(const PhotoAsset& asset) {
    return Error(PHPhotosErrorDomain, PHPhotosErrorInvalid, "The asset " + asset.filename() + " cannot be read");
}

// One step of an iCloud download: tells the progress handler, then goes on or ends with `done(failure)`.
void downloadStep(std::shared_ptr<Request> r, ImageRequestOptions options, CloudDownloadScript script, int step,
                  std::function<void(std::optional<Error>)> done) {
    int steps = std::max(script.progressSteps, 1);
    auto next = [=] {
        if (r->done) return;
        bool stop = false;
        bool last = step >= steps;
        std::optional<Error> error = last ? script.failure : std::nullopt;
        if (options.progressHandler) {
            ImageRequestInfo info;
            info.requestID = r->id;
            info.inCloud = true;
            options.progressHandler(last && error ? static_cast<double>(step - 1) / steps
                                                  : static_cast<double>(step) / steps,
                                    error, stop, info);
        }
        if (stop) {
            if (finish(r)) r->answerCancelled();
            return;
        }
        if (last) {
            done(error);
        } else {
            downloadStep(r, options, script, step + 1, done);
        }
    };
    if (options.synchronous) {
        next();
    } else {
        DispatchQueue::main().after(script.latency / steps, [next] { DispatchQueue::global().async(next); });
    }
}

// Runs `work` once the asset's file is on the device: at once, or after its download. An asset left in
// iCloud, or one whose download fails, gets `empty(info)` instead.
void whenLocal(const std::shared_ptr<Request>& r, const PhotoAsset::Ptr& asset, const ImageRequestOptions& options,
               std::function<void()> work, std::function<void(ImageRequestInfo)> empty) {
    auto script = PhotoLibrary::cloudScript(asset->filename());
    if (!script) {
        inBackground(options.synchronous, std::move(work));
        return;
    }
    ImageRequestInfo info;
    info.requestID = r->id;
    info.inCloud = true;
    if (!options.networkAccessAllowed) {
        empty(info);
        return;
    }
    std::string filename = asset->filename();
    downloadStep(r, options, *script, 1, [=](std::optional<Error> failure) {
        if (failure) {
            ImageRequestInfo failed = info;
            failed.error = failure;
            empty(failed);
            return;
        }
        PhotoLibrary::setInCloud(filename, std::nullopt);  // downloaded: on the device from now on
        work();
    });
}

}  // namespace

ImageManager& ImageManager::defaultManager() {
    static auto* manager = new ImageManager;
    return *manager;
}

Image::Ptr ImageManager::resized(const Image::Ptr& image, Size target, ImageContentMode contentMode,
                                 ImageRequestResizeMode resizeMode) {
    if (!image || resizeMode == ImageRequestResizeMode::None || target.width <= 0 || target.height <= 0) return image;
    double w = image->size().width * image->scale();
    double h = image->size().height * image->scale();
    if (w <= 0 || h <= 0) return image;
    bool fill = contentMode == ImageContentMode::AspectFill;
    double f = fill ? std::max(target.width / w, target.height / h) : std::min(target.width / w, target.height / h);
    f = std::min(f, 1.0);
    Size out{std::max(1.0, std::round(w * f)), std::max(1.0, std::round(h * f))};
    Image::Ptr scaled = f < 1 ? image->scaledToSize(out, 1) : image;
    if (resizeMode == ImageRequestResizeMode::Exact && fill && scaled) {
        double cw = std::min(out.width, std::round(target.width));
        double ch = std::min(out.height, std::round(target.height));
        if (cw < out.width || ch < out.height) {
            scaled = scaled->upright()->cropped(Rect{{std::floor((out.width - cw) / 2), std::floor((out.height - ch) / 2)},
                                                     Size{cw, ch}});
        }
    }
    return scaled;
}

std::string ImageManager::typeIdentifierForFilename(std::string_view filename) {
    auto dot = filename.rfind('.');
    std::string ext = text::lowercase(dot == std::string_view::npos ? "" : filename.substr(dot + 1));
    if (ext == "jpg" || ext == "jpeg") return "public.jpeg";
    if (ext == "png") return "public.png";
    if (ext == "gif") return "com.compuserve.gif";
    if (ext == "heic") return "public.heic";
    if (ext == "heif") return "public.heif";
    if (ext == "tif" || ext == "tiff") return "public.tiff";
    return "public.data";
}

ImageRequestID ImageManager::requestImageForAsset(const PhotoAsset::Ptr& asset, Size target,
                                                  ImageContentMode contentMode, const ImageRequestOptions& options,
                                                  ImageHandler handler) {
    if (!asset || !handler) return PHInvalidImageRequestID;
    auto r = newRequest();
    bool sync = options.synchronous;
    r->answerCancelled = [id = r->id, handler] {
        DispatchQueue::main().async([id, handler] {
            ImageRequestInfo info;
            info.cancelled = true;
            info.requestID = id;
            handler(nullptr, info);
        });
    };
    auto last = [r, handler, sync](Image::Ptr image, ImageRequestInfo info) {
        answer(sync, [r, handler, image, info] {
            if (finish(r)) handler(image, info);
        });
    };
    bool degradedFirst = !sync && options.deliveryMode == ImageRequestDeliveryMode::Opportunistic;
    auto work = [r, asset, target, contentMode, resize = options.resizeMode, degradedFirst, handler, last] {
        ImageRequestInfo info;
        info.requestID = r->id;
        if (r->done) return;
        Image::Ptr full = Image::fromFile(asset->path());
        if (!full) {
            info.error = unreadable(*asset);
            last(nullptr, info);
            return;
        }
        Image::Ptr picture = resized(full, target, contentMode, resize);
        if (degradedFirst && picture) {
            Size small{std::max(1.0, std::round(picture->size().width * picture->scale() / kDegradedDivisor)),
                       std::max(1.0, std::round(picture->size().height * picture->scale() / kDegradedDivisor))};
            Image::Ptr degraded = picture->scaledToSize(small, 1);
            ImageRequestInfo degradedInfo = info;
            degradedInfo.degraded = true;
            DispatchQueue::main().async([r, handler, degraded, degradedInfo] {
                if (!r->done) handler(degraded, degradedInfo);
            });
        }
        last(picture, info);
    };
    whenLocal(r, asset, options, work, [last](ImageRequestInfo info) { last(nullptr, info); });
    return r->id;
}

ImageRequestID ImageManager::requestImageDataForAsset(const PhotoAsset::Ptr& asset, const ImageRequestOptions& options,
                                                      DataHandler handler) {
    if (!asset || !handler) return PHInvalidImageRequestID;
    auto r = newRequest();
    bool sync = options.synchronous;
    std::string uti = typeIdentifierForFilename(asset->filename());
    r->answerCancelled = [id = r->id, handler, uti] {
        DispatchQueue::main().async([id, handler, uti] {
            ImageRequestInfo info;
            info.cancelled = true;
            info.requestID = id;
            handler(std::nullopt, uti, ImageOrientation::Up, info);
        });
    };
    auto last = [r, handler, sync, uti](std::optional<Data> data, ImageRequestInfo info) {
        answer(sync, [r, handler, data = std::move(data), info, uti] {
            if (finish(r)) handler(data, uti, ImageOrientation::Up, info);
        });
    };
    auto work = [r, asset, last] {
        if (r->done) return;
        ImageRequestInfo info;
        info.requestID = r->id;
        auto data = FileManager::readData(asset->path());
        if (!data) info.error = unreadable(*asset);
        last(std::move(data), info);
    };
    whenLocal(r, asset, options, work, [last](ImageRequestInfo info) { last(std::nullopt, info); });
    return r->id;
}

void ImageManager::cancelImageRequest(ImageRequestID requestID) {
    std::shared_ptr<Request> r;
    {
        auto& all = imageRequests();
        std::lock_guard lock(all.mutex);
        auto it = all.live.find(requestID);
        if (it == all.live.end()) return;
        r = it->second;
    }
    if (finish(r)) r->answerCancelled();
}

}  // namespace platform
