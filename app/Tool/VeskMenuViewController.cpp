#include "app/Tool/VeskMenuViewController.h"

#include <algorithm>
#include <limits>

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskImageHelpers.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskMenuCell.h"
#include "app/Tool/VeskScreen.h"
#include "app/Tool/VeskViewFrame.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Format.h"
#include "platform/graphics/AttributedString.h"

using namespace platform;

namespace {

constexpr const char* kMenuCellId = "VeskMenuCell";
constexpr const char* kLineCellId = "VeskMenuLineCell";
Color listColor() { return colorWithHexString("#1C1C1E"); }

double onePixel() { return 1 / VeskScreen::scale(); }

// The width of a text on one line in the font, unrounded (a box of unlimited width and 16 points height).
double textWidth(const std::optional<std::string>& text, const FontPtr& font) {
    if (!text || text->empty()) return 0;
    TextAttributes attributes;
    attributes.font = font;
    return AttributedString(*text, attributes)
        .boundingRect(Size(std::numeric_limits<double>::max(), 16), kStringDrawingUsesLineFragmentOrigin)
        .width();
}

}  // namespace

void VeskMenuViewController::viewDidLoad() {
    VeskCustomPresentBaseViewController::viewDidLoad();
    const auto& root = view();
    root->setBackgroundColor(Color::clearColor());

    bgView_ = std::make_shared<Control>(root->bounds());
    bgView_->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    bgView_->setAccessibilityIdentifier("menu.background");
    bgView_->addTarget(
        [weak = weakFrom(this)](Control&, const Event*) {
            if (auto self = weak.lock()) self->bgClicked();
        },
        kControlEventTouchUpInside);
    root->addSubview(bgView_);

    menuView_ = std::make_shared<VeskBaseTableView>(Rect(), TableViewStyle::Plain);
    menuView_->setAccessibilityIdentifier("menu.list");
    menuView_->setDataSource(weakFrom(this));
    menuView_->setDelegate(weakFrom(this));
    menuView_->setScrollEnabled(false);
    menuView_->setBackgroundColor(listColor());
    menuView_->layer().setCornerRadius(10);
    menuView_->setClipsToBounds(true);
    menuView_->setContentInset(EdgeInsets(kListInset, 0, kListInset, 0));
    menuView_->setContentOffset(Point(0, -kListInset));
    menuView_->registerCellFactory(kMenuCellId, [] {
        return VeskBaseTableViewCell::create<VeskMenuCell>(TableViewCellStyle::Default, kMenuCellId);
    });
    menuView_->registerCellFactory(kLineCellId, [] {
        return VeskBaseTableViewCell::create<VeskMenuLineCell>(TableViewCellStyle::Default, kLineCellId);
    });
    root->addSubview(menuView_);

    indicatorImageView_ = std::make_shared<ImageView>(Rect(0, 0, kArrowSide, kArrowSide));
    indicatorImageView_->setContentMode(ContentMode::ScaleAspectFit);
    indicatorImageView_->setAccessibilityIdentifier("menu.arrow");
    root->addSubview(indicatorImageView_);
}

void VeskMenuViewController::beforeAnimation() {
    loadViewIfNeeded();
    menuView_->setAlpha(0);
    indicatorImageView_->setAlpha(0);
}

void VeskMenuViewController::afterAnimation() {
    menuView_->setAlpha(1);
    indicatorImageView_->setAlpha(1);
}

void VeskMenuViewController::dismissAnimation() {
    menuView_->setAlpha(0);
    indicatorImageView_->setAlpha(0);
}

