#pragma once
// One figure of the gender question: the figure over a tinted disc, a white cover over the whole item and the
// name under the figure. Chosen, the disc and the name show, the cover is clear and the figure is at full
// size; not chosen, the disc and the name are gone, the cover whitens the item by half and the figure shrinks
// to 0.75 (the name follows its bottom). A change of look takes 0.6 s, or applies at once. A tap anywhere on
// the item runs genderSelectedHandler.
#include <functional>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class WVGenderSelectAnimationView : public platform::View {
public:
    WVGenderSelectAnimationView(const platform::Rect& frame, double imageHeight);
    std::string className() const override { return "WVGenderSelectAnimationView"; }
    // The item with its tap recogniser.
    static std::shared_ptr<WVGenderSelectAnimationView> make(const platform::Rect& frame, double imageHeight);

    bool isMale() const { return isMale_; }
    // The figure, the disc and the name of the gender.
    void setIsMale(bool isMale);
    // The chosen look.
    void beginWithAnimated(bool animated);
    // The not-chosen look.
    void endWithAnimated(bool animated);

    std::function<void()> genderSelectedHandler;

    double imageHeight() const { return imageHeight_; }
    const std::shared_ptr<platform::ImageView>& genderImageView() const { return genderImageView_; }
    const std::shared_ptr<platform::ImageView>& backgroundImageView() const { return backgroundImageView_; }
    const platform::ViewPtr& coverView() const { return coverView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }

private:
    void applyLook(bool chosen);

    bool isMale_ = false;
    double imageHeight_;
    std::shared_ptr<platform::ImageView> genderImageView_, backgroundImageView_;
    platform::ViewPtr coverView_;
    std::shared_ptr<platform::Label> nameLabel_;
};
