#pragma once
// The current and the target body-fat questions: the seven ranges as pictures of a man or a woman on a
// carousel (items 250 × aspect wide and 0.78 of that high, shrinking to 0.75 and fading to 0.6 away from the
// centre, no wrap-around, always laid out left to right), the centred range's text large under it, and Next.
// The centred picture is the answer: it takes the accent border and is drawn above its neighbours, which move
// 16 points toward it. In a right-to-left language the ranges run from the right (range 1 at the reading
// start). A tap on a picture centres it; the carousel takes no touch for the next 0.3 s.
//
// The two pages differ by their texts, setter and event only (a table). Starting range: the current page
// opens on the stored range, else 5; the target page on the stored target, else one below the stored current
// range, else 1. Stored values outside 1–7 count as no answer. saveData stores the centred range (Next, or the
// pager when the user goes back); Next also sends the range's sign ("29%").
//
// Made with make(). Ids: "guide.cfat.*" / "guide.dfat.*": "title", "carousel", "range", "label", "next", and
// "option.<range>" on the cells.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Guide/VeskGuideProtocol.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CyclePagerView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

// A body-fat range, 1 "5-9%" to 7 ">40%"; the number is what is stored.
using VeskGuideBodyFatRange = int64_t;

class VeskGuideBodyFatOptionModel {
public:
    std::string imageName;
    std::string rangeText;
    bool isSelected = false;
    // Where the picture sits inside its cell, in points.
    double offsetX = 0;
    std::string dataSign;
    VeskGuideBodyFatRange type = 0;

    // The picture of the stored gender ("img_guide_bodytypem_04" for a man's range 5, else the "f" set).
    static VeskGuideBodyFatOptionModel initWithType(VeskGuideBodyFatRange type);
    static bool isRange(int64_t value) { return value >= 1 && value <= 7; }
};

class VeskGuideBodyFatCell : public platform::CollectionViewCell {
public:
    static constexpr const char* kReuseIdentifier = "VeskGuideBodyFatCell";
    VeskGuideBodyFatCell();
    std::string className() const override { return "VeskGuideBodyFatCell"; }
    void configWithModel(const VeskGuideBodyFatOptionModel& model);
    void layoutSubviews() override;
    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }

private:
    std::shared_ptr<platform::ImageView> imageView_;
    double offsetX_ = 0;
};

class VeskGuideBodyFatView : public platform::View,
                             public VeskGuidePage,
                             public platform::CyclePagerViewDataSource,
                             public platform::CyclePagerViewDelegate {
public:
    // What tells the two pages apart.
    struct Kind {
        const char* className;
        const char* idPrefix;
        const char* titleKey;
        const char* labelKey;
        const char* nextEvent;
        bool target;
    };
    static const Kind kCurrent;
    static const Kind kTarget;

    static constexpr double kImageRatio = 0.78;

    explicit VeskGuideBodyFatView(const Kind& kind);
    std::string className() const override { return kind_.className; }

    void setDelegate(std::weak_ptr<VeskGuideProtocol> delegate) { delegate_ = std::move(delegate); }
    void saveData() override;
    void nextAction();
    // The centred index changed to k (also once 0.2 s after creation).
    void selectionChangedTo(int64_t index);

    double imageWidth() const;
    int64_t currentIndex() const { return currentIndex_; }
    const std::vector<VeskGuideBodyFatOptionModel>& dataSource() const { return dataSource_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::CyclePagerView>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::Label>& rangeLabel() const { return rangeLabel_; }
    const std::shared_ptr<platform::Label>& bodyFatLabel() const { return bodyFatLabel_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }

    // CyclePagerViewDataSource and CyclePagerViewDelegate
    int64_t numberOfItemsInPagerView(platform::CyclePagerView& pagerView) override;
    std::shared_ptr<platform::CollectionViewCell> cellForPagerView(platform::CyclePagerView& pagerView,
                                                                   int64_t index) override;
    platform::CyclePagerViewLayout layoutForPagerView(platform::CyclePagerView& pagerView) override;
    void didScrollFromIndex(platform::CyclePagerView& pagerView, int64_t fromIndex, int64_t toIndex) override;
    void pagerViewDidScroll(platform::CyclePagerView& pagerView) override;
    void didSelectedItemCell(platform::CyclePagerView& pagerView, platform::CollectionViewCell& cell,
                             int64_t index) override;

protected:
    void build();

private:
    void loadData();
    void startAnimation() override;
    void bringCentredCellToFront();
    // The option at the index, its cell reconfigured and placed at the z-position when on screen.
    void showOption(int64_t index, double zPosition);
    std::string viewId(const char* name) const;

    const Kind& kind_;
    std::weak_ptr<VeskGuideProtocol> delegate_;
    int64_t currentIndex_ = -1;
    std::vector<VeskGuideBodyFatOptionModel> dataSource_;
    std::shared_ptr<platform::Label> titleLabel_, rangeLabel_, bodyFatLabel_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::CyclePagerView> contentView_;
    platform::ViewPtr containerView_, centerView_;
};

class VeskCurrentBodyFatView : public VeskGuideBodyFatView {
public:
    VeskCurrentBodyFatView() : VeskGuideBodyFatView(kCurrent) {}
    static std::shared_ptr<VeskCurrentBodyFatView> make();
};

class VeskTargetBodyFatView : public VeskGuideBodyFatView {
public:
    VeskTargetBodyFatView() : VeskGuideBodyFatView(kTarget) {}
    static std::shared_ptr<VeskTargetBodyFatView> make();
};
