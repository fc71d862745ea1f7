/*
 * Plays a recorded video in the view's own layer and offers to retake or use it. Setting a URL
 * builds a player item and a player, but the play button appears, and play() has an effect, only
 * after the item reports that it is ready. A touch on the panel during playback pauses it and
 * brings the play button back; reaching the end does the same and rewinds. Retake and use stop the
 * player before running their callbacks. The observers hold the panel weakly, so it must already
 * be owned by a shared pointer when a URL is set.
 */
#include "app/photos/QNVideoEditView.h"

#include "app/Tool/VeskButton.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/SystemNotifications.h"
#include "platform/ui/Screen.h"

using platform::Rect;

namespace {

// Fixed titles of this panel.
constexpr const char* kRetakeTitle = "重拍";
constexpr const char* kUseTitle = "使用视频";

std::shared_ptr<platform::Button> titleButton(const char* title, const char* id) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setTitle(std::string(title), platform::kControlStateNormal);
    button->setTitleColor(platform::Color::whiteColor(), platform::kControlStateNormal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(17));
    // Comes after the title and font, which decide the size; layoutSubviews() later reuses that
    // size.
    button->sizeToFit();
    button->setAccessibilityIdentifier(id);
    return button;
}

// Wraps a panel method as a tap handler that finds the panel through the sender's superviews, so a
// button holds no reference to its owner.
template <class Action>
VeskButtonBlock panelAction(Action action) {
    return [action](platform::Button& sender) {
        for (auto view = sender.superview(); view; view = view->superview())
            if (auto panel = std::dynamic_pointer_cast<QNVideoEditView>(view)) {
                ((*panel).*action)();
                return;
            }
    };
}

}  // namespace

std::shared_ptr<QNVideoEditView> QNVideoEditView::videoEditViewWithVideoURL(const std::string& url,
                                                                            std::function<void()> recordAgainBlock,
                                                                            std::function<void()> employVideoBlock) {
    auto view = std::make_shared<QNVideoEditView>();
    view->recordAgainBlock_ = std::move(recordAgainBlock);
    view->employVideoBlock_ = std::move(employVideoBlock);
    // Comes last: preparing the player needs a shared pointer to the view, which exists only once
    // make_shared has returned.
    view->setVideoURL(url);
    return view;
}

// The player layer passed to the base class is what makes the cast in prepareToPlay() valid.
QNVideoEditView::QNVideoEditView() : platform::View(platform::PlayerLayer::make(), Rect()) {
    setBackgroundColor(platform::Color::blackColor());
    setAccessibilityIdentifier("camera.videoReview");
    toolView_ = std::make_shared<platform::View>();
    toolView_->setBackgroundColor(platform::Color::blackColor().withAlphaComponent(0.4));
    addSubview(toolView_);
    recordButton_ = titleButton(kRetakeTitle, "camera.video.retake");
    addTargetEventforControlEvents(*recordButton_, platform::kControlEventTouchUpInside,
                                   panelAction(&QNVideoEditView::recordAgain));
    toolView_->addSubview(recordButton_);
    employButton_ = titleButton(kUseTitle, "camera.video.use");
    addTargetEventforControlEvents(*employButton_, platform::kControlEventTouchUpInside,
                                   panelAction(&QNVideoEditView::employVideo));
    toolView_->addSubview(employButton_);
}

// Without this the notification centre would keep the end-of-play block after the panel is gone.
QNVideoEditView::~QNVideoEditView() { platform::NotificationCenter::defaultCenter().removeObserver(endToken_); }

void QNVideoEditView::setVideoURL(const std::string& url) {
    videoURL_ = url;
    prepareToPlay();
}

void QNVideoEditView::prepareToPlay() {
    // Keeps play() from acting on the new video until its item is ready.
    isPrepareToPlay_ = false;
    auto asset = platform::Asset::withURL(videoURL_);
    playerItem_ = platform::PlayerItem::withAsset(asset);
    // The panel owns the observation, so a strong pointer in its callback would form a cycle.
    std::weak_ptr<QNVideoEditView> weak =
        std::static_pointer_cast<QNVideoEditView>(platform::sharedFrom(static_cast<platform::View*>(this)));
    // Set up before the item is given to a player, so the change to ready is not missed.
    statusObservation_ = playerItem_->status().observe([weak](const platform::PlayerItemStatus&,
                                                              const platform::PlayerItemStatus& status) {
        if (auto me = weak.lock()) me->itemStatusChanged(status);
    });
    // The completion is empty because readiness is taken from the item's status instead.
    asset->loadValuesAsynchronously({"tracks", "duration"}, [] {});
    player_ = platform::Player::withItem(playerItem_);
    static_cast<platform::PlayerLayer&>(layer()).setPlayer(player_);
}

