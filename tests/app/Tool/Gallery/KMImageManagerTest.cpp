/*
 * Runs the image manager against a photo library that is a plain folder in the sandbox, where each
 * file written can be read as an asset. It covers request sizes, the camera roll's contents,
 * redrawing and scaling of pictures, the permission question and downloads from iCloud. The
 * library, the main screen and the manager are shared by the whole process, so the fixture sets
 * them up for each test and resets them afterwards. Answers arrive in blocks, some before the call
 * returns and some only once the main loop has run, and the tests check which.
 */
#include "app/Tool/Gallery/KMImageManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Screen.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/MainLoopWait.h"

using namespace platform;

namespace {

class KMImageManagerTest : public testsupport::MainLoopFixture {
protected:
    // The library is reset before access is granted and its folder read, so leftovers of an
    // earlier test do not count. If the folder cannot be made, the fatal failure keeps the test
    // body from running.
    void SetUp() override {
        MainLoopFixture::SetUp();
        PhotoLibrary::resetForTesting();
        PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::Authorized);
        folder_ = PhotoLibrary::folder();
        ASSERT_TRUE(FileManager::createDirectory(folder_));
        onScreen(375);
    }
    void TearDown() override {
        // Switched off for every test, though only one turns it on, because the setting would
        // otherwise carry over into the next.
        DispatchQueue::setInlineForTesting(false);
        PhotoLibrary::resetForTesting();
        KMImageManager::deallocManager();
        Screen::resetMainForTesting();
        MainLoopFixture::TearDown();
    }

    // Installs a screen twice as high as it is wide, then drops the manager, so that the one
    // returned is created with the new screen in place. A reference from an earlier call must not
    // be used after this.
    static KMImageManager& onScreen(double width) {
        DeviceProfile profile = DeviceProfile::defaultProfile();
        profile.size = {width, width * 2};
        Screen::setMain(std::make_shared<Screen>(profile));
        KMImageManager::deallocManager();
        return KMImageManager::manager();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on without the
    // file.
    void write(const std::string& name, int w = 40, int h = 30, double created = 100) {
        auto image = Image::fromPixels(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF3366CC));
        auto data = ImageCodec::encodePNG(*image);
        ASSERT_TRUE(data && FileManager::writeData(folder_ + "/" + name, *data));
        // Set after the file is written, as it has to exist first. These dates decide the
        // newest-first order in the listing.
        FileManager::setCreationDate(folder_ + "/" + name, Date{created});
    }
    PhotoAsset::Ptr asset(const std::string& name) { return PhotoAsset::fromFile(folder_ + "/" + name); }

    testsupport::CurrentSandbox sandbox_;
    std::string folder_;
};

// screen and shownWidth are in points, while expected is the size to request in pixels.
struct SizeCase {
    const char* name;
    double screen;
    double shownWidth;
    int64_t pixelWidth, pixelHeight;
    Size expected;
};
class KMImageRequestSize : public KMImageManagerTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(KMImageRequestSize, FollowsTheShownWidthTheScaleAndTheShape) {
    auto& manager = onScreen(GetParam().screen);
    // Has to follow onScreen, which discards the manager and any size given to it.
    manager.assetGridThumbnailSizeValue({130, 130});
    const Size got = manager.requestSize(GetParam().pixelWidth, GetParam().pixelHeight, GetParam().shownWidth);
    EXPECT_DOUBLE_EQ(got.width, GetParam().expected.width);
    EXPECT_DOUBLE_EQ(got.height, GetParam().expected.height);
}

// GridCell gets the stored thumbnail size back, although its 4:3 photo is not square. The preview
// asks for 375 × 2 = 750 and keeps the shape, 750 × 300 / 400 = 562.5; the tablet does the same
// with 650 × 1.5 = 975. A panorama three times as wide as high is tripled to 2250, leaving 750 in
// height, and the very tall picture is halved to 375, with a height of 3750.
INSTANTIATE_TEST_SUITE_P(
    Cases, KMImageRequestSize,
    ::testing::Values(SizeCase{"GridCell", 375, 65, 400, 300, {130, 130}},
                      SizeCase{"PreviewAsWideAsTheScreen", 375, 375, 400, 300, {750, 562.5}},
                      SizeCase{"Panorama", 375, 375, 300, 100, {2250, 750}},
                      SizeCase{"TabletAtOneAndAHalf", 768, 650, 400, 300, {975, 731.25}},
                      SizeCase{"VeryTall", 375, 375, 100, 1000, {375, 3750}}),
    [](const auto& info) { return std::string(info.param.name); });

