#pragma once
// VeskActionImv: the picture-and-video box at the top of an exercise's instruction page.
//
// It shows the exercise's packaged large picture at once, replaced by the downloaded cover when its file is
// there, or fetched when it is not. An exercise with a demonstration video gets a round button in the lower
// trailing corner: the first tap downloads the video with a progress ring, and once the file is there taps
// play it in a loop and stop it at its start. Paths and addresses come only from VeskFileManager; an
// exercise whose index-map entry gives none, or that the data layer lists without a cover (it fetches no
// video for those), keeps its packaged picture and offers no download.
//
// States: picture only (no video), not downloaded (download image), downloading (ring, button hidden),
// stopped (play image) and playing (the video over the picture, pause image). A download that ends without
// a file returns to the download image and starts nothing by itself. A video the user stopped stays stopped
// when the app comes back to the foreground or the audio route changes; one that plays resumes. The player
// is made on the first play and kept while the box lives. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/data/VeskActionDetailModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/VectorAnimationView.h"

class VeskActionImv : public platform::ImageView {
public:
    static constexpr double kButtonSize = 56;
    static constexpr double kRingSize = 26;

    explicit VeskActionImv(const platform::Rect& frame = platform::Rect());
    ~VeskActionImv() override;
    std::string className() const override { return "VeskActionImv"; }

    // Stores the exercise and builds the cover and the button; call once, on the shared box.
    void setModel(std::shared_ptr<const VeskActionDetailModel> model);
    const std::shared_ptr<const VeskActionDetailModel>& model() const { return model_; }

    // Run on every tap of the button that a person makes.
    std::function<void()> videoClickBlock;

    bool isPlay() const { return isPlay_; }
    void setIsPlay(bool play);
    bool isDownloading() const { return isDownloading_; }

    // The button's action; the box also calls it when a download has brought the file.
    void didClickPlayButton();

    // A white veil with the loading animation over the box, and its removal.
    void showHud();
    void hideHud();

    void didPlayToEnd(const platform::Notification& notification);
    void applicationBecomeActive();
    void sessionRouteChanged(const platform::Notification& notification);

    void layoutSubviews() override;

    const std::shared_ptr<platform::ImageView>& coverView() const { return coverView_; }
    const std::shared_ptr<platform::Button>& playButton() const { return playButton_; }
    const std::shared_ptr<platform::CircularProgressView>& progressRing() const { return progressRing_; }
    const platform::Player::Ptr& avPlayer() const { return avPlayer_; }
    const platform::PlayerLayer::Ptr& avLayer() const { return avLayer_; }
    const platform::PlayerItem::Ptr& avPlayItem() const { return avPlayItem_; }
    const std::shared_ptr<platform::View>& loadingCover() const { return loadingCover_; }

private:
    void setDisPlayVideo();
    std::string idText() const;
    std::optional<std::string> videoPath() const;
    bool videoExists() const;
    void checkButtonStatus();
    void startDownload();
    void downloadEndedWithoutFile();
    void setupVideoUIIfNeeded();
    void initPlayer();
    void playVideo();
    void stopVideo();
    void recoverPlayIfNeeded();
    std::shared_ptr<VeskActionImv> self();

    std::shared_ptr<const VeskActionDetailModel> model_;
    bool isPlay_ = false;
    bool isDownloading_ = false;
    std::shared_ptr<platform::ImageView> coverView_;
    std::shared_ptr<platform::Button> playButton_;
    std::shared_ptr<platform::CircularProgressView> progressRing_;
    std::shared_ptr<platform::View> loadingCover_;
    std::shared_ptr<platform::VectorAnimationView> loadingAnimation_;
    platform::Player::Ptr avPlayer_;
    platform::PlayerLayer::Ptr avLayer_;
    platform::PlayerItem::Ptr avPlayItem_;
};
