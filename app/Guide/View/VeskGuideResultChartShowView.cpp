/*
 * Assembles the chart card and draws it one main-queue turn later, because the title's width
 * depends on where the drawn chart puts its bubble.
 */
#include "app/Guide/View/VeskGuideResultChartShowView.h"

#include "app/Guide/VeskUserGoalModel.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskTextMeasure.h"
#include "app/data/VeskDataManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Window.h"

std::shared_ptr<VeskGuideResultChartShowView> VeskGuideResultChartShowView::make() {
    auto view = std::make_shared<VeskGuideResultChartShowView>();
    view->chartView_ = std::make_shared<VeskGuideChartView>();
    view->chartView_->setAccessibilityIdentifier("guide.result.chart");
    view->addSubview(view->chartView_);
    view->chartView_->mas_makeConstraints([&](platform::ConstraintMaker& make) { make.edges().equalTo(view.get()); });
    view->titleLabel_ = std::make_shared<platform::Label>();
    view->titleLabel_->setNumberOfLines(0);
    view->titleLabel_->setTextColor(platform::Color::blackColor());
    view->titleLabel_->setTextAlignment(platform::TextAlignment::Left);
    view->titleLabel_->setAccessibilityIdentifier("guide.result.chartTitle");
    view->addSubview(view->titleLabel_);
    std::weak_ptr<VeskGuideResultChartShowView> weak = view;
    // The delay gives the caller time to add the card to a page. The weak pointer means a card
    // dropped before then is not drawn.
    platform::DispatchQueue::main().async([weak] {
        if (auto card = weak.lock()) card->draw();
    });
    return view;
}

void VeskGuideResultChartShowView::draw() {
    // Lays out the whole window first, since the chart needs its real size to draw.
    if (auto root = window()) root->layoutIfNeeded();
    chartView_->startDraw();
    const std::string name = VeskUserGoalModel::initWithGoal(VeskDataManager::getUserSelectGoal()).goalName;
    // The layer is read after startDraw, and without one the card's full width is used.
    const auto bubble = chartView_->afterBgLayer() ? chartView_->afterBgLayer()->frame().minX() : bounds().width();
    // With the bubble at 231 the title is 200 wide, running from 21 to 221 and leaving 10 free.
    // The lower bound prevents a negative width.
    const double width = std::max(0.0, bubble - 31);
    titleLabel_->setFont(getMaxFontWithWidth(name, width, veskFontOf(11, 14)));
    titleLabel_->setText(name);
    const double height = titleLabel_->sizeThatFits({width, 1e6}).height;
    titleLabel_->setFrame({21, 18, width, height});
}
