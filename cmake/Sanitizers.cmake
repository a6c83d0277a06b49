# SPDX-License-Identifier: MIT
# BINDORA_SANITIZE builds every target with AddressSanitizer and UndefinedBehaviorSanitizer, for a
# build directory of its own whose test run must stay free of findings. Any finding ends the
# program (no recovering and printing on), so a test that meets one fails.
#
# Qt and the other system libraries are not instrumented: errors in the project's own code are
# still found, and leaks that belong to those libraries are filtered by tests/lsan.supp. ctest
# applies the run-time options below to every test process; a test program started by hand
# needs them in its environment too.
option(BINDORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(BINDORA_SANITIZE)
    set(bindora_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
    add_compile_options(${bindora_sanitizer_flags} -fno-omit-frame-pointer)
    add_link_options(${bindora_sanitizer_flags})

    # ctest runs this file from the top of the build tree before any test; what it puts in the
    # environment reaches every test and the programs the tests start. Options already set by
    # the caller win. (strict_string_checks stays off: libxkbcommon-x11 hands strndup buffers
    # that are not NUL-terminated, which is correct use but reads as an overflow under it.)
    set(bindora_lsan_suppressions ${PROJECT_SOURCE_DIR}/tests/lsan.supp)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CTestCustom.cmake @ONLY CONTENT [[
# Written by cmake/Sanitizers.cmake: sanitizer run-time options for every test process.
if(NOT DEFINED ENV{ASAN_OPTIONS})
    set(ENV{ASAN_OPTIONS} "detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1")
endif()
if(NOT DEFINED ENV{UBSAN_OPTIONS})
    set(ENV{UBSAN_OPTIONS} "print_stacktrace=1")
endif()
if(NOT DEFINED ENV{LSAN_OPTIONS})
    set(ENV{LSAN_OPTIONS} "suppressions=@bindora_lsan_suppressions@")
endif()
]])
endif()
