# vesk_build_speed(<target> [TEST] [UNITY])
#
# Every target of our own code calls it: the libraries (vesk_library), the test binaries, the programs, the
# benchmarks and the fuzz replay.
#
# Keeps a cold build short (CI may have two cores):
# - The standard library's headers (and gtest's, for test code) are parsed once into a precompiled header
#   instead of once per unit: one for the libraries and programs, one for the test binaries. Only with GCC,
#   where a precompiled header found through the cache stays valid in another worktree. A target of fewer than
#   VESK_PCH_MIN_SOURCES sources builds none of its own but reuses the one built for the others.
#   -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without, to check that every file names its own includes.
# - Debug information is line tables and functions only (-g1): enough for every backtrace (debugger, sanitizer
#   reports, crash logs), and it spares the variable tracking of optimised code, which costs a quarter of a
#   library unit's compile time and two thirds of its object's size. -DVESK_FULL_DEBUG_INFO=ON gives the libraries
#   and programs full debug information (variables, types) for a debugging session; test code keeps line tables.
#   The libraries and programs keep their optimisation, so the tests test the code as it ships; test code itself
#   is compiled without optimisation (VESK_TEST_OPTIMIZATION): in batches of a folder and its subfolders a test
#   unit spends most of its time in code generation, and -O0 (no inlining, no IPA passes) is the cheapest.
# - Unity batches (UNITY: the libraries and the test binaries; VESK_UNITY, on by default): the files of a folder
#   and of its subfolders compile together, a folder's own files first, each subfolder's after them in name
#   order, a batch growing to VESK_UNITY_FILES files or VESK_UNITY_LINES lines of source, so the headers and
#   templates they share are compiled once per batch instead of once per file. A folder without sources of its
#   own takes in only those subfolders of less than a batch; the folders right under the one that holds all of a
#   target's sources stay apart (app/Train/** is one group, app/Daily/** another, platform/services/** one). So a
#   file added to a folder changes only the batches of its group. Most of a unit's time goes into the inline and
#   template code and our headers that every unit compiles again, so fewer, larger units cost less in all.
#   Measured, CPU time of a cold build of vesk_app, test_app and the platform libraries (one machine, 4 cores):
#   one folder, 24 files / 3,000 lines: 1,590 s in 153 units; 48 / 6,000: -8 %; with subfolders, 3,000 lines:
#   -9 %; with subfolders, 6,000 lines: -25 % in 93 units, the longest 47 s, the largest 1.7 GB (test code at
#   6,000 lines: 2.3 GB; keep a unit under a minute and 2.5 GB: two compiles run at once on a 7 GB CI machine).
#   A file whose file-local
#   names clash with a neighbour's, or that must not see them, is built on its own when it holds a line starting
#   with `// own-unit:` (the reason follows; cmake reads it when it configures).
#   -DVESK_UNITY=OFF builds every file on its own (shorter rebuilds of one file; checks each file's includes).
# Static libraries are thin archives: they name their objects instead of copying them, which saves writing a
# second copy of the app's objects (about a gigabyte with their debug information) on every change.
foreach(lang C CXX)
    set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
    set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

set(VESK_PCH_STANDARD_HEADERS
    <algorithm> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <unordered_map> <utility>
    <variant> <vector>)
set(VESK_PCH_MIN_SOURCES 4)
option(VESK_UNITY "Compile each folder's sources in batches" ON)
set(VESK_UNITY_FILES 48 CACHE STRING "Most sources in one unity batch")
set(VESK_UNITY_LINES 6000 CACHE STRING "Lines of source a unity batch grows to (a longer file is a batch of its own)")
option(VESK_UNITY_NEST "Unity batches take a folder's subfolders (OFF: each folder apart)" ON)
# Test code (the test binaries' own units, not the libraries they test) is optimised lightly: its long test
# bodies spend most of their compile time in the optimiser, while the code under test keeps the libraries' own
# optimisation. -DVESK_TEST_OPTIMIZATION=-O2 compiles test code as the libraries are.
set(VESK_TEST_OPTIMIZATION -O0 CACHE STRING "Optimisation of the test binaries' own units")
option(VESK_FULL_DEBUG_INFO "Full debug information for the libraries and programs (line tables otherwise)" OFF)
if(NOT VESK_FULL_DEBUG_INFO)
    add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()
