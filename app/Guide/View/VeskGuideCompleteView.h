#pragma once
// The generating page's body: the coach picture, the title, the progress ring (4 s, split points 32, 69,
// 105, 105) and a description that follows the ring: the goal (0–31 %), the focus areas (32–69 %), the
// customising (70–99 %) and the prepared message (100 %). One second after the ring's end it tells its
// delegate. Made with make(), which builds it after construction.
#include <array>
#include <memory>

#include "app/Guide/View/KMGuideCircle.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class VeskGuideCompleteViewDelegate {
public:
    virtual ~VeskGuideCompleteViewDelegate() = default;
    virtual void progressFinished() = 0;
};

class VeskGuideCompleteView : public platform::View, public CircularProgressDelegate {
public:
    VeskGuideCompleteView() : platform::View(platform::Rect()) {}
    std::string className() const override { return "VeskGuideCompleteView"; }
    static std::shared_ptr<VeskGuideCompleteView> make();

    void setDelegate(std::weak_ptr<VeskGuideCompleteViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void startAnimate();

    // The four descriptions, in order: goal, focus areas, customising, prepared.
    void generateData();
    const std::array<platform::AttributedString, 4>& dess() const { return dess_; }
    // The description for a percentage.
    static size_t descriptionIndex(int64_t percentage);

    bool respondsToTimeLeftChanage() const override { return true; }
    void timeLeftChanage(int64_t percentage) override;
    void CircularProgressEnd() override;

    const std::shared_ptr<KMGuideCircle>& circleView() const { return circleView_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }

private:
    void setContentUI();

    std::weak_ptr<VeskGuideCompleteViewDelegate> delegate_;
    std::shared_ptr<platform::ScrollView> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::ImageView> picImageView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<KMGuideCircle> circleView_;
    std::shared_ptr<platform::Label> desLabel_;
    std::array<platform::AttributedString, 4> dess_;
};
