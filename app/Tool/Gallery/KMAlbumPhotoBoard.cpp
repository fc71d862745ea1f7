/*
 * Runs the photo picker from the access question to the handover of the picture. Once access is
 * granted, the views are built and a load starts: initData asks for the camera roll, fetchAsset
 * builds the models in the background, and its main-queue block replaces models_, restores the
 * selection and calls reloadData, which has setAsset request the preview. A tap joins the same
 * path through selectItem. A library change starts again at initData, with selectIndex_ carrying
 * the position across. initUI has to come before any load, because the load uses collectView_,
 * addBtn_ and targetSize_.
 */
#include "app/Tool/Gallery/KMAlbumPhotoBoard.h"

#include "app/Tool/Gallery/KMPhotoCollectionCell.h"
#include "app/Tool/Gallery/VeskEditPhotoViewController.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskCollectionViewFlowLayout.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskTopController.h"
#include "app/Tool/VeskWorkoutLibApi.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/TextCase.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"

using platform::Color;
using platform::ConstraintMaker;
using platform::Rect;

namespace {
// Width and height of a thumbnail in points, and also the height of the strip, so that a single
// row fits in it.
constexpr double kThumbnailSide = 65;
// The flow layout's line spacing, the gap between neighbours in the one-row strip.
constexpr double kThumbnailSpacing = 10;
}

KMAlbumPhotoBoard::~KMAlbumPhotoBoard() {
    // observing_ is set only after access was granted and the observer registered, so a picker
    // that was refused has nothing to unregister.
    if (observing_) platform::PhotoLibrary::sharedPhotoLibrary().unregisterChangeObserver(this);
}

void KMAlbumPhotoBoard::viewDidLoad() {
    models_.clear();
    setIsNavigationBarHide(true);
    VeskBaseViewController::viewDidLoad();
    const auto& root = view();
    navigationView_ = std::make_shared<VeskBackTitleNavigationView>();
    navigationView_->configWithTitle(localizedText("album"));
    navigationView_->setDelegate(platform::sharedFrom(this));
    navigationView_->setAccessibilityIdentifier("album.header");
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });
    root->layoutIfNeeded();
    // The answer may come after the picker has closed. The weak pointer lets it go in the
    // meantime, and the callback then does nothing.
    std::weak_ptr<KMAlbumPhotoBoard> weak = platform::sharedFrom(this);
    KMImageManager::isCanVisitPhotoLibrary([weak](bool granted) {
        auto me = weak.lock();
        if (!me) return;
        if (!granted) {
            me->alterAuthorizationInSeting();
            return;
        }
        // The order matters: initUI creates the strip and the button and sets targetSize_, which
        // initData passes on. The observer is registered last, so a library change cannot start a
        // load before the views exist.
        me->initUI();
        me->initData();
        platform::PhotoLibrary::sharedPhotoLibrary().registerChangeObserver(me);
        me->observing_ = true;
    });
}

