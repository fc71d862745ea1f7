/*
 * Checks the size, cap insets, sample pixels and mirroring of the card and connector-line images
 * drawn behind a superset. The fixture points the main bundle at the built package and empties the
 * named-image cache before and after each test, because both are shared by the whole process. A
 * language scope starts each test in English, and a test that changes the language or the bundle
 * path asks for the images again.
 */
#include "app/Tool/VeskSupersetImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Tool/VeskScreen.h"
#include "platform/foundation/Bundle.h"
#include "tests/app/Tool/VeskLanguageScope.h"

namespace {

using namespace VeskSupersetImages;
using platform::EdgeInsets;

// The app package the build makes, with its rendered images.
class VeskSupersetImagesTest : public ::testing::Test {
protected:
    VeskSupersetImagesTest() {
        // Without VESK_BUILD_DIR the package is looked for as "bundle" under the current
        // directory.
        const char* build = std::getenv("VESK_BUILD_DIR");
        platform::Bundle::resetForTesting();
        platform::Bundle::setMainPath(((build ? std::filesystem::path(build) : std::filesystem::current_path()) /
                                       "bundle")
                                          .string());
        platform::Image::clearNamedCache();
    }
    ~VeskSupersetImagesTest() override {
        platform::Bundle::resetForTesting();
        platform::Image::clearNamedCache();
    }
    VeskLanguageScope language_{"en"};
};

TEST_F(VeskSupersetImagesTest, CardsStretchBetweenTheirRoundedCorners) {
    auto head = supersetBodyHeadImage();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->size(), platform::Size(VeskScreen::width(), 50));
    EXPECT_TRUE(head->isResizable());
    EXPECT_EQ(head->resizingMode(), platform::ImageResizingMode::Stretch);
    // Insets run top, left, bottom, right. The zero bottom lets the square lower edge stretch,
    // while the rounded top keeps its 16 points.
    EXPECT_EQ(head->capInsets(), EdgeInsets(16, 16, 0, 16));
    EXPECT_EQ(head->pixelAtPoint({0.5, 0.5}).a, 0);   // a rounded top corner
    EXPECT_EQ(head->pixelAtPoint({0.5, 49.5}).a, 255);  // a square bottom one
    EXPECT_EQ(supersetBodyFootImage()->capInsets(), EdgeInsets(0, 16, 16, 16));
    EXPECT_EQ(supersetCornerBodyImage()->capInsets(), EdgeInsets(16, 16, 16, 16));
    auto body = supersetBodyImage();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->isResizable());
    EXPECT_EQ(body->pixelAtPoint({0.5, 0.5}).a, 255);
}

TEST_F(VeskSupersetImagesTest, TheConnectorLineMirrorsItsEndsInArabic) {
    auto head = supersetLineHeadImage();
    ASSERT_TRUE(head);
    EXPECT_EQ(head->capInsets(), EdgeInsets(16, 16, 0, 0));
    EXPECT_FALSE(head->flipsForRightToLeftLayoutDirection());
    ASSERT_TRUE(supersetLineBodyImage());
    EXPECT_FALSE(supersetLineBodyImage()->isResizable());

    VeskLanguageScope::set("ar");
    EXPECT_TRUE(supersetLineHeadImage()->flipsForRightToLeftLayoutDirection());
    auto foot = supersetLineFootImage();
    EXPECT_TRUE(foot->flipsForRightToLeftLayoutDirection());
    // The insets still name the left side in Arabic, as the flip flag carries the mirroring.
    EXPECT_EQ(foot->capInsets(), EdgeInsets(0, 16, 16, 0));
    EXPECT_FALSE(supersetLineBodyImage()->flipsForRightToLeftLayoutDirection());

    platform::Bundle::setMainPath("/nonexistent-package");
    // Images loaded earlier in the test could otherwise still be answered from the cache.
    platform::Image::clearNamedCache();
    EXPECT_EQ(supersetLineHeadImage(), nullptr);
}

}  // namespace
