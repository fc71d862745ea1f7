/*
 * Saves photos into the gallery's archive under chosen dates and reads them back, either nested by
 * year and month through getImageData or as one flat list through getImageModels. The archive sits
 * in the standard UserDefaults and the pictures lie as files in the model's folder, so both
 * outlive a single model object. The fixture therefore points the defaults at a sandbox before
 * each test, and layout() reduces the archive to bare time stamps for comparison. The row height
 * suite at the end is pure arithmetic and needs neither store.
 */
#include "app/Tool/Gallery/KMGalleryPhotoModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/CurrentSandbox.h"
#include "tests/support/DateEnvironment.h"

namespace {

using Model = KMGalleryPhotoModel;
using testsupport::wallTime;

class GalleryPhotoModelTest : public ::testing::Test {
protected:
    // The store is switched before the language is written, otherwise "en" would land in whichever
    // store was standard before. Tests that change the language start from this value.
    void SetUp() override {
        platform::UserDefaults::resetStandardForTesting(sandbox_.sandbox().preferencesPath());
        defaults().setObject("userLanguage", platform::Value("en"));
    }
    // Runs before sandbox_ is destroyed, since members go only after TearDown, so the defaults are
    // reset while the sandbox still exists.
    void TearDown() override { platform::UserDefaults::resetStandardForTesting(); }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Builds the model in memory only; nothing reaches the archive or the folder until
    // saveImageData is called with it.
    static Model::Ptr photo(uint8_t red = 200) {
        auto model = std::make_shared<Model>();
        std::vector<uint8_t> rgba(8 * 6 * 4);
        // Each step of 4 is one pixel. Green and blue keep the zeros the vector was filled with,
        // and alpha 255 makes the picture opaque.
        for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = red, rgba[i + 3] = 255;
        model->image = platform::Image::fromRGBA(8, 6, rgba.data());
        return model;
    }
    // Returns the very object that was saved, so a test can compare its timeStamp with what the
    // archive gives back.
    static Model::Ptr saved(platform::Date date, uint8_t red = 200) {
        auto model = photo(red);
        Model::saveImageData(model, date);
        return model;
    }
    // The years' and months' keys and the photos' time stamps, in archive order.
    static std::vector<std::vector<std::vector<double>>> layout() {
        // No archive gives an empty result here, just as an archive without years would. Tests
        // that must tell the two apart ask getImageData itself.
        std::vector<std::vector<std::vector<double>>> out;
        for (const auto& year : Model::getImageData().value_or(std::vector<Model::Year>{})) {
            auto& months = out.emplace_back();
            for (const auto& month : year.months) {
                auto& stamps = months.emplace_back();
                for (const auto& p : month.photos) stamps.push_back(p->timeStamp);
            }
        }
        return out;
    }