# GCC collects its own garbage whenever its heap has grown past a threshold (128 MB at most by default), which
# took 8 % of a library batch's and 14 % of a test batch's compile time. A larger threshold lets a unit compile
# with few or no collections, for a little more memory per compile (a test batch: 840 → 960 MB). The generated
# code is the same. VESK_GCC_HEAP_KB=0 keeps GCC's default.
set(VESK_GCC_HEAP_KB 2097152 CACHE STRING "GCC's heap size (KB) before it first collects garbage; 0: GCC's default")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND VESK_GCC_HEAP_KB GREATER 0)
    add_compile_options("SHELL:--param ggc-min-heapsize=${VESK_GCC_HEAP_KB}" "SHELL:--param ggc-min-expand=400")
endif()

function(vesk_build_speed target)
    cmake_parse_arguments(V "TEST;UNITY" "" "" ${ARGN})
    get_target_property(sources ${target} SOURCES)
    list(LENGTH sources count)
    if(V_TEST)
        set(kind TEST)
        set(headers ${VESK_PCH_STANDARD_HEADERS} <gtest/gtest.h>)
    else()
        set(kind LIBRARY)
        set(headers ${VESK_PCH_STANDARD_HEADERS})
    endif()
    get_property(donor GLOBAL PROPERTY VESK_PCH_${kind})
    # A target of one or two units builds no header of its own (that would cost more than it saves), but reuses
    # one already built: a benchmark or a program then skips parsing the standard library, about a second a unit.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND (donor OR count GREATER_EQUAL VESK_PCH_MIN_SOURCES))
        # The first library (and the first test target) builds the header; the others, compiled with the
        # same options, reuse it (GCC refuses a header built with other options: -Winvalid-pch fails then).
        # Some packages' flags define _REENTRANT (as -pthread does); defining it everywhere lets one header fit.
        target_compile_definitions(${target} PRIVATE _REENTRANT)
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
        target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:${VESK_TEST_OPTIMIZATION} -g1>)
    endif()
    if(V_UNITY AND VESK_UNITY)
        vesk_unity_batches(${target})
    endif()
endfunction()