void KMAlbumPhotoBoard::initUI() {
    const auto& root = view();
    const double width = VeskScreen::width();
    const double height = VeskScreen::height();
    const std::weak_ptr<KMAlbumPhotoBoard> weak = platform::sharedFrom(this);

    // The layout is worked out from the bottom up. On a screen 812 points high with a bottom safe
    // area, the button ends at 812 - 44 = 768 and starts at 718. Without a safe area, a 667-point
    // screen gives 657 and 607.
    const double buttonBottom = height - (VeskScreen::bottomSafeHeight() > 0 ? 44 : 10);
    addBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    addBtn_->setFrame(Rect(30, buttonBottom - 50, width - 60, 50));
    addBtn_->setBackgroundColor(colorWithHexString("#354AD8"));
    addBtn_->setTitle(platform::text::uppercase(localizedText(fromAvatar_ ? "done" : "add_to_gallery")),
                      platform::kControlStateNormal);
    addBtn_->setTitleColor(Color::whiteColor(), platform::kControlStateNormal);
    addBtn_->setTitleColor(Color::whiteColor().withAlphaComponent(0.5), platform::kControlStateHighlighted);
    addBtn_->titleLabel()->setFont(veskFontOf(12, 18));
    addBtn_->titleLabel()->setAdjustsFontSizeToFitWidth(true);
    addBtn_->layer().setCornerRadius(25);
    addBtn_->setClipsToBounds(true);
    // Stays hidden until reloadData finds at least one photo.
    addBtn_->setHidden(true);
    addBtn_->setAccessibilityIdentifier("album.add");
    addTargetEventforControlEvents(*addBtn_, platform::kControlEventTouchUpInside, [weak](platform::Button&) {
        if (auto me = weak.lock()) me->addBtnClick();
    });
    root->addSubview(addBtn_);

    auto layout = std::make_shared<VeskCollectionViewFlowLayout>();
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    // The strip sits 23 points above the button: with the button's top at 718, its own top is 718
    // - 23 - 65 = 630. It reads the button's frame, so the button must be placed first.
    const double stripTop = addBtn_->frame().minY() - 23 - kThumbnailSide;
    collectView_ = std::make_shared<platform::CollectionView>(Rect(0, stripTop, width, kThumbnailSide), layout);
    collectView_->setBackgroundColor(Color::clearColor());
    collectView_->registerClass<KMPhotoCollectionCell>(kCellId);
    collectView_->setShowsHorizontalScrollIndicator(false);
    // The strip gets its content and its item sizes from this controller, through weak pointers,
    // so the view does not keep its owner alive.
    collectView_->setDataSource(weak);
    collectView_->setDelegate(weak);
    collectView_->setAccessibilityIdentifier("album.strip");
    root->addSubview(collectView_);

    const double previewTop = VeskScreen::statusBarAndNavigationBarHeight() + 13;
    // The preview takes the space that is left, ending 30 points above the strip. With previewTop
    // at 101 and stripTop at 630 its height is 630 - 131 = 499.
    imageView_ = std::make_shared<platform::ImageView>(Rect(0, previewTop, width, stripTop - (previewTop + 30)));
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFit);
    imageView_->setBackgroundColor(Color::clearColor());
    imageView_->setAccessibilityIdentifier("album.preview");
    root->addSubview(imageView_);
    // Kept for the image requests: setAsset asks for pictures of this width, and initData passes
    // the size to the image manager.
    targetSize_ = imageView_->frame().size;
}

// Runs at the start and again after each library change. The selection is dropped at once, while
// models_ keeps the old list until fetchAsset has the new one, so a press on the button in between
// counts as nothing chosen. selectIndex_ is left alone, so the same position can be selected
// again.
void KMAlbumPhotoBoard::initData() {
    KMImageManager::manager().assetGridThumbnailSizeValue(targetSize_);
    selectDic_.clear();
    std::weak_ptr<KMAlbumPhotoBoard> weak = platform::sharedFrom(this);
    KMImageManager::manager().getCameraRollAlbumCompletion([weak](const KMAlbumModel::Ptr& album) {
        if (auto me = weak.lock(); me && album) me->fetchAsset(album->result);
    });
}

void KMAlbumPhotoBoard::fetchAsset(const platform::FetchResult<platform::PhotoAsset>& result) {
    std::weak_ptr<KMAlbumPhotoBoard> weak = platform::sharedFrom(this);
    // Only the newest load is applied, should two library changes cross on the global queue.
    const uint64_t generation = ++loadGeneration_;
    platform::DispatchQueue::global().async([weak, result, generation] {
        std::vector<KMAssetModel::Ptr> built;
        // built is a local that the callback fills by reference, and it is moved on right after
        // this call. The code therefore relies on the callback having run by the time
        // getAssetsFromFetchResult returns.
        KMImageManager::manager().getAssetsFromFetchResult(
            result, [&built](std::vector<KMAssetModel::Ptr> models) { built = std::move(models); });
        // The lambda is mutable so that the captured vector can be moved into models_ instead of
        // copied.
        platform::DispatchQueue::main().async([weak, built = std::move(built), generation]() mutable {
            auto me = weak.lock();
            // If load 1 finishes after load 2 has started, loadGeneration_ is already 2 and the
            // block of load 1 returns here without touching the list.
            if (!me || generation != me->loadGeneration_) return;
            me->models_ = std::move(built);
            me->selectDic_.clear();
            if (!me->models_.empty()) {
                const int64_t count = static_cast<int64_t>(me->models_.size());
                // A remembered index beyond the new list falls back to the first photo: 7 with
                // five photos gives 0. selectIndex_ itself stays 7, so a later load with more
                // photos selects number 7 again.
                const int64_t index = me->selectIndex_ >= 0 && me->selectIndex_ < count ? me->selectIndex_ : 0;
                me->models_[static_cast<size_t>(index)]->isSelect = true;
                // The key is the index as decimal text. The map holds one entry at most, which is
                // why other methods take begin() as the selection.
                me->selectDic_[std::to_string(index)] = me->models_[static_cast<size_t>(index)];
            }
            me->collectView_->reloadData();
            // The selected photo in view, also at the start of a strip read right to left.
            if (!me->selectDic_.empty()) {
                auto& strip = *me->collectView_;
                // Lays out the reloaded items first, so that the offsets used below belong to the
                // new content and not to the previous list.
                strip.layoutIfNeeded();
                const int64_t selected = std::stoll(me->selectDic_.begin()->first);
                if (selected == 0) {
                    // Right to left, the first photo lies at the far end of the mirrored content,
                    // so the start of the strip is its maximum offset.
                    strip.setContentOffset(RBInternationalHandler::isNeedRTL() ? strip.maximumContentOffset()
                                                                               : strip.minimumContentOffset());
                } else {
                    strip.scrollToItemAtIndexPath(platform::IndexPath::forRow(selected, 0),
                                                  platform::kCollectionViewScrollPositionNone, false);
                }
            }
            // This is the controller's own reloadData, not the strip's: it loads the preview and
            // shows or hides the button.
            me->reloadData();
        });
    });
}

