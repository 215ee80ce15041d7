include(GoogleTest)

# quarvel_add_gtest(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>])
# One executable per area. Its main (tests/support) gives every test its own empty settings and
# data folders and runs Qt on the offscreen platform. Each test case becomes one CTest test.
function(quarvel_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_property(GLOBAL APPEND PROPERTY QUARVEL_ASAN_TESTS ${name})
    if("tsan" IN_LIST ARG_LABELS)
        set_property(GLOBAL APPEND PROPERTY QUARVEL_TSAN_TESTS ${name})
    endif()
    target_link_libraries(${name} PRIVATE quarvel_common quarvel_testsupport GTest::gtest GTest::gmock ${ARG_LIBS})
    # gtest_discover_tests flattens list-valued properties (CMake 3.25), so each executable's tests
    # carry one label, and the environment they need is compiled into the test main instead.
    if("tsan" IN_LIST ARG_LABELS)
        set(label tsan)
    elseif(ARG_LABELS)
        list(GET ARG_LABELS 0 label)
    else()
        set(label unit)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS ${label})
endfunction()

# quarvel_add_script_test(<name> <script> [ARGS <arguments...>] [LABELS <labels...>] [TIMEOUT <s>]
#                         [SANITIZED] [NEEDS <targets...>])
# End-to-end tests: a shell script that starts real processes (player, D-Bus, Xvfb, sound server).
# Such a script runs in the plain pass only (label "plain-only"): whole programs for minutes, where a
# sanitizer adds much time and sees little the unit and component tests do not. SANITIZED marks a
# short script that exercises our threads, which the sanitizer passes run as well; NEEDS names the
# targets it runs, which those passes then build (quarvel_asan_tests, and quarvel_tsan_tests for a
# "tsan" one). The script sees the build's QUARVEL_SANITIZE (empty in the plain pass), so that a
# SANITIZED script can keep checks that only time the sound to the plain pass.
function(quarvel_add_script_test name script)
    cmake_parse_arguments(ARG "SANITIZED" "TIMEOUT" "ARGS;LABELS;NEEDS" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(ARG_SANITIZED)
        set_property(GLOBAL APPEND PROPERTY QUARVEL_ASAN_TESTS ${ARG_NEEDS})
        if("tsan" IN_LIST ARG_LABELS)
            set_property(GLOBAL APPEND PROPERTY QUARVEL_TSAN_TESTS ${ARG_NEEDS})
        endif()
    elseif("tsan" IN_LIST ARG_LABELS)
        message(FATAL_ERROR "${name}: a script test labelled tsan must be SANITIZED")
    else()
        list(APPEND ARG_LABELS plain-only)
    endif()
    add_test(NAME ${name} COMMAND bash ${script} ${ARG_ARGS})
    # Real processes that play and listen in real time run alone, so that a busy machine does not
    # starve the sound they measure.
    set_tests_properties(${name} PROPERTIES
        RUN_SERIAL TRUE
        LABELS "e2e;${ARG_LABELS}"
        TIMEOUT ${ARG_TIMEOUT}
        # The C locale: the scripts look for the programs' English window titles and texts.
        ENVIRONMENT "QUARVEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};QUARVEL_BIN_DIR=${CMAKE_RUNTIME_OUTPUT_DIRECTORY};QUARVEL_SANITIZE=${QUARVEL_SANITIZE};LC_ALL=C;LANGUAGE=")
endfunction()
