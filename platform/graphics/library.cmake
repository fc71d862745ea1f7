pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig harfbuzz fribidi)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
find_package(JPEG REQUIRED)

vesk_library(NAME graphics DIR platform/graphics
    DEPS vesk_foundation
    PRIVATE_DEPS PkgConfig::CAIRO PkgConfig::PANGO PkgConfig::RSVG PkgConfig::PNG JPEG::JPEG
    TEST_DEPS PkgConfig::CAIRO)

include(${CMAKE_CURRENT_LIST_DIR}/fonts.cmake)
