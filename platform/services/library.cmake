# Stand-ins for vendor services, and the real HTTP client over libcurl (found by the foundation's library.cmake).
vesk_library(NAME services DIR platform/services
    DEPS vesk_foundation
    PRIVATE_DEPS CURL::libcurl)