void VeskMenuViewController::reloadWithItems(std::vector<VeskMenuModel> items, const Rect& menuBaseFrame) {
    loadViewIfNeeded();
    menus_ = std::move(items);
    bool hasSeparator = std::any_of(menus_.begin(), menus_.end(), [](const auto& m) { return m.isSeparator(); });
    auto rows = static_cast<double>(
        std::count_if(menus_.begin(), menus_.end(), [](const auto& m) { return !m.isSeparator(); }));

    // A separator row is 16 points and a pixel high plus what the list's bottom inset gives up (callers pass
    // at most one), so the height counts it once.
    double height = rows * kRowHeight + 2 * kListInset + (hasSeparator ? 16 + onePixel() : 0);
    double width = 0;
    auto titleFont = VeskMenuCell::titleFont();
    auto subTitleFont = VeskMenuCell::subTitleFont();
    for (const auto& menu : menus_) {
        double w = textWidth(menu.title, titleFont) + 30;
        if (menu.subTitle && !menu.subTitle->empty()) w += textWidth(menu.subTitle, subTitleFont) + 20;
        width = std::max(width, w);
    }

    double bottomLimit = VeskScreen::height() - VeskScreen::bottomSafeHeight();
    auto arrowImage = imageNamed("icon_record_point");
    if (arrowImage) arrowImage = arrowImage->tinted(listColor());

    double arrowTop = 0;
    double listTop = 0;
    if (menuBaseFrame.maxY() + kArrowSide + height > bottomLimit) {
        // Above the anchor, the arrow turned to point down at it.
        arrowImage = VeskImage::rotate(arrowImage, 1);
        arrowTop = menuBaseFrame.minY() - kArrowSide;
        listTop = arrowTop + 3 - height;
    } else {
        arrowTop = menuBaseFrame.maxY();
        listTop = arrowTop + kArrowSide - 3;
    }
    indicatorImageView_->setImage(arrowImage);
    indicatorImageView_->setFrame(Rect(0, arrowTop, kArrowSide, kArrowSide));
    VeskFrame::setLeading(*indicatorImageView_, menuBaseFrame.minX() + menuBaseFrame.width() / 2 - kArrowSide / 2);
    menuView_->setFrame(Rect(0, listTop, width, height));
    VeskFrame::setTrailing(*menuView_, VeskScreen::width() - kScreenMargin);
    menuView_->setContentOffset(Point(0, -kListInset));
    menuView_->reloadData();
    view()->layoutIfNeeded();
}

int64_t VeskMenuViewController::numberOfRowsInSection(TableView&, int64_t) {
    return static_cast<int64_t>(menus_.size());
}

std::shared_ptr<TableViewCell> VeskMenuViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                            const IndexPath& indexPath) {
    const auto& menu = menus_.at(static_cast<size_t>(indexPath.row));
    if (menu.isSeparator()) return tableView.dequeueReusableCellWithIdentifier(kLineCellId, indexPath);
    auto cell = std::static_pointer_cast<VeskMenuCell>(tableView.dequeueReusableCellWithIdentifier(kMenuCellId, indexPath));
    cell->configWithMenu(menu);
    cell->setAccessibilityIdentifier(platform::format("menu.item.%ld", {menu.type}));
    return cell;
}

std::optional<double> VeskMenuViewController::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    const auto& menu = menus_.at(static_cast<size_t>(indexPath.row));
    return menu.isSeparator() ? 18 + onePixel() : VeskMenuCell::heightForCell();
}

std::optional<double> VeskMenuViewController::heightForHeaderInSection(TableView&, int64_t) {
    return std::numeric_limits<double>::min();
}

std::optional<double> VeskMenuViewController::heightForFooterInSection(TableView&, int64_t) {
    return std::numeric_limits<double>::min();
}

void VeskMenuViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= menus_.size()) return;
    VeskMenuModel menu = menus_[static_cast<size_t>(indexPath.row)];
    if (menu.isSeparator()) return;
    if (menu.type == VeskMenuModel::kReduceSets) {
        didSelectMenu(menu);
        return;
    }
    DispatchQueue::main().async([self = sharedFrom(this), menu] {
        self->dismissViewControllerAnimated(true, [self, menu] { self->didSelectMenu(menu); });
    });
}

void VeskMenuViewController::bgClicked() {
    dismissViewControllerAnimated(true, [self = sharedFrom(this)] {
        if (auto delegate = self->delegate_.lock()) delegate->disappear();
    });
}

void VeskMenuViewController::didSelectMenu(const VeskMenuModel& menu) {
    if (delegate_.expired()) return;
    DispatchQueue::main().async([delegate = delegate_, menu] {
        if (auto d = delegate.lock()) d->didSelectWithMenu(menu);
    });
}
