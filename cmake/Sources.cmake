# Every .cpp and .c below a folder, so that adding a file needs no edit here.
function(qwk_glob_sources out folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  list(FILTER found EXCLUDE REGEX "/tools/|/tests/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