// Brings the preview, the selected thumbnail and the button in line with selectDic_ and models_.
// Both must be up to date before the call, as fetchAsset and selectItem see to.
void KMAlbumPhotoBoard::reloadData() {
    if (!selectDic_.empty()) {
        const auto& [key, model] = *selectDic_.begin();
        setAsset(model->asset);
        // Redraws just the selected thumbnail, so that its cell picks up the changed isSelect
        // mark.
        collectView_->reloadItemsAtIndexPaths({platform::IndexPath::forRow(std::stoll(key), 0)});
    }
    addBtn_->setHidden(models_.empty());
    if (models_.empty()) {
        // An empty camera roll reads like missing access: with limited access the person may have shared none.
        alterAuthorizationInSeting();
        // With no photos there is no selection and setAsset was not called, so the last picture
        // would stay on screen if it were not removed here.
        imageView_->setImage(nullptr);
    }
}

// Replaces the preview request. asset_ names the photo wanted now, and both callbacks compare
// their own photo with it before they change the preview or the request id.
void KMAlbumPhotoBoard::setAsset(const platform::PhotoAsset::Ptr& asset) {
    addBtn_->setEnabled(false);
    auto& manager = KMImageManager::manager();
    // An id of 0 means that no request is waiting to be cancelled.
    if (asset_ && imageRequestID_ != 0) manager.cancelImageRequest(imageRequestID_);
    // Set before the request starts: a callback that came at once would otherwise find the old
    // photo here and drop the new picture.
    asset_ = asset;
    imageView_->setAccessibilityLabel("");
    std::weak_ptr<KMAlbumPhotoBoard> weak = platform::sharedFrom(this);
    imageRequestID_ = manager.getPhotoWithAsset(
        asset, targetSize_.width,
        [weak, asset](platform::Image::Ptr image, const platform::ImageRequestInfo& info, bool degraded) {
            auto me = weak.lock();
            if (!me) return;
            // Tested before the comparison with asset_, so the toast appears even if another photo
            // has been selected since.
            if (!image && isICloudSyncError(info.error)) {
                VeskWorkoutLibApi::share().showToast(localizedText("toast_network_error"),
                                                     VeskWorkoutLibApi::kToastWarning, currentTopViewController());
            }
            if (me->asset_ != asset) return;
            me->imageView_->setImage(image);
            // A degraded picture is only a first preview, so the request stays open and the button
            // disabled. A final answer enables the button even when it brings no image;
            // addBtnClick checks for the image itself.
            if (!degraded) {
                me->imageRequestID_ = 0;
                me->addBtn_->setEnabled(true);
                // The photo's name tells what the preview shows, once its final picture is in.
                if (image && asset) me->imageView_->setAccessibilityLabel(asset->filename());
            }
        },
        [weak, asset](double progress, const std::optional<platform::Error>&, bool&, const platform::ImageRequestInfo&) {
            auto me = weak.lock();
            // A finished download clears the id, so a later selection no longer cancels this
            // request. Its picture is then kept out by the asset_ comparison in the other
            // callback.
            if (me && progress >= 1 && me->asset_ == asset) me->imageRequestID_ = 0;
        },
        true);
}

