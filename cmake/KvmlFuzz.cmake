# A libFuzzer target that also runs for a short while as a test, from its seeds and a corpus of its
# own in the build tree (clang builds with KVML_FUZZ):
#   kvml_fuzz_test(NAME SOURCE FILE LIBRARIES LIB... SEEDS DIR SECONDS N [ARGS MORE-LIBFUZZER-FLAGS...])
function(kvml_fuzz_test name)
  cmake_parse_arguments(PARSE_ARGV 1 FUZZ "" "SOURCE;SEEDS;SECONDS" "LIBRARIES;ARGS")
  add_executable(${name} ${FUZZ_SOURCE})
  target_link_libraries(${name} PRIVATE ${FUZZ_LIBRARIES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${FUZZ_SECONDS} -seed=1 -timeout=10 ${FUZZ_ARGS}
                   ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus ${FUZZ_SEEDS})
endfunction()
