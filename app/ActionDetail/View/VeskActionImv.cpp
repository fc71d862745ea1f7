/*
 * Shows an exercise's picture and downloads, plays and stops its video. setModel builds the cover
 * and, where a video can be had, the button; from then on didClickPlayButton chooses between
 * download and playback by whether the file is on disk. A finished download calls that same method
 * again, and isDownloading_ tells this call from a person's tap. isPlay_ holds whether the video
 * is meant to run, which decides if it resumes after a return to the foreground or a lost audio
 * device. Download callbacks hold the box weakly, so they do nothing once it is gone.
 */
#include "app/ActionDetail/View/VeskActionImv.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskExerciseImages.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/data/VeskDataManager.h"
#include "app/data/VeskFileManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/services/AudioSession.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

constexpr const char* kPlayImage = "icon_intro_play";
constexpr const char* kPauseImage = "icon_intro_pause";
constexpr const char* kDownloadImage = "icon_intro_download";
constexpr double kRouteRecoveryDelay = 0.1;

}  // namespace

VeskActionImv::VeskActionImv(const platform::Rect& frame) : platform::ImageView(frame) {
    layer().setCornerRadius(18);
    layer().setBorderWidth(1);
    layer().setBorderColor(colorWithHexString("#DDDDDD"));
    setClipsToBounds(true);
    setUserInteractionEnabled(true);
}

VeskActionImv::~VeskActionImv() {
    if (avPlayer_) avPlayer_->pause();
    if (avLayer_) avLayer_->removeFromSuperlayer();
    avLayer_.reset();
    avPlayer_.reset();
    platform::NotificationCenter::defaultCenter().removeObserver(*this);
}

// Empty unless a shared_ptr owns the box; callbacks made from it then do nothing and initPlayer
// adds no observers.
std::shared_ptr<VeskActionImv> VeskActionImv::self() {
    return std::static_pointer_cast<VeskActionImv>(platform::weakFrom(this).lock());
}

std::string VeskActionImv::idText() const { return model_ ? std::to_string(model_->ID) : ""; }

std::optional<std::string> VeskActionImv::videoPath() const {
    return VeskFileManager::downLoadVideoPathWithId(idText());
}

// Asks the file system at every call, so a download that has just ended is seen at once.
bool VeskActionImv::videoExists() const {
    auto path = videoPath();
    return path && platform::FileManager::exists(*path);
}

// Each call with an exercise adds a new cover, and a button where one is due, without removing
// earlier ones. A null exercise builds nothing.
void VeskActionImv::setModel(std::shared_ptr<const VeskActionDetailModel> model) {
    model_ = std::move(model);
    setDisPlayVideo();
}

void VeskActionImv::setDisPlayVideo() {
    if (!model_) return;
    coverView_ = std::make_shared<platform::ImageView>(bounds());
    coverView_->setBackgroundColor(platform::Color::whiteColor());
    coverView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    coverView_->setImage(VeskExerciseImage::getExerciseHDImageWithActionId(model_->ID));
    coverView_->setAccessibilityIdentifier("media.cover");
    addSubview(coverView_);

    const std::string id = idText();
    // A stored file that can be read replaces the packaged picture; a path without a file starts a
    // download if there is an address. In the other cases the packaged picture stays.
    if (auto stored = VeskFileManager::downLoadHDImagePathWithId(id)) {
        if (VeskFileManager::isFileExsitWithPath(*stored)) {
            if (auto picture = platform::Image::fromFile(*stored)) coverView_->setImage(picture);
        } else if (auto url = VeskFileManager::hdImageUrlWithId(model_->ID)) {
            std::weak_ptr<VeskActionImv> weak = self();
            VeskDataManager::downLoadHDImageWithUrl(*url, id, [weak](const std::optional<std::string>& path) {
                auto box = weak.lock();
                if (!box || !path) return;
                if (auto picture = platform::Image::fromFile(*path)) box->coverView_->setImage(picture);
            });
        }
    }

    // Without a place for the video there is nothing to download, and the data layer fetches no video of
    // an exercise listed without a cover: a download offered there would leave its ring spinning for good.
    if (!VeskDataManager::containVideos(id) || !videoPath()) return;
    // A video already on disk gets its button even where no cover is listed, since playing it
    // needs no download.
    if (!VeskDataManager::containCovers(id) && !videoExists()) return;
    playButton_ = std::make_shared<platform::Button>();
    playButton_->setImage(imageNamed(videoExists() ? kPlayImage : kDownloadImage), platform::kControlStateNormal);
    playButton_->setImageEdgeInsets({15, 15, 15, 15});
    playButton_->setAccessibilityIdentifier("media.button");
    playButton_->addTarget(
        [](platform::Control& sender, const platform::Event*) {
            // The handler finds the box through the button instead of capturing it, so box and
            // button do not keep each other alive.
            if (auto box = sender.nearestAncestor<VeskActionImv>()) box->didClickPlayButton();
        },
        platform::kControlEventTouchUpInside);
    addSubview(playButton_);
    playButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.trailing().bottom().equalTo(*this);
        make.width().height().equalTo(kButtonSize);
    });
}

