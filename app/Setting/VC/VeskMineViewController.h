#pragma once
// VeskMineViewController: the fifth tab, everything about the person and the app. Under the header (who is
// signed in for backup and the last sync, VeskMineHeaderView) a card of settings rows (my profile, general
// settings, language with the chosen language's name and, where the device has health data, the Apple
// Health switch), a card with rate us and feedback, the app's version, and the resume card of an unfinished
// workout. The bar over it fades in as the content scrolls up.
//
// Rows are SettingItemModels whose values are relays the row views bind to; a row's action is chosen by the
// localisation key of its title. The screen keeps itself current on "kLanguageChanged",
// "kWorkoutAwayStatusChanged", "kDataSyncActionStart", "SyncDone", "HealthAuthorize" and
// "LOGINSTATUS_CHANGE_NOTIFICATION", all handled on the main thread.
//
// Apple Health: turning the switch on before the permission was ever asked asks for it and stores nothing;
// its answer ("HealthAuthorize") stores whether writing is authorised. Once asked, the switch stores
// "healthOn" directly. The switch reports its state once when its row is bound, as a change would.
#include <memory>
#include <string>
#include <vector>

#include "app/Setting/VC/VeskMineHeaderView.h"
#include "app/Setting/VC/VeskMineHeaderViewModel.h"
#include "app/Setting/VC/VeskSettingItemView.h"
#include "app/Tool/VeskTrainNavigationView.h"
#include "app/shell/VeskBaseViewController.h"
#include "platform/graphics/Image.h"
#include "platform/reactive/Disposable.h"
#include "platform/reactive/Subjects.h"
#include "platform/ui/ScrollView.h"

class VeskMineViewController : public VeskBaseViewController, public platform::ScrollViewDelegate {
public:
    // One row of the cards.
    class SettingItemModel {
    public:
        SettingItemModel(const std::string& imageName, std::string titleKey, bool isOn);
        const std::string titleKey;
        platform::rx::BehaviorRelay<platform::Image::Ptr> image{nullptr};
        platform::rx::BehaviorRelay<std::string> title{std::string()};
        platform::rx::BehaviorRelay<std::string> subTitle{std::string()};
        platform::rx::BehaviorRelay<bool> isOn{false};
        platform::rx::BehaviorRelay<bool> isSwitchHide{true};
    };
    using ItemPtr = std::shared_ptr<SettingItemModel>;

    static constexpr const char* kProfileTitleKey = "my_profile";
    static constexpr const char* kGeneralTitleKey = "setting_general";
    static constexpr const char* kLanguageTitleKey = "language_title";
    static constexpr const char* kHealthTitleKey = "apple_health";
    static constexpr const char* kRateTitleKey = "rate_us";
    static constexpr const char* kFeedbackTitleKey = "feedback";
    static constexpr const char* kLanguageNameKey = "kLanguageName";
    static constexpr double kRowHeight = 60;
    static constexpr double kPauseCardDelay = 0.1;

    std::string className() const override { return "VeskMineViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    virtual void setupUI();
    virtual void addObservers();
    virtual void updatePauseCard();
    virtual void refreshData();
    virtual void didSelectItem(const ItemPtr& item);
    virtual std::shared_ptr<VeskSettingItemView> makeItemView(const ItemPtr& item);
    virtual void layoutItems(const std::vector<ItemPtr>& items, const platform::ViewPtr& container);

    // The first model with the key; null when none has it.
    static ItemPtr itemModel(const std::vector<ItemPtr>& items, const std::string& titleKey);
    void applyHealthSwitch(bool on);
    // The resume card's action: the logger on the kept workout, continued.
    void continueOngoingWorkout();
    // "SyncDone": the events, the refresh, a screen over the tab dismissed, the overlay hidden, the toast.
    void syncDone();

    // The bar's alpha for a vertical content offset: 0 at or above the top, then y / (bar height − 45).
    static double navigationAlpha(double y);
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    const std::vector<ItemPtr>& sectionOneData();
    const std::vector<ItemPtr>& sectionTwoData();
    VeskMineHeaderViewModel& headerViewModel() { return headerViewModel_; }
    const std::shared_ptr<platform::ScrollView>& bgView() const { return bgView_; }
    const std::shared_ptr<VeskTrainNavigationView>& navigationView() const { return navigationView_; }
    const std::shared_ptr<VeskMineHeaderView>& headerView() const { return headerView_; }
    const platform::ViewPtr& sectionOneItemsView() const { return sectionOneItemsView_; }
    const platform::ViewPtr& sectionTwoView() const { return sectionTwoView_; }
    const std::shared_ptr<platform::Label>& versionLabel() const { return versionLabel_; }
    const platform::ViewPtr& pauseCardView() const { return pauseCardView_; }

protected:
    // The screen a settings row pushes (profile, general settings, language list); null for other rows.
    virtual platform::ViewControllerPtr screenForRow(const std::string& titleKey);

private:
    std::shared_ptr<VeskMineViewController> self();
    void switchReported(const ItemPtr& item, bool on);
    void push(const platform::ViewControllerPtr& screen);

    std::vector<ItemPtr> sectionOneData_, sectionTwoData_;
    bool sectionOneBuilt_ = false, sectionTwoBuilt_ = false;
    VeskMineHeaderViewModel headerViewModel_;
    std::shared_ptr<platform::ScrollView> bgView_;
    platform::ViewPtr contentView_;
    std::shared_ptr<VeskTrainNavigationView> navigationView_;
    std::shared_ptr<VeskMineHeaderView> headerView_;
    platform::ViewPtr sectionOneView_, sectionOneItemsView_, sectionTwoView_, versionView_;
    std::shared_ptr<platform::Label> settingLabel_, versionLabel_;
    platform::ViewPtr pauseCardView_;
    platform::rx::DisposeBag disposeBag_;
};
