/*
 * Runs the mine tab: a scrolling page with the header, two cards of setting rows and the version,
 * plus a title bar that fades in and a card for an unfinished workout. State flows one way:
 * refreshData reads the sync, language and health settings and puts them into relays, and the
 * bindings made in setupUI carry them to the views. Taps come back through didSelectItem and
 * switchReported, which find a row's action by its title key. Notifications from sync, sign-in,
 * language and health lead to another refreshData. Views and bindings must therefore exist before
 * the first refresh.
 */
#include "app/Setting/VC/VeskMineViewController.h"

#include "app/Daily/KMHealthMananger.h"
#include "app/Guide/VeskGuideAccountSync.h"
#include "app/Setting/VeskSettingGeneralViewController.h"
#include "app/Setting/VeskSettingLanguageViewController.h"
#include "app/Setting/VeskSettingMyProfileViewController.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "app/Train/Pause/VeskPauseCardHosting.h"
#include "app/data/VeskDataManager.h"
#include "app/rating/VeskSettingFeedbackViewController.h"
#include "app/sync/WVSyncConfig.h"
#include "app/sync/WVSyncTool.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

using namespace platform;

namespace {

UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }

void track(const char* event, const std::optional<std::string>& parameter = std::nullopt) {
    VeskDataManager::addTrackerWithEventName(event, parameter);
}

}  // namespace

VeskMineViewController::SettingItemModel::SettingItemModel(const std::string& imageName, std::string key, bool on)
    : titleKey(std::move(key)) {
    image.accept(imageNamed(imageName));
    // Reads the member, because key was moved from in the initialiser. The untranslated titleKey
    // is what identifies the row elsewhere; the title is only for display.
    title.accept(localizedText(titleKey));
    isOn.accept(on);
}

std::shared_ptr<VeskMineViewController> VeskMineViewController::self() { return sharedFrom(this); }

const std::vector<VeskMineViewController::ItemPtr>& VeskMineViewController::sectionOneData() {
    if (!sectionOneBuilt_) {
        // Built on first use and kept, so later calls return the same models. The rows are bound
        // to these objects, and a fresh list would leave refreshData changing models that no row
        // shows.
        sectionOneBuilt_ = true;
        sectionOneData_ = {std::make_shared<SettingItemModel>("icon_setting_my", kProfileTitleKey, false),
                           std::make_shared<SettingItemModel>("icon_setting_general", kGeneralTitleKey, false),
                           std::make_shared<SettingItemModel>("icon_setting_language", kLanguageTitleKey, false)};
        // On a device without health data the row is missing altogether, so code looking for it
        // must expect nullptr from itemModel.
        if (HealthStore::isHealthDataAvailable()) {
            auto health = std::make_shared<SettingItemModel>("icon_setting_fit", kHealthTitleKey,
                                                             defaults().boolForKey(KMHealthMananger::kHealthOn));
            health->isSwitchHide.accept(false);
            sectionOneData_.push_back(health);
        }
    }
    return sectionOneData_;
}

const std::vector<VeskMineViewController::ItemPtr>& VeskMineViewController::sectionTwoData() {
    if (!sectionTwoBuilt_) {
        sectionTwoBuilt_ = true;
        sectionTwoData_ = {std::make_shared<SettingItemModel>("icon_setting_rate", kRateTitleKey, false),
                           std::make_shared<SettingItemModel>("icon_setting_feedback", kFeedbackTitleKey, false)};
    }
    return sectionTwoData_;
}

VeskMineViewController::ItemPtr VeskMineViewController::itemModel(const std::vector<ItemPtr>& items,
                                                                  const std::string& titleKey) {
    // Returns the first match, or nullptr when the list has no such row.
    for (const auto& item : items)
        if (item->titleKey == titleKey) return item;
    return nullptr;
}

// ---- Life cycle

void VeskMineViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    setupUI();
    addObservers();
    // Comes last: the relays hold only their default values until this call, and the bindings from
    // setupUI pass the real ones on.
    refreshData();
}

