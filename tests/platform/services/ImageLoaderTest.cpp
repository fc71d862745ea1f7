// The image loader: the placeholder first, then the picture from the network or a file on the main queue,
// kept in memory and on disk so a second view gets it without asking the server; a reused view drops what it
// asked before; an address that gives no picture leaves the placeholder with an error.
#include "platform/services/ImageLoader.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/ImageContext.h"
#include "platform/graphics/Painter.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/LoopbackServer.h"

using namespace platform;
using testsupport::runMainLoopUntil;

namespace {

// Encodes a 4 by 4 square of one colour, so a test can tell which picture arrived from a single
// pixel: red reads r 255, blue reads r 0 and b 255.
std::string pngOf(const Color& color) {
    auto image = ImageContext::draw({4, 4}, true, 1, [&](Painter& p) {
        p.setFillColor(color);
        p.fillRect({0, 0, 4, 4});
    });
    auto data = ImageCodec::encodePNG(*image);
    return data->toString();
}

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main run loop and the loader are shared by the whole process, so both are reset here
        // and again in TearDown; otherwise queued work or cached pictures could pass from one test
        // to the next.
        RunLoop::main().resetForTesting();
        ImageLoader::resetForTesting();
        server_.route("GET", "/red.png", LoopbackRoute::text(pngOf(Color::redColor()), 200, "image/png"));
        server_.route("GET", "/slow.png", [](const testsupport::LoopbackRequest&) {
            auto route = LoopbackRoute::text(pngOf(Color::blueColor()), 200, "image/png");
            // A held route keeps its answer back until server_.release(), which lets a test decide
            // when the slow picture arrives.
            route.held = true;
            return route;
        });
        server_.route("GET", "/text", LoopbackRoute::text("not a picture"));
    }
    void TearDown() override {
        server_.stop();
        ImageLoader::resetForTesting();
        RunLoop::main().resetForTesting();
    }
    // Loads into the view and waits for the completion; answers the picture's top-left red channel (-1: none).
    int load(const std::shared_ptr<ImageView>& view, const std::string& url, std::optional<Error>* error = nullptr) {
        // The completion captures these locals by reference, so load has to wait for it before
        // returning. The wait also runs the main loop, on which the completion is expected.
        bool done = false;
        bool onMain = false;
        ImageLoader::shared().setImage(view, url, placeholder_, [&](Image::Ptr, const std::optional<Error>& e) {
            done = true;
            onMain = RunLoop::isMainThread();
            if (error) *error = e;
        });
        EXPECT_TRUE(runMainLoopUntil([&] { return done; }));
        EXPECT_TRUE(onMain);
        // The placeholder is recognized by pointer, not by its pixels. A blue picture answers 0,
        // so -1 stays free to mean that no picture replaced the placeholder.
        return view->image() && view->image() != placeholder_ ? view->image()->pixelAt(0, 0).r : -1;
    }

    using LoopbackRoute = testsupport::LoopbackRoute;
    testsupport::CurrentSandbox sandbox_;
    testsupport::LoopbackServer server_;
    Image::Ptr placeholder_ = ImageContext::draw({1, 1}, true, 1, [](Painter&) {});
};

TEST_F(ImageLoaderTest, ThePlaceholderShowsUntilThePictureArrivesAndTheCachesServeTheNextView) {
    auto view = std::make_shared<ImageView>();
    ImageLoader::shared().setImage(view, server_.url("/red.png"), placeholder_);
    // Checked before the loop has run, so the placeholder must be set within the setImage call
    // itself.
    EXPECT_EQ(view->image(), placeholder_);
    EXPECT_TRUE(runMainLoopUntil([&] { return view->image() != placeholder_; }));
    EXPECT_EQ(view->image()->pixelAt(0, 0).r, 255);
    EXPECT_TRUE(FileManager::readData(ImageLoader::diskCachePath(server_.url("/red.png"))).has_value());

    auto second = std::make_shared<ImageView>();
    EXPECT_EQ(load(second, server_.url("/red.png")), 255);  // from memory
    // With the memory cache emptied and the disk file left in place, the third view can be served
    // from disk. The request count of 1 at the end shows that neither later view reached the
    // server.
    ImageLoader::shared().clearMemory();
    auto third = std::make_shared<ImageView>();
    EXPECT_EQ(load(third, server_.url("/red.png")), 255);  // from disk
    EXPECT_EQ(server_.requestCount("/red.png"), 1u);
}

TEST_F(ImageLoaderTest, AReusedViewDropsWhatItAskedBefore) {
    auto cell = std::make_shared<ImageView>();
    bool firstCompleted = false;
    ImageLoader::shared().setImage(cell, server_.url("/slow.png"), placeholder_,
                                   [&](Image::Ptr, const std::optional<Error>&) { firstCompleted = true; });
    // The slow request is still held when the same view asks for the red picture. Releasing it
    // only after red has arrived makes the stale blue answer come last, when it could do the most
    // harm.
    EXPECT_EQ(load(cell, server_.url("/red.png")), 255);
    server_.release();
    EXPECT_TRUE(testsupport::runMainLoopUntilQuiet());  // the slow answer, if asked for, has come and gone
    EXPECT_FALSE(firstCompleted);
    EXPECT_EQ(cell->image()->pixelAt(0, 0).r, 255);
}

TEST_F(ImageLoaderTest, FilesLoadByPathAndWhatGivesNoPictureLeavesThePlaceholder) {
    std::string path = (sandbox_.path() / "blue.png").string();
    auto png = pngOf(Color::blueColor());
    ASSERT_TRUE(FileManager::writeData(path, Data::fromString(png)));
    auto view = std::make_shared<ImageView>();
    // Blue has no red in it, so 0 means the file was loaded; the next line confirms the colour.
    EXPECT_EQ(load(view, "file://" + path), 0);
    EXPECT_EQ(view->image()->pixelAt(0, 0).b, 255);

    // Three ways to get no picture: a body that is no image, a path the server has no route for,
    // and a file that does not exist. Each address gets a new view, so no earlier picture can
    // influence the result.
    for (std::string url : {server_.url("/text"), server_.url("/missing"), std::string("file:///no/such.png")}) {
        std::optional<Error> error;
        auto other = std::make_shared<ImageView>();
        EXPECT_EQ(load(other, url, &error), -1) << url;
        EXPECT_EQ(other->image(), placeholder_);
        EXPECT_TRUE(error.has_value()) << url;
    }
}

}  // namespace
