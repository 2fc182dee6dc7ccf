# GoogleTest: the installed one for a native build; for a cross build, Debian's copy of its source
# (package googletest, which libgtest-dev brings), built for the target.
if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
        message(FATAL_ERROR "GoogleTest not found: install it (Debian: sudo apt-get install "
            "libgtest-dev), or configure without tests (-DNAHODNE_POLE_TESTS=OFF, or the preset run)")
    endif()
    return()
endif()

set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's source, built for the target")
if(NOT EXISTS ${GTEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's source not found in ${GTEST_SOURCE_DIR}: install it "
        "(Debian: sudo apt-get install googletest), or set GTEST_SOURCE_DIR")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# It names its targets GTest::gtest and GTest::gtest_main, as the installed package does.
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