// Moves the selection to another photo: the old mark is removed, the new one set, and reloadData
// loads the preview. The index is remembered even when it is out of range, and fetchAsset checks
// it again before using it.
void KMAlbumPhotoBoard::selectItem(int64_t index) {
    selectIndex_ = index;
    if (index < 0 || index >= static_cast<int64_t>(models_.size())) return;
    const auto& model = models_[static_cast<size_t>(index)];
    // A second tap on the selected photo ends here, so its picture is not requested again.
    if (model->isSelect) return;
    if (!selectDic_.empty()) {
        const auto [key, previous] = *selectDic_.begin();
        previous->isSelect = false;
        const int64_t previousIndex = std::stoll(key);
        if (previousIndex < static_cast<int64_t>(models_.size()))
            collectView_->reloadItemsAtIndexPaths({platform::IndexPath::forRow(previousIndex, 0)});
        // The old entry must go before the new one is added. Keys are sorted as text, so after a
        // move from 10 to 2 a leftover "10" would come before "2" and begin() would still return
        // the old photo.
        selectDic_.clear();
    }
    model->isSelect = true;
    selectDic_[std::to_string(index)] = model;
    reloadData();
}

void KMAlbumPhotoBoard::addBtnClick() {
    const auto image = imageView_ ? imageView_->image() : nullptr;
    // Both are needed: a selection can exist while its picture is still loading or has failed to
    // load.
    const bool chosen = !selectDic_.empty() && image;
    // With editing on, the picker stays in the stack below the editor, and addImage_ receives the
    // edited picture later. Without a chosen photo the press has no effect.
    if (isCanEdit_) {
        if (!chosen) return;
        auto editor = std::make_shared<VeskEditPhotoViewController>();
        editor->setPhotoImage(image);
        std::weak_ptr<KMAlbumPhotoBoard> weak = platform::sharedFrom(this);
        // The block holds the picker weakly, so an edited picture is passed on only while the
        // picker still exists.
        editor->setEditedImageBlock([weak](const platform::Image::Ptr& edited) {
            if (auto me = weak.lock(); me && me->addImage_) me->addImage_(edited);
        });
        if (auto stack = navigationController()) stack->pushViewController(editor, true);
        return;
    }
    // Leaves first and then hands over the picture. With nothing chosen the picker still closes,
    // and addImage_ is not called.
    popView();
    if (chosen && addImage_) addImage_(image);
}

// Uses the thumbnail cell's test, so that preview and strip agree on which errors count as iCloud
// failures.
bool KMAlbumPhotoBoard::isICloudSyncError(const std::optional<platform::Error>& error) {
    return KMPhotoCollectionCell::isICloudSyncError(error);
}

void KMAlbumPhotoBoard::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    // Makes up for an alert that was asked for before the view was in a window.
    if (alertPending_) alterAuthorizationInSeting();
}

void KMAlbumPhotoBoard::alterAuthorizationInSeting() {
    // A refusal is known while the picker loads, before it is on screen, where nothing can be presented on
    // it yet: the alert waits for the picker to appear.
    alertPending_ = !view()->window();
    // The flag is set anew on each call. A refusal during loading sets it and returns here; the
    // call from viewDidAppear finds a window, clears it and presents the alert, so later
    // appearances do not repeat it.
    if (alertPending_) return;
    auto alert = platform::AlertController::make(std::nullopt, localizedText("need_gallery_permission"),
                                                 platform::AlertControllerStyle::Alert);
    std::weak_ptr<KMAlbumPhotoBoard> weak = platform::sharedFrom(this);
    alert->addAction(platform::AlertAction::make(localizedText("action_ok"), platform::AlertActionStyle::Default,
                                                 [weak](platform::AlertAction&) {
                                                     // Only leaving needs the picker. The settings are
                                                     // opened even if it is already gone.
                                                     if (auto me = weak.lock()) me->leave();
                                                     auto& application = platform::Application::shared();
                                                     if (application.canOpenURL(platform::UIApplicationOpenSettingsURLString))
                                                         application.openURL(platform::UIApplicationOpenSettingsURLString);
                                                 }));
    alert->addAction(platform::AlertAction::make(localizedText("cancel"), platform::AlertActionStyle::Cancel,
                                                 [weak](platform::AlertAction&) {
                                                     if (auto me = weak.lock()) me->leave();
                                                 }));
    presentViewController(alert, true);
}

