vesk_library(NAME app DIR app EXCLUDE app/Sample DEPS vesk_foundation vesk_graphics vesk_ui vesk_services vesk_reactive)

include(${CMAKE_SOURCE_DIR}/cmake/VeskCipherSettings.cmake)
vesk_cipher_settings(vesk_app ${CMAKE_SOURCE_DIR}/resources/config/cipher.json)
