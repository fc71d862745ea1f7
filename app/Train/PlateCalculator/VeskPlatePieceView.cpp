/*
 * Draws the end of the bar and rebuilds the plates on it. The constructor lays out the fixed parts
 * in a centred container, all placed from the point where the shaft ends and the sleeve begins.
 * showPlates then fills platesView, whose size comes from the blocks inside it: the first sets the
 * height, and the chain from first to last sets the width.
 */
#include "app/Train/PlateCalculator/VeskPlatePieceView.h"

#include "app/Tool/VeskColor.h"
#include "app/Tool/VeskViewAppearance.h"
#include "app/Train/PlateCalculator/VeskPlatePieceItemView.h"
#include "platform/ui/ConstraintMaker.h"

using platform::ConstraintMaker;

namespace {
constexpr double kShaftHeight = 15;
constexpr double kSleeveHeight = 20;
constexpr double kCollarWidth = 17;
constexpr double kCollarHeight = 32;
constexpr double kCollarOverlap = 8;
// The collar reaches 17 - 8 = 9 points past the shaft end, so starting at 11 leaves a 2 point gap,
// the same as between plates. Seven plates take 7 × 25 + 6 × 2 = 187 points and end at 198, just
// inside the 200 point sleeve.
constexpr double kPlatesStart = 11;  // after the shaft end's end
}  // namespace

VeskPlatePieceView::VeskPlatePieceView(const platform::Rect& frame) : platform::View(frame) {
    leftPoleView_ = std::make_shared<VeskPlatePoleView>();
    leftPoleView_->topView()->setBackgroundColor(colorWithHexString("#646464"));
    leftPoleView_->bottomView()->setBackgroundColor(colorWithHexString("464646"));
    rightPoleView_ = std::make_shared<VeskPlatePoleView>();
    rightPoleView_->topView()->setBackgroundColor(colorWithHexString("#A6A6A6"));
    rightPoleView_->bottomView()->setBackgroundColor(colorWithHexString("#8F8F8F"));
    middleView_ = std::make_shared<platform::View>();
    middleView_->setBackgroundColor(colorWithHexString("#686868"));
    VeskAppearance::setCornerRadius(*middleView_, 2.5);
    containerView_ = std::make_shared<platform::View>();
    platesView_ = std::make_shared<platform::View>();

    addSubview(containerView_);
    containerView_->addSubview(leftPoleView_);
    containerView_->addSubview(rightPoleView_);
    // Added after both poles so that the collar covers the joint between them.
    containerView_->addSubview(middleView_);
    containerView_->addSubview(platesView_);

    containerView_->mas_makeConstraints([&](ConstraintMaker& make) { make.center().equalTo(this); });
    leftPoleView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(containerView_.get());
        make.centerY().equalTo(containerView_.get());
        make.width().equalTo(kShaftWidth);
        make.height().equalTo(kShaftHeight);
    });
    rightPoleView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(leftPoleView_->mas_trailing());
        // Closes the horizontal chain, which makes the container 57 + 200 = 257 points wide and
        // lets it be centred without a width of its own.
        make.trailing().equalTo(containerView_.get());
        make.centerY().equalTo(containerView_.get());
        make.width().equalTo(kSleeveWidth);
        make.height().equalTo(kSleeveHeight);
    });
    middleView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(leftPoleView_->mas_trailing()).offset(-kCollarOverlap);
        make.centerY().equalTo(containerView_.get());
        make.width().equalTo(kCollarWidth);
        make.height().equalTo(kCollarHeight);
    });
    platesView_->mas_makeConstraints([&](ConstraintMaker& make) {
        make.leading().equalTo(leftPoleView_->mas_trailing()).offset(kPlatesStart);
        make.top().bottom().equalTo(containerView_.get());
    });
}

void VeskPlatePieceView::showPlates(const VeskPlateList& plates) {
    // A copy of the list, so removing blocks does not disturb the loop that walks it.
    const auto blocks = platesView_->subviews();
    for (const auto& block : blocks) block->removeFromSuperview();
    if (plates.empty()) return;
    std::shared_ptr<VeskPlatePieceItemView> previous;
    for (size_t i = 0; i < plates.size(); ++i) {
        // The same model can appear several times in the list, once per physical plate, and each
        // entry gets its own block.
        auto block = std::make_shared<VeskPlatePieceItemView>(plates[i]);
        platesView_->addSubview(block);
        auto* area = platesView_.get();
        block->mas_makeConstraints([&](ConstraintMaker& make) {
            make.width().equalTo(VeskPlatePieceItemView::kWidth);
            make.height().equalTo(plates[i]->pieceHeight);
            make.centerY().equalTo(area);
            if (i == 0) {
                make.leading().equalTo(area);
                // The first plate alone gives the area its height, which relies on the list being
                // heaviest first: a taller plate further out would stick out of the area.
                make.top().bottom().equalTo(area);
            } else {
                make.leading().equalTo(previous->mas_trailing()).offset(kPlateGap);
            }
            // The last plate closes the width: two plates give 25 + 2 + 25 = 52. A single plate is
            // both first and last.
            if (i + 1 == plates.size()) make.trailing().equalTo(area);
        });
        previous = block;
    }
}
