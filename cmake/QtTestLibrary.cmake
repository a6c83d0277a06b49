# SPDX-License-Identifier: MIT
# bindora_qt_test: Qt Test for the window's tests and tools, without the two folders Qt Test's
# own target compiles into every source that uses it (QT_TESTCASE_BUILDDIR and
# QT_TESTCASE_SOURCEDIR, read only by QFINDTESTDATA and QTEST_MAIN, which nothing here uses).
# They name the clone on every compile line, so a fresh clone found none of those sources in the
# compiler cache and preprocessed each of them again, in both test builds.
find_package(Qt6 REQUIRED COMPONENTS Test)
if(NOT TARGET bindora_qt_test)
    add_library(bindora_qt_test INTERFACE)
    # LINK_ONLY links the library (and Qt Core after it) without its compile settings; the ones
    # that matter are taken over below.
    target_link_libraries(bindora_qt_test INTERFACE $<LINK_ONLY:Qt6::Test> Qt6::Core)
    target_include_directories(bindora_qt_test SYSTEM INTERFACE
        $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(bindora_qt_test INTERFACE QT_TESTLIB_LIB)
endif()
