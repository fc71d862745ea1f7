#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/services/AssetsLibrary.h"
#include "platform/services/ImageManager.h"
#include "platform/services/PhotoAsset.h"
#include "platform/services/PhotoLibrary.h"
#include "tests/support/MainLoopWait.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/MainLoopFixture.h"

using namespace platform;

namespace {

// A library folder holding a 400 × 300 JPEG (oldest), a 100 × 1000 PNG, a GIF-named file, a movie and a
// hidden file.
class PhotoLibraryTest : public testsupport::MainLoopFixture {
protected:
    void SetUp() override {
        MainLoopFixture::SetUp();
        PhotoLibrary::resetForTesting();
        AssetsLibrary::resetForTesting();
        PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::Authorized);
        folder = PhotoLibrary::folder();
        ASSERT_TRUE(FileManager::createDirectory(folder));
        write("IMG_0001.JPG", 400, 300, true, 100);
        write("IMG_0002.PNG", 100, 1000, false, 200);
        write("IMG_0003.GIF", 10, 10, false, 300);
        ASSERT_TRUE(FileManager::writeText(folder + "/IMG_0004.MOV", "movie"));
        FileManager::setCreationDate(folder + "/IMG_0004.MOV", Date{400});
        ASSERT_TRUE(FileManager::writeText(folder + "/.DS_Store", "x"));
    }
    void TearDown() override {
        DispatchQueue::setInlineForTesting(false);
        PhotoLibrary::resetForTesting();
        MainLoopFixture::TearDown();
    }

    void write(const std::string& name, int w, int h, bool jpeg, double created) {
        auto image = Image::fromPixels(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0xFF3366CC));
        auto data = jpeg ? ImageCodec::encodeJPEG(*image, 0.9) : ImageCodec::encodePNG(*image);
        ASSERT_TRUE(data && FileManager::writeData(folder + "/" + name, *data));
        FileManager::setCreationDate(folder + "/" + name, Date{created});
    }

    AssetCollection::Ptr cameraRoll() {
        auto all = AssetCollection::fetchAssetCollectionsWithType(AssetCollectionType::SmartAlbum,
                                                                  AssetCollectionSubtype::AlbumRegular);
        for (auto& c : all) {
            if (c->assetCollectionSubtype() == AssetCollectionSubtype::SmartAlbumUserLibrary) return c;
        }
        return nullptr;
    }

    PhotoAsset::Ptr asset(const std::string& filename) {
        for (auto& a : PhotoAsset::fetchAssetsWithOptions()) {
            if (a->filename() == filename) return a;
        }
        return nullptr;
    }

    struct Answer {
        Image::Ptr image;
        ImageRequestInfo info;
    };
    std::vector<Answer> answers;
    ImageManager::ImageHandler collect() {
        return [this](Image::Ptr image, const ImageRequestInfo& info) {
            EXPECT_TRUE(RunLoop::isMainThread());
            answers.push_back({image, info});
        };
    }

    testsupport::CurrentSandbox sandbox;
    std::string folder;
};

TEST_F(PhotoLibraryTest, TheCameraRollHoldsEveryFileNewestFirstWhenAskedSo) {
    auto roll = cameraRoll();
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->localizedTitle(), "Recents");
    EXPECT_EQ(roll->estimatedAssetCount(), 4u);  // the hidden file is no asset

    FetchOptions options;
    options.mediaType = AssetMediaType::Image;
    options.sortDescriptors = {{"creationDate", false}};
    auto images = PhotoAsset::fetchAssetsInAssetCollection(*roll, options);
    ASSERT_EQ(images.count(), 3u);
    EXPECT_EQ(images.objectAtIndex(0)->valueForKey("filename").stringValue(), "IMG_0003.GIF");
    EXPECT_EQ(images.lastObject()->filename(), "IMG_0001.JPG");
    EXPECT_EQ(images.objectAtIndex(3), nullptr);

    auto jpeg = images.lastObject();
    EXPECT_EQ(jpeg->mediaType(), AssetMediaType::Image);
    EXPECT_EQ(jpeg->pixelWidth(), 400);
    EXPECT_EQ(jpeg->pixelHeight(), 300);
    EXPECT_EQ(jpeg->localIdentifier(), "IMG_0001.JPG/L0/001");
    EXPECT_EQ(asset("IMG_0002.PNG")->pixelHeight(), 1000);
    EXPECT_EQ(asset("IMG_0004.MOV")->mediaType(), AssetMediaType::Video);
    EXPECT_TRUE(jpeg->isEqual(*asset("IMG_0001.JPG")));

    auto videos = AssetCollection::fetchAssetCollectionsWithType(AssetCollectionType::SmartAlbum,
                                                                 AssetCollectionSubtype::SmartAlbumVideos);
    ASSERT_EQ(videos.count(), 1u);
    EXPECT_EQ(videos.firstObject()->estimatedAssetCount(), 1u);
}

