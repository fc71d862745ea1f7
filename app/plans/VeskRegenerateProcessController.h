#pragma once
// VeskRegenerateProcessController: the full-screen page shown while built-in plans are regenerated: the
// coach, a title, a progress ring up to 100 % and a bar asking to wait. When the ring ends it shows the done
// label, closes itself a second later and then runs its finished block. Its timing is its own: the presenter
// starts the regeneration once the page is presented, and the page never waits for that work.
#include <functional>
#include <memory>
#include <string>

#include "app/Guide/View/KMGuideCircle.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class VeskRegenerateProcessController : public VeskBaseViewController, public CircularProgressDelegate {
public:
    VeskRegenerateProcessController();
    std::string className() const override { return "VeskRegenerateProcessController"; }

    // Run once the page has closed; may be left unset.
    void setProcessFinishedBlock(std::function<void()> block) { processFinishedBlock_ = std::move(block); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    bool backGestureShouldRespond() override { return false; }

    // CircularProgressDelegate
    void CircularProgressEnd() override;

    const std::shared_ptr<platform::ImageView>& iconImageView();
    const std::shared_ptr<platform::Label>& titleLabel();
    const std::shared_ptr<KMGuideCircle>& circleView();
    const std::shared_ptr<platform::Label>& doneLabel();
    const std::shared_ptr<platform::Label>& waitLabel();

private:
    std::function<void()> processFinishedBlock_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> titleLabel_, doneLabel_, waitLabel_;
    std::shared_ptr<KMGuideCircle> circleView_;
};
