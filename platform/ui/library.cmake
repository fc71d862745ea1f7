# The renderer composites with Cairo (pkg-config target defined by the graphics library).
vesk_library(NAME ui DIR platform/ui
    DEPS vesk_graphics vesk_foundation
    PRIVATE_DEPS PkgConfig::CAIRO
    TEST_DEPS PkgConfig::CAIRO)
