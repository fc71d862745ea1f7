// The five-by-five explanation: its six cards with the accent bar and heading insets, the fourth card's two
// sub-headings, the back-to-top button around the list's own height, and the right-to-left alignment.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/plans/VeskTrainExplainViewController.h"
#include "tests/app/plans/VeskPlanActionsFixture.h"

namespace {

// Both helpers build on one stack: show() presents the page full screen over an empty root
// controller, and card() then fetches one card from the list of that page. A test calls show()
// first and may ask for cards in whatever order it likes, because card() scrolls the list itself.
class VeskTrainExplain : public VeskPlanActionsFixture {
protected:
    std::shared_ptr<VeskTrainExplainViewController> show() {
        auto presenter = std::make_shared<platform::ViewController>();
        stack_ = platform::NavigationController::make<platform::NavigationController>(presenter);
        platform::setRootViewController(window(), stack_);
        auto page = platform::ViewController::make<VeskTrainExplainViewController>();
        page->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
        stack_->presentViewController(page, true);
        settle(1);
        return page;
    }
    static std::shared_ptr<VeskTrainExplainTableCell> card(VeskTrainExplainViewController& page, int64_t row) {
        // The row is brought to the top and laid out first, so that its cell exists and its frames
        // are final when read. The cast gives null for a missing cell or another class, which the
        // callers assert on.
        page.listView()->scrollToRowAtIndexPath({0, row}, platform::TableViewScrollPosition::Top, false);
        page.view()->layoutIfNeeded();
        return std::dynamic_pointer_cast<VeskTrainExplainTableCell>(page.listView()->cellForRowAtIndexPath({0, row}));
    }
};

TEST_F(VeskTrainExplain, SixCardsWithTheBarAndInsetsAndTheFourthWithTwoSubHeadings) {
    auto page = show();
    ASSERT_EQ(page->items().size(), 6u);
    EXPECT_EQ(page->items()[4].title, localizedText("rest_timer"));
    keepPNG("plans-five-by-five");
    for (int64_t row = 0; row < 6; ++row) {
        auto cell = card(*page, row);
        ASSERT_TRUE(cell) << row;
        // The first card is the one without the accent bar. Its title starts at 15, and the bar
        // moves the other titles 12 further in, to 27.
        const bool bar = row != 0;
        EXPECT_EQ(cell->signView()->isHidden(), !bar) << row;
        EXPECT_NEAR(cell->titleLabel()->frame().minX(), bar ? 27 : 15, 0.5) << row;
        EXPECT_EQ(cell->titleLabel()->textAlignment(), platform::TextAlignment::Left);
        // The fourth card's labels alternate: sub-heading at 0, paragraph at 1, sub-heading at 2,
        // paragraph at 3. The second sub-heading must keep more than 14 points from the paragraph
        // above it.
        if (row == 3) {
            ASSERT_EQ(cell->textLabels().size(), 4u);
            EXPECT_EQ(cell->textLabels()[0]->text(), localizedText("strong_faq_4_subtitle_1"));
            EXPECT_EQ(cell->textLabels()[2]->text(), localizedText("strong_faq_4_subtitle_2"));
            EXPECT_GT(cell->textLabels()[2]->frame().minY(), cell->textLabels()[1]->frame().maxY() + 14);
        } else {
            ASSERT_EQ(cell->textLabels().size(), 1u) << row;
        }
    }
}

TEST_F(VeskTrainExplain, TheBackToTopButtonShowsOnlyBeyondTheListsHeightAndItsTapScrollsUp) {
    auto page = show();
    auto& list = *page->listView();
    const double height = list.bounds().height();
    // The two offsets, height and height + 1, pin the comparison as strictly greater: a button
    // that already appeared at the height itself would fail.
    list.setContentOffset({0, height});
    EXPECT_TRUE(page->backTopButton()->isHidden()) << "at exactly the list's height";
    list.setContentOffset({0, height + 1});
    EXPECT_FALSE(page->backTopButton()->isHidden());
    tap("explain5x5.top");
    settle(1);
    EXPECT_EQ(list.contentOffset().y, 0);
    EXPECT_TRUE(page->backTopButton()->isHidden());
}

TEST_F(VeskTrainExplain, RightToLeftAlignsEveryHeadingAndParagraphRight) {
    // The language and the view direction are set before the page is made, so its views are built
    // right to left from the start.
    setAppLanguage("ar");
    RBInternationalHandler::applyViewDirection();
    auto page = show();
    keepPNG("plans-five-by-five-rtl");
    // Row 0 has a single paragraph and no bar, row 3 has four labels and a bar, so both card
    // layouts are checked.
    for (int64_t row : {0, 3}) {
        auto cell = card(*page, row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->textAlignment(), platform::TextAlignment::Right);
        for (const auto& label : cell->textLabels()) EXPECT_EQ(label->textAlignment(), platform::TextAlignment::Right);
    }
    // The bar stands at the card's leading edge, the right.
    auto cell = card(*page, 1);
    EXPECT_NEAR(cell->signView()->frame().maxX(), cell->bgView()->bounds().width() - 15, 0.5);
}

}  // namespace