void VeskMineViewController::viewWillAppear(bool animated) {
    setHidesBottomBarWhenPushed(false);
    VeskBaseViewController::viewWillAppear(animated);
    // A workout may have been paused or finished while another screen was in front, so the card is
    // checked at each appearance as well as on kWorkoutAwayStatusChanged.
    updatePauseCard();
}

void VeskMineViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    track("me_show");
}

// ---- Layout

void VeskMineViewController::setupUI() {
    const auto& root = view();
    auto* rootItem = static_cast<LayoutItem*>(root.get());
    const Color background = colorWithHexString("#F2F2F4");
    root->setBackgroundColor(background);

    bgView_ = std::make_shared<ScrollView>();
    bgView_->setBackgroundColor(background);
    bgView_->setShowsVerticalScrollIndicator(false);
    bgView_->setAccessibilityIdentifier("mine.scroll");
    root->addSubview(bgView_);
    // The page and the pause card both end this far above the bottom edge, so the tab bar hides
    // neither of them.
    const double tabBar = VeskScreen::tabbarHeight() + VeskScreen::bottomSafeHeight();
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(rootItem);
        make.bottom().equalTo(rootItem).offset(-tabBar);
    });

    // The card keeps its block and the screen keeps the card. A strong reference here would close
    // that circle and the screen would never be freed.
    std::weak_ptr<VeskMineViewController> weak = self();
    pauseCardView_ = VeskPauseCardHosting::makeCard(
        [weak] {
            if (auto screen = weak.lock()) screen->continueOngoingWorkout();
        },
        "mine.pauseCard");
    root->addSubview(pauseCardView_);
    pauseCardView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.left().right().equalTo(rootItem);
        make.bottom().equalTo(rootItem).offset(-tabBar);
    });

    // Added after the scroll view so that it lies above the page. It starts fully transparent, and
    // scrollViewDidScroll sets its alpha from the offset.
    navigationView_ = std::make_shared<VeskTrainNavigationView>();
    navigationView_->setBackgroundColor(background);
    navigationView_->setAlpha(0);
    navigationView_->configWithTitle(localizedText("mine"), nullptr);
    navigationView_->setAccessibilityIdentifier("mine.navigation");
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(rootItem);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });

    contentView_ = std::make_shared<View>();
    bgView_->addSubview(contentView_);
    auto* scroll = static_cast<LayoutItem*>(bgView_.get());
    contentView_->mas_makeConstraints([&](ConstraintMaker& make) {
        // The edges define the scrollable area, and the equal width limits it to vertical
        // scrolling. Its height comes from the chain of views inside, from the header's top down
        // to the version's bottom.
        make.edges().equalTo(scroll);
        make.width().equalTo(scroll);
    });
    auto* content = contentView_.get();

    headerView_ = std::make_shared<VeskMineHeaderView>();
    headerView_->setAccessibilityIdentifier("mine.header");
    contentView_->addSubview(headerView_);
    // No height is given, because the header works out its own and grows when its status line
    // opens; the cards below move with it.
    headerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(VeskScreen::statusBarHeight());
        make.left().right().equalTo(content);
    });

    auto card = [](const char* identifier) {
        auto view = std::make_shared<View>();
        view->setBackgroundColor(Color::whiteColor());
        view->layer().setCornerRadius(10);
        view->setAccessibilityIdentifier(identifier);
        return view;
    };
    sectionOneView_ = card("mine.sectionOne");
    contentView_->addSubview(sectionOneView_);
    sectionOneView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(headerView_->mas_bottom());
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
    });
    settingLabel_ = std::make_shared<Label>();
    settingLabel_->setText(localizedText("main_setting"));
    settingLabel_->setFont(veskFontOf(12, 18));
    settingLabel_->setTextColor(Color::blackColor());
    sectionOneView_->addSubview(settingLabel_);
    settingLabel_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(sectionOneView_.get()).offset(21);
        make.leading().equalTo(sectionOneView_.get()).offset(15);
    });
    sectionOneItemsView_ = std::make_shared<View>();
    sectionOneView_->addSubview(sectionOneItemsView_);
    sectionOneItemsView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(settingLabel_->mas_bottom()).offset(6);
        // The rows' container reaches the card's bottom, so the rows added by layoutItems
        // determine how tall the card is.
        make.left().right().bottom().equalTo(sectionOneView_.get());
    });

    sectionTwoView_ = card("mine.sectionTwo");
    contentView_->addSubview(sectionTwoView_);
    sectionTwoView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(sectionOneView_->mas_bottom()).offset(15);
        make.left().right().equalTo(sectionOneView_.get());
    });

    versionView_ = std::make_shared<View>();
    contentView_->addSubview(versionView_);
    versionLabel_ = std::make_shared<Label>();
    versionLabel_->setFont(veskFontOf(10, 14));
    versionLabel_->setTextColor(Color::blackColor().withAlphaComponent(0.7));
    versionLabel_->setTextAlignment(TextAlignment::Center);
    const std::string version = Bundle::main()->infoValue("CFBundleShortVersionString").stringValue();
    // Without a version in the bundle the label stays blank rather than showing the text around a
    // missing number.
    if (!version.empty()) versionLabel_->setText(formatRuntime(localizedText("version"), {version}));
    versionLabel_->setAccessibilityIdentifier("mine.version");
    versionView_->addSubview(versionLabel_);
    versionView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(sectionTwoView_->mas_bottom()).offset(27);
        make.left().right().equalTo(content);
        // Closes the vertical chain. Without it the scroll view would have no content height to
        // scroll through.
        make.bottom().equalTo(content).offset(-25);
    });
    versionLabel_->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(versionView_.get()); });

    layoutItems(sectionOneData(), sectionOneItemsView_);
    layoutItems(sectionTwoData(), sectionTwoView_);

    bgView_->setDelegate(std::static_pointer_cast<ScrollViewDelegate>(self()));
    scrollViewDidScroll(*bgView_);  // the current offset first

    // The header follows its model; each binding applies the current value at once.
    std::weak_ptr<VeskMineHeaderView> header = headerView_;
    auto bind = [&](const auto& relay, auto apply) {
        relay.asObservable()
            .subscribe([header, apply](const auto& value) {
                if (auto h = header.lock()) apply(*h, value);
            })
            .disposed(disposeBag_);
    };
    bind(headerViewModel_.isLogin, [](VeskMineHeaderView& h, bool on) { h.updateLoginState(on); });
    bind(headerViewModel_.isSyncing, [](VeskMineHeaderView& h, bool on) { h.updateSyncing(on); });
    bind(headerViewModel_.syncTitle, [](VeskMineHeaderView& h, const std::string& t) { h.statusLabel()->setText(t); });
    bind(headerViewModel_.isHideStatus, [](VeskMineHeaderView& h, bool on) { h.updateStatusVisibility(on); });
}

