find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(ICU 72 REQUIRED COMPONENTS uc i18n data)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)

vesk_library(NAME foundation DIR platform/foundation
    PRIVATE_DEPS SQLite::SQLite3 ZLIB::ZLIB OpenSSL::Crypto CURL::libcurl nlohmann_json::nlohmann_json
                 ICU::uc ICU::i18n ICU::data PkgConfig::MINIZIP PkgConfig::LIBDEFLATE)
