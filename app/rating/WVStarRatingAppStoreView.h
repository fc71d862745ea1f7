/*
 * Declares a page whose views are created by the constructor, so the accessors return filled
 * pointers from then on, while the callback starts empty and waits for its owner.
 */
#pragma once
// WVStarRatingAppStoreView: the rating screen's five-star page: a grinning emoji (the hearts rise from it),
// the invitation, a picture and the store button, whose tap runs ratingDone. The page's height becomes the
// store button's bottom.
#include <functional>
#include <memory>
#include <string>

#include "app/rating/WVStarRateConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WVStarRatingAppStoreView : public platform::View {
public:
    explicit WVStarRatingAppStoreView(const platform::Rect& frame);
    std::string className() const override { return "WVStarRatingAppStoreView"; }

    float scale() const { return scale_; }
    double top() const { return top_; }
    // These accessors return references to the page's own pointers; copy the pointer to keep an
    // element beyond the page's life.
    const std::shared_ptr<platform::Label>& emojiLab() const { return emojiLab_; }
    const std::shared_ptr<platform::Label>& titleLab() const { return titleLab_; }
    const std::shared_ptr<platform::ImageView>& pictureView() const { return pictureView_; }
    const std::shared_ptr<platform::Button>& storeButton() const { return storeButton_; }
    const std::shared_ptr<platform::GradientLayer>& storeGradient() const { return storeGradient_; }

    const std::function<void()>& ratingDone() const { return ratingDone_; }
    void setRatingDone(std::function<void()> done) { ratingDone_ = std::move(done); }
    const std::shared_ptr<WVStarRateConfig>& config() const { return config_; }
    void setConfig(std::shared_ptr<WVStarRateConfig> config) { config_ = std::move(config); }

    // The button's handler calls this; the sender is not read.
    void gotoAppStoreRate(platform::Button& sender);

private:
    void genFeedbackContentView();

    // Multiplies top_ and the gaps between elements. The constructor replaces both defaults before
    // it lays anything out.
    float scale_ = 1;
    double top_ = 81;
    std::shared_ptr<platform::Label> emojiLab_, titleLab_;
    std::shared_ptr<platform::ImageView> pictureView_;
    std::shared_ptr<platform::Button> storeButton_;
    std::shared_ptr<platform::GradientLayer> storeGradient_;
    // The page holds this function, so a capture that owns the page would form a cycle; the
    // controller captures itself weakly.
    std::function<void()> ratingDone_;
    std::shared_ptr<WVStarRateConfig> config_;
};
