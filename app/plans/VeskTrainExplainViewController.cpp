/*
 * Builds a fixed list of text cards whose texts are localized in makeItems and then looked up by
 * row. viewDidLoad fills items_ before setContentUI makes the list, because the list takes its row
 * count and cells from this page. A cell's fixed views come from its own setContentUI, and
 * configWithItem then swaps the texts, so one cell can serve different cards. Row heights come
 * from the constraints, which therefore have to form an unbroken chain from a cell's top to its
 * bottom. Scroll callbacks show and hide the back-to-top button.
 */
#include "app/plans/VeskTrainExplainViewController.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskButton.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskImageNamed.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskScreen.h"
#include "app/data/VeskDataManager.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// Sets both the button's size and the room kept for it in the list's footer, so changing it moves
// the two together.
constexpr double kBackTopSide = 60;

// The side is chosen explicitly from the app's own right-to-left setting, and it is read when a
// label is made, not when it is shown.
platform::TextAlignment textAlignment() {
    return RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
}

}  // namespace

// ---- A card

void VeskTrainExplainTableCell::setContentUI() {
    // Makes the views that stay the same for every card. The title label gets no constraints here,
    // since its leading edge depends on the item; configWithItem has to run before the cell can be
    // laid out.
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto* content = static_cast<platform::LayoutItem*>(contentView().get());

    bgView_ = std::make_shared<platform::View>();
    bgView_->setBackgroundColor(platform::Color::whiteColor());
    bgView_->layer().setCornerRadius(10);
    contentView()->addSubview(bgView_);
    // The 10 points above the white card are the gap between neighbouring cards. The card reaches
    // the cell's bottom edge, so the gaps do not add up.
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(content).offset(10);
        make.left().equalTo(content).offset(15);
        make.right().equalTo(content).offset(-15);
        make.bottom().equalTo(content);
    });
    auto* card = static_cast<platform::LayoutItem*>(bgView_.get());

    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(12, 18));
    titleLabel_->setTextColor(platform::Color::blackColor());
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(textAlignment());
    bgView_->addSubview(titleLabel_);

    signView_ = std::make_shared<platform::View>();
    signView_->setBackgroundColor(colorWithHexString("#354AD8"));
    bgView_->addSubview(signView_);
    // The bar is centred on the title, so it stays at mid-height when the title wraps. It spans 15
    // to 19 points from the card's leading edge, which leaves 8 points before a title that starts
    // at 27.
    signView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(card).offset(15);
        make.centerY().equalTo(titleLabel_->mas_centerY());
        make.width().equalTo(4);
        make.height().equalTo(19);
    });

    containerView_ = std::make_shared<platform::View>();
    bgView_->addSubview(containerView_);
    // Closes the vertical chain of title, container and card. Without the bottom constraint the
    // automatic row height would have nothing to follow from.
    containerView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(15);
        make.left().equalTo(card).offset(15);
        make.right().equalTo(card).offset(-15);
        make.bottom().equalTo(card).offset(-20);
    });
}

// Adds the label to the container and records it in textLabels_, which is how the next
// configWithItem finds it for removal. The caller still has to constrain the label.
std::shared_ptr<platform::Label> VeskTrainExplainTableCell::makeTextLabel(int64_t style, const std::string& text) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(veskFontOf(style, 16));
    label->setTextColor(platform::Color::blackColor());
    label->setNumberOfLines(0);
    label->setTextAlignment(textAlignment());
    label->setText(text);
    containerView_->addSubview(label);
    textLabels_.push_back(label);
    return label;
}

