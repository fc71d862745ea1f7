#pragma once
// QNVideoEditView: the review of a recorded clip: the clip in the view's own player layer, a play button in
// the middle once the clip is ready, and a tool bar with retake and use. A touch while it plays pauses it;
// at the end it goes back to the start.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Observable.h"
#include "platform/services/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class QNVideoEditView : public platform::View {
public:
    static std::shared_ptr<QNVideoEditView> videoEditViewWithVideoURL(const std::string& url,
                                                                      std::function<void()> recordAgainBlock,
                                                                      std::function<void()> employVideoBlock);
    QNVideoEditView();
    ~QNVideoEditView() override;
    std::string className() const override { return "QNVideoEditView"; }
    void layoutSubviews() override;
    void touchesBegan(const platform::TouchSet& touches, const platform::Event* event) override;

    const std::string& videoURL() const { return videoURL_; }
    // Prepares playback of the clip.
    void setVideoURL(const std::string& url);
    bool isPrepareToPlay() const { return isPrepareToPlay_; }
    void play();
    void recordAgain();
    void employVideo();

    const std::shared_ptr<platform::Player>& player() const { return player_; }
    const std::shared_ptr<platform::Button>& playButton();
    const std::shared_ptr<platform::Button>& recordButton() const { return recordButton_; }
    const std::shared_ptr<platform::Button>& employButton() const { return employButton_; }

private:
    void prepareToPlay();
    void itemStatusChanged(platform::PlayerItemStatus status);
    void playedToEnd();

    bool isPrepareToPlay_ = false;
    std::string videoURL_;
    std::function<void()> recordAgainBlock_;
    std::function<void()> employVideoBlock_;
    platform::ViewPtr toolView_;
    std::shared_ptr<platform::Button> recordButton_;
    std::shared_ptr<platform::Button> employButton_;
    std::shared_ptr<platform::Button> playButton_;
    std::shared_ptr<platform::Player> player_;
    std::shared_ptr<platform::PlayerItem> playerItem_;
    std::optional<platform::Observation> statusObservation_;
    platform::NotificationToken endToken_;
};
