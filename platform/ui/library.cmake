# The renderer composites with Cairo (pkg-config target defined by the graphics library). Vector animations
# are drawn by rlottie, used only inside VectorAnimationView.cpp.
pkg_check_modules(RLOTTIE REQUIRED IMPORTED_TARGET rlottie)
vesk_library(NAME ui DIR platform/ui
    DEPS vesk_graphics vesk_foundation
    PRIVATE_DEPS PkgConfig::CAIRO PkgConfig::RLOTTIE
    TEST_DEPS PkgConfig::CAIRO)