// Without a file the button is hidden to make room for the ring that startDownload adds next;
// downloadEndedWithoutFile shows it again. With a file the button returns and the ring is hidden.
void VeskActionImv::checkButtonStatus() {
    if (!playButton_) return;
    const bool exists = videoExists();
    playButton_->setImage(imageNamed(exists ? kPlayImage : kDownloadImage), platform::kControlStateNormal);
    playButton_->setHidden(!exists);
    if (progressRing_) progressRing_->setHidden(exists);
}

// A first tap without a file runs videoClickBlock and then startDownload, which raises
// isDownloading_. Once the file has come, the second call clears the flag, skips the block, makes
// the player and turns isPlay_ from false to true, so the video starts without another tap. The
// button stays hidden in between.
void VeskActionImv::didClickPlayButton() {
    if (isDownloading_) {
        // The call that follows a finished download: no tap of the user's.
        isDownloading_ = false;
    } else if (videoClickBlock) {
        videoClickBlock();
    }
    // Has to come before setIsPlay: it sets the play image, which playVideo then replaces with the
    // pause image.
    checkButtonStatus();
    if (videoExists()) {
        if (!avPlayItem_) initPlayer();
        setIsPlay(!isPlay_);
    } else {
        startDownload();
    }
}

void VeskActionImv::startDownload() {
    isDownloading_ = true;
    if (progressRing_) progressRing_->removeFromSuperview();
    progressRing_ = std::make_shared<platform::CircularProgressView>(platform::Rect(0, 0, kRingSize, kRingSize));
    progressRing_->setProgressColor(colorWithHexString("#354AD8"));
    progressRing_->setTrackColor(platform::Color::blackColor().withAlphaComponent(0.15));
    progressRing_->setBarWidth(3);
    progressRing_->setBackgroundColor(platform::Color::clearColor());
    progressRing_->setAccessibilityIdentifier("media.progress");
    addSubview(progressRing_);
    progressRing_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.center().equalTo(*playButton_);
        make.width().height().equalTo(kRingSize);
    });
    std::weak_ptr<VeskActionImv> weak = self();
    // The data layer reports progress and the end on the main queue.
    VeskDataManager::sharedInstance().downloadImv(
        idText(),
        [weak](double fraction) {
            if (auto box = weak.lock())
                if (box->progressRing_) box->progressRing_->setProgress(fraction, true);
        },
        [weak](const std::optional<std::string>& path) {
            auto box = weak.lock();
            if (!box) return;
            // A reported path is not enough: the file must also be where videoPath points, as
            // playback reads it from there.
            if (!path || !box->videoExists()) {
                box->downloadEndedWithoutFile();
                return;
            }
            box->checkButtonStatus();
            box->didClickPlayButton();
        });
}

void VeskActionImv::downloadEndedWithoutFile() {
    // With the flag down, the next tap counts as a person's and starts a new download.
    isDownloading_ = false;
    if (progressRing_) {
        progressRing_->removeFromSuperview();
        progressRing_.reset();
    }
    playButton_->setImage(imageNamed(kDownloadImage), platform::kControlStateNormal);
    playButton_->setHidden(false);
}

void VeskActionImv::setIsPlay(bool play) {
    // The wish is recorded before it is acted on; recoverPlayIfNeeded later goes by it and not by
    // the player's state alone.
    isPlay_ = play;
    if (play) {
        playVideo();
    } else {
        stopVideo();
    }
}

void VeskActionImv::setupVideoUIIfNeeded() {
    if (!avPlayer_) {
        avPlayer_ = platform::Player::withItem();
        avLayer_ = platform::PlayerLayer::make(avPlayer_);
        avLayer_->setVideoGravity(platform::AVLayerVideoGravityResizeAspect);
        avLayer_->setBackgroundColor(platform::Color::whiteColor());
        layer().setBackgroundColor(platform::Color::whiteColor());
        // A new sublayer lies above the existing subviews, so cover and button are raised again;
        // showing or hiding the cover then covers or uncovers the video.
        layer().addSublayer(avLayer_);
        if (coverView_) bringSubviewToFront(coverView_.get());
        if (playButton_) bringSubviewToFront(playButton_.get());
    }
    avLayer_->setFrame(bounds());
}