void QNVideoEditView::itemStatusChanged(platform::PlayerItemStatus status) {
    // Only the first change counts.
    platform::DispatchQueue::main().async([weak = std::weak_ptr<QNVideoEditView>(
                                               std::static_pointer_cast<QNVideoEditView>(platform::sharedFrom(static_cast<platform::View*>(this))))] {
        // Put off to a later turn of the main queue because this method runs inside the
        // observation's own callback, which should not be destroyed while it is running.
        if (auto me = weak.lock()) me->statusObservation_.reset();
    });
    // After a failure the flag stays false and no play button is made, but retake and use still
    // work.
    if (status != platform::PlayerItemStatus::ReadyToPlay) return;
    std::weak_ptr<QNVideoEditView> weak =
        std::static_pointer_cast<QNVideoEditView>(platform::sharedFrom(static_cast<platform::View*>(this)));
    endToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::AVPlayerItemDidPlayToEndTimeNotification, [weak](const platform::Notification&) {
            // The notification can arrive on another thread, while playedToEnd() changes views and
            // so has to run on the main queue.
            platform::DispatchQueue::main().async([weak] {
                if (auto me = weak.lock()) me->playedToEnd();
            });
        });
    isPrepareToPlay_ = true;
    // Called for its effect of creating and adding the button; the result is not needed.
    playButton();
}

// Creates the button on the first call. The other methods test the playButton_ field instead of
// calling this, so they never make the button appear early.
const std::shared_ptr<platform::Button>& QNVideoEditView::playButton() {
    if (playButton_) return playButton_;
    playButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    auto bundle = platform::Bundle::main();
    auto screen = platform::Screen::main();
    // Without a main bundle the button has no image but is still added; without a screen the image
    // scale falls back to 1.
    if (bundle)
        playButton_->setImage(platform::Image::named("btn_play_b", bundle->path() + "/QNCamera.bundle",
                                                     screen ? screen->scale() : 1),
                              platform::kControlStateNormal);
    playButton_->sizeToFit();
    playButton_->setAccessibilityIdentifier("camera.video.play");
    addTargetEventforControlEvents(*playButton_, platform::kControlEventTouchUpInside, panelAction(&QNVideoEditView::play));
    addSubview(playButton_);
    // The new button has a size but no position yet; the next layout centres it.
    setNeedsLayout();
    return playButton_;
}

void QNVideoEditView::layoutSubviews() {
    platform::View::layoutSubviews();
    const platform::Size size = bounds().size;
    toolView_->setFrame(Rect(0, size.height - 70, size.width, 70));
    const platform::Size retake = recordButton_->frame().size;
    recordButton_->setFrame(Rect(15, (70 - retake.height) / 2, retake.width, retake.height));
    const platform::Size use = employButton_->frame().size;
    // Levelled on the retake button's centre, so that button is placed first. With a width of 375
    // and a title 68 wide, x is 292.
    employButton_->setFrame(Rect(size.width - 15 - use.width, recordButton_->frame().center().y - use.height / 2,
                                 use.width, use.height));
    // The button may not exist yet, and its size is left alone.
    if (playButton_) playButton_->setCenter({size.width / 2, size.height / 2});
}

void QNVideoEditView::play() {
    // Does nothing without a player, while already playing at normal speed, or before the item is
    // ready.
    if (!player_ || player_->rate() == 1 || !isPrepareToPlay_) return;
    player_->play();
    if (playButton_) playButton_->setHidden(true);
}

void QNVideoEditView::touchesBegan(const platform::TouchSet& touches, const platform::Event* event) {
    platform::View::touchesBegan(touches, event);
    // A rate of 0 means already paused, so a touch pauses but never resumes; that takes the play
    // button.
    if (!player_ || player_->rate() == 0) return;
    player_->pause();
    if (playButton_) playButton_->setHidden(false);
}

void QNVideoEditView::playedToEnd() {
    if (playButton_) playButton_->setHidden(false);
    // Back to the start, so the next play() begins from the first frame instead of the end.
    if (player_) player_->seekToTime(0);
}

void QNVideoEditView::recordAgain() {
    // Stops picture and sound first, so playback does not run on behind whatever the callback
    // does.
    if (player_) player_->setRate(0);
    if (recordAgainBlock_) recordAgainBlock_();
}

void QNVideoEditView::employVideo() {
    // Stopped here too, before the video is handed over through the callback.
    if (player_) player_->setRate(0);
    if (employVideoBlock_) employVideoBlock_();
}
