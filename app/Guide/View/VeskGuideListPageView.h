#pragma once
// The frame of the questionnaire's list questions: the question's title at the top, a list of option rows and
// the Next button at the bottom. The pages of the workout length, extra goals, obstacles, body build and
// equipment build on it; each adds its rows, its choice rule and what it stores.
//
// Entrance: the title (after 0.05 s) and the Next button (after 0.35 s) come in over 0.25 s with ease-out
// from one screen width toward the trailing side (from the left in right-to-left); the offset is a transform,
// so the constraints place the views meanwhile. Rows slide in through slideInRow, once per option: a row
// whose slide-in was cut short slides in again the next time it is displayed. 0.1 s after loading the list
// scrolls only when its content is taller than it.
//
// Accessibility ids: "<prefix>.title", "<prefix>.list", "<prefix>.next" and "<prefix>.row.<index>" for
// each row (the section's index in a list of one row per section). The Next button ignores repeated taps
// for 2 seconds and starts disabled.
//
// Pages are made with make<T>(), which constructs and then builds (the list needs the page's own pointer).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Guide/VeskGuideProtocol.h"
#include "app/Tool/VeskBaseTableView.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class VeskGuideListPageView : public platform::View,
                              public VeskGuidePage,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate {
public:
    template <class T, class... A>
    static std::shared_ptr<T> make(A&&... args) {
        auto page = std::make_shared<T>(std::forward<A>(args)...);
        page->setUp();
        return page;
    }

    void setDelegate(std::weak_ptr<VeskGuideProtocol> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<VeskBaseTableView>& listView() const { return listView_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }

    // The Next button's action: saveData, the page's next event, then the delegate's next.
    void nextAction();
    // Lays the list out again whenever its size changed, so that it fills in the rows of its new size.
    void layoutSubviews() override;

    // No header or footer views; their heights the smallest positive height.
    std::optional<double> heightForHeaderInSection(platform::TableView& tableView, int64_t section) override;
    std::optional<double> heightForFooterInSection(platform::TableView& tableView, int64_t section) override;

    // The list's row delays of the staggered slide-in: base + step × index.
    struct RowTiming {
        double base;
        double step;
    };

    // Moves the cell's content one cell width toward the trailing side and back over 0.25 s with ease-out
    // after the delay; `finished` runs when the slide-in ran to its end.
    static void slideInRow(platform::TableViewCell& cell, double delay, std::function<void()> finished);
    // slideInRow unless the row's flag (from `flag`, null for a row that is gone) is set; the flag is set when
    // the slide-in ran to its end while the page lives.
    void slideInOnce(platform::TableViewCell& cell, double delay, const std::function<bool*()>& flag);
    // Turns scrolling on exactly when the list's content is taller than the list.
    void checkScrolling();

protected:
    VeskGuideListPageView(std::string idPrefix, std::string titleKey, double titleInset);

    // Registers the page's cell kind and sets the list's heights.
    virtual void configList(VeskBaseTableView& list) = 0;
    // Reads the stored answer into the rows.
    virtual void loadData() = 0;
    // The next event's name and parameter.
    virtual std::string nextEventName() const = 0;
    virtual std::string nextEventParam() const = 0;

    void setNextEnabled(bool enabled) { nextButton_->setEnabled(enabled); }
    // Reloads the rows and lays them out at once.
    void reloadList();
    // The accessibility id of a row.
    std::string rowId(int64_t index) const;
    const std::string& idPrefix() const { return idPrefix_; }

private:
    void setUp();
    void buildViews();
    void layoutList();
    void startEntrance();

    std::string idPrefix_, titleKey_;
    double titleInset_;
    std::weak_ptr<VeskGuideProtocol> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<VeskBaseTableView> listView_;
    std::shared_ptr<platform::Button> nextButton_;
    platform::Size laidOutListSize_;
};

// The chosen options of a multiple-choice list in the order they were chosen: a choice joins at the end, a
// choice taken back leaves with every entry of its value. Returns whether the value is chosen now.
bool toggleChoice(std::vector<int64_t>& chosen, int64_t value);
// The values 1…count found in a stored list of decimal texts, in value order; anything but a list of texts
// is no answer, and texts outside the values are ignored.
std::vector<int64_t> storedChoices(const platform::Value& stored, int64_t first, int64_t last);
// The chosen values as a list of decimal texts, in order.
platform::Value choicesValue(const std::vector<int64_t>& chosen);
// The signs of the chosen values joined by "_".
std::string joinedSigns(const std::vector<int64_t>& chosen, const std::function<std::string(int64_t)>& sign);