// Can run many times on one cell, so it sets the bar's visibility both ways and rebuilds whatever
// the previous item left behind.
void VeskTrainExplainTableCell::configWithItem(const VeskTrainExplaineItemModel& item) {
    signView_->setHidden(!item.isSignShow);
    auto* card = static_cast<platform::LayoutItem*>(bgView_.get());
    // Remade rather than added to, because a reused cell may still hold the other leading offset:
    // 27 beside the bar, 15 without it.
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(card).offset(20);
        make.leading().equalTo(card).offset(item.isSignShow ? 27 : 15);
        make.trailing().equalTo(card).offset(-15);
    });
    titleLabel_->setText(item.title);

    // The labels must leave the container as well as the vector; otherwise the old card's text
    // would stay under the new one.
    for (const auto& label : textLabels_) label->removeFromSuperview();
    textLabels_.clear();
    auto* box = static_cast<platform::LayoutItem*>(containerView_.get());
    // Sub-items count from two upwards. With none or one the card shows its own content, and a
    // single sub-item is ignored. The one label is pinned to all edges of the container and so
    // gives it its height.
    if (item.items.size() < 2) {
        auto label = makeTextLabel(10, item.content);
        label->mas_makeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(box); });
        return;
    }
    // The last paragraph placed so far. It is null for the first heading, which starts at the
    // container's top; later headings start 15 points below it, and a paragraph follows its own
    // heading after 5.
    std::shared_ptr<platform::Label> previous;
    for (const auto& sub : item.items) {
        auto heading = makeTextLabel(12, sub.title);
        heading->mas_makeConstraints([&](ConstraintMaker& make) {
            if (previous) {
                make.top().equalTo(previous->mas_bottom()).offset(15);
            } else {
                make.top().equalTo(box);
            }
            make.left().right().equalTo(box);
        });
        auto paragraph = makeTextLabel(10, sub.content);
        paragraph->mas_makeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(heading->mas_bottom()).offset(5);
            make.left().right().equalTo(box);
        });
        previous = paragraph;
    }
    // At least two sub-items were placed to get here, so previous is set. Tying the last paragraph
    // to the container's bottom lets the stacked labels determine the card's height.
    previous->mas_makeConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(box); });
}

// ---- The page

std::vector<VeskTrainExplaineItemModel> VeskTrainExplainViewController::makeItems() {
    // Takes text keys, not texts, and looks them up at once, so the finished items hold plain
    // strings in the language of that moment.
    auto card = [](const char* title, const char* content, bool sign) {
        return VeskTrainExplaineItemModel{localizedText(title), localizedText(content), sign, {}};
    };
    // The content is left empty because the cell does not read it for an item with two sub-items.
    // Those are made with the sign flag off, which the cell does not look at for sub-items.
    VeskTrainExplaineItemModel fourth{localizedText("strong_faq_4_title"), "", true, {}};
    fourth.items = {card("strong_faq_4_subtitle_1", "strong_faq_4_des_1", false),
                    card("strong_faq_4_subtitle_2", "strong_faq_4_des_2", false)};
    return {card("strong_faq_1_title", "strong_faq_1_des", false),
            card("strong_faq_2_title", "strong_faq_2_des", true),
            card("strong_faq_3_title", "strong_faq_3_des", true),
            fourth,
            card("rest_timer", "strong_faq_5_des", true),
            card("strong_faq_6_title", "strong_faq_6_des", true)};
}

void VeskTrainExplainViewController::viewDidLoad() {
    VeskBaseViewController::viewDidLoad();
    setIsNavigationBarHide(true);
    view()->setBackgroundColor(colorWithHexString("#F2F2F4"));
    items_ = makeItems();
    setContentUI();
}

// The event is sent on every appearance, so a page that is covered and shown again counts once
// more.
void VeskTrainExplainViewController::viewDidAppear(bool animated) {
    VeskBaseViewController::viewDidAppear(animated);
    VeskDataManager::addTrackerWithEventName("strong_about_show", std::nullopt);
}

