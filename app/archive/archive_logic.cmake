# The archive tools' plain logic: the listing parser and the layouts kvmcom writes, the rows of the
# zip view and the member list, the command file, the archiver command lines and the decisions of
# the decompress question, the list compression and the member operations. No widgets.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET libarchive)
add_library(kvml_archive_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/archive_libarchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/archive_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/archive_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listing_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listing_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/member_files.cpp
)
kvml_folder_includes(kvml_archive_logic)
target_link_libraries(kvml_archive_logic PUBLIC kvml_zip kvml_basic kvml_dos PRIVATE PkgConfig::LIBARCHIVE)
target_compile_features(kvml_archive_logic PUBLIC cxx_std_20)

if(KVML_TESTS)
  add_executable(kvml_archive_logic_tests
    ${CMAKE_CURRENT_LIST_DIR}/tests/listing_parser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/archive_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/command_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/member_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/archive_libarchive_test.cpp
  )
  target_include_directories(kvml_archive_logic_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../components/zip/tests/support)
  find_package(ZLIB REQUIRED)
  target_link_libraries(kvml_archive_logic_tests PRIVATE kvml_archive_logic ZLIB::ZLIB GTest::gtest_main)
  gtest_discover_tests(kvml_archive_logic_tests DISCOVERY_TIMEOUT 60)
endif()

if(KVML_FUZZ)
  # The listing of the archives read through libarchive, over any bytes.
  kvml_fuzz_test(fuzz_archive_libarchive SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_archive_libarchive.cpp
                 LIBRARIES kvml_archive_logic SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/libarchive_seeds SECONDS 15
                 ARGS -rss_limit_mb=1024)
endif()

if(KVML_FUZZ)
  # The reader of outside data: the listing parser over seekvm.dat in each layout.
  kvml_fuzz_test(fuzz_archive_listing SOURCE ${CMAKE_CURRENT_LIST_DIR}/fuzz/fuzz_archive_listing.cpp
                 LIBRARIES kvml_archive_logic SEEDS ${CMAKE_CURRENT_LIST_DIR}/fuzz/seeds SECONDS 15)
endif()
