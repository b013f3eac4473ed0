# The unit tests of the Windows build, run under Wine: googletest from Debian's source package
# (there is no Windows build of it), one test executable, and one ctest entry for the whole of it
# (a Wine start costs about a second; per test that would be minutes).
enable_testing()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

file(GLOB UNIT_TEST_SOURCES CONFIGURE_DEPENDS tests/unit/*.cpp tests/unit/win32/*.cpp)
# What only Linux has: the SDL backend and the FreeType face.
set(BRINDLOW_LINUX_ONLY_TESTS SdlPlatformTest SdlConnectionShortcutsTest TextTest)
foreach(name ${BRINDLOW_LINUX_ONLY_TESTS})
  list(FILTER UNIT_TEST_SOURCES EXCLUDE REGEX "/tests/unit/${name}\\.cpp$")
endforeach()

add_executable(unit_tests ${UNIT_TEST_SOURCES})
target_include_directories(unit_tests PRIVATE tests/unit)
target_link_libraries(unit_tests PRIVATE app_form view_core GTest::gtest GTest::gtest_main)
# The backend's tests, and the tests that run the built programs (formc, the program, whose
# resources are also read back, and the viewer) by the paths of the build's own side
# (tests/unit/RunProcess.cpp says how a Windows program finds them under Wine).
target_link_libraries(unit_tests PRIVATE ui_win32)
add_dependencies(unit_tests formc brindlow brindlow_view)
target_compile_definitions(unit_tests PRIVATE FORMC_PATH="$<TARGET_FILE:formc>"
                           BRINDLOW_PATH="$<TARGET_FILE:brindlow>"
                           VIEW_PATH="$<TARGET_FILE:brindlow_view>")
target_link_libraries(unit_tests PRIVATE version)
# The form compiler's check, driven in-process.
target_link_libraries(unit_tests PRIVATE formc_check)
target_compile_definitions(unit_tests PRIVATE FORM_BIN_PATH="${FORM_BIN}"
                           FORM_TEXT_PATH="${FORM_TEXT}"
                           SOAK_CORPUS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/fuzz/corpus/handler_soak"
                           DOCS_DIR="${CMAKE_CURRENT_SOURCE_DIR}/docs")
add_test(NAME unit_tests COMMAND unit_tests --gtest_brief=1)