void VeskMineViewController::layoutItems(const std::vector<ItemPtr>& items, const ViewPtr& container) {
    // Iterates over a copy, because each removal changes the container's own list of subviews.
    for (const auto& subview : std::vector<ViewPtr>(container->subviews())) subview->removeFromSuperview();
    auto* box = static_cast<LayoutItem*>(container.get());
    // The view the next one hangs from: null for the first row, then in turn a row and the line
    // under it. The container owns these views, so the plain pointer stays valid through the loop.
    LayoutItem* above = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        auto row = makeItemView(items[i]);
        container->addSubview(row);
        row->mas_makeConstraints([&](ConstraintMaker& make) {
            if (above) make.top().equalTo(above->mas_bottom());
            else make.top().equalTo(box);
            make.left().equalTo(box).offset(15);
            make.right().equalTo(box).offset(-15);
            make.height().equalTo(kRowHeight);
            // The last row also holds the container's bottom, which gives the container its
            // height. Four rows at a scale of 3 take 4 * kRowHeight plus three lines of a third of
            // a point, so 1 point more. An empty list adds no views and so sets no height.
            if (i + 1 == items.size()) make.bottom().equalTo(box);
        });
        above = row.get();
        if (i + 1 == items.size()) break;
        auto line = std::make_shared<View>();
        line->setBackgroundColor(colorWithRGB24(0xDDDDDD));
        container->addSubview(line);
        line->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(row->mas_bottom());
            make.leading().equalTo(box).offset(62);
            make.trailing().equalTo(box).offset(-15);
            // One device pixel: 0.5 points at a scale of 2.
            make.height().equalTo(1 / VeskScreen::scale());
        });
        above = line.get();
    }
}