// The order of creation matters: the list's top hangs on the navigation view, and the button is
// added last so that it lies above the list.
void VeskTrainExplainViewController::setContentUI() {
    const platform::ViewPtr& root = view();
    auto me = platform::sharedFrom(this);

    navigationView_ = std::make_shared<VeskBackTitleNavigationView>();
    navigationView_->configWithTitle(localizedText("strong_5x5"));
    navigationView_->setDelegate(std::static_pointer_cast<VeskBackTitleNavigationViewDelegate>(me));
    navigationView_->backButton()->setAccessibilityIdentifier("explain5x5.back");
    root->addSubview(navigationView_);
    navigationView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().left().right().equalTo(*root);
        make.height().equalTo(VeskScreen::statusBarAndNavigationBarHeight());
    });

    listView_ = std::make_shared<VeskBaseTableView>(platform::Rect(), platform::TableViewStyle::Plain);
    listView_->setBackgroundColor(platform::Color::clearColor());
    listView_->setShowsVerticalScrollIndicator(false);
    // Heights are worked out from each cell's constraints, as the texts wrap differently by
    // language and width. The 200 is merely the estimate for rows not yet measured.
    listView_->setRowHeight(platform::TableView::kAutomaticDimension);
    listView_->setEstimatedRowHeight(200);
    listView_->setAccessibilityIdentifier("explain5x5.list");
    listView_->registerCellFactory(VeskTrainExplainTableCell::kReuseIdentifier, [] {
        return VeskBaseTableViewCell::create<VeskTrainExplainTableCell>(platform::TableViewCellStyle::Default,
                                                                        VeskTrainExplainTableCell::kReuseIdentifier);
    });
    // Room for the last card to scroll clear of the back-to-top button.
    listView_->setTableFooterView(std::make_shared<platform::View>(
        platform::Rect{0, 0, VeskScreen::width(), 15 + kBackTopSide + 15 + VeskScreen::bottomSafeHeight()}));
    listView_->setDataSource(std::static_pointer_cast<platform::TableViewDataSource>(me));
    listView_->setDelegate(std::static_pointer_cast<platform::TableViewDelegate>(me));
    root->addSubview(listView_);
    listView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(navigationView_->mas_bottom());
        make.left().right().bottom().equalTo(*root);
    });

    backTopButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    setNormalImage(*backTopButton_, imageNamed("img_plan_back_top"));
    backTopButton_->setHidden(true);
    backTopButton_->setAccessibilityIdentifier("explain5x5.top");
    // The page owns the button and the button owns this handler, so a strong pointer here would
    // form a cycle and keep the page alive after it is dismissed.
    std::weak_ptr<VeskTrainExplainViewController> weak = me;
    backTopButton_->addTarget(
        [weak](platform::Control&, const platform::Event*) {
            if (auto page = weak.lock()) page->backToTopAction();
        },
        platform::kControlEventTouchUpInside);
    root->addSubview(backTopButton_);
    // Above the safe area the button covers the points from 20 to 80, while the list's footer
    // takes 15 + 60 + 15 = 90. At the end of the list the last card therefore stops 10 points
    // above the button.
    backTopButton_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.width().height().equalTo(kBackTopSide);
        make.trailing().equalTo(*root).offset(-15);
        make.bottom().equalTo(*root).offset(-(20 + VeskScreen::bottomSafeHeight()));
    });
}

void VeskTrainExplainViewController::back() { dismissViewControllerAnimated(true); }

// The button is not hidden here; that happens in scrollViewDidScroll as the animated offset falls
// back.
void VeskTrainExplainViewController::backToTopAction() { listView_->setContentOffset({0, 0}, true); }

void VeskTrainExplainViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The list gets its delegate before the button is made, so a scroll reported during
    // setContentUI would find a null pointer here.
    if (!backTopButton_) return;
    // The comparison is strict: with a list 700 points high the button is still hidden at offset
    // 700 and shows at 701.
    backTopButton_->setHidden(!(scrollView.contentOffset().y > scrollView.bounds().height()));
}

int64_t VeskTrainExplainViewController::numberOfRowsInSection(platform::TableView&, int64_t) {
    return static_cast<int64_t>(items_.size());
}

std::shared_ptr<platform::TableViewCell> VeskTrainExplainViewController::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
    // The identifier has to be the one registered in setContentUI, whose factory makes this cell
    // type; the cast relies on it.
    auto cell = std::dynamic_pointer_cast<VeskTrainExplainTableCell>(
        tableView.dequeueReusableCellWithIdentifier(VeskTrainExplainTableCell::kReuseIdentifier, indexPath));
    // For a row outside items_ the cell is returned as dequeued, without new texts or identifier,
    // instead of reading past the vector.
    if (indexPath.row >= 0 && indexPath.row < static_cast<int64_t>(items_.size())) {
        cell->configWithItem(items_[static_cast<size_t>(indexPath.row)]);
        cell->setAccessibilityIdentifier("explain5x5.card." + std::to_string(indexPath.row));
    }
    return cell;
}

// With header and footer kept to the table's smallest height, the space above the first card is in
// effect the cell's own 10 points.
std::optional<double> VeskTrainExplainViewController::heightForHeaderInSection(platform::TableView&, int64_t) {
    return platform::TableView::kSmallestHeight;
}

std::optional<double> VeskTrainExplainViewController::heightForFooterInSection(platform::TableView&, int64_t) {
    return platform::TableView::kSmallestHeight;
}
