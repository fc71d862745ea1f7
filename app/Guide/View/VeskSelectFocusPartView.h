#pragma once
// The focus-area question: eight rounded part buttons in three rows (back, shoulder, arm; chest, abs, butt;
// leg, full body) over a front and a back drawing of the body whose overlays light up the chosen muscles.
// Full body excludes every other part both ways and, chosen alone, lights the whole body; Next is enabled
// while something is chosen. Going on stores the chosen parts in the order they were chosen (a stored choice
// comes back in row order) and tells the delegate.
//
// Type 0 is the questionnaire's page ("guide_area_next" with the parts' code, the parts slide in); type 1 is
// the profile's editor ("profile_area_save" with the old and the new code, the button reads "save"). Without
// an answered gender the drawings show nothing and the buttons still work. Buttons and overlays carry the
// tag part + 100. Made with make(); the owner calls configWithType. Ids: "guide.area.title",
// "guide.area.part.<part>", "guide.area.front", "guide.area.back", "guide.area.next".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Guide/VeskGuideProtocol.h"
#include "app/Guide/VeskUserBodyPartModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

class VeskSelectFocusPartView : public platform::View, public VeskGuidePage {
public:
    static constexpr int64_t kFullBody = 8;

    VeskSelectFocusPartView();
    std::string className() const override { return "VeskSelectFocusPartView"; }
    static std::shared_ptr<VeskSelectFocusPartView> make();

    void setDelegate(std::weak_ptr<VeskSelectFocusPartViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void configWithType(uint64_t type) override;
    void saveData() override;
    void partTap(platform::Button& sender);
    void nextAction();
    void startAnimate();

    uint64_t type() const { return type_; }
    const std::vector<VeskUserBodyPartModel>& totalParts() const { return totalParts_; }
    // The chosen parts, in the order they were chosen.
    std::vector<int64_t> selectedParts() const;
    const std::vector<std::shared_ptr<platform::Button>>& btns() const { return btns_; }
    const std::vector<std::shared_ptr<platform::ImageView>>& partImageViews() const { return partImageViews_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& positiveImageView() const { return positiveImageView_; }
    const std::shared_ptr<platform::ImageView>& backImageView() const { return backImageView_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

private:
    void createData();
    void setContentUI();
    void showSelectPart();
    void checkSelect();
    void layoutForType();
    // The diagnostic keys of the gender (and, when asked, the part counts).
    std::string diagnosticInfo(bool counts, std::optional<uint64_t> usedType) const;
    VeskUserBodyPartModel* recordOfPart(int64_t part);

    uint64_t type_ = 0;
    std::weak_ptr<VeskSelectFocusPartViewDelegate> delegate_;
    std::vector<std::vector<int64_t>> parts_;
    std::vector<VeskUserBodyPartModel> totalParts_;
    std::vector<int64_t> selectParts_;
    std::string positiveImageName_, backImageName_;
    std::vector<std::shared_ptr<platform::Button>> btns_;
    std::vector<std::shared_ptr<platform::ImageView>> partImageViews_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    platform::ViewPtr contentView_, bodyContainerView_;
    std::vector<platform::ViewPtr> rowViews_;
    std::shared_ptr<platform::ImageView> positiveImageView_, backImageView_;
    std::shared_ptr<platform::Button> nextButton_;
};