TEST_F(PhotoLibraryTest, NothingIsFoundWithoutAccess) {
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::Denied);
    EXPECT_EQ(cameraRoll(), nullptr);
    EXPECT_EQ(PhotoAsset::fetchAssetsWithOptions().count(), 0u);
    PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::Limited);
    EXPECT_EQ(PhotoAsset::fetchAssetsWithOptions().count(), 4u);
}

TEST_F(PhotoLibraryTest, AnImageComesDegradedFirstThenScaledToFillTheTarget) {
    DispatchQueue::setInlineForTesting(true);
    ImageRequestOptions options;
    auto id = ImageManager::defaultManager().requestImageForAsset(asset("IMG_0001.JPG"), Size{200, 200},
                                                                  ImageContentMode::AspectFill, options, collect());
    EXPECT_NE(id, PHInvalidImageRequestID);
    EXPECT_TRUE(answers.empty());  // never before the call returns
    drain();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].info.degraded);
    EXPECT_FALSE(answers[1].info.degraded);
    EXPECT_EQ(answers[1].info.requestID, id);
    ASSERT_TRUE(answers[1].image);
    EXPECT_EQ(answers[1].image->pixelWidth(), 267);  // 400 × 300 filling 200 × 200
    EXPECT_EQ(answers[1].image->pixelHeight(), 200);
    EXPECT_LT(answers[0].image->pixelWidth(), answers[1].image->pixelWidth());
}

struct SizeCase {
    ImageContentMode mode;
    ImageRequestResizeMode resize;
    Size target;
    int width;
    int height;
};

class ImageSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageSizeTest, TheRequestedSizeIsFittedFilledOrCutAndNeverEnlarged) {
    const auto& c = GetParam();
    auto image = Image::fromPixels(400, 300, std::vector<uint32_t>(400 * 300, 0xFF000000));
    auto out = ImageManager::resized(image, c.target, c.mode, c.resize);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->pixelWidth(), c.width);
    EXPECT_EQ(out->pixelHeight(), c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Resize, ImageSizeTest,
    ::testing::Values(SizeCase{ImageContentMode::AspectFit, ImageRequestResizeMode::Fast, {200, 200}, 200, 150},
                      SizeCase{ImageContentMode::AspectFill, ImageRequestResizeMode::Fast, {200, 200}, 267, 200},
                      SizeCase{ImageContentMode::AspectFill, ImageRequestResizeMode::Exact, {200, 200}, 200, 200},
                      SizeCase{ImageContentMode::AspectFill, ImageRequestResizeMode::Fast, {750, 562.5}, 400, 300},
                      SizeCase{ImageContentMode::AspectFit, ImageRequestResizeMode::None, {20, 20}, 400, 300},
                      SizeCase{ImageContentMode::AspectFit, ImageRequestResizeMode::Fast,
                               PHImageManagerMaximumSize, 400, 300}));

TEST_F(PhotoLibraryTest, AnICloudPhotoNeedsTheNetworkAndReportsProgressOffTheMainThread) {
    PhotoLibrary::setInCloud("IMG_0002.PNG", CloudDownloadScript{2.0, 4, std::nullopt});
    ImageRequestOptions local;
    ImageManager::defaultManager().requestImageForAsset(asset("IMG_0002.PNG"), Size{50, 50},
                                                        ImageContentMode::AspectFill, local, collect());
    drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].image);
    EXPECT_TRUE(answers[0].info.inCloud);

    answers.clear();
    std::mutex mutex;
    std::vector<double> progress;
    std::atomic<bool> progressOnMain{false};
    ImageRequestOptions network;
    network.networkAccessAllowed = true;
    network.deliveryMode = ImageRequestDeliveryMode::HighQualityFormat;
    network.progressHandler = [&](double p, const std::optional<Error>&, bool&, const ImageRequestInfo&) {
        if (RunLoop::isMainThread()) progressOnMain = true;
        std::lock_guard lock(mutex);
        progress.push_back(p);
    };
    ImageManager::defaultManager().requestImageForAsset(asset("IMG_0002.PNG"), Size{50, 50},
                                                        ImageContentMode::AspectFill, network, collect());
    for (int i = 0; i < 4; ++i) {
        advance(0.5);
        ASSERT_TRUE(testsupport::runMainLoopUntil([&] {
            std::lock_guard lock(mutex);
            return progress.size() == static_cast<size_t>(i + 1);
        }));
    }
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return !answers.empty(); }));
    EXPECT_FALSE(progressOnMain);
    EXPECT_EQ(progress, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));
    ASSERT_TRUE(answers[0].image);
    EXPECT_EQ(answers[0].image->pixelWidth(), 50);
    EXPECT_FALSE(PhotoLibrary::cloudScript("IMG_0002.PNG"));  // on the device now
}

