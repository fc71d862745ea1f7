#include "platform/ui/VectorAnimationView.h"

#include <rlottie.h>

#include <cmath>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Painter.h"

namespace platform {

namespace {

// Each unreadable file is told once, however many views ask for it.
void logOnce(const std::string& key, const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    if (told.insert(key).second) Log::error("VectorAnimationView: " + message);
}

// What the renderer needs to find in a file before it is given it: a size, a frame range and a rate, and
// layers. Anything else it reads for itself.
bool looksLikeAnimation(const std::string& text, std::string* why) {
    auto json = Json::parse(text);
    if (!json || !json->isDict()) {
        *why = "no JSON object";
        return false;
    }
    const Value& d = *json;
    for (const char* key : {"w", "h", "fr", "ip", "op"})
        if (!d[key].isNumber()) {
            *why = std::string("no number \"") + key + "\"";
            return false;
        }
    if (d["w"].doubleValue() <= 0 || d["h"].doubleValue() <= 0 || d["fr"].doubleValue() <= 0 ||
        d["op"].doubleValue() <= d["ip"].doubleValue()) {
        *why = "an empty size or frame range";
        return false;
    }
    if (!d["layers"].isArray()) {
        *why = "no layers";
        return false;
    }
    return true;
}

}  // namespace

struct VectorAnimationView::Composition {
    std::unique_ptr<rlottie::Animation> animation;
    size_t frames = 0;
    double frameRate = 0;
    // The last frame drawn, kept while neither the frame nor the size changes.
    Image::Ptr drawn;
    size_t drawnFrame = 0;

    static std::shared_ptr<Composition> named(const std::string& name) {
        auto path = Bundle::main()->pathForResource(name, "json");
        if (!path) {
            logOnce(Bundle::main()->path() + "/" + name, "no animation \"" + name + ".json\" in the app package");
            return nullptr;
        }
        return fromFile(*path);
    }

    static std::shared_ptr<Composition> fromFile(const std::string& path) {
        auto text = FileManager::readText(path);
        std::string why;
        if (!text) why = "unreadable";
        else looksLikeAnimation(*text, &why);
        auto composition = std::make_shared<Composition>();
        if (why.empty()) {
            composition->animation = rlottie::Animation::loadFromData(*text, path, "", false);
            if (!composition->animation) why = "not an animation the renderer reads";
        }
        if (composition->animation) {
            composition->frames = composition->animation->totalFrame();
            composition->frameRate = composition->animation->frameRate();
            if (composition->frames == 0 || !(composition->frameRate > 0)) why = "no frames";
        }
        if (!why.empty()) {
            logOnce(path, "cannot play " + path + ": " + why);
            return nullptr;
        }
        return composition;
    }

    Image::Ptr render(size_t frame, int width, int height, double scale) {
        if (drawn && drawnFrame == frame && drawn->pixelWidth() == width && drawn->pixelHeight() == height)
            return drawn;
        std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
        rlottie::Surface surface(pixels.data(), size_t(width), size_t(height), size_t(width) * 4);
        animation->renderSync(frame, surface, true);
        drawn = Image::fromPixels(width, height, std::move(pixels), scale);
        drawnFrame = frame;
        return drawn;
    }
};

VectorAnimationView::VectorAnimationView(std::string name, const Rect& frame) : View(frame), name_(std::move(name)) {
    if (!name_.empty()) composition_ = Composition::named(name_);
    setOpaque(false);
}

std::shared_ptr<VectorAnimationView> VectorAnimationView::animationWithFilePath(const std::string& path) {
    auto view = std::make_shared<VectorAnimationView>();
    view->name_ = std::filesystem::path(path).stem().string();
    view->composition_ = Composition::fromFile(path);
    return view;
}

VectorAnimationView::~VectorAnimationView() {
    if (timer_) timer_->invalidate();
}

double VectorAnimationView::animationDuration() const {
    return composition_ ? double(composition_->frames) / composition_->frameRate : 0;
}

void VectorAnimationView::play() {
    playing_ = true;
    if (!composition_ || timer_) return;
    if (frame_ >= double(composition_->frames - 1)) frame_ = 0;  // played out: from the start again
    lastTick_ = Clock::monotonicNow();
    std::weak_ptr<VectorAnimationView> weak = std::static_pointer_cast<VectorAnimationView>(shared_from_this());
    timer_ = Timer::scheduled(1.0 / composition_->frameRate, true, [weak](Timer&) {
        if (auto self = weak.lock()) self->tick();
    });
}

void VectorAnimationView::stop() {
    playing_ = false;
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    if (frame_ != 0) {
        frame_ = 0;
        setNeedsDisplay();
    }
}

void VectorAnimationView::tick() {
    double now = Clock::monotonicNow();
    double elapsed = now - lastTick_;
    lastTick_ = now;
    int before = int(frame_);
    double frames = double(composition_->frames);
    frame_ += elapsed * composition_->frameRate;
    if (frame_ >= frames) {
        if (loop_) {
            frame_ = std::fmod(frame_, frames);
        } else {
            frame_ = frames - 1;
            playing_ = false;
            timer_->invalidate();
            timer_ = nullptr;
        }
    }
    if (int(frame_) != before) setNeedsDisplay();
}

void VectorAnimationView::drawRect(Painter& painter, const Rect& rect) {
    (void)rect;
    Rect box = bounds();
    if (!composition_ || box.size.width <= 0 || box.size.height <= 0) return;
    double scale = painter.scale();
    int width = int(std::ceil(box.size.width * scale)), height = int(std::ceil(box.size.height * scale));
    if (width > Image::kMaxPixelSide || height > Image::kMaxPixelSide) return;
    if (auto image = composition_->render(size_t(frame_), width, height, scale)) painter.drawImage(*image, box);
}

}  // namespace platform
