# Stand-ins for vendor services, and the real HTTP client over libcurl (found by the foundation's library.cmake).
# The camera's preview is a layer, and photos are images: the UI and graphics libraries come in.
vesk_library(NAME services DIR platform/services
    DEPS vesk_ui vesk_graphics vesk_foundation
    PRIVATE_DEPS CURL::libcurl)
