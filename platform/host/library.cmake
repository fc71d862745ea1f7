# The host: the desktop window (SDL2, used only inside its .cpp files), headless runs, input, the test
# driver and scripted tours. The window test pushes SDL events of its own.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
vesk_library(NAME host DIR platform/host
    DEPS vesk_ui vesk_graphics vesk_foundation
    PRIVATE_DEPS PkgConfig::SDL2
    TEST_DEPS PkgConfig::SDL2)
