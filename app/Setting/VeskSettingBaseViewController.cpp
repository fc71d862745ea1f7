/*
 * Puts a title bar on a settings screen and turns plain table cells into grouped white cards. A
 * derived screen calls viewDidLoad here first, then hangs its table under navigationView(). As
 * each row is about to show, willDisplayCell asks the table for the section's row count, picks the
 * corners from it and replaces the cell's two background views. The header and footer helpers
 * build the parts between the cards and keep no state.
 */
#include "app/Setting/VeskSettingBaseViewController.h"

#include "app/Setting/VeskSettingBaseCell.h"
#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskScreen.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ShapeLayer.h"

using platform::ConstraintMaker;

void VeskSettingBaseViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    const auto& root = view();
    navigationView_ = std::make_shared<VeskBackTitleNavigationView>();
    navigationView_->setDelegate(
        std::static_pointer_cast<VeskBackTitleNavigationViewDelegate>(platform::sharedFrom(this)));
    navigationView_->backButton()->setAccessibilityIdentifier("setting.back");
    // A title set before the view loaded is picked up here; one set later goes straight to the bar
    // in setTitleName.
    navigationView_->configWithTitle(titleName_);
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });
    // Lays the bar out now, so it has its final frame before a derived screen goes on building.
    root->layoutIfNeeded();
}

void VeskSettingBaseViewController::setTitleName(std::string title) {
    titleName_ = std::move(title);
    if (navigationView_) navigationView_->configWithTitle(titleName_);
}

void VeskSettingBaseViewController::back() {
    if (auto stack = navigationController()) stack->popViewControllerAnimated(true);
}

uint32_t VeskSettingBaseViewController::cardCorners(int64_t row, int64_t rows) {
    // Tested before the first-row case, since a lone row is both first and last and would
    // otherwise get only its top corners. In a section of three, row 0 gets the top pair, row 1
    // gives 0 and row 2 gets the bottom pair.
    if (rows <= 1) return platform::kAllCorners;
    if (row == 0) return platform::kCornerTopLeft | platform::kCornerTopRight;
    if (row == rows - 1) return platform::kCornerBottomLeft | platform::kCornerBottomRight;
    return 0;
}

void VeskSettingBaseViewController::willDisplayCell(platform::TableView& tableView, platform::TableViewCell& cell,
                                                    const platform::IndexPath& indexPath) {
    cell.setBackgroundColor(platform::Color::clearColor());
    const platform::Rect bounds = cell.bounds();
    // For a cell 375 points wide the card starts at 15 and is 345 wide. The height is the cell's
    // own, so neighbouring rows join without a gap.
    const platform::Rect card{bounds.minX() + kCardInset, bounds.minY(), bounds.width() - 2 * kCardInset,
                              bounds.height()};
    const int64_t rows = tableView.numberOfRowsInSection(indexPath.section);
    const uint32_t corners = cardCorners(indexPath.row, rows);
    if (auto* setting = dynamic_cast<VeskSettingBaseCell*>(&cell)) {
        if (const auto& line = setting->line()) {
            // This hides the separator and does not show it again, so a page that reuses cells has
            // to unhide it when it configures them, which happens before this call.
            if (rows <= 1 || indexPath.row == rows - 1) line->setHidden(true);
        }
    }
    // The holder spans the cell (the cell sizes its background views to its bounds); the card is drawn
    // inside it.
    auto cardView = [&] {
        // The path is fixed to the bounds at this moment. The layer does not follow a later size
        // change; the next display of the row draws it anew.
        auto layer = platform::ShapeLayer::make();
        layer->setPath(corners ? platform::Path::roundedRect(card, corners, platform::Size{kCardRadius, kCardRadius})
                               : platform::Path::rect(card));
        layer->setFillColor(platform::Color::whiteColor());
        auto holder = std::make_shared<platform::View>(bounds);
        holder->setBackgroundColor(platform::Color::clearColor());
        holder->layer().insertSublayerAt(layer, 0);
        return holder;
    };
    // Built twice because a view can have only one superview. Both look the same, so a selected
    // row keeps its white card.
    cell.setBackgroundView(cardView());
    cell.setSelectedBackgroundView(cardView());
}

platform::ViewPtr VeskSettingBaseViewController::sectionHeaderWithTitle(const std::string& title,
                                                                        const std::string& identifier) {
    auto header = std::make_shared<platform::View>();
    auto label = std::make_shared<platform::Label>();
    label->setText(title);
    label->setFont(veskFontOf(10, 14));
    label->setTextColor(platform::Color::blackColor().withAlphaComponent(0.5));
    // Leading and trailing edges place the label, but the text inside it is aligned explicitly
    // because the label spans nearly the full width.
    label->setTextAlignment(RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right
                                                                : platform::TextAlignment::Left);
    label->setAccessibilityIdentifier(identifier);
    header->addSubview(label);
    label->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(header.get()).offset(15);
        make.trailing().equalTo(header.get()).offset(-15);
        make.centerY().equalTo(header.get());
    });
    return header;
}

platform::ViewPtr VeskSettingBaseViewController::sectionFooter(platform::TableView& tableView,
                                                               const std::string& identifier,
                                                               const std::string& backgroundHex) {
    auto footer = tableView.dequeueReusableHeaderFooterViewWithIdentifier(identifier);
    // The colour is set on every call, as the reused view may come from another use. Without a
    // registered identifier there may be no view, and the empty result is passed on.
    if (footer) footer->contentView()->setBackgroundColor(colorWithHexString(backgroundHex));
    return footer;
}
