# Fuzz targets: fuzz/<name>/<name>_fuzz.cpp defines LLVMFuzzerTestOneInput;
# its seeds lie in fuzz/<name>/corpus and the inputs of mended findings in
# fuzz/<name>/reproducers. With QWK_FUZZ (clang, `make fuzz`) each target
# becomes the libFuzzer binary build/fuzz/fuzzers/fuzz_<name>. In every other
# build it becomes replay_<name>, a test that runs the target once on every
# seed and reproducer, so that `make test` replays them under the sanitizers.
file(GLOB fuzz_targets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*/*_fuzz.cpp)
add_library(qwk_fuzzsupport STATIC ${CMAKE_SOURCE_DIR}/fuzz/support/fuzz_support.cpp)
target_link_libraries(qwk_fuzzsupport PUBLIC qwk)
target_compile_definitions(qwk_fuzzsupport PRIVATE QWK_PROGRAM_DIR="${QWK_PROGRAM_DIR}")
add_custom_target(fuzzers)
# The replay's main, compiled once for all the replay binaries: <filesystem>
# under the sanitizers makes it one of the slowest files of the build.
if(NOT QWK_FUZZ)
  add_library(qwk_replaymain OBJECT ${CMAKE_SOURCE_DIR}/fuzz/support/replay_main.cpp)
endif()

foreach(source ${fuzz_targets})
  get_filename_component(dir ${source} DIRECTORY)
  get_filename_component(name ${dir} NAME)
  if(QWK_FUZZ)
    add_executable(fuzz_${name} ${source})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    set(binary fuzz_${name})
    add_dependencies(fuzzers ${binary})
  else()
    add_executable(replay_${name} ${source})
    target_link_libraries(replay_${name} PRIVATE qwk_replaymain)
    set_target_properties(replay_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(binary replay_${name})
    add_test(NAME replay_${name} COMMAND replay_${name} ${dir}/corpus ${dir}/reproducers
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set_tests_properties(replay_${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "QWK_DISPLAY=headless")
  endif()
  target_link_libraries(${binary} PRIVATE qwk qwk_fuzzsupport qwk_testhooks)
  target_compile_definitions(${binary} PRIVATE QWK_PROGRAM_DIR="${QWK_PROGRAM_DIR}")
  foreach(data program_data test_data)
    if(TARGET ${data})
      add_dependencies(${binary} ${data})
    endif()
  endforeach()
endforeach()
