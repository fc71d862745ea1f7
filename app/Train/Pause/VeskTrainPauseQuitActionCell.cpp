/*
 * Turns a row code and a sheet code into the look of one choice. setContentUI builds the box and
 * both labels but leaves the labels without constraints; configWithActionType then fills in texts
 * and colours and picks one of two vertical layouts. In both layouts the constraints run unbroken
 * from the top of the box to its bottom, which is what lets a self-sizing row find its height.
 */
#include "app/Train/Pause/VeskTrainPauseQuitActionCell.h"

#include "app/Tool/RBInternationalHandler.h"
#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskFont.h"
#include "app/Tool/VeskLocalizedText.h"
#include "app/Tool/VeskViewAppearance.h"
#include "platform/foundation/TextCase.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {

// The key serves twice, for the localized title and as the tail of the accessibility identifier,
// so renaming one changes both: code 1 gives "pauseQuit.restart".
const char* titleKey(int64_t code) {
    switch (code) {
        case 0:
            return "away_for_a_while";
        case 1:
            return "restart";
        case 2:
            return "quit";
        case 3:
            return "resume";
        case 4:
            return "finish_and_save";
        default:
            return "";
    }
}

// The sub-title of a row on a sheet; none for the one-line rows.
const char* subTitleKey(int64_t code, int64_t pageType) {
    // A null result means a one-line row, and configWithActionType chooses its layout by it. Quit
    // has a sub-title on the quit sheet (page 1) but none on the pause sheet.
    switch (code) {
        case 0:
            return "away_for_a_while_tip";
        case 2:
            return pageType == 1 ? "quit_progress_tip" : nullptr;
        case 4:
            return "finish_progress_save_tip";
        default:
            return nullptr;
    }
}

}  // namespace

// Must run before configWithActionType, which uses the box and labels created here without
// checking them.
void VeskTrainPauseQuitActionCell::setContentUI() {
    VeskBaseTableViewCell::setContentUI();
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    auto alignment =
        RBInternationalHandler::isNeedRTL() ? platform::TextAlignment::Right : platform::TextAlignment::Left;
    bgView_ = std::make_shared<platform::View>();
    VeskAppearance::setCornerRadius(*bgView_, 12);
    contentView()->addSubview(bgView_);
    auto* content = contentView().get();
    bgView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.top().bottom().equalTo(content);
        make.leading().equalTo(content).offset(20);
        make.trailing().equalTo(content).offset(-20);
    });
    titleLabel_ = std::make_shared<platform::Label>();
    titleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitBold), 20));
    // Zero lines means no limit, so a long translation wraps and the row grows with it.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(alignment);
    bgView_->addSubview(titleLabel_);
    subTitleLabel_ = std::make_shared<platform::Label>();
    subTitleLabel_->setFont(veskFontOf(static_cast<int64_t>(VeskFont::OutfitLight), 15));
    subTitleLabel_->setTextColor(platform::Color::whiteColor());
    subTitleLabel_->setNumberOfLines(0);
    subTitleLabel_->setTextAlignment(alignment);
    bgView_->addSubview(subTitleLabel_);
}

void VeskTrainPauseQuitActionCell::configWithActionType(int64_t actionType, int64_t pageType) {
    titleLabel_->setText(platform::text::uppercase(localizedText(titleKey(actionType))));
    setAccessibilityIdentifier(std::string("pauseQuit.") + titleKey(actionType));
    bool resume = actionType == 3;
    bgView_->setBackgroundColor(resume ? platform::Color::whiteColor()
                                       : platform::Color::blackColor().withAlphaComponent(0.3));
    titleLabel_->setTextColor(resume ? colorWithHexString("#354AD8") : platform::Color::whiteColor());
    const char* sub = subTitleKey(actionType, pageType);
    subTitleLabel_->setHidden(!sub);
    subTitleLabel_->setText(sub ? localizedText(sub) : "");
    // The away row's tip is kept to a single line and shrinks its font to fit the width, where
    // other sub-titles wrap.
    subTitleLabel_->setAdjustsFontSizeToFitWidth(actionType == 0);
    if (actionType == 0) subTitleLabel_->setNumberOfLines(1);
    auto* box = bgView_.get();
    // With no sub-title the title alone spans the box: a title 25 high gives 26 + 25 + 26 = 77.
    if (!sub) {
        titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
            make.top().equalTo(box).offset(26);
            make.bottom().equalTo(box).offset(-26);
            make.leading().equalTo(box).offset(20);
            make.trailing().equalTo(box).offset(-20);
        });
        // Remaking with an empty block drops constraints from an earlier configuration, so the
        // hidden label cannot still stretch the box.
        subTitleLabel_->mas_remakeConstraints([](ConstraintMaker&) {});
        return;
    }
    titleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(box).offset(19);
        make.leading().equalTo(box).offset(20);
        make.trailing().equalTo(box).offset(-20);
    });
    // The sub-title closes the chain to the bottom of the box. A title 25 high over a tip 19 high
    // gives 19 + 25 + 1 + 19 + 19 = 83.
    subTitleLabel_->mas_remakeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(titleLabel_->mas_bottom()).offset(1);
        make.leading().trailing().equalTo(titleLabel_.get());
        make.bottom().equalTo(box).offset(-19);
    });
}
