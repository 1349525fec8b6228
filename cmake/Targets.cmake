# What every target of ours is built with.
add_library(zentrel_options INTERFACE)
target_include_directories(zentrel_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(zentrel_options INTERFACE UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
target_compile_options(zentrel_options INTERFACE -Wall -Wextra -Wshadow -Werror)
if(ZENTREL_TESTS)
    target_compile_options(zentrel_options INTERFACE -fsanitize=undefined -fsanitize-undefined-trap-on-error)
endif()

# zentrel_library(<name> SOURCES <file>... [DEPENDS <target>...])
function(zentrel_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC zentrel_options ${ARG_DEPENDS})
endfunction()

# zentrel_dll(<file name without extension> SOURCES <file>... [DEPENDS <target>...])
function(zentrel_dll name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX "")
    target_link_libraries(${name} PRIVATE zentrel_options ${ARG_DEPENDS})
endfunction()

# zentrel_tests(<label> SOURCES <file>... [DEPENDS <target>...])
# One program per label. CTest runs each of its tests in a process of its own.
function(zentrel_tests label)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${label}_tests ${ARG_SOURCES})
    set_target_properties(${label}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    target_link_libraries(${label}_tests PRIVATE testsupport GTest::gmock_main ${ARG_DEPENDS})
    gtest_discover_tests(${label}_tests
        TEST_PREFIX ${label}.
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        NO_PRETTY_VALUES
        PROPERTIES LABELS ${label} TIMEOUT 180)
endfunction()
