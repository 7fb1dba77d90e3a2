# The file operations of the main window: the open routine with the extension setup file, the
# File / Open submenu, rename, directories, delete, erase by drop, copy and move by drop, the
# copy engine and the grab bag. Plain functions and small classes the main window calls; no
# widgets. Included from app/browser/CMakeLists.txt.
add_library(kvml_file_ops STATIC
  ${CMAKE_CURRENT_LIST_DIR}/copy_drop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/copy_engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/erase_drop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_ops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_ops_handoffs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_ops_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_ops_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grab_bag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_extension_setup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_menu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/open_routine.cpp
)
# Included as "browser/open_routine.h"; the directory itself is on the path as well.
target_include_directories(kvml_file_ops PUBLIC ${CMAKE_CURRENT_LIST_DIR}/.. ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kvml_file_ops PUBLIC kvml_startup kvml_winapi kvml_zip kvml_dos kvml_basic kvml_basic_files)
target_compile_features(kvml_file_ops PUBLIC cxx_std_20)

if(KVML_TESTS)
  add_executable(kvml_file_ops_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/copy_engine_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/erase_drop_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/file_ops_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/open_extension_setup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/open_routine_test.cpp
  )
  target_include_directories(kvml_file_ops_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests
                                                         ${CMAKE_CURRENT_LIST_DIR}/../startup/tests)
  target_link_libraries(kvml_file_ops_tests PRIVATE kvml_file_ops kvml_dos_testing GTest::gtest_main)
  gtest_discover_tests(kvml_file_ops_tests)
endif()
