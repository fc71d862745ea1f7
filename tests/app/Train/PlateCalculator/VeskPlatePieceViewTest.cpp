/*
 * Lays out the drawing of one bar end and measures its parts, in left-to-right and right-to-left
 * languages. Each case shows a list of plates, then converts the frames of shaft, collar, sleeve
 * and blocks into the piece view's coordinates and checks them as distances outward from the
 * shaft's end, so one set of numbers serves both directions. A separate test checks the text and
 * colours of a single block.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Train/PlateCalculator/VeskPlateModel.h"
#include "app/Train/PlateCalculator/VeskPlatePieceItemView.h"
#include "app/Train/PlateCalculator/VeskPlatePieceView.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using Piece = VeskPlatePieceView;
using platform::Rect;

// The order of the plates matters: the first one stands next to the collar and sets the height of
// the plate area.
struct DrawCase {
    const char* name;
    std::vector<float> side;  // kilograms, from the collar outward
    const char* language;
};

class PlateDrawing : public VeskAppUiFixture, public ::testing::WithParamInterface<DrawCase> {
protected:
    // A frame in the piece view's coordinates.
    Rect inPiece(const platform::View& view) const { return view.convertRectToView(view.bounds(), piece_.get()); }
    std::shared_ptr<Piece> piece_;
};

TEST_P(PlateDrawing, PlatesStandOnTheSleeveFromTheCollarOutward) {
    const auto& c = GetParam();
    const bool rtl = std::string(c.language) == "ar";
    setAppLanguage(c.language);
    piece_ = std::make_shared<Piece>(Rect{0, 100, 375, 200});
    root()->addSubview(piece_);
    piece_->leftPoleView()->numLabel()->setText("20");
    // A result from before is replaced, not added to.
    piece_->showPlates({std::make_shared<VeskPlateModel>(5, 1), std::make_shared<VeskPlateModel>(5, 1)});
    // Built with unit 1 given outright, so heights and colours do not depend on the user's unit.
    VeskPlateList plates;
    for (float w : c.side) plates.push_back(std::make_shared<VeskPlateModel>(w, 1));
    piece_->showPlates(plates);
    root()->layoutIfNeeded();

    const Rect shaft = inPiece(*piece_->leftPoleView());
    const Rect sleeve = inPiece(*piece_->rightPoleView());
    const Rect collar = inPiece(*piece_->middleView());
    const Rect bar = inPiece(*piece_->containerView());
    // The width is the shaft's 57 plus the sleeve's 200; in a view 375 wide that leaves 59 on
    // either side.
    EXPECT_EQ(bar.size.width, 257);
    EXPECT_DOUBLE_EQ(bar.origin.x, (375 - 257) / 2.0);
    EXPECT_EQ(shaft.size, (platform::Size{57, 15}));
    EXPECT_EQ(sleeve.size, (platform::Size{200, 20}));
    EXPECT_EQ(collar.size, (platform::Size{17, 32}));
    const double axis = 100;  // the piece view's middle
    // Half of each part's own height is added to its top, so parts 15, 20 and 32 high all centre
    // on the same line.
    EXPECT_DOUBLE_EQ(shaft.origin.y + 7.5, axis);
    EXPECT_DOUBLE_EQ(sleeve.origin.y + 10, axis);
    EXPECT_DOUBLE_EQ(collar.origin.y + 16, axis);
    // Distances outward from the shaft end's end, in either direction.
    const double shaftEnd = rtl ? shaft.origin.x : shaft.origin.x + shaft.size.width;
    // Right to left, the near edge of a part is its right one, so the distance runs from there
    // back to the shaft's left end.
    auto outward = [&](const Rect& r) { return rtl ? shaftEnd - (r.origin.x + r.size.width) : r.origin.x - shaftEnd; };
    // The collar starts 8 before the shaft's end and is 17 wide, so it reaches 9 beyond it. That
    // is where the 11 for the first block comes from: 9 plus a gap of 2.
    EXPECT_DOUBLE_EQ(outward(collar), -8);
    EXPECT_DOUBLE_EQ(outward(sleeve), 0);

    const auto& blocks = piece_->platesView()->subviews();
    // Two plates were shown before this list, so blocks left over from them would make the count
    // too high.
    ASSERT_EQ(blocks.size(), plates.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        auto* block = dynamic_cast<VeskPlatePieceItemView*>(blocks[i].get());
        ASSERT_TRUE(block);
        EXPECT_EQ(block->plate(), plates[i]);
        const Rect r = inPiece(*block);
        EXPECT_EQ(r.size.width, 25);
        EXPECT_EQ(r.size.height, plates[i]->pieceHeight);
        EXPECT_DOUBLE_EQ(r.origin.y + r.size.height / 2, axis) << "centred on the bar's axis";
        EXPECT_DOUBLE_EQ(outward(r), 11 + 27.0 * i) << "2 after the collar, then 2 apart";
        // The face covers the lower half of the block, 1.5 in from the left, right and bottom
        // edges. A 20 kg block 110 high has a face of 55 - 1.5 = 53.5, from 55 down to 108.5.
        const Rect face = block->frontView()->frame();
        EXPECT_DOUBLE_EQ(face.origin.x, 1.5);
        EXPECT_DOUBLE_EQ(face.size.width, 22);
        EXPECT_DOUBLE_EQ(face.origin.y + face.size.height, r.size.height - 1.5);
        EXPECT_DOUBLE_EQ(face.size.height, plates[i]->pieceHeight / 2 - 1.5);
    }
    if (!plates.empty()) {
        EXPECT_EQ(bar.size.height, plates[0]->pieceHeight) << "the plate area takes the first plate's height";
        const Rect last = inPiece(*blocks.back());
        const double sleeveEnd = rtl ? sleeve.origin.x : sleeve.origin.x + sleeve.size.width;
        // The seventh block starts at 11 + 27 * 6 = 173 and ends at 198 on a sleeve of 200. An
        // eighth would end at 225, past the sleeve, so a change to the widths or gaps has to keep
        // seven in mind.
        if (plates.size() == 7) {
            const double gap = rtl ? last.origin.x - sleeveEnd : sleeveEnd - (last.origin.x + last.size.width);
            EXPECT_DOUBLE_EQ(gap, 2) << "seven blocks end 2 before the sleeve's end";
        }
    }
    keepPNG(std::string("plate-drawing-") + c.name + "-" + c.language);
}

// Both directions share the lists for no plates, three plates and seven, so a mirrored layout is
// checked at its limits too.
INSTANTIATE_TEST_SUITE_P(Plates, PlateDrawing,
                         ::testing::Values(DrawCase{"Empty", {}, "en"}, DrawCase{"One20", {20}, "en"},
                                           DrawCase{"SteppingDown", {25, 10, 2.5f}, "en"},
                                           DrawCase{"Seven", {25, 25, 20, 15, 10, 5, 2.5f}, "en"},
                                           DrawCase{"EmptyRtl", {}, "ar"},
                                           DrawCase{"SteppingDownRtl", {25, 10, 2.5f}, "ar"},
                                           DrawCase{"SevenRtl", {25, 25, 20, 15, 10, 5, 2.5f}, "ar"}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlateBlock : public VeskAppUiFixture {};

TEST_F(PlateBlock, APlateBlockWritesItsWeightInItsColours) {
    VeskPlatePieceItemView block(std::make_shared<VeskPlateModel>(2.5f, 1));
    EXPECT_EQ(block.numLabel()->text(), "2.5");
    EXPECT_EQ(block.numLabel()->textColor(), platform::Color::whiteColor());
    // The plate's main colour fills the block behind, and its darker shade the face in front.
    EXPECT_EQ(block.backView()->backgroundColor(), platform::Color::fromRGB24(0xC84040));
    EXPECT_EQ(block.frontView()->backgroundColor(), platform::Color::fromRGB24(0xB51E1E));
    VeskPlatePieceItemView twenty(std::make_shared<VeskPlateModel>(20, 1));
    EXPECT_EQ(twenty.numLabel()->text(), "20");
}

}  // namespace