void VeskActionImv::initPlayer() {
    setupVideoUIIfNeeded();
    auto path = videoPath();
    // Returning here leaves avPlayItem_ empty, so a later tap tries to make the item again.
    if (!path || !platform::FileManager::isFile(*path)) return;
    auto item = platform::PlayerItem::withURL(*path);
    if (!item) return;
    avPlayItem_ = item;
    avPlayer_->replaceCurrentItemWithPlayerItem(item);
    auto& center = platform::NotificationCenter::defaultCenter();
    // Earlier registrations go first, so no notification is handled twice.
    center.removeObserver(*this);
    auto owner = self();
    if (!owner) return;
    center.addObserver<VeskActionImv>(owner, &VeskActionImv::didPlayToEnd,
                                      platform::AVPlayerItemDidPlayToEndTimeNotification, item.get());
    center.addObserver<VeskActionImv>(owner, platform::UIApplicationWillEnterForegroundNotification, nullptr,
                                      [](VeskActionImv& box, const platform::Notification&) {
                                          box.applicationBecomeActive();
                                      });
    center.addObserver<VeskActionImv>(owner, &VeskActionImv::sessionRouteChanged,
                                      platform::AVAudioSessionRouteChangeNotification);
}

void VeskActionImv::playVideo() {
    if (coverView_) coverView_->setHidden(true);
    if (avPlayer_ && avPlayItem_) {
        avPlayer_->replaceCurrentItemWithPlayerItem(avPlayItem_);
        avPlayer_->play();
    }
    if (playButton_) playButton_->setImage(imageNamed(kPauseImage), platform::kControlStateNormal);
}

void VeskActionImv::stopVideo() {
    if (coverView_) coverView_->setHidden(false);
    if (avPlayer_) {
        avPlayer_->seekToTime(0);
        avPlayer_->pause();
    }
    if (playButton_) playButton_->setImage(imageNamed(kPlayImage), platform::kControlStateNormal);
}

void VeskActionImv::didPlayToEnd(const platform::Notification& notification) {
    // Only the end of this box's own item counts. The player stops there, so rewinding and playing
    // again makes the loop.
    if (!avPlayItem_ || notification.objectSerial != avPlayItem_->serial()) return;
    avPlayer_->seekToTime(0);
    avPlayer_->play();
}

void VeskActionImv::recoverPlayIfNeeded() {
    // Only a video meant to play: one the user stopped stays stopped behind its picture.
    if (!isPlay_ || !avPlayer_) return;
    if (avPlayer_->timeControlStatus() == platform::PlayerTimeControlStatus::Paused) avPlayer_->play();
}

void VeskActionImv::applicationBecomeActive() { recoverPlayIfNeeded(); }

void VeskActionImv::sessionRouteChanged(const platform::Notification& notification) {
    const auto reason = notification.userInfo[platform::AVAudioSessionRouteChangeReasonKey].integerValue();
    // This reason comes up when, say, headphones are unplugged, on which the system pauses the
    // player; other route changes are ignored.
    if (reason != static_cast<int64_t>(platform::AudioSessionRouteChangeReason::OldDeviceUnavailable)) return;
    std::weak_ptr<VeskActionImv> weak = self();
    // The status is checked a little later: read before the system's pause has taken effect, it
    // would not be Paused and nothing would resume.
    platform::DispatchQueue::main().after(kRouteRecoveryDelay, [weak] {
        if (auto box = weak.lock()) box->recoverPlayIfNeeded();
    });
}

void VeskActionImv::showHud() {
    if (loadingCover_) return;
    loadingCover_ = std::make_shared<platform::View>(bounds());
    loadingCover_->setBackgroundColor(platform::Color::whiteColor().withAlphaComponent(0.7));
    loadingAnimation_ = platform::VectorAnimationView::animationNamed("lf20_vndsLD");
    loadingAnimation_->setFrame(platform::Rect(0, 0, 60, 60));
    loadingAnimation_->setLoopAnimation(true);
    loadingCover_->addSubview(loadingAnimation_);
    addSubview(loadingCover_);
    loadingAnimation_->play();
    // The animation is centred only in layoutSubviews, so a layout pass has to follow.
    setNeedsLayout();
}

void VeskActionImv::hideHud() {
    // loadingCover_ and loadingAnimation_ are set and cleared together, so one check serves for
    // both, here and in layoutSubviews.
    if (!loadingCover_) return;
    loadingAnimation_->stop();
    loadingCover_->removeFromSuperview();
    loadingCover_.reset();
    loadingAnimation_.reset();
}

void VeskActionImv::layoutSubviews() {
    platform::ImageView::layoutSubviews();
    const platform::Rect box = bounds();
    // Cover, veil and player layer have frames and no constraints, so each layout pass refits them
    // to the box; in one of 340 by 220 the animation is centred at 170, 110.
    if (coverView_) coverView_->setFrame(box);
    if (loadingCover_) {
        loadingCover_->setFrame(box);
        loadingAnimation_->setCenter({box.size.width / 2, box.size.height / 2});
    }
    if (avLayer_) avLayer_->setFrame(box);
}
