# Every .cpp and .c below a folder, so that adding a file needs no edit here.
function(qwk_glob_sources out folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  list(FILTER found EXCLUDE REGEX "/tools/|/tests/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Drops from a folder's sources those of its sub-folders that are layer
# folders of their own (all_folders: every folder of QWK_LAYERS).
function(qwk_leave_out_subfolders sources_var folder all_folders)
  set(sources ${${sources_var}})
  foreach(other ${all_folders})
    string(FIND "${other}" "${folder}/" at)
    if(at EQUAL 0)
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${other}/")
    endif()
  endforeach()
  set(${sources_var} ${sources} PARENT_SCOPE)
endfunction()

# A layer of QWK_LAYERS ("name=a+b", "a+b" or "a") as its name and folders.
function(qwk_layer_folders name_out folders_out layer)
  string(FIND "${layer}" "=" equals)
  if(equals EQUAL -1)
    set(list "${layer}")
  else()
    string(SUBSTRING "${layer}" 0 ${equals} name)
    math(EXPR after "${equals} + 1")
    string(SUBSTRING "${layer}" ${after} -1 list)
  endif()
  string(REPLACE "+" ";" folders "${list}")
  if(equals EQUAL -1)
    list(GET folders 0 name)
  endif()
  set(${name_out} ${name} PARENT_SCOPE)
  set(${folders_out} ${folders} PARENT_SCOPE)
endfunction()
