/*
 * Checks how exercise pictures are read from an archive in the bundle that is unpacked into the
 * caches on demand. The constructor packs one good picture, one protected text that is no picture
 * and one damaged entry. The tests then ask by action id and expect an image or none, never a
 * failure.
 */
#include "app/Tool/VeskExerciseImages.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Tool/VeskProtectedData.h"
#include "platform/foundation/ZipArchive.h"
#include "platform/graphics/ImageCodec.h"
#include "tests/app/data/VeskDataFixture.h"

namespace {

namespace fs = std::filesystem;

class VeskExerciseImagesTest : public VeskDataFixture {
protected:
    // Runs anew for each test, so every test starts with its own archive and nothing unpacked.
    VeskExerciseImagesTest() {
        std::vector<uint32_t> pixels(size_t(40) * 30, 0xFF354AD8);
        auto png = platform::ImageCodec::encodePNG(*platform::Image::fromPixels(40, 30, std::move(pixels), 1));
        std::string picture = VeskProtectedData::encoded(*png).toString();
        // Protected, but what is behind the head is no picture.
        std::string notAPicture = VeskProtectedData::encoded(platform::Data::fromString(std::string(900, 'x'))).toString();
        // A copy of the good entry with a single character replaced, so the damage alone explains
        // a missing image.
        std::string damaged = picture;
        damaged[10] = '*';
        EXPECT_TRUE(platform::ZipArchive::zipEntries({{"ExerciseImage/Thumb/7_thumb", picture},
                                                       {"ExerciseImage/HD/7_hd", picture},
                                                       {"ExerciseImage/Thumb/8_thumb", notAPicture},
                                                       {"ExerciseImage/Thumb/9_thumb", damaged}},
                                                      (bundle() / "ExerciseImage.zip").string()));
    }
};

TEST_F(VeskExerciseImagesTest, TheFirstCallUnzipsTheMissingFolderThenReadsThePicture) {
    // Makes sure that the folder found later was created by the call under test.
    ASSERT_FALSE(fs::exists(caches() / "ExerciseImage"));
    auto thumb = VeskExerciseImage::getExerciseThumbImageWithActionId(7);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->size(), platform::Size(40, 30));
    EXPECT_TRUE(fs::is_directory(caches() / "ExerciseImage"));
    EXPECT_TRUE(VeskExerciseImage::getExerciseHDImageWithActionId(7));
    EXPECT_EQ(VeskExerciseImage::thumbImagePathWithActionId(7), (caches() / "ExerciseImage" / "Thumb" / "7_thumb").string());
    // The path is put together from the id alone: no entry for 12 exists in the archive.
    EXPECT_EQ(VeskExerciseImage::hdImagePathWithActionId(12), (caches() / "ExerciseImage" / "HD" / "12_hd").string());

    // Cleared caches unzip again.
    fs::remove_all(caches() / "ExerciseImage");
    EXPECT_TRUE(VeskExerciseImage::getExerciseThumbImageWithActionId(7));
}

TEST_F(VeskExerciseImagesTest, MissingUndecodableAndDamagedPicturesGiveNone) {
    // Id 404 has no entry and 8 has no HD one, while the thumbs of 8 and 9 are there but cannot be
    // turned into a picture.
    EXPECT_EQ(VeskExerciseImage::getExerciseThumbImageWithActionId(404), nullptr);
    EXPECT_EQ(VeskExerciseImage::getExerciseHDImageWithActionId(8), nullptr);
    EXPECT_EQ(VeskExerciseImage::getExerciseThumbImageWithActionId(8), nullptr);
    EXPECT_EQ(VeskExerciseImage::getExerciseThumbImageWithActionId(9), nullptr);
    EXPECT_EQ(VeskExerciseImage::getDecodeDataFromPath((caches() / "nothing").string()), std::nullopt);
}

}  // namespace