void KMAlbumPhotoBoard::leave() {
    auto stack = navigationController();
    // A pop cannot remove the root of a navigation stack, so a picker that is alone in a presented
    // stack has to take the whole stack down.
    const bool rootOfPresentedStack = stack && stack->viewControllers().size() == 1 && stack->presentingViewController();
    if (rootOfPresentedStack) stack->dismissViewControllerAnimated(true);
    else popView();
}

void KMAlbumPhotoBoard::back() {
    auto stack = navigationController();
    // Inside a navigation stack it is the stack that was presented, so its presenter is the one to
    // ask; otherwise it is the picker's own.
    auto presenter = stack ? stack->presentingViewController() : presentingViewController();
    // The presenter is recognised by its className() text, so a change to that string would send
    // this case to the pop below.
    if (presenter && presenter->className() == "VeskChoosePhotoWayAlertViewController") {
        (stack ? platform::ViewControllerPtr(stack) : platform::sharedFrom(static_cast<platform::ViewController*>(this)))
            ->dismissViewControllerAnimated(true);
        return;
    }
    if (stack) stack->popViewControllerAnimated(true);
}

// The details of the change are not used: the whole list is loaded again, and the selection
// returns by its index, not by its photo.
void KMAlbumPhotoBoard::photoLibraryDidChange(const platform::PhotoLibraryChange&) {
    std::weak_ptr<KMAlbumPhotoBoard> weak = platform::sharedFrom(this);
    platform::DispatchQueue::main().async([weak] {
        if (auto me = weak.lock()) me->initData();
    });
}

int64_t KMAlbumPhotoBoard::numberOfItemsInSection(platform::CollectionView&, int64_t) {
    return static_cast<int64_t>(models_.size());
}

std::shared_ptr<platform::CollectionViewCell> KMAlbumPhotoBoard::cellForItemAtIndexPath(
    platform::CollectionView& collectionView, const platform::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<KMPhotoCollectionCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(kCellId, indexPath));
    if (indexPath.row >= 0 && indexPath.row < static_cast<int64_t>(models_.size()))
        cell->setModel(models_[static_cast<size_t>(indexPath.row)]);
    // Set on each call because cells are reused and would otherwise keep the identifier of an
    // earlier row.
    cell->setAccessibilityIdentifier("album.photo." + std::to_string(indexPath.row));
    return cell;
}

void KMAlbumPhotoBoard::collectionViewDidSelectItemAtIndexPath(platform::CollectionView&,
                                                              const platform::IndexPath& indexPath) {
    selectItem(indexPath.row);
}

std::optional<platform::Size> KMAlbumPhotoBoard::sizeForItemAtIndexPath(platform::CollectionView&,
                                                                        const platform::IndexPath&) {
    return platform::Size{kThumbnailSide, kThumbnailSide};
}

std::optional<platform::EdgeInsets> KMAlbumPhotoBoard::insetForSectionAtIndex(platform::CollectionView& collectionView,
                                                                              int64_t) {
    platform::EdgeInsets inset(0, 15, 0, 15);
    // Right to left mirrors the strip across its content: a short strip is padded to the full width so that
    // the newest photo starts at the right edge.
    if (RBInternationalHandler::isNeedRTL() && !models_.empty()) {
        const double n = static_cast<double>(models_.size());
        // The 30 is the two 15-point insets. Three photos take 30 + 195 + 20 = 245 points; in a
        // 390-point strip that leaves 145, so the right inset becomes 160. Six photos take 470,
        // room is negative and the inset stays 15.
        const double content = 30 + n * kThumbnailSide + (n - 1) * kThumbnailSpacing;
        const double room = collectionView.bounds().size.width - content;
        if (room > 0) inset.right += room;
    }
    return inset;
}

std::optional<double> KMAlbumPhotoBoard::minimumInteritemSpacingForSectionAtIndex(platform::CollectionView&, int64_t) {
    // In a strip that scrolls sideways this is the vertical gap between items in one column. With
    // a single row it does not show; the gap between neighbours is the line spacing.
    return 8.0;
}
