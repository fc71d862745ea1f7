# Stand-ins for vendor services, and the real HTTP client over libcurl (found by the foundation's library.cmake).
# The camera's preview is a layer, and photos are images: the UI and graphics libraries come in. Sound on the
# desktop goes through SDL2 audio with mpg123 decoding, both used only inside DeviceAudioOutput.cpp. Video files
# are read and written through FFmpeg's libraries, used only inside detail/VideoCodec.cpp.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
vesk_library(NAME services DIR platform/services
    DEPS vesk_ui vesk_graphics vesk_foundation
    PRIVATE_DEPS CURL::libcurl PkgConfig::SDL2 PkgConfig::MPG123 PkgConfig::FFMPEG)
