// The photo editor on a presented navigation stack in a headless window: fitting, quarter turns, restore,
// the zoom steps, the crop handed on, back, and the mirrored layout in Arabic.
#include "app/Tool/Gallery/VeskEditPhotoViewController.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/shell/VeskBaseNavigationController.h"
#include "platform/host/ViewQuery.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "tests/app/Tool/VeskAppUiFixture.h"

namespace {

using platform::Image;
using platform::ImageOrientation;
using platform::RGBA8;

// Packed as alpha, red, green, blue from the high byte down, so kRedPixel reads back from a crop
// as RGBA8{255, 0, 0, 255}.
constexpr uint32_t kRedPixel = 0xFFFF0000, kGreenPixel = 0xFF00FF00, kBluePixel = 0xFF0000FF, kYellowPixel = 0xFFFFFF00;

// A w × h picture in four coloured quarters: red, green over blue, yellow.
Image::Ptr quarters(int w, int h, ImageOrientation orientation = ImageOrientation::Up) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] =
                y < h / 2 ? (x < w / 2 ? kRedPixel : kGreenPixel) : (x < w / 2 ? kBluePixel : kYellowPixel);
    // The pixels are stored as given and the orientation is only attached, so 300 × 200 marked
    // Right shows as 200 × 300.
    return Image::fromPixels(w, h, std::move(pixels), 1, orientation);
}

// Keeps a bare root controller for the editor's navigation stack to be presented on, and collects
// in results what the editor hands back.
class EditPhoto : public VeskAppUiFixture {
protected:
    void SetUp() override {
        VeskAppUiFixture::SetUp();
        host_ = std::make_shared<platform::ViewController>();
        platform::setRootViewController(window(), host_);
        drain();
    }
    void TearDown() override {
        // The window comes from the base fixture, so the root is taken off it before the base is
        // torn down.
        platform::setRootViewController(window(), nullptr);
        host_.reset();
        VeskAppUiFixture::TearDown();
    }
    std::shared_ptr<VeskEditPhotoViewController> open(Image::Ptr photo) {
        auto editor = std::make_shared<VeskEditPhotoViewController>();
        editor->setPhotoImage(std::move(photo));
        editor->setEditedImageBlock([this](const Image::Ptr& image) { results.push_back(image); });
        auto stack = std::make_shared<VeskBaseNavigationController>(editor);
        stack->setModalPresentationStyle(platform::ModalPresentationStyle::FullScreen);
        host_->presentViewController(stack, false);
        // Even an unanimated presentation gets clock time to finish, and the layout pass settles
        // the frames before a test reads them.
        advance(0.5);
        window()->layoutIfNeeded();
        return editor;
    }

    std::shared_ptr<platform::ViewController> host_;
    std::vector<Image::Ptr> results;
};

TEST_F(EditPhoto, FitsTheShorterSideToTheSquareAndCentresThePhoto) {
    auto square = open(quarters(400, 400));
    EXPECT_DOUBLE_EQ(square->width(), 335);
    EXPECT_EQ(square->imageView()->bounds().size, (platform::Size{335, 335}));
    EXPECT_EQ(square->griddingView()->frame().size, (platform::Size{335, 335}));
    // The first editor has to be gone before the host presents the second.
    host_->dismissViewControllerAnimated(false);
    advance(0.5);

    auto tall = open(quarters(200, 400));
    // The shorter side, 200, grows to 335, a factor of 1.675, so the longer side becomes 400 ×
    // 1.675 = 670.
    EXPECT_EQ(tall->scrollView()->contentSize(), (platform::Size{335, 670}));
    // The middle of the photo in the middle of the square.
    const platform::Rect squareInScroll =
        tall->scrollView()->convertRectFromView(tall->griddingView()->frame(), tall->view().get());
    EXPECT_NEAR(squareInScroll.center().y, 335, 0.5);
    EXPECT_FALSE(tall->navigationController()->interactivePopGestureRecognizer()->isEnabled());
}

TEST_F(EditPhoto, TurnsCountFromFourAndAlwaysStartFromTheUprightPhoto) {
    // Stored turned a quarter: shown, and so turned, as the person saw it.
    auto editor = open(quarters(300, 200, ImageOrientation::Right));
    EXPECT_EQ(editor->originalImage()->orientation(), ImageOrientation::Up);
    EXPECT_EQ(editor->originalImage()->size(), (platform::Size{200, 300}));
    EXPECT_TRUE(editor->restoreBtn()->isHidden());

    editor->leftRotateBtnAction();
    // The count starts at 4 and a left turn adds one. Both 4 and 8 stand for the upright photo, so
    // three more turns bring the original back.
    EXPECT_EQ(editor->startAngle(), 5);
    EXPECT_EQ(editor->photoImage()->size(), (platform::Size{300, 200}));
    EXPECT_EQ(editor->imageView()->bounds().size.height, 335);
    EXPECT_FALSE(editor->restoreBtn()->isHidden());
    const auto left = editor->photoImage();
    for (int i = 0; i < 3; ++i) editor->leftRotateBtnAction();
    EXPECT_EQ(editor->startAngle(), 8);
    // Image pointers are compared, so this asks for the very same object and not for an equal
    // copy.
    EXPECT_EQ(editor->photoImage(), editor->originalImage());
    // A full circle leaves restore visible although the photo looks untouched again.
    EXPECT_FALSE(editor->restoreBtn()->isHidden());
    editor->leftRotateBtnAction();
    EXPECT_EQ(editor->photoImage(), left) << "each turned picture is made once";

    editor->restoreBtnAction();
    EXPECT_EQ(editor->startAngle(), 4);
    EXPECT_TRUE(editor->restoreBtn()->isHidden());
    // Four right turns end at 4 again, the count of the upright photo, not at 0.
    for (int i = 0; i < 4; ++i) editor->rightRotateBtnAction();
    EXPECT_EQ(editor->startAngle(), 4);
    EXPECT_EQ(editor->photoImage(), editor->originalImage());
    // A left turn shows the photo a quarter turn counter-clockwise: its top-right quarter comes to the top left.
    editor->leftRotateBtnAction();
    // upright() applies the orientation to the pixels, so pixelAt reads what is seen. In the
    // 200-wide original (195, 5) moves to about (5, 4); one pixel off does not matter inside a
    // solid quarter.
    const auto turned = editor->photoImage()->upright();
    EXPECT_EQ(turned->pixelAt(5, 5), editor->originalImage()->pixelAt(195, 5));
}

