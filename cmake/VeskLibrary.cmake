# vesk_library(NAME <name> DIR <folder> [DEPS <targets>...] [PRIVATE_DEPS <targets>...] [EXCLUDE <sub-folder>])
#
# Builds every .cpp under <folder> into the static library vesk_<name>. The include root is the
# repository root, so headers are included as "platform/foundation/Value.h".
# When tests/<folder> holds .cpp files, they become the test binary test_<name>, registered with ctest.
# EXCLUDE leaves a sub-folder (a library of its own) out of both, given from the repository root.
function(vesk_library)
    cmake_parse_arguments(V "" "NAME;DIR;EXCLUDE" "DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${V_DIR}/*.cpp)
    if(V_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${V_EXCLUDE}/")
    endif()
    set(target vesk_${V_NAME})
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_compile_options(${target} PRIVATE ${VESK_WARNINGS})
        target_link_libraries(${target} PUBLIC ${V_DEPS} Threads::Threads PRIVATE ${V_PRIVATE_DEPS})
        vesk_build_speed(${target} UNITY)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${V_DEPS})
    endif()
    set_property(GLOBAL APPEND PROPERTY VESK_TEST_LIBRARIES "${V_NAME}|${V_DIR}|${V_TEST_DEPS}|${V_EXCLUDE}")
endfunction()
