# Benchmarks (Google Benchmark) under bench/, one binary per file, built by
# `make bench` only.
find_package(benchmark QUIET)
add_custom_target(benchmarks)
if(benchmark_FOUND)
  file(GLOB bench_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(f ${bench_files})
    get_filename_component(name ${f} NAME_WE)
    add_executable(${name} EXCLUDE_FROM_ALL ${f})
    target_link_libraries(${name} PRIVATE qwk benchmark::benchmark_main)
    add_dependencies(benchmarks ${name})
  endforeach()
endif()
