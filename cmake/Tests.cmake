# One small test binary per folder of tests/: tests/base/memory/*_test.cpp
# becomes test_base_memory. Tests run headless, each from a scratch folder.
# Helpers under tests/support/device need only the device, so the device's
# own tests can use them too.
file(GLOB device_support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/device/*.cpp)
add_library(qwk_devicetestsupport STATIC ${device_support})
target_link_libraries(qwk_devicetestsupport PUBLIC wince GTest::gtest)
target_include_directories(qwk_devicetestsupport PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(qwk_devicetestsupport PRIVATE QWK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
# Parsing <gtest/gtest.h> and the standard headers it pulls in, and compiling
# GoogleTest's macros optimised with full debug information, were most of the
# sanitized build. The tests' own sources share one precompiled header of
# them and compile unoptimised with line tables only: still instrumented, and
# the program's libraries keep their options. GCC takes the header only where
# the macros the standard headers test are defined as when it was made: its
# maker, which compiles nothing of its own, takes those of the device, which
# the tests that use it link (not those of kits/ and layering/).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/testpch.cpp CONTENT "")
add_library(qwk_testpch OBJECT ${CMAKE_BINARY_DIR}/testpch.cpp)
target_link_libraries(qwk_testpch PRIVATE wince GTest::gtest)
target_precompile_headers(qwk_testpch PRIVATE <gtest/gtest.h> <string> <vector> <cstring>)
# ccache caches a compile that uses the header only when allowed to.
set(pch_launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(pch_launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
function(qwk_test_sources target)
  if(QWK_SANITIZE)
    target_compile_options(${target} PRIVATE -O0 -g1)
  endif()
  if(ARGV1 STREQUAL "WITH_DEVICE")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "${pch_launcher}")
    if(NOT target STREQUAL qwk_testpch)
      target_precompile_headers(${target} REUSE_FROM qwk_testpch)
    endif()
  endif()
endfunction()
qwk_test_sources(qwk_testpch WITH_DEVICE)
qwk_test_sources(qwk_devicetestsupport WITH_DEVICE)

# The program's test helpers link no layer themselves: each test binary
# brings the layers it may use, and a helper that needs a higher one does not
# link into the tests of a lower layer.
add_library(qwk_testsupport INTERFACE)
file(GLOB_RECURSE support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(FILTER support EXCLUDE REGEX "/tests/support/(device|hooks)/")
target_link_libraries(qwk_testsupport INTERFACE qwk_devicetestsupport)
if(support)
  add_library(qwk_testsupport_lib STATIC ${support})
  target_link_libraries(qwk_testsupport_lib PUBLIC qwk_common GTest::gtest)
  qwk_test_sources(qwk_testsupport_lib WITH_DEVICE)
  add_dependencies(qwk_testsupport_lib resource_names)
  target_link_libraries(qwk_testsupport INTERFACE qwk_testsupport_lib)
endif()

# The layer of a folder of tests/: that of the deepest layer folder it mirrors
# (tests/tables/layout -> tables/layout); empty for none.
function(qwk_layer_of_tests out rel)
  set(found "")
  set(layer "")
  foreach(folder ${QWK_FOLDERS})
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if((rel STREQUAL folder OR rel MATCHES "^${folder}/") AND length GREATER found_length)
      set(found ${folder})
      set(layer ${QWK_LAYER_OF_${folder}})
    endif()
  endforeach()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# The libraries of a layer and of those below it, the highest first, so that
# a call from them into a higher layer finds nothing to link.
function(qwk_libraries_up_to out layer)
  set(libraries)
  foreach(name ${QWK_LAYER_NAMES})
    list(PREPEND libraries qwk_${name})
    if(name STREQUAL layer)
      break()
    endif()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# Each test file instantiated GoogleTest's and the standard library's
# templates anew, and loaded the precompiled header anew: most of its compile.
# A binary's files compile in batches of eight, each batch one translation
# unit, so a file's helpers in its anonymous namespace need names that no
# other file of its folder uses. The batches keep the files' order, and so
# the order in which the tests run. (The helper libraries stay file by file: a
# binary takes from them only the files it calls, and no helpers of higher
# layers.)
function(qwk_test_batches out name sources)
  set(size 8)
  set(batches)
  list(LENGTH sources count)
  set(first 0)
  while(first LESS count)
    list(SUBLIST sources ${first} ${size} batch)
    math(EXPR index "${first} / ${size}")
    set(content "/* The test files of ${name} that compile as one, in their order. */\n")
    foreach(file ${batch})
      string(APPEND content "#include \"${file}\"\n")
    endforeach()
    set(batch_file ${CMAKE_BINARY_DIR}/test-batches/${name}_${index}.cpp)
    file(CONFIGURE OUTPUT ${batch_file} CONTENT "${content}" @ONLY)
    list(APPEND batches ${batch_file})
    math(EXPR first "${first} + ${size}")
  endwhile()
  set(${out} ${batches} PARENT_SCOPE)
endfunction()

# Tests test_name_0 ... of the cases of a binary that filter selects, each
# its share of them, started first with the time a slow machine needs.
function(qwk_add_test_shards test_name binary filter count environment)
  math(EXPR last "${count} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${test_name}_${shard} COMMAND ${binary} --gtest_filter=${filter}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set_tests_properties(${test_name}_${shard} PROPERTIES TIMEOUT 1800 COST 10000
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

file(GLOB_RECURSE test_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
set(test_dirs)
foreach(f ${test_files})
  get_filename_component(d ${f} DIRECTORY)
  list(APPEND test_dirs ${d})
endforeach()
list(REMOVE_DUPLICATES test_dirs)

foreach(d ${test_dirs})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${d})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB sources CONFIGURE_DEPENDS ${d}/*_test.cpp)
  qwk_test_batches(batches ${name} "${sources}")
  add_executable(${name} ${batches})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes a batch's files for headers, and a test in a header whose
    # fixture lies in an anonymous namespace for a mistake.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Test binaries are not position independent: that drops tens of megabytes
  # of relocations from each of them, which the linker would write every time.
  target_link_options(${name} PRIVATE -no-pie)
  if(rel MATCHES "^wince(/|$)")
    # The device is tested on its own: without the program, so that a device
    # test cannot lean on program code.
    target_link_libraries(${name} PRIVATE wince qwk_devicetestsupport GTest::gtest_main)
  elseif(rel MATCHES "^kits/hyphenation(/|$)")
    # The hyphenation library's parts, with libhyphen beside them as in the library.
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/kits/hyphenation/compiled_patterns.cpp)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${HYPHEN_INCLUDE_DIR})
    target_link_libraries(${name} PRIVATE ${HYPHEN_LIBRARY} GTest::gtest_main)
  elseif(rel MATCHES "^kits/xbase(/|$)")
    # The xBase kit is tested on its own, over files the tests hand it.
    target_link_libraries(${name} PRIVATE xbase GTest::gtest_main)
  elseif(rel MATCHES "^layering(/|$)")
    # The include graph is read from the source files; nothing to link.
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  else()
    qwk_layer_of_tests(layer ${rel})
    if(layer IN_LIST QWK_SELF_CONTAINED_LAYERS)
      # A layer that calls no higher one is tested without them: a call into
      # a higher layer fails to link. Its tests register the hooks they use.
      qwk_libraries_up_to(libraries ${layer})
      target_link_libraries(${name} PRIVATE qwk_testsupport ${libraries} GTest::gtest_main)
    else()
      target_link_libraries(${name} PRIVATE qwk_testsupport qwk qwk_testhooks GTest::gtest_main)
    endif()
  endif()
  # Tests of a build tool (tests/tools/<tool>) link the tool's code library <tool>_core.
  if(rel MATCHES "^tools/([^/]+)")
    if(TARGET ${CMAKE_MATCH_1}_core)
      target_link_libraries(${name} PRIVATE ${CMAKE_MATCH_1}_core)
    endif()
  endif()
  # The display tests hand the desktop screen events through SDL2 itself.
  if(rel MATCHES "^wince/display(/|$)")
    target_link_libraries(${name} PRIVATE PkgConfig::DESKTOP)
  endif()
  # The language tests make small dictionaries and thesauri with the compilers' writers.
  if(rel MATCHES "^language(/|$)")
    target_link_libraries(${name} PRIVATE dictcomp_core thescomp_core)
  endif()
  # Whole-program tests (tests/app) run the built program.
  if(rel MATCHES "^app(/|$)")
    add_dependencies(${name} qwk32)
  endif()
  # Tests read the built data of the program folder and their built fixtures.
  foreach(data program_data test_data)
    if(TARGET ${data})
      add_dependencies(${name} ${data})
    endif()
  endforeach()
  target_compile_definitions(${name} PRIVATE
      QWK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QWK_PROGRAM_DIR="${QWK_PROGRAM_DIR}")
  if(rel MATCHES "^(kits|layering)(/|$)")
    qwk_test_sources(${name})
  else()
    qwk_test_sources(${name} WITH_DEVICE)
  endif()
  # Each binary runs as a user of its own: nothing it writes reaches the folders of the user running the tests.
  set(home ${CMAKE_BINARY_DIR}/tests/home/${name})
  set(environment "QWK_DISPLAY=headless;QWK_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_CACHE_HOME=${home}/.cache;XDG_DATA_HOME=${home}/.local/share")
  if(rel STREQUAL "app")
    # The whole-program tests start the sanitized program once a case: they
    # run as shards, which ctest runs beside each other and beside the other
    # binaries (in one process they were the last test left running, long
    # after the others). The RTF corpus prints a file a case: its cases run as
    # shards apart from the rest.
    qwk_add_test_shards(${name} ${name} "-Files/RtfCorpus.*" 4 "${environment}")
    qwk_add_test_shards(${name}_rtf_corpus ${name} "Files/RtfCorpus.*" 6 "${environment}")
  else()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "${environment}")
    # The other whole-program tests too start first, with the time a slow machine needs.
    if(rel MATCHES "^app(/|$)")
      set_tests_properties(${name} PROPERTIES TIMEOUT 1800 COST 10000)
    endif()
  endif()
endforeach()