std::shared_ptr<VeskSettingItemView> VeskMineViewController::makeItemView(const ItemPtr& item) {
    auto row = std::make_shared<VeskSettingItemView>();
    row->setAccessibilityIdentifier("mine.row." + item->titleKey);
    // The subscriptions go into the screen's bag, not the row's, so they can outlast a row that
    // layoutItems has removed. The weak pointer turns them into no-ops then.
    std::weak_ptr<VeskSettingItemView> weakRow = row;
    auto on = [&](const auto& relay, auto apply) {
        relay.asObservable()
            .subscribe([weakRow, apply](const auto& value) {
                if (auto r = weakRow.lock()) apply(*r, value);
            })
            .disposed(disposeBag_);
    };
    on(item->image, [](VeskSettingItemView& r, const Image::Ptr& image) { r.iconImageView()->setImage(image); });
    on(item->title, [](VeskSettingItemView& r, const std::string& text) { r.titleLabel()->setText(text); });
    on(item->subTitle, [](VeskSettingItemView& r, const std::string& text) { r.subTitleLabel()->setText(text); });
    on(item->isSwitchHide, [](VeskSettingItemView& r, bool hide) { r.switchView()->setHidden(hide); });
    on(item->isOn, [](VeskSettingItemView& r, bool state) {
        // When the person moved the switch it already has the new state, and the relay's echo must
        // not start another animation. A change made elsewhere, such as a tap on the row, does
        // move it.
        if (r.switchView()->isOn() != state) r.switchView()->setOn(state, true);
    });

    std::weak_ptr<VeskMineViewController> weak = self();
    row->addTarget(
        [weak, item](Control&, const Event*) {
            if (auto screen = weak.lock()) screen->didSelectItem(item);
        },
        kControlEventTouchUpInside);
    // The switch reports its state once now, then every change the person makes.
    std::weak_ptr<Switch> weakSwitch = row->switchView();
    row->switchView()->addTarget(
        [weak, item, weakSwitch](Control&, const Event*) {
            auto screen = weak.lock();
            auto control = weakSwitch.lock();
            if (screen && control) screen->switchReported(item, control->isOn());
        },
        kControlEventValueChanged);
    switchReported(item, row->switchView()->isOn());
    return row;
}

// ---- Rows

void VeskMineViewController::switchReported(const ItemPtr& item, bool on) {
    // The switch handler is attached to each row, and makeItemView also reports once while
    // building. Rows other than health end here.
    if (item->titleKey != kHealthTitleKey) return;
    track("me_click_applehealth", on ? "Y" : "N");
    item->isOn.accept(on);
    applyHealthSwitch(on);
}

void VeskMineViewController::push(const ViewControllerPtr& screen) {
    auto stack = navigationController();
    // Without a navigation stack, or with a null screen, the tap has no effect.
    if (screen && stack) stack->pushViewController(screen, true);
}

ViewControllerPtr VeskMineViewController::screenForRow(const std::string& titleKey) {
    if (titleKey == kProfileTitleKey) return ViewController::make<VeskSettingMyProfileViewController>();
    if (titleKey == kGeneralTitleKey) return ViewController::make<VeskSettingGeneralViewController>();
    if (titleKey == kLanguageTitleKey) return ViewController::make<VeskSettingLanguageViewController>();
    // Rows that do not open a settings screen have none here; didSelectItem deals with their keys
    // itself.
    return nullptr;
}

