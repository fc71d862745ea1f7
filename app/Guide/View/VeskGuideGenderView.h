#pragma once
// The first question: the gender, picked by a tap on one of two figures or by dragging the strip that holds
// them (more than 5 points either way; mirrored in right to left). The choice is stored at once, and a
// gender other than the stored one (the first choice included) first drops the whole stored profile, so
// the questionnaire starts over for that gender. The chosen figure is centred in 0.3 s; a stored gender is
// restored at once, and with none both figures stand side by side and Next is disabled.
//
// Under Next sits the existing-account row: it presents the sign-in sheet through VeskGuideAccountSync.
// When the sheet has gone, a completed questionnaire in the restored data with a successful sync tells the
// delegate continueWithExsitAccount; signed in without one hides the row; closed by the user, nothing.
// "SyncDone" dismisses what the questionnaire's screen presents, hides the sync overlay and shows the
// result toast unless the engine has it switched off.
//
// The page is made with make() (VeskGuideBaseView::make); its title, strip, Next button and row slide in.
// Ids: "guide.gender.man", "guide.gender.woman", "guide.gender.next", "guide.gender.existing".
#include <memory>

#include "app/Guide/VeskGuideProtocol.h"
#include "app/Guide/View/VeskExsitAccountEntranceView.h"
#include "app/Guide/View/VeskGuideBaseView.h"
#include "app/Guide/View/WVGenderSelectAnimationView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class VeskGuideGenderView : public VeskGuideBaseView, public platform::ScrollViewDelegate {
public:
    VeskGuideGenderView();
    ~VeskGuideGenderView() override;
    std::string className() const override { return "VeskGuideGenderView"; }
    static std::shared_ptr<VeskGuideGenderView> make() { return VeskGuideBaseView::make<VeskGuideGenderView>(); }

    void setDelegate(std::weak_ptr<VeskGuideGenderViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void setContentUI() override;
    // Places the two figures in the strip and restores the stored choice.
    void setGenderViewItem();
    // Nothing for the stored gender; else drops the profile and stores the gender.
    void selectGenderWith(int64_t gender);
    void manSelectWithAnimated(bool animated);
    void womanSelectWithAnimated(bool animated);
    void nextAction();

    // The existing-account path.
    void continueWithExsitAccount();
    // What follows once the sign-in sheet has gone.
    void signInClosed(bool isCloseBtnClicked);
    void syncDone();
    void hideExsitAccountEntrance();

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    // A drag of the strip by x points: chooses only while the finger moves the strip (tracking, not
    // decelerating), and only beyond 5 points.
    void dragWithTranslation(double x, bool tracking, bool decelerating);

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ScrollView>& bgScrollView() const { return bgScrollView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<WVGenderSelectAnimationView>& manView() const { return manView_; }
    const std::shared_ptr<WVGenderSelectAnimationView>& womanView() const { return womanView_; }
    const std::shared_ptr<VeskExsitAccountEntranceView>& exsitView() const { return exsitView_; }

private:
    void chooseGender(int64_t gender, bool animated);

    std::weak_ptr<VeskGuideGenderViewDelegate> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ScrollView> bgScrollView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<WVGenderSelectAnimationView> manView_, womanView_;
    std::shared_ptr<VeskExsitAccountEntranceView> exsitView_;
};