// By date the order would be new.png at 300, small.gif at 250, anim.GIF at 200 and old.png at 100.
// Only the upper-case ending drops out of the pictures, while the lower-case one stays.
TEST_F(KMImageManagerTest, TheCameraRollListsStillImagesNewestFirstWithoutUpperCaseGIFs) {
    write("old.png", 40, 30, 100);
    write("new.png", 40, 30, 300);
    write("anim.GIF", 10, 10, 200);
    write("small.gif", 10, 10, 250);
    ASSERT_TRUE(FileManager::writeText(folder_ + "/clip.MOV", "movie"));
    ASSERT_TRUE(FileManager::writeText(folder_ + "/song.mp3", "sound"));
    ASSERT_TRUE(FileManager::writeText(folder_ + "/notes.xyz", "other"));

    KMAlbumModel::Ptr album;
    int calls = 0;
    KMImageManager::manager().getCameraRollAlbumCompletion([&](KMAlbumModel::Ptr made) {
        album = made;
        ++calls;
    });
    // The block has already run when the call returns, and album is set from here on.
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(album->isCameraRoll);
    // The album arrives without its models; they are made from its result by
    // getAssetsFromFetchResult.
    EXPECT_TRUE(album->models.empty());
    std::vector<std::string> names;
    KMImageManager::manager().getAssetsFromFetchResult(album->result, [&](std::vector<KMAssetModel::Ptr> models) {
        for (const auto& m : models) names.push_back(m->asset->filename());
    });
    EXPECT_EQ(names, (std::vector<std::string>{"new.png", "small.gif", "old.png"}));

    // Without the image filter: the unknown kind stays, video and audio never show.
    names.clear();
    KMImageManager::manager().getAssetsFromFetchResult(PhotoAsset::fetchAssetsWithOptions(),
                                                       [&](std::vector<KMAssetModel::Ptr> models) {
                                                           for (const auto& m : models) names.push_back(m->asset->filename());
                                                       });
    // This fetch asks for no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"new.png", "notes.xyz", "old.png", "small.gif"}));
}

// The first call finds an empty folder, the second a file it may not read. In both cases the block
// is not called at all, so a caller cannot count on it to end a wait.
TEST_F(KMImageManagerTest, AnEmptyOrUnreadableLibraryGivesNoAlbum) {
    int calls = 0;
    KMImageManager::manager().getCameraRollAlbumCompletion([&](KMAlbumModel::Ptr) { ++calls; });
    write("a.png");
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::Denied);
    KMImageManager::manager().getCameraRollAlbumCompletion([&](KMAlbumModel::Ptr) { ++calls; });
    EXPECT_EQ(calls, 0);
}

// The parameter is the raw value of an ImageOrientation. No library or main loop is involved, so
// the plain gtest base is enough.
class KMFixOrientation : public ::testing::TestWithParam<int> {};

TEST_P(KMFixOrientation, RedrawsThePictureAsShownAtOnePixelPerPoint) {
    // A 3 × 2 bitmap of six colours, shown under the orientation.
    std::vector<uint32_t> pixels;
    // Red climbs from 0 to 200 while blue falls from 250 to 50, so no two pixels match and a wrong
    // turn or flip shows up.
    for (uint32_t i = 0; i < 6; ++i) pixels.push_back(0xFF000000u | (i * 40u) << 16 | (250u - i * 40u));
    auto source = Image::fromPixels(3, 2, pixels)->withOrientation(static_cast<ImageOrientation>(GetParam()), 1);
    auto fixed = KMImageManager::fixOrientation(source);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->orientation(), ImageOrientation::Up);
    // Compared with the size as shown: a quarter turn makes the 3 × 2 bitmap 2 × 3. These are
    // fatal checks because the loop below reads the source at the same positions.
    ASSERT_EQ(fixed->size().width, source->size().width);
    ASSERT_EQ(fixed->size().height, source->size().height);
    for (int y = 0; y < fixed->pixelHeight(); ++y)
        for (int x = 0; x < fixed->pixelWidth(); ++x) {
            // The half steps hit the middle of each pixel. At a scale of 1 a point in the source
            // matches one pixel in the result.
            const auto want = source->pixelAtPoint({x + 0.5, y + 0.5});
            const auto got = fixed->pixelAt(x, y);
            EXPECT_EQ(std::tie(got.r, got.g, got.b), std::tie(want.r, want.g, want.b)) << x << "," << y;
        }
    if (GetParam() == 0) {
        // A picture under value 0 comes back as the same object, not as a redrawn copy.
        EXPECT_EQ(fixed.get(), source.get());
    }
}

