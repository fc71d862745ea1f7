#pragma once
// The questionnaire's pager: the top bar over a strip of sixteen screen-wide page slots, one per question in
// type order (0 gender, 1 goal, 2 focus areas, 3 current and 4 target body fat, 5 name, 6 age, 7 height,
// 8 weight, 9 body build, 10 frequency, 11 workout length, 12 benchmark lift, 13 extra goals, 14 obstacles,
// 15 equipment). The user cannot scroll the strip: next and back move it, animated.
//
// Pages are made when they are reached going forward (the gender page once, every other page afresh on each
// forward arrival, so it shows the stored answer); a page gone back to is kept as it was, and the page the
// user leaves backwards is saved. Each page that comes into view sends its show event. In a right-to-left
// layout the first page lies at the strip's right end. The current page is read from the scroll offset.
//
// The page table says which view serves a type; setPageMaker replaces an entry (a page's own view, or a
// test's page) and resetPageMakers puts the built-in table back. What the pager does on a forward arrival
// depends on the type: reInitUI and startAnimation (1, 8), configWithType 0 (2, 12), activeInput (5, 6).
//
// The pager is made with make(), which builds it after construction (it hands itself to its parts).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/Guide/VeskGuideNavigationView.h"
#include "app/Guide/VeskGuideProtocol.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class VeskGuideView : public platform::View,
                      public VeskGuideProtocol,
                      public VeskGuideGenderViewDelegate,
                      public VeskSelectFocusPartViewDelegate,
                      public WVGuideHeightVeiwDelegate,
                      public VeskGuideRMConfigViewDelegate,
                      public VeskGuideNavigationViewDelegate,
                      public platform::ScrollViewDelegate {
public:
    static constexpr int64_t kPageCount = 16;

    VeskGuideView();
    ~VeskGuideView() override;
    std::string className() const override { return "VeskGuideView"; }
    static std::shared_ptr<VeskGuideView> make();

    void setDelegate(std::weak_ptr<VeskGuideViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // The view that serves a page type; the pager sets it up as the page's delegate.
    using PageMaker = std::function<platform::ViewPtr(VeskGuideView& pager)>;
    static void setPageMaker(int64_t type, PageMaker maker);
    static void resetPageMakers();
    // The show event of a type ("" outside 0–15).
    static const char* showEventName(int64_t type);

    void configPageWithType(int64_t type);
    void addEventTrackerWithType(int64_t type);
    void indexViewSaveDataWithType(int64_t type);

    // VeskGuideProtocol and the pages' delegates.
    bool respondsToNext() const override { return true; }
    void next() override;
    void back() override;
    void continueWithExsitAccount() override;
    void explainRM() override;
    void heightSelecteChanged(double height) override { (void)height; }

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    // The slot under the scroll offset (the offset over the width, in single precision, rounded half away
    // from zero).
    int64_t currentPage() const;
    // The page view kept for a type (null before it is reached, and outside 0–15).
    platform::ViewPtr pageView(int64_t type) const;

    const std::vector<int64_t>& pageTypes() const { return pageTypes_; }
    const std::shared_ptr<VeskGuideNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const platform::ViewPtr& contentView() const { return contentView_; }

private:
    void setContentUI();
    platform::ViewPtr makePage(int64_t type);

    std::weak_ptr<VeskGuideViewDelegate> delegate_;
    std::shared_ptr<VeskGuideNavigationView> navigationView_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    platform::ViewPtr contentView_;
    std::array<platform::ViewPtr, kPageCount> pages_{};
    std::vector<int64_t> pageTypes_;
};
