#include "platform/services/VideoPlayer.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"

namespace platform {

namespace {
constexpr double kFrameInterval = 1.0 / 30;

std::string pathOf(const std::string& url) { return url.rfind("file://", 0) == 0 ? url.substr(7) : url; }
}  // namespace

// ---- Frames ----

namespace video {

// Decodes the frames a player asks for on the global queue, one request at a time: a request made while one
// is decoding replaces any other waiting one, and a frame decoded while the previous one still waits for the
// main queue replaces it. The feed keeps its own decoder, used by one worker at a time.
class FrameFeed : public std::enable_shared_from_this<FrameFeed> {
public:
    explicit FrameFeed(std::string path) : path_(std::move(path)) {}

    // Main thread.
    void request(double seconds, std::function<void()> shown) {
        shown_ = std::move(shown);
        if (seconds == asked_) return;
        asked_ = seconds;
        {
            std::lock_guard lock(mutex_);
            wanted_ = seconds;
            if (busy_) return;
            busy_ = true;
        }
        DispatchQueue::global().async([self = shared_from_this()] { self->work(); });
    }
    const Image::Ptr& frame() const { return frame_; }

private:
    void work() {
        while (true) {
            double seconds;
            {
                std::lock_guard lock(mutex_);
                if (!wanted_) {
                    busy_ = false;
                    return;
                }
                seconds = *wanted_;
                wanted_.reset();
            }
            if (!decoder_ && !failed_) {
                decoder_ = Decoder::open(path_);
                failed_ = !decoder_;
            }
            auto image = decoder_ ? decoder_->frameAt(seconds) : nullptr;
            if (!image) continue;
            bool post;
            {
                std::lock_guard lock(mutex_);
                ready_ = std::move(image);
                post = !posted_;
                posted_ = true;
            }
            if (post)
                DispatchQueue::main().async([weak = weak_from_this()] {
                    if (auto self = weak.lock()) self->deliver();
                });
        }
    }

    void deliver() {
        {
            std::lock_guard lock(mutex_);
            frame_ = std::move(ready_);
            posted_ = false;
        }
        if (frame_ && shown_) shown_();
    }

    const std::string path_;
    // Main thread.
    double asked_ = -1;
    Image::Ptr frame_;
    std::function<void()> shown_;
    // Shared with the worker.
    std::mutex mutex_;
    std::optional<double> wanted_;
    bool busy_ = false;
    Image::Ptr ready_;
    bool posted_ = false;
    // The worker's own.
    std::unique_ptr<Decoder> decoder_;
    bool failed_ = false;
};

}  // namespace video

// ---- Asset ----

Asset::Ptr Asset::withURL(const std::string& url) {
    auto asset = std::make_shared<Asset>();
    asset->path_ = pathOf(url);
    return asset;
}

void Asset::load() {
    if (loaded_) return;
    loaded_ = true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec)) {
        readable_ = false;
        error_ = "no such file: " + path_;
        return;
    }
    auto decoder = video::Decoder::open(path_, &error_);
    if (!decoder) {
        loadDescription();
        return;
    }
    // A file cut short before its first picture is no clip either. The first frame shows until the
    // player's own frames come.
    poster_ = decoder->frameAt(0, &error_);
    if (!poster_) {
        readable_ = false;
        error_ += ": " + path_;
        return;
    }
    error_.clear();
    decoded_ = true;
    clip_ = decoder->info();
    duration_ = clip_.duration;
    tracks_.push_back({AVMediaTypeVideo, Size(clip_.width, clip_.height), clip_.frameRate});
    if (clip_.hasAudio) tracks_.push_back({AVMediaTypeAudio, Size(), 0});
    if (!clip_.title.empty()) metadata_.push_back({AVMetadataCommonKeyTitle, clip_.title});
}

// A file that is no video stands in for one through the description beside it.
void Asset::loadDescription() {
    auto text = FileManager::readText(path_ + ".json");
    if (!text) {
        readable_ = false;
        return;
    }
    auto description = Json::parse(*text);
    if (!description || !description->isDict()) {
        readable_ = false;
        error_ = "the clip's description is no JSON object: " + path_ + ".json";
        return;
    }
    error_.clear();
    const Value& d = *description;
    if (d["duration"].doubleValue() > 0) duration_ = d["duration"].doubleValue();
    tracks_.push_back({AVMediaTypeVideo, Size(), 0});
    if (!d["title"].stringValue().empty()) metadata_.push_back({AVMetadataCommonKeyTitle, d["title"].stringValue()});
    if (!d["poster"].stringValue().empty()) {
        auto poster = std::filesystem::path(path_).parent_path() / std::filesystem::path(d["poster"].stringValue()).filename();
        poster_ = Image::fromFile(poster.string());
    }
}

void Asset::loadValuesAsynchronously(std::vector<std::string> keys, std::function<void()> completion) {
    auto self = std::static_pointer_cast<Asset>(shared_from_this());
    DispatchQueue::main().async([self, keys = std::move(keys), completion = std::move(completion)] {
        self->load();
        for (const auto& key : keys)
            if (std::find(self->requested_.begin(), self->requested_.end(), key) == self->requested_.end())
                self->requested_.push_back(key);
        if (completion) completion();
    });
}

KeyValueStatus Asset::statusOfValueForKey(const std::string& key) const {
    if (std::find(requested_.begin(), requested_.end(), key) == requested_.end()) return KeyValueStatus::Unknown;
    return readable_ ? KeyValueStatus::Loaded : KeyValueStatus::Failed;
}

