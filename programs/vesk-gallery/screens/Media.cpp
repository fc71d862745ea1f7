// Media: a clip made by the video encoder when the screen opens (a block crossing a colour that changes),
// looping in a player layer with a button that stops and restarts it, and the loading animation in a loop.
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "platform/services/VideoPlayer.h"
#include "platform/services/detail/VideoCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/VectorAnimationView.h"
#include "programs/vesk-gallery/GalleryScreens.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Encodes a short clip once, then plays it in a screen that also holds a stop button and a looping
// animation. The builder creates the screen and calls its set-up, which fetches the clip's path,
// wraps it in a player item and shows the player through a layer. Looping comes from a
// notification at the item's end that rewinds and plays again. The notification handler and the
// button share the player through weak references, while the screen owns it. If encoding fails,
// the path is empty and the screen is built without an item.
constexpr int kFrames = 48;

// Written once a run, into the temporary folder.
std::string demonstrationClip() {
    // The static's initialiser runs on the first call only, and its result is kept even on
    // failure: an empty path is not tried again in the same run.
    static std::string path = [] {
        std::string file = (fs::temp_directory_path() / "vesk-gallery-clip.mp4").string();
        std::string error;
        bool ok = video::encode(file, {320, 180, 24, "Gallery clip"}, kFrames, [](int i) {
            // Runs from 0 to 47/48 and never reaches 1, since frame 48 would repeat the block's
            // place in frame 0.
            double t = double(i) / kFrames;
            return ImageContext::draw({320, 180}, true, 1, [&](Painter& p) {
                p.setFillColor(Color::rgb(0.2 + 0.6 * t, 0.3, 0.8 - 0.5 * t));
                p.fillRect({0, 0, 320, 180});
                p.setFillColor(Color::whiteColor());
                // The cosine moves the block out and back: x is 20 at frame 0, 260 at frame 24,
                // then returns towards 20, so the block does not jump when the clip starts over.
                p.fillRect({20 + 240 * (0.5 - 0.5 * std::cos(2 * M_PI * t)), 60, 40, 60});
            });
        }, &error);
        if (!ok) std::fprintf(stderr, "vesk-gallery: no clip: %s\n", error.c_str());
        return ok ? file : std::string();
    }();
    return path;
}

class MediaScreen : public View {
public:
    using View::View;

    // Kept apart from the constructor because shared_from_this works only once a shared_ptr owns
    // the screen.
    void setUp(Size size) {
        setBackgroundColor(Color::fromHex("#F2F2F4").value());
        // The height follows the clip's 320 × 180 shape, so the picture fills the box without
        // distortion.
        double width = size.width - 32, height = width * 9 / 16;
        auto caption = std::make_shared<Label>(Rect(16, 12, width, 18));
        caption->setText("Clip, looping");
        caption->setFont(Font::systemFontOfSize(13));
        addSubview(caption);
        auto box = std::make_shared<View>(Rect(16, 36, width, height));
        box->setBackgroundColor(Color::whiteColor());
        addSubview(box);

        std::string clip = demonstrationClip();
        auto item = clip.empty() ? nullptr : PlayerItem::withURL(clip);
        player_ = Player::withItem(item);
        layer_ = PlayerLayer::make(player_);
        layer_->setFrame({0, 0, width, height});
        box->layer().addSublayer(layer_);
        if (item) {
            std::weak_ptr<Player> weak = player_;
            // Observes this one item, so the end of another player's clip does not restart this
            // player.
            NotificationCenter::defaultCenter().addObserver<MediaScreen>(
                std::static_pointer_cast<MediaScreen>(shared_from_this()), AVPlayerItemDidPlayToEndTimeNotification,
                item.get(), [weak](MediaScreen&, const Notification&) {
                    if (auto player = weak.lock()) {
                        player->seekToTime(0);
                        player->play();
                    }
                });
        }
        player_->play();

        auto toggle = Button::buttonWithType(ButtonType::System);
        toggle->setFrame(Rect(16, 44 + height, width, 40));
        toggle->setTitle("Stop", kControlStateNormal);
        toggle->setAccessibilityIdentifier("gallery.media.toggle");
        std::weak_ptr<Player> weakPlayer = player_;
        // The button stores this closure; a strong reference to itself in it would form a cycle
        // and keep the button alive forever.
        std::weak_ptr<Button> weakToggle = toggle;
        toggle->addTarget(
            [weakPlayer, weakToggle](Control&, const Event*) {
                auto player = weakPlayer.lock();
                auto button = weakToggle.lock();
                if (!player || !button) return;
                bool stop = player->rate() > 0;
                // Stopping also rewinds, so the next tap plays from the beginning. The title then
                // names what the next tap will do.
                if (stop) player->seekToTime(0);
                stop ? player->pause() : player->play();
                button->setTitle(stop ? "Play" : "Stop", kControlStateNormal);
            },
            kControlEventTouchUpInside);
        addSubview(toggle);

        auto loading = std::make_shared<Label>(Rect(16, 100 + height, width, 18));
        loading->setText("Loading animation");
        loading->setFont(Font::systemFontOfSize(13));
        addSubview(loading);
        auto animation = VectorAnimationView::animationWithFilePath(VESK_GALLERY_ANIMATION);
        animation->setFrame(Rect((size.width - 60) / 2, 126 + height, 60, 60));
        animation->setLoopAnimation(true);
        animation->play();
        addSubview(animation);
        // The clip's first frame is on screen before the first shot.
        RunLoop::main().drainMainQueue();
    }

private:
    // Keeps the player alive for the handlers, which do nothing once it is gone.
    Player::Ptr player_;
    PlayerLayer::Ptr layer_;
};

ViewPtr buildMedia(Size size) {
    auto screen = std::make_shared<MediaScreen>(Rect{{0, 0}, size});
    screen->setUp(size);
    return screen;
}

}  // namespace

VESK_GALLERY_SCREEN("Media", buildMedia)