void VeskMineViewController::didSelectItem(const ItemPtr& item) {
    const std::string& key = item->titleKey;
    if (key == kProfileTitleKey || key == kGeneralTitleKey || key == kLanguageTitleKey) {
        push(screenForRow(key));
    } else if (key == kHealthTitleKey) {
        // A tap anywhere on the row acts like its switch: the stored state is inverted, and
        // accepting it moves the switch through the binding in makeItemView.
        const bool on = !item->isOn.value();
        track("me_click_applehealth", on ? "Y" : "N");
        item->isOn.accept(on);
        applyHealthSwitch(on);
    } else if (key == kRateTitleKey) {
        track("me_click_rateus");
        const std::string address = VeskWorkoutLibApi::deploymentSetting(VeskWorkoutLibApi::kStorePageAddressKey);
        // The query opens the review form of the store page. It is appended with "?", so the
        // configured address must not carry a query of its own. With an empty address nothing
        // opens, but the tap has been counted.
        if (!address.empty()) Application::shared().openURL(address + "?action=write-review");
    } else if (key == kFeedbackTitleKey) {
        auto form = ViewController::make<VeskSettingFeedbackViewController>();
        form->setFrom("me");
        push(form);
    }
}

void VeskMineViewController::applyHealthSwitch(bool on) {
    auto& store = defaults();
    // Whether the key exists is what counts, not its value: a stored false still means asked.
    const bool asked = !store.objectForKey(KMHealthMananger::kShowHealthAuthorize).isNull();
    // The first time the switch goes on, permission is requested and no choice is stored here. If
    // kHealthOn has no value yet, refreshData fills it in from the granted permission once the
    // asked key exists.
    if (on && !asked) {
        KMHealthMananger::sharedManager().getAuthorize();
        return;
    }
    // Switching off before permission was ever requested writes nothing, so that kHealthOn can
    // stay unset.
    if (asked) {
        store.setBool(KMHealthMananger::kHealthOn, on);
        store.synchronize();
    }
}

// ---- State

void VeskMineViewController::refreshData() {
    auto config = WVSyncConfig::config();
    auto sync = VeskGuideAccountSync::current();
    const bool signedIn = config->isLoginNow();
    const bool syncing = sync->isSyncing();
    headerViewModel_.isLogin.accept(signedIn);
    headerViewModel_.isSyncing.accept(syncing);
    // The order decides which text wins. Signed out comes first, so no old sync date shows then; a
    // running sync hides the last date; and a signed-in person with a missing or empty date gets
    // the failure text.
    std::string title;
    if (!signedIn) {
        title = localizedText("sign_in_tips");
    } else if (syncing) {
        title = localizedText("drive_syncing_data");
    } else if (auto last = config->getSyncDate(); last && !last->empty()) {
        title = WVSyncTool::wv_syncLocalized("drive_last_sync") + *last;
    } else {
        title = WVSyncTool::wv_syncLocalized("drive_sync_failed");
    }
    headerViewModel_.syncTitle.accept(title);
    headerViewModel_.isHideStatus.accept(sync->isHideStatus());

    if (auto language = itemModel(sectionOneData(), kLanguageTitleKey)) {
        // A missing name and an empty one are treated alike: both show the default text in the
        // row.
        const std::string name = defaults().stringForKey(kLanguageNameKey).value_or("");
        language->subTitle.accept(name.empty() ? localizedText("default_text") : name);
    }
    auto& store = defaults();
    // Fills in the switch after permission was requested but before a choice was stored. Once
    // kHealthOn has a value, the person's choice stands and this no longer overwrites it.
    if (store.objectForKey(KMHealthMananger::kHealthOn).isNull() &&
        !store.objectForKey(KMHealthMananger::kShowHealthAuthorize).isNull()) {
        store.setBool(KMHealthMananger::kHealthOn, KMHealthMananger::sharedManager().healthKitIsAuthorized());
        store.synchronize();
    }
    if (auto health = itemModel(sectionOneData(), kHealthTitleKey))
        health->isOn.accept(store.boolForKey(KMHealthMananger::kHealthOn));
}