TEST_F(EditPhoto, DoubleTapsStepTheZoomAndGesturesShowOrHideRestore) {
    auto editor = open(quarters(400, 300));
    auto& scroll = *editor->scrollView();
    std::vector<double> steps;
    for (int i = 0; i < 3; ++i) {
        editor->doubleTapAction();
        advance(0.5);
        steps.push_back(scroll.zoomScale());
    }
    EXPECT_EQ(steps, (std::vector<double>{2, 3, 1}));
    // A zoom between two steps goes on to 3 and does not wrap to 1.
    scroll.setZoomScale(2.5);
    editor->doubleTapAction();
    advance(0.5);
    EXPECT_DOUBLE_EQ(scroll.zoomScale(), 3);

    // A zoom that ends at 1 hides restore; a drag shows it again, also at zoom 1.
    scroll.setZoomScale(1, true);
    advance(0.5);
    EXPECT_TRUE(editor->restoreBtn()->isHidden());
    // Fitted to 335 high, the 400 × 300 photo is about 447 wide, which leaves some 112 points to
    // drag sideways at zoom 1.
    driver().drag(platform::ViewQuery::identifier("editPhoto.scroll"), {-60, 0});
    advance(1);
    EXPECT_FALSE(editor->restoreBtn()->isHidden());
}

TEST_F(EditPhoto, DoneHandsOnWhatLiesInsideTheSquareAtOnePixelPerPoint) {
    auto editor = open(quarters(400, 600));
    // The photo is 502.5 high here and starts centred at offset 83.75, which puts its colour edge
    // at 167.5 in the square. The drag has to move that edge below 190, where a check further down
    // expects red.
    driver().drag(platform::ViewQuery::identifier("editPhoto.scroll"), {0, 40});
    advance(2);
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("editPhoto.done")));
    advance(0.5);
    ASSERT_EQ(results.size(), 1u);
    const auto& crop = results[0];
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->pixelWidth(), 335);
    EXPECT_EQ(crop->pixelHeight(), 335);
    // Done leaves the editor on screen, so the crop can be compared with what the window still
    // shows inside the square.
    const platform::Rect square = editor->griddingView()->frame();
    for (double fy : {1.0 / 6, 5.0 / 6})
        for (double fx : {1.0 / 6, 5.0 / 6}) {
            // The sixths give 55 and 279, one sample in each quarter and well away from the colour
            // edges; the added 0.5 reads the middle of a point.
            const int x = static_cast<int>(335 * fx), y = static_cast<int>(335 * fy);
            EXPECT_EQ(crop->pixelAt(x, y), colorAt({square.minX() + x + 0.5, square.minY() + y + 0.5})) << x << "," << y;
        }
    // The photo was dragged down: the top quarters fill more of the square than the bottom ones.
    EXPECT_EQ(crop->pixelAt(10, 190), (RGBA8{255, 0, 0, 255}));
    EXPECT_TRUE(host_->presentedViewController()) << "the receiver closes the editor";
    keepPNG("edit-photo-en");
}

TEST_F(EditPhoto, BackDismissesThePresentedStackWithoutAResult) {
    open(quarters(300, 300));
    ASSERT_TRUE(driver().tap(platform::ViewQuery::identifier("editPhoto.back")));
    advance(1);
    EXPECT_FALSE(host_->presentedViewController());
    EXPECT_TRUE(results.empty());
}

TEST_F(EditPhoto, MirrorsTheTurnButtonsAndTheBackArrowInArabic) {
    // Set before the editor is made, so that its first layout is already the mirrored one.
    setAppLanguage("ar");
    auto editor = open(quarters(300, 400));
    const platform::Rect scroll = editor->scrollView()->frame();
    // The turn buttons trade sides: the left one now ends at the right edge of the scroll view.
    EXPECT_DOUBLE_EQ(editor->leftRotateBtn()->frame().maxX(), scroll.maxX());
    EXPECT_DOUBLE_EQ(editor->rightRotateBtn()->frame().minX(), scroll.minX());
    EXPECT_GT(driver().byId("editPhoto.back")->frame().minX(), 300);
    editor->leftRotateBtnAction();
    window()->layoutIfNeeded();
    keepPNG("edit-photo-ar");
}

}  // namespace
