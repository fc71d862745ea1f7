# vesk_build_speed(<target> [TEST])
#
# Keeps a cold build short (CI may have two cores):
# - The standard library's headers (and gtest's, for test code) are parsed once into a precompiled header
#   instead of once per unit: one for the libraries and programs, one for the test binaries. Only with GCC,
#   where a precompiled header found through the cache stays valid in another worktree; only for targets of
#   several units.
#   -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without, to check that every file names its own includes.
# - Test code (TEST) carries line tables only (-g1): variable tracking of long test bodies at -O2 costs as much
#   as compiling them. The libraries keep full debug information, and everything keeps its optimisation, so the
#   tests test the code as it ships.
set(VESK_PCH_STANDARD_HEADERS
    <algorithm> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <unordered_map> <utility>
    <variant> <vector>)
set(VESK_PCH_MIN_SOURCES 4)

function(vesk_build_speed target)
    cmake_parse_arguments(V "TEST" "" "" ${ARGN})
    get_target_property(sources ${target} SOURCES)
    list(LENGTH sources count)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND count GREATER_EQUAL VESK_PCH_MIN_SOURCES)
        # The first library (and the first test target) builds the header; the others, compiled with the
        # same options, reuse it (GCC refuses a header built with other options: -Winvalid-pch fails then).
        if(V_TEST)
            set(kind TEST)
            set(headers ${VESK_PCH_STANDARD_HEADERS} <gtest/gtest.h>)
        else()
            set(kind LIBRARY)
            set(headers ${VESK_PCH_STANDARD_HEADERS})
        endif()
        # Some packages' flags define _REENTRANT (as -pthread does); defining it everywhere lets one header fit.
        target_compile_definitions(${target} PRIVATE _REENTRANT)
        get_property(donor GLOBAL PROPERTY VESK_PCH_${kind})
        if(donor)
            target_precompile_headers(${target} REUSE_FROM ${donor})
        else()
            target_precompile_headers(${target} PRIVATE ${headers})
            set_property(GLOBAL PROPERTY VESK_PCH_${kind} ${target})
        endif()
        # GCC 12 gives its known false reports of out-of-bounds copies in std::string's inlined code when the
        # string header comes from a precompiled header (parsed in the unit, they stay quiet as coming from a
        # system header). The address sanitizer build still checks the accesses.
        if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
            target_compile_options(${target} PRIVATE
                -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
        endif()
    endif()
    if(V_TEST)
        target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
    endif()
endfunction()