TEST_F(PhotoLibraryTest, AFailedDownloadAnswersWithTheErrorAndNoPicture) {
    DispatchQueue::setInlineForTesting(true);
    PhotoLibrary::setInCloud("IMG_0001.JPG",
                             CloudDownloadScript{1.0, 2, Error("CloudPhotoLibraryErrorDomain", 1005, "offline")});
    ImageRequestOptions options;
    options.networkAccessAllowed = true;
    ImageManager::defaultManager().requestImageForAsset(asset("IMG_0001.JPG"), Size{50, 50},
                                                        ImageContentMode::AspectFill, options, collect());
    advance(1.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].image);
    ASSERT_TRUE(answers[0].info.error);
    EXPECT_EQ(answers[0].info.error->domain, "CloudPhotoLibraryErrorDomain");
}

TEST_F(PhotoLibraryTest, ACancelledRequestAnswersOnceAsCancelledAndThenNoMore) {
    DispatchQueue::setInlineForTesting(true);
    PhotoLibrary::setInCloud("IMG_0001.JPG", CloudDownloadScript{1.0, 2, std::nullopt});
    ImageRequestOptions options;
    options.networkAccessAllowed = true;
    auto& manager = ImageManager::defaultManager();
    auto id = manager.requestImageForAsset(asset("IMG_0001.JPG"), Size{50, 50}, ImageContentMode::AspectFill,
                                           options, collect());
    advance(0.5);
    manager.cancelImageRequest(id);
    manager.cancelImageRequest(id);
    advance(1.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].info.cancelled);
    EXPECT_FALSE(answers[0].image);
}

TEST_F(PhotoLibraryTest, ADataRequestGivesTheFileAndItsType) {
    std::optional<Data> data;
    std::string uti;
    ImageRequestOptions options;
    options.synchronous = true;
    ImageManager::defaultManager().requestImageDataForAsset(
        asset("IMG_0002.PNG"), options,
        [&](std::optional<Data> d, const std::string& type, ImageOrientation, const ImageRequestInfo&) {
            data = std::move(d);
            uti = type;
        });
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, *FileManager::readData(folder + "/IMG_0002.PNG"));
    EXPECT_EQ(uti, "public.png");
}

TEST_F(PhotoLibraryTest, AlbumWritesAddFilesTellObserversAndAreRecorded) {
    struct Observer : PhotoLibraryChangeObserver {
        std::atomic<int> changes{0};
        std::atomic<bool> onMain{false};
        void photoLibraryDidChange(const PhotoLibraryChange&) override {
            if (RunLoop::isMainThread()) onMain = true;
            ++changes;
        }
    };
    auto observer = std::make_shared<Observer>();
    PhotoLibrary::sharedPhotoLibrary().registerChangeObserver(observer);

    std::string url;
    std::optional<Error> error;
    bool done = false;
    auto photo = Image::fromPixels(20, 10, std::vector<uint32_t>(200, 0xFFFF0000));
    AssetsLibrary().writeImageToSavedPhotosAlbum(photo, ImageOrientation::Right,
                                                 [&](const std::string& u, const std::optional<Error>& e) {
                                                     EXPECT_TRUE(RunLoop::isMainThread());
                                                     url = u;
                                                     error = e;
                                                     done = true;
                                                 });
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return done && observer->changes == 1; }));
    EXPECT_FALSE(error);
    EXPECT_FALSE(observer->onMain);
    EXPECT_EQ(url, "assets-library://asset/asset.JPG?id=IMG_0005.JPG/L0/001&ext=JPG");
    auto written = asset("IMG_0005.JPG");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->pixelWidth(), 10);  // written as shown: the quarter turn applied
    EXPECT_EQ(written->pixelHeight(), 20);

    AssetsLibrary library;
    EXPECT_FALSE(library.videoAtPathIsCompatibleWithSavedPhotosAlbum(folder + "/missing.mov"));
    EXPECT_TRUE(library.videoAtPathIsCompatibleWithSavedPhotosAlbum(folder + "/IMG_0004.MOV"));

    PhotoLibrary::setAuthorizationStatus(PhotoAuthorizationStatus::Denied);
    done = false;
    library.writeVideoAtPathToSavedPhotosAlbum(folder + "/IMG_0004.MOV",
                                               [&](const std::string& u, const std::optional<Error>& e) {
                                                   url = u;
                                                   error = e;
                                                   done = true;
                                               });
    ASSERT_TRUE(testsupport::runMainLoopUntil([&] { return done; }));
    EXPECT_TRUE(url.empty());
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ALAssetsLibraryErrorDomain, ALAssetsLibraryAccessUserDeniedError));
    auto writes = AssetsLibrary::writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].filename, "IMG_0005.JPG");
    EXPECT_EQ(writes[1].kind, AlbumWrite::Kind::Video);
    EXPECT_TRUE(writes[1].error);

    PhotoLibrary::sharedPhotoLibrary().unregisterChangeObserver(observer.get());
    PhotoLibrary::sharedPhotoLibrary().notifyChanged();
    drain();
    EXPECT_EQ(observer->changes, 1);
}

}  // namespace
