#pragma once
// The tab row of the equipment choice screen: text tabs in a sideways-scrolling row, 20 points in at both
// ends and 40 apart, with a 36 × 4 underline 5 points below the selected tab. Selecting a tab moves the
// underline in 0.1 s and scrolls the row so that the tab stands in the middle where it can (else the row
// goes to its near end). In right-to-left languages tab 0 stands at the right and the row starts scrolled to
// it. Only a tap reaches the delegate, after the tab was selected.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class VeskEquipmentCategoriesViewDelegate {
public:
    virtual ~VeskEquipmentCategoriesViewDelegate() = default;
    virtual void didSelectAtIndex(int64_t index) { (void)index; }
};

class VeskEquipmentCategoriesView : public platform::View {
public:
    static std::shared_ptr<VeskEquipmentCategoriesView> create();
    std::string className() const override { return "VeskEquipmentCategoriesView"; }

    std::weak_ptr<VeskEquipmentCategoriesViewDelegate> delegate;

    // Replaces every tab; tab 0 starts selected. The underline is hidden for no titles and takes its place
    // from the first changeSelectAtIndex.
    void configWithCategories(const std::vector<std::string>& titles);
    // Selects the tab (an index of btns) without telling the delegate.
    void changeSelectAtIndex(int64_t index);
    void categoryTap(platform::Button& button);

    const std::vector<std::shared_ptr<platform::Button>>& btns() const { return btns_; }
    const std::shared_ptr<platform::ScrollView>& containerView() const { return containerView_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }

private:
    VeskEquipmentCategoriesView() = default;
    void setContentUI();

    std::shared_ptr<platform::ScrollView> containerView_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::View> lineView_;
    std::vector<std::shared_ptr<platform::Button>> btns_;
};
