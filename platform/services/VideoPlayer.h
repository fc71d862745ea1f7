#pragma once
// The video player (the platform's AVURLAsset, AVPlayerItem, AVPlayer and AVPlayerLayer). Clips are decoded
// through the system's media libraries (MP4 with H.264 and the other formats they read). A file that is no
// video but has a description beside it, "<file>.json" ({"duration": seconds, "title": text, "poster": image
// file beside it}), stands in for a clip of that length showing that still picture (kDefaultDuration seconds
// when the description gives none); a real clip wins over its description. Time advances on the run loop's clock.
//
//   Asset          from a file address; its "tracks", "duration" and "commonMetadata" load on request
//                  (loadValuesAsynchronously, completing on the main queue); the common title item
//   PlayerItem     from a file address (none when there is no such file); `status` is an observed property,
//                  unknown until the asset's values are loaded, then ready to play, or failed with `error()`
//                  for a file that is no video (and has no description)
//   Player         plays its current item at a rate; play, pause, seek to a time (the frame at or before it),
//                  timeControlStatus; at the item's end it stops there and posts
//                  "AVPlayerItemDidPlayToEndTimeNotification" with the item
//   PlayerLayer    shows the current item's frame, placed by its video gravity; as a view's own layer its
//                  frame is the view's. Frames are decoded and converted on the global queue, and only the
//                  newest one reaches the layer (a frame that is late is dropped, never queued).
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/foundation/Timer.h"
#include "platform/graphics/Image.h"
#include "platform/services/CaptureDevice.h"  // the media type names
#include "platform/services/CaptureVideoPreviewLayer.h"
#include "platform/services/detail/VideoCodec.h"
#include "platform/ui/Layer.h"

namespace platform {

inline constexpr const char* AVMetadataCommonKeyTitle = "title";

// AVKeyValueStatus.
enum class KeyValueStatus : int64_t { Unknown = 0, Loading = 1, Loaded = 2, Failed = 3, Cancelled = 4 };
// AVPlayerItemStatus.
enum class PlayerItemStatus : int64_t { Unknown = 0, ReadyToPlay = 1, Failed = 2 };
// AVPlayerTimeControlStatus.
enum class PlayerTimeControlStatus : int64_t { Paused = 0, WaitingToPlayAtSpecifiedRate = 1, Playing = 2 };

namespace video {
class FrameFeed;
}

// AVAssetTrack: a track's kind, and for pictures their size and rate.
struct AssetTrack {
    std::string mediaType;
    Size naturalSize;
    double nominalFrameRate = 0;
};

struct MetadataItem {
    std::string commonKey;
    std::string stringValue;
};

class Asset : public Object {
public:
    static constexpr double kDefaultDuration = 10;
    using Ptr = std::shared_ptr<Asset>;

    // URLAssetWithURL:options: (a "file://" address or a path).
    static Ptr withURL(const std::string& url);
    const std::string& path() const { return path_; }

    void loadValuesAsynchronously(std::vector<std::string> keys, std::function<void()> completion);
    KeyValueStatus statusOfValueForKey(const std::string& key) const;

    double duration() const { return duration_; }
    const std::vector<AssetTrack>& tracks() const { return tracks_; }
    const std::vector<MetadataItem>& commonMetadata() const { return metadata_; }
    const Image::Ptr& posterImage() const { return poster_; }
    bool isReadable() const { return readable_; }
    // Why the file cannot be played ("" while it can).
    const std::string& error() const { return error_; }
    // Whether the file is decoded (not a described stand-in), and what it holds then.
    bool isDecoded() const { return decoded_; }
    const video::ClipInfo& clipInfo() const { return clip_; }

private:
    friend class PlayerItem;
    void load();
    void loadDescription();

    std::string path_;
    bool loaded_ = false;
    bool readable_ = true;
    bool decoded_ = false;
    std::string error_;
    std::vector<std::string> requested_;
    double duration_ = kDefaultDuration;
    std::vector<AssetTrack> tracks_;
    std::vector<MetadataItem> metadata_;
    video::ClipInfo clip_;
    Image::Ptr poster_;
};

class PlayerItem : public Object {
public:
    using Ptr = std::shared_ptr<PlayerItem>;
    // playerItemWithURL: none when the address names no file.
    static Ptr withURL(const std::string& url);
    // playerItemWithAsset: the status turns ready once its "tracks" and "duration" are loaded.
    static Ptr withAsset(Asset::Ptr asset);

    const Asset::Ptr& asset() const { return asset_; }
    Observable<PlayerItemStatus>& status() { return status_; }
    // Why the item failed ("" unless it did).
    std::string error() const { return status_.get() == PlayerItemStatus::Failed ? asset_->error() : std::string(); }
    double duration() const { return asset_->duration(); }
    double currentTime() const { return time_; }
    // The picture at the current time as far as it is decoded: the newest frame handed over, else the clip's
    // first frame or the description's poster; null until the item is ready.
    Image::Ptr currentPicture() const;

private:
    friend class Player;
    // Asks for the current time's frame; `shown` runs on the main queue when it arrives.
    void showCurrentTime(std::function<void()> shown);

    Asset::Ptr asset_;
    Observable<PlayerItemStatus> status_{PlayerItemStatus::Unknown};
    double time_ = 0;
    std::shared_ptr<video::FrameFeed> feed_;
};

class Player : public Object {
public:
    using Ptr = std::shared_ptr<Player>;
    static Ptr withItem(PlayerItem::Ptr item = nullptr);
    ~Player() override;

    const PlayerItem::Ptr& currentItem() const { return item_; }
    void replaceCurrentItemWithPlayerItem(PlayerItem::Ptr item);

    void play() { setRate(1); }
    void pause() { setRate(0); }
    double rate() const { return rate_; }
    void setRate(double rate);
    void seekToTime(double seconds);
    PlayerTimeControlStatus timeControlStatus() const;
    double currentTime() const { return item_ ? item_->time_ : 0; }

    // Told after every change that shows (a new item, a step of time), for the layers.
    std::function<void()> changed;

private:
    void tick();
    void updateTimer();
    void watchItem();
    void show();

    PlayerItem::Ptr item_;
    std::shared_ptr<Observation> itemStatus_;
    double rate_ = 0;
    double lastTick_ = 0;
    std::shared_ptr<Timer> timer_;
};

class PlayerLayer : public Layer {
public:
    using Ptr = std::shared_ptr<PlayerLayer>;
    std::string className() const override { return "AVPlayerLayer"; }
    static Ptr make(Player::Ptr player = nullptr);

    const Player::Ptr& player() const { return player_; }
    void setPlayer(Player::Ptr player);
    // One of the AVLayerVideoGravity… texts; ResizeAspect by default. Unknown texts are ignored.
    const std::string& videoGravity() const { return gravity_; }
    void setVideoGravity(const std::string& gravity);
    // Shows the current item's picture now.
    void refresh();

private:
    Player::Ptr player_;
    std::string gravity_ = AVLayerVideoGravityResizeAspect;
};

}  // namespace platform
