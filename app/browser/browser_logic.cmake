# The file browser's logic without widgets: the entry table, the list build, file-type classes,
# counters, paging, the show-files filter, navigation, selection. Included from this directory's
# CMakeLists.txt; paths are taken from this file's place.
set(KVML_BROWSER_LOGIC_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(kvml_browser_logic STATIC
  ${KVML_BROWSER_LOGIC_DIR}/browser_counts.h ${KVML_BROWSER_LOGIC_DIR}/browser_counts.cpp
  ${KVML_BROWSER_LOGIC_DIR}/browser_model.h ${KVML_BROWSER_LOGIC_DIR}/browser_model.cpp
  ${KVML_BROWSER_LOGIC_DIR}/browser_navigation.h ${KVML_BROWSER_LOGIC_DIR}/browser_navigation.cpp
  ${KVML_BROWSER_LOGIC_DIR}/browser_notice.h
  ${KVML_BROWSER_LOGIC_DIR}/drive_text.h ${KVML_BROWSER_LOGIC_DIR}/drive_text.cpp
  ${KVML_BROWSER_LOGIC_DIR}/browser_selection.h ${KVML_BROWSER_LOGIC_DIR}/browser_selection.cpp
  ${KVML_BROWSER_LOGIC_DIR}/entry_class.h ${KVML_BROWSER_LOGIC_DIR}/entry_class.cpp
  ${KVML_BROWSER_LOGIC_DIR}/file_class.h ${KVML_BROWSER_LOGIC_DIR}/file_class.cpp
  ${KVML_BROWSER_LOGIC_DIR}/entry_pattern.h ${KVML_BROWSER_LOGIC_DIR}/entry_pattern.cpp
  ${KVML_BROWSER_LOGIC_DIR}/entry_table.h ${KVML_BROWSER_LOGIC_DIR}/entry_table.cpp
  ${KVML_BROWSER_LOGIC_DIR}/list_build.h ${KVML_BROWSER_LOGIC_DIR}/list_build.cpp
  ${KVML_BROWSER_LOGIC_DIR}/scroll_mode.h ${KVML_BROWSER_LOGIC_DIR}/scroll_mode.cpp
  ${KVML_BROWSER_LOGIC_DIR}/show_files.h ${KVML_BROWSER_LOGIC_DIR}/show_files.cpp)
kvml_folder_includes(kvml_browser_logic)
find_package(Threads REQUIRED)
target_link_libraries(kvml_browser_logic PUBLIC kvml_dos kvml_basic kvml_basic_files kvml_winapi kvml_art Threads::Threads)
target_compile_features(kvml_browser_logic PUBLIC cxx_std_20)

# The refresh and scroll-step timings that bench/browser.bench compares against find and ls.
add_executable(kvml_browser_bench ${KVML_BROWSER_LOGIC_DIR}/browser_bench.cpp)
target_link_libraries(kvml_browser_bench PRIVATE kvml_browser_logic)

if(KVML_TESTS)
  add_executable(kvml_browser_logic_tests
    ${KVML_BROWSER_LOGIC_DIR}/tests/entry_table_test.cpp
    ${KVML_BROWSER_LOGIC_DIR}/tests/entry_class_test.cpp
    ${KVML_BROWSER_LOGIC_DIR}/tests/file_class_test.cpp
    ${KVML_BROWSER_LOGIC_DIR}/tests/entry_pattern_test.cpp
    ${KVML_BROWSER_LOGIC_DIR}/tests/list_build_test.cpp
    ${KVML_BROWSER_LOGIC_DIR}/tests/scroll_mode_test.cpp
    ${KVML_BROWSER_LOGIC_DIR}/tests/show_files_test.cpp
    ${KVML_BROWSER_LOGIC_DIR}/tests/browser_model_test.cpp
    ${KVML_BROWSER_LOGIC_DIR}/tests/browser_navigation_test.cpp
    ${KVML_BROWSER_LOGIC_DIR}/tests/browser_selection_test.cpp)
  target_link_libraries(kvml_browser_logic_tests PRIVATE
    kvml_browser_logic kvml_dos_testing kvml_winapi_testing GTest::gtest_main)
  gtest_discover_tests(kvml_browser_logic_tests)
endif()