# Puts the target's sources into unity groups: per folder, in name order, each batch taking the next file while it
# stays within VESK_UNITY_FILES files and VESK_UNITY_LINES lines. With VESK_UNITY_NEST, a folder's subfolders
# join its batches (after its own files), and a folder of less than a batch joins its parent's even when the
# parent has no sources of its own; the folder that holds all of the target's sources takes nothing further up.
# A group of one file, and a file marked `// own-unit:`, compile on their own.
function(vesk_unity_batches target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(folders "")
    foreach(src IN LISTS sources)
        if(NOT src MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
        file(STRINGS ${path} own REGEX "^// own-unit:" LIMIT_COUNT 1)
        if(own)
            continue()
        endif()
        get_filename_component(folder ${path} DIRECTORY)
        string(MD5 key ${folder})
        if(NOT DEFINED files_${key})
            list(APPEND folders ${folder})
            set(files_${key} "")
            set(lines_${key} 0)
        endif()
        list(APPEND files_${key} ${path})
        file(READ ${path} text)
        string(REGEX MATCHALL "\n" newlines "${text}")
        list(LENGTH newlines lines)
        string(MD5 file_key ${path})
        set(lines_${file_key} ${lines})
        math(EXPR lines_${key} "${lines_${key}} + ${lines}")
    endforeach()
    foreach(folder IN LISTS folders)
        string(MD5 key ${folder})
        list(SORT files_${key})
        set(own_${key} TRUE)
    endforeach()
    if(VESK_UNITY_NEST AND folders)
        # The deepest folders first, so that a folder has taken in its subfolders before it joins its parent.
        list(GET folders 0 root)
        foreach(folder IN LISTS folders)
            string(FIND "${folder}/" "${root}/" at)
            while(NOT at EQUAL 0)
                get_filename_component(root ${root} DIRECTORY)
                string(FIND "${folder}/" "${root}/" at)
            endwhile()
        endforeach()
        string(REGEX MATCHALL "/" root_depth "${root}")
        list(LENGTH root_depth root_depth)
        set(max_depth ${root_depth})
        foreach(folder IN LISTS folders)
            string(REGEX MATCHALL "/" depth "${folder}")
            list(LENGTH depth depth)
            if(depth GREATER max_depth)
                set(max_depth ${depth})
            endif()
        endforeach()
        set(depth ${max_depth})
        while(depth GREATER root_depth)
            set(level "")
            foreach(folder IN LISTS folders)
                string(REGEX MATCHALL "/" d "${folder}")
                list(LENGTH d d)
                if(d EQUAL depth)
                    list(APPEND level ${folder})
                endif()
            endforeach()
            list(SORT level)
            foreach(folder IN LISTS level)
                string(MD5 key ${folder})
                get_filename_component(parent ${folder} DIRECTORY)
                string(MD5 parent_key ${parent})
                if(NOT own_${parent_key} AND (parent STREQUAL root OR NOT lines_${key} LESS VESK_UNITY_LINES))
                    continue()
                endif()
                if(NOT DEFINED files_${parent_key})
                    list(APPEND folders ${parent})
                    set(files_${parent_key} "")
                    set(lines_${parent_key} 0)
                endif()
                list(APPEND files_${parent_key} ${files_${key}})
                math(EXPR lines_${parent_key} "${lines_${parent_key}} + ${lines_${key}}")
                list(REMOVE_ITEM folders ${folder})
            endforeach()
            math(EXPR depth "${depth} - 1")
        endwhile()
    endif()
    set(grouped FALSE)
    foreach(folder IN LISTS folders)
        string(MD5 key ${folder})
        set(files ${files_${key}})
        list(LENGTH files count)
        if(count LESS 2)
            continue()
        endif()
        file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${folder})
        string(MAKE_C_IDENTIFIER "${name}" name)
        set(index 0)
        set(in_batch 0)
        set(lines_in_batch 0)
        foreach(file IN LISTS files)
            string(MD5 file_key ${file})
            set(lines ${lines_${file_key}})
            math(EXPR grown "${lines_in_batch} + ${lines}")
            if(in_batch GREATER 0 AND (in_batch GREATER_EQUAL VESK_UNITY_FILES OR grown GREATER VESK_UNITY_LINES))
                math(EXPR index "${index} + 1")
                set(in_batch 0)
                set(lines_in_batch 0)
            endif()
            set_source_files_properties(${file} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${name}_${index}")
            math(EXPR in_batch "${in_batch} + 1")
            math(EXPR lines_in_batch "${lines_in_batch} + ${lines}")
        endforeach()
        set(grouped TRUE)
    endforeach()
    if(grouped)
        # Classes of one file whose members have file-local types are no fault when the file is included into
        # its batch; GCC warns about them there (-Wsubobject-linkage) as if they were declared in a header.
        # A batch whose files do not compile together is built file by file (cmake/unity-fallback.sh).
        get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
        if(NOT launcher)
            set(launcher "")
        endif()
        set_target_properties(${target} PROPERTIES
            CXX_COMPILER_LAUNCHER "bash;${CMAKE_SOURCE_DIR}/cmake/unity-fallback.sh;${launcher}")
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP
            UNITY_BUILD_CODE_BEFORE_INCLUDE
                "#if defined(__GNUC__) && !defined(__clang__)\n#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"\n#endif")
    endif()
endfunction()