// The upper end is left out, so the values run from 0 to 7.
INSTANTIATE_TEST_SUITE_P(EveryOrientation, KMFixOrientation, ::testing::Range(0, 8));

// Equal and larger targets return the same object, which the pointer comparison proves. Only 20 ×
// 15 yields a new picture, with a scale of 1 so that its points equal its pixels.
TEST_F(KMImageManagerTest, ScalingOnlyEverMakesAPictureSmaller) {
    auto image = Image::fromPixels(40, 30, std::vector<uint32_t>(1200, 0xFF102030));
    EXPECT_EQ(KMImageManager::scaleImage(image, {40, 30}).get(), image.get());
    EXPECT_EQ(KMImageManager::scaleImage(image, {80, 60}).get(), image.get());
    auto smaller = KMImageManager::scaleImage(image, {20, 15});
    EXPECT_EQ(std::tuple(smaller->pixelWidth(), smaller->pixelHeight(), smaller->scale()), std::tuple(20, 15, 1.0));
}

TEST_F(KMImageManagerTest, APermissionNotYetDecidedIsAnsweredOnTheMainQueueAfterTheQuestion) {
    std::vector<bool> answers;
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::Denied);
    KMImageManager::isCanVisitPhotoLibrary([&](bool ok) { answers.push_back(ok); });
    // A refusal already on record is answered before the call returns.
    EXPECT_EQ(answers, std::vector<bool>{false});

    PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::NotDetermined);
    // Stands in for the user's reply to the question.
    PhotoLibrary::setScriptedAnswer(PhotoAuthorizationStatus::Authorized);
    // Atomic, as the block could run on another thread. answered is set last, so once the wait
    // ends onMain and answers are complete.
    std::atomic<bool> answered{false}, onMain{false};
    KMImageManager::isCanVisitPhotoLibrary([&](bool ok) {
        answers.push_back(ok);
        onMain = RunLoop::isMainThread();
        answered = true;
    });
    // Still only the earlier answer: the new one has to wait for the main loop.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_TRUE(testsupport::runMainLoopUntil([&] { return answered.load(); }));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // Only the undecided state leads to a question; the denied one asked nothing.
    EXPECT_EQ(PhotoLibrary::promptCount(), 1u);
}

TEST_F(KMImageManagerTest, APictureOnlyInICloudIsFetchedWhenAllowedAndAFailedFetchGivesTheError) {
    DispatchQueue::setInlineForTesting(true);
    write("cloud.png", 400, 300);
    write("failing.png", 400, 300);
    PhotoLibrary::setInCloud("cloud.png", CloudDownloadScript{1.0, 2, std::nullopt});
    // Differs from the script above only in its last field, the error that ends the download.
    PhotoLibrary::setInCloud("failing.png",
                             CloudDownloadScript{1.0, 2, Error("CloudPhotoLibraryErrorDomain", 1005, "offline")});
    struct Answer {
        Image::Ptr image;
        ImageRequestInfo info;
        bool degraded;
    };
    std::vector<Answer> answers;
    int progress = 0;
    // Keeps every answer with a copy of its info, so the sizes checked below also show that no
    // request answered twice.
    auto collect = [&](Image::Ptr image, const ImageRequestInfo& info, bool degraded) {
        answers.push_back({image, info, degraded});
    };
    auto& manager = KMImageManager::manager();
    // With network access off the photo gives no answer at all, not even an empty one.
    manager.getPhotoWithAsset(asset("cloud.png"), 375, collect, nullptr, false);
    advance(2);
    EXPECT_TRUE(answers.empty());

    manager.getPhotoWithAsset(asset("cloud.png"), 375, collect,
                              [&](double, const std::optional<Error>&, bool&, const ImageRequestInfo&) { ++progress; }, true);
    advance(2);
    drain();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].image);
    EXPECT_FALSE(answers[0].degraded);
    // The request is for more than the file has, 375 points at scale 2 being 750 pixels, yet the
    // picture is not enlarged beyond its own 400.
    EXPECT_LE(answers[0].image->pixelWidth(), 400);
    EXPECT_GT(progress, 0);

    // A failed download still answers, with a null image and the error in info, unlike the request
    // without network access, which stays silent.
    manager.getPhotoWithAsset(asset("failing.png"), 375, collect, nullptr, true);
    advance(2);
    drain();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].image);
    ASSERT_TRUE(answers[1].info.error);
    EXPECT_EQ(answers[1].info.error->code, 1005);
}

}  // namespace
