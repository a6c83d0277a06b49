# SPDX-License-Identifier: MIT
# bindora_add_test: the one way a test folder adds its tests to ctest.
#
#   bindora_add_test(<target>
#       SOURCES <file>...          build the GoogleTest program <target> from these files
#       LIBRARIES <target>...      link these besides GoogleTest
#       DEFINITIONS <NAME=value>...
#       X_DISPLAY                  drives the window: takes the private X server alone, and
#                                  gets its main() from bindora_window_test_support
#       OWN_MAIN                   the SOURCES bring their own main()
#       ENVIRONMENT <NAME=value>   one variable: ctest's discovery of GoogleTest programs
#                                  cannot carry a list of them through
#       TEST_PREFIX <prefix>       with TEST_FILTER, registers an existing program's tests again
#       TEST_FILTER <pattern>      under <prefix>, e.g. in another environment
#       LABELS <label>...          e.g. quick: in the developer's quick loop (scripts/quick-test.sh)
#       TIMEOUT <seconds>)
#
#   bindora_add_test(<name> COMMAND <program> <argument>... [ENVIRONMENT <NAME=value>]
#                    [LABELS <label>...] [TIMEOUT <seconds>])
#       a test that runs a command (a script) instead of a GoogleTest program.
#
# Any other GoogleTest program runs GoogleTest's own main().
function(bindora_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "X_DISPLAY;OWN_MAIN"
        "TEST_PREFIX;TEST_FILTER;TIMEOUT;ENVIRONMENT" "SOURCES;LIBRARIES;DEFINITIONS;COMMAND;LABELS")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "bindora_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
    endif()

    set(properties)
    set(labels ${arg_LABELS})
    if(arg_X_DISPLAY)
        list(APPEND properties RESOURCE_LOCK x_display)
        list(APPEND labels gui)
    endif()
    list(LENGTH labels label_count)
    if(label_count GREATER 1)
        # gtest_discover_tests hands its properties on as a flat list: one label fits.
        message(FATAL_ERROR "bindora_add_test(${name}): one label at most, not ${labels}")
    elseif(labels)
        list(APPEND properties LABELS ${labels})
    endif()
    if(arg_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT ${arg_ENVIRONMENT})
    endif()
    if(arg_TIMEOUT)
        list(APPEND properties TIMEOUT ${arg_TIMEOUT})
    endif()

    if(arg_COMMAND)
        add_test(NAME ${name} COMMAND ${arg_COMMAND})
        if(properties)
            set_tests_properties(${name} PROPERTIES ${properties})
        endif()
        return()
    endif()

    if(arg_SOURCES)
        add_executable(${name} ${arg_SOURCES})
        target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest)
        if(NOT arg_X_DISPLAY AND NOT arg_OWN_MAIN)
            target_link_libraries(${name} PRIVATE GTest::gtest_main)
        endif()
        target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
        bindora_warnings(${name})
    elseif(NOT TARGET ${name})
        message(FATAL_ERROR "bindora_add_test(${name}): no SOURCES and no such program")
    endif()

    set(discover_options)
    if(arg_TEST_PREFIX)
        list(APPEND discover_options TEST_PREFIX ${arg_TEST_PREFIX})
    endif()
    if(arg_TEST_FILTER)
        list(APPEND discover_options TEST_FILTER ${arg_TEST_FILTER})
    endif()
    if(properties)
        list(APPEND discover_options PROPERTIES ${properties})
    endif()
    gtest_discover_tests(${name} ${discover_options})
endfunction()