    testsupport::CurrentSandbox sandbox_;
    // Pins zone and locale, so the month a date falls in does not depend on the machine running
    // the test.
    testsupport::ScopedDateEnvironment environment_{"GMT", "en_US"};
};

// The order of saving is the input: 20 March, 5 March, 1 May, then 2021. May has to move ahead of
// March although it was saved later, 2021 has to stay behind 2024, and the 5th goes before the
// 20th because only the order of saving counts inside a month.
TEST_F(GalleryPhotoModelTest, FilesPhotosByYearAndMonthNewestFirstAndTheOneSavedLastFirstInAMonth) {
    const double mar20 = wallTime(2024, 3, 20).secondsSince1970;
    const double mar5 = wallTime(2024, 3, 5).secondsSince1970;
    const double may1 = wallTime(2024, 5, 1).secondsSince1970;
    const double earlier = wallTime(2021, 3, 9).secondsSince1970;
    for (double stamp : {mar20, mar5, may1, earlier}) saved(platform::Date{stamp});

    // March keeps the key of the photo that started it; the photo of the 5th, saved later, comes first.
    EXPECT_EQ(layout(), (std::vector<std::vector<std::vector<double>>>{{{may1}, {mar5, mar20}}, {{earlier}}}));
    auto archive = Model::archive();
    ASSERT_TRUE(archive);
    // The newest year's first key is the text of mar20, the first photo saved in 2024, and not of
    // may1, which now leads the year. The reference points into archive, which must stay alive
    // while it is read.
    const auto& year = *archive->front().asDict()->begin();
    EXPECT_EQ(year.first, platform::Value(mar20).stringValue());

    auto flat = Model::getImageModels();
    ASSERT_TRUE(flat);
    std::vector<double> stamps;
    for (const auto& p : *flat) stamps.push_back(p->timeStamp);
    EXPECT_EQ(stamps, (std::vector<double>{may1, mar5, mar20, earlier}));
}

// The first photo is saved under "en" and the second under "de", yet both must share one month, so
// grouping cannot rest on a month name in the app's language.
TEST_F(GalleryPhotoModelTest, ALanguageChangeDoesNotSplitAMonth) {
    saved(wallTime(2024, 3, 20));
    defaults().setObject("userLanguage", platform::Value("de"));
    saved(wallTime(2024, 3, 2));
    ASSERT_EQ(layout().size(), 1u);
    EXPECT_EQ(layout()[0].size(), 1u);
    EXPECT_EQ(layout()[0][0].size(), 2u);
}

TEST_F(GalleryPhotoModelTest, APhotoReadsBackWithItsPictureFiguresAndPendingReveal) {
    auto model = photo(255);
    model->fromDeviceAlbum = true;
    model->isAddedRecent = true;
    model->workKey = "w1";
    model->workoutCount = 3;
    model->exerciseTime = 40;
    model->allTime = 90;
    Model::saveImageData(model, platform::Date{1700000000.5});

    // The file is named after the time stamp with its fraction kept, so the half second in the
    // date has to show up in the name as ".5".
    const std::string file = Model::folderPath() + "/1700000000.5.jpg";
    EXPECT_TRUE(platform::FileManager::isFile(file));
    auto read = Model::getImageModels();
    ASSERT_TRUE(read && read->size() == 1);
    const auto& back = *read->front();
    EXPECT_EQ(back.timeStamp, 1700000000.5);
    ASSERT_TRUE(back.image);
    EXPECT_EQ(back.image->pixelWidth(), 8);
    EXPECT_TRUE(back.fromDeviceAlbum);
    EXPECT_TRUE(back.isAddedRecent);
    EXPECT_EQ(back.workKey, "w1");
    EXPECT_EQ(std::tuple(back.workoutCount, back.exerciseTime, back.allTime), std::tuple(3, 40, 90));

    // The picture is found by time stamp, not by the stored path; a photo whose file is gone reads without one.
    auto dict = back.modelDePaserData();
    dict.set("imagePath", platform::Value("/nowhere/else.jpg"));
    Model elsewhere;
    elsewhere.paserData(dict);
    EXPECT_TRUE(elsewhere.image);
    platform::FileManager::removeItem(file);
    // Reads the archive anew, because the models in read already hold their pictures. The entry
    // itself outlives its file, so front() still has a photo to return.
    EXPECT_FALSE(Model::getImageModels()->front()->image);
}

// The model has a count but an empty workKey, so neither is written. It was never saved either:
// imagePath is there because the model holds an image, not because a file exists.
TEST_F(GalleryPhotoModelTest, FiguresAreStoredOnlyWithAWorkKey) {
    auto model = photo();
    model->workoutCount = 3;
    const auto dict = model->modelDePaserData();
    EXPECT_FALSE(dict.contains("workKey"));
    EXPECT_FALSE(dict.contains("workoutCount"));
    EXPECT_TRUE(dict.contains("imagePath"));
    EXPECT_TRUE(dict.contains("fromDeviceAlbum"));
    Model noImage;
    EXPECT_FALSE(noImage.modelDePaserData().contains("imagePath"));
}

TEST_F(GalleryPhotoModelTest, DeletingAMonthsOnlyPhotoDropsTheMonthAndItsYearButKeepsTheFile) {
    auto march = saved(wallTime(2024, 3, 20));
    auto april = saved(wallTime(2024, 4, 2));
    auto old = saved(wallTime(2020, 7, 1));
    Model::deletePhoto(old);
    // Removing the only photo of 2020 takes that year away, while 2024 keeps April ahead of March.
    EXPECT_EQ(layout(), (std::vector<std::vector<std::vector<double>>>{
                            {{april->timeStamp}, {march->timeStamp}}}));
    Model::deletePhoto(april);
    EXPECT_EQ(layout(), (std::vector<std::vector<std::vector<double>>>{{{march->timeStamp}}}));
    EXPECT_TRUE(platform::FileManager::isFile(Model::folderPath() + "/" + old->timeStampText() + ".jpg"));
    // A null photo is accepted and leaves the remaining March entry alone.
    Model::deletePhoto(nullptr);
    EXPECT_EQ(layout().size(), 1u);

    Model::deleteAllPhotos();
    // Both readers give no value rather than an empty list, a difference layout() would hide.
    EXPECT_FALSE(Model::getImageModels());
    EXPECT_FALSE(Model::getImageData());
    // An empty archive starts afresh.
    saved(wallTime(2025, 1, 1));
    EXPECT_EQ(layout().size(), 1u);
}

TEST_F(GalleryPhotoModelTest, AMissingOrUnreadableArchiveReadsAsNone) {
    EXPECT_FALSE(Model::getImageModels());
    EXPECT_FALSE(Model::getImageData());
    defaults().setObject("KGalleryImageData", platform::Data{});
    EXPECT_FALSE(Model::getImageModels());
    Model::saveImageData(nullptr, wallTime(2024, 1, 1));
    EXPECT_FALSE(Model::createYeatDic(nullptr));
    // The empty Data is still stored under the archive's key at this point, so this save has to
    // begin a new archive in its place.
    saved(wallTime(2024, 1, 1));
    EXPECT_EQ(layout().size(), 1u);
}

struct RowCase {
    size_t photos;
    double width;
    double height;
};
class GalleryRowHeightTest : public ::testing::TestWithParam<RowCase> {};

// The expected heights fit rows × (tile + 15) + 10 with a tile of (width − 115) / 2. At 375 the
// tile is 130, so one row gives 155 and two give 300; at 414 it is 149.5, and three rows give
// 503.5.
TEST_P(GalleryRowHeightTest, TwoColumnsOfTilesWithGapsAndMargins) {
    EXPECT_DOUBLE_EQ(Model::rowHeight(GetParam().photos, GetParam().width), GetParam().height);
}

// One and two photos share a row and so a height, the third opens a second row, and five leave the
// third row half filled.
INSTANTIATE_TEST_SUITE_P(Rows, GalleryRowHeightTest,
                         ::testing::Values(RowCase{1, 375, 155}, RowCase{2, 375, 155}, RowCase{3, 375, 300},
                                           RowCase{5, 414, 503.5}));

}  // namespace