// ---- PlayerItem ----

PlayerItem::Ptr PlayerItem::withURL(const std::string& url) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(pathOf(url), ec)) return nullptr;
    return withAsset(Asset::withURL(url));
}

PlayerItem::Ptr PlayerItem::withAsset(Asset::Ptr asset) {
    auto item = std::make_shared<PlayerItem>();
    item->asset_ = std::move(asset);
    std::weak_ptr<PlayerItem> weak = item;
    item->asset_->loadValuesAsynchronously({"tracks", "duration"}, [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->asset_->isDecoded()) self->feed_ = std::make_shared<video::FrameFeed>(self->asset_->path());
        self->status_.set(self->asset_->isReadable() ? PlayerItemStatus::ReadyToPlay : PlayerItemStatus::Failed);
    });
    return item;
}

Image::Ptr PlayerItem::currentPicture() const {
    if (status_.get() != PlayerItemStatus::ReadyToPlay) return nullptr;
    return feed_ && feed_->frame() ? feed_->frame() : asset_->posterImage();
}

void PlayerItem::showCurrentTime(std::function<void()> shown) {
    if (feed_) feed_->request(asset_->clipInfo().frameStart(time_), std::move(shown));
}

// ---- Player ----

Player::Ptr Player::withItem(PlayerItem::Ptr item) {
    auto player = std::make_shared<Player>();
    player->item_ = std::move(item);
    player->watchItem();
    return player;
}

// The item's picture shows once it is ready.
void Player::watchItem() {
    itemStatus_.reset();
    if (!item_) return;
    std::weak_ptr<Player> weak = std::static_pointer_cast<Player>(shared_from_this());
    itemStatus_ = std::make_shared<Observation>(item_->status_.observe([weak](const PlayerItemStatus&, const PlayerItemStatus&) {
        if (auto self = weak.lock()) self->show();
    }));
}

// Tells the layers now, and again when the current time's frame is decoded.
void Player::show() {
    if (item_) {
        std::weak_ptr<Player> weak = std::static_pointer_cast<Player>(shared_from_this());
        item_->showCurrentTime([weak] {
            auto self = weak.lock();
            if (self && self->changed) self->changed();
        });
    }
    if (changed) changed();
}

Player::~Player() {
    if (timer_) timer_->invalidate();
}

void Player::replaceCurrentItemWithPlayerItem(PlayerItem::Ptr item) {
    item_ = std::move(item);
    watchItem();
    updateTimer();
    show();
}

void Player::setRate(double rate) {
    rate_ = std::max(0.0, rate);
    updateTimer();
}

void Player::seekToTime(double seconds) {
    if (!item_) return;
    double time = std::clamp(seconds, 0.0, item_->duration());
    item_->time_ = item_->asset_->isDecoded() ? item_->asset_->clipInfo().frameStart(time) : time;
    show();
}

PlayerTimeControlStatus Player::timeControlStatus() const {
    if (rate_ <= 0) return PlayerTimeControlStatus::Paused;
    if (!item_ || item_->status_.get() != PlayerItemStatus::ReadyToPlay)
        return PlayerTimeControlStatus::WaitingToPlayAtSpecifiedRate;
    return PlayerTimeControlStatus::Playing;
}

void Player::updateTimer() {
    bool running = rate_ > 0 && item_;
    if (running && !timer_) {
        lastTick_ = Clock::monotonicNow();
        auto weak = std::weak_ptr<Player>(std::static_pointer_cast<Player>(shared_from_this()));
        timer_ = Timer::scheduled(kFrameInterval, true, [weak](Timer&) {
            if (auto self = weak.lock()) self->tick();
        });
    } else if (!running && timer_) {
        timer_->invalidate();
        timer_ = nullptr;
    }
}

void Player::tick() {
    double now = Clock::monotonicNow();
    double elapsed = now - lastTick_;
    lastTick_ = now;
    if (timeControlStatus() != PlayerTimeControlStatus::Playing) return;
    auto item = item_;
    item->time_ = std::min(item->duration(), item->time_ + elapsed * rate_);
    show();
    if (item->time_ >= item->duration()) {
        pause();  // stops at the end, as the platform's default end action does
        NotificationCenter::defaultCenter().post(AVPlayerItemDidPlayToEndTimeNotification, std::shared_ptr<Object>(item));
    }
}

// ---- PlayerLayer ----

PlayerLayer::Ptr PlayerLayer::make(Player::Ptr player) {
    auto layer = std::make_shared<PlayerLayer>();
    layer->setMasksToBounds(true);
    layer->setContentsGravity(ContentsGravity::ResizeAspect);
    layer->setPlayer(std::move(player));
    return layer;
}

void PlayerLayer::setPlayer(Player::Ptr player) {
    if (player_) player_->changed = nullptr;
    player_ = std::move(player);
    if (player_) {
        std::weak_ptr<PlayerLayer> weak = std::static_pointer_cast<PlayerLayer>(shared_from_this());
        player_->changed = [weak] {
            if (auto self = weak.lock()) self->refresh();
        };
    }
    refresh();
}

void PlayerLayer::setVideoGravity(const std::string& gravity) {
    auto contents = contentsGravityForVideoGravity(gravity);
    if (!contents) return;
    gravity_ = gravity;
    setContentsGravity(*contents);
}

void PlayerLayer::refresh() {
    const auto& item = player_ ? player_->currentItem() : nullptr;
    setContents(item ? item->currentPicture() : nullptr);
}

}  // namespace platform
