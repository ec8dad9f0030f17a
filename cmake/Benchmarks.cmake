# Benchmarks (Google Benchmark) under bench/, one binary per file, built by
# `make bench` only.
find_package(benchmark QUIET)
add_custom_target(benchmarks)
if(benchmark_FOUND)
  file(GLOB bench_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(f ${bench_files})
    get_filename_component(name ${f} NAME_WE)
    add_executable(${name} EXCLUDE_FROM_ALL ${f})
    target_link_libraries(${name} PRIVATE qwk qwk_testhooks benchmark::benchmark_main)
    # Benchmarks of whole documents read texts from the program's resource file.
    target_compile_definitions(${name} PRIVATE QWK_PROGRAM_DIR="${QWK_PROGRAM_DIR}")
    if(TARGET program_data)
      add_dependencies(${name} program_data)
    endif()
    add_dependencies(benchmarks ${name})
  endforeach()
endif()
