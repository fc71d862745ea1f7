#pragma once
// The result page's body: the greeting with the stored name and the plan's goal beside the coach, the chart
// card, the summary of the answers, and over a fade at the bottom the start button (one tap per 2 s), which
// sends "guide_startnow_click" with the profile code and tells the delegate. It plays no entrance.
#include <memory>

#include "app/Guide/View/VeskGuideBaseView.h"
#include "app/Guide/View/VeskGuideResultChartShowView.h"
#include "app/Guide/View/VeskGuideResultDataView.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class VeskGuideResultViewDelegate {
public:
    virtual ~VeskGuideResultViewDelegate() = default;
    virtual void start() = 0;
};

class VeskGuideResultView : public VeskGuideBaseView {
public:
    std::string className() const override { return "VeskGuideResultView"; }

    void setDelegate(std::weak_ptr<VeskGuideResultViewDelegate> delegate) { delegate_ = std::move(delegate); }
    void setContentUI() override;
    void startAction();

    // The greeting of the stored name and goal, and its font (reduced until the longest word fits the
    // screen width less 110).
    static platform::AttributedString greetingText();
    static platform::FontPtr greetingFont(const std::string& text);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<VeskGuideResultChartShowView>& chartView() const { return chartView_; }
    const std::shared_ptr<VeskGuideResultDataView>& dataView() const { return dataView_; }
    const std::shared_ptr<platform::Button>& startButton() const { return startButton_; }

private:
    std::weak_ptr<VeskGuideResultViewDelegate> delegate_;
    std::shared_ptr<platform::ScrollView> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> avatarImageView_;
    std::shared_ptr<VeskGuideResultChartShowView> chartView_;
    std::shared_ptr<VeskGuideResultDataView> dataView_;
    platform::ViewPtr gradientView_;
    std::shared_ptr<platform::Button> startButton_;
};