void VeskMineViewController::updatePauseCard() {
    const bool has = VeskPauseCardHosting::refreshCard(pauseCardView_);
    std::weak_ptr<VeskMineViewController> weak = self();
    // The card's new size is not ready right after the refresh, so the inset is set after a delay.
    // The screen may be gone by then, hence the weak pointer.
    DispatchQueue::main().after(kPauseCardDelay, [weak, has] {
        auto screen = weak.lock();
        if (!screen) return;
        // Brings pending layout up to date so that the card's frame read below has its real
        // height.
        if (has) screen->view()->layoutIfNeeded();
        // The card covers the lower end of the page, so the page gets that much extra room to
        // scroll: a card 80 points high gives a bottom inset of 100, and no card gives 0.
        screen->bgView_->setContentInset({0, 0, has ? screen->pauseCardView_->frame().height() + 20 : 0, 0});
    });
}

void VeskMineViewController::continueOngoingWorkout() { VeskPauseCardHosting::continueOnGoingWorkout(*this); }

double VeskMineViewController::navigationAlpha(double y) {
    if (y <= 0) return 0;
    // With a bar height of 88 the divisor is 43, so an offset of 21.5 gives 0.5 and 43 gives 1.
    // Larger offsets return more than 1, so do not take the result as capped. Pulling the page
    // down gives a negative offset, which the check above turns into 0.
    return y / (VeskScreen::statusBarAndNavigationBarHeight() - 45);
}

void VeskMineViewController::scrollViewDidScroll(ScrollView& scrollView) {
    // The check covers a scroll reported before setupUI has made the bar.
    if (navigationView_) navigationView_->setAlpha(navigationAlpha(scrollView.contentOffset().y));
}

// ---- Notifications

void VeskMineViewController::addObservers() {
    auto& center = NotificationCenter::defaultCenter();
    std::weak_ptr<VeskMineViewController> weak = self();
    auto onMain = [&](const char* name, std::function<void(VeskMineViewController&)> handler) {
        center.addObserver<VeskMineViewController>(
            self(), name, nullptr, [weak, handler](VeskMineViewController&, const Notification&) {
                // A notification arrives on the thread that posted it, while the handlers touch
                // views, so they are moved to the main thread. The screen is looked up inside the
                // block because it may go away between the two.
                runOnMain([weak, handler] {
                    if (auto screen = weak.lock()) handler(*screen);
                });
            });
    };
    for (const char* name : {"kLanguageChanged", KMHealthMananger::kHealthAuthorizeNotification,
                             "LOGINSTATUS_CHANGE_NOTIFICATION"})
        onMain(name, [](VeskMineViewController& screen) { screen.refreshData(); });
    onMain("kWorkoutAwayStatusChanged", [](VeskMineViewController& screen) { screen.updatePauseCard(); });
    onMain("kDataSyncActionStart", [](VeskMineViewController& screen) {
        // The event is tied to the notification, so a sync started from any screen is counted, not
        // only one from the header's button.
        track("account_sync_start");
        screen.refreshData();
    });
    onMain("SyncDone", [](VeskMineViewController& screen) { screen.syncDone(); });
}

void VeskMineViewController::syncDone() {
    auto sync = VeskGuideAccountSync::current();
    // The outcome is read once and used for both the event and the toast, so the two cannot
    // disagree.
    const bool success = sync->SyncSuccess();
    track(success ? "account_sync_success" : "account_sync_fail");
    refreshData();
    // A screen over the tab: what the tab bar or this stack presents.
    ViewControllerPtr over = tabBarController() ? tabBarController()->presentedViewController() : nullptr;
    // The levels are tried from the outside in: the tab bar, the navigation stack, then this
    // screen. The first one found is dismissed, so the toast shown on this screen is not hidden
    // behind a sheet.
    if (!over && navigationController()) over = navigationController()->presentedViewController();
    if (!over) over = presentedViewController();
    if (over) over->dismissViewControllerAnimated(true);
    sync->hideHUB();
    // Suppresses only the toast. By now the event has been sent, the page refreshed, the sheet
    // dismissed and hideHUB called, and these must happen in either case.
    if (sync->hideSyncToast()) return;
    VeskWorkoutLibApi::share().showToast(localizedText(success ? "sync_success_toast" : "sync_failed"),
                                         success ? VeskWorkoutLibApi::kToastSuccess : VeskWorkoutLibApi::kToastWarning,
                                         self());
}
