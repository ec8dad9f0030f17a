# The link check of the layers, part of every build: the symbols each layer's
# library needs must come from its own layer, the layers below it, or outside
# the program, except along the upward edges that tests/layering/upward_edges.txt
# allows (into subsystems not yet split along the layers). tools/layerlinks
# reads the libraries' nm listings.
set(layer_listings)
set(layer_arguments)
foreach(name ${QWK_LAYER_NAMES})
  set(listing ${CMAKE_BINARY_DIR}/layer-symbols/${name}.txt)
  add_custom_command(OUTPUT ${listing}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/layer-symbols
      COMMAND sh -c "'${CMAKE_NM}' -g -P '$<TARGET_FILE:qwk_${name}>' > '${listing}'"
      DEPENDS qwk_${name}
      VERBATIM)
  list(APPEND layer_listings ${listing})
  list(APPEND layer_arguments ${name}=${listing})
endforeach()
set(upward_edges ${CMAKE_SOURCE_DIR}/tests/layering/upward_edges.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${upward_edges})
file(STRINGS ${upward_edges} edge_lines REGEX "^[a-z_/]+ -> [a-z_/]+:")
set(allowed_pairs)
foreach(line ${edge_lines})
  string(REGEX MATCH "^([a-z_/]+) -> ([a-z_/]+):" edge "${line}")
  set(lower ${QWK_LAYER_OF_${CMAKE_MATCH_1}})
  set(upper ${QWK_LAYER_OF_${CMAKE_MATCH_2}})
  if(lower AND upper)
    list(APPEND allowed_pairs ${lower}=${upper})
  endif()
endforeach()
list(REMOVE_DUPLICATES allowed_pairs)
# The layers that neither call a higher layer nor stand on one that does: the
# bottom layers up to the first lower end of an upward edge. Their test
# binaries link only them (cmake/Tests.cmake).
set(QWK_SELF_CONTAINED_LAYERS)
foreach(name ${QWK_LAYER_NAMES})
  set(calls_upward FALSE)
  foreach(pair ${allowed_pairs})
    if(pair MATCHES "^${name}=")
      set(calls_upward TRUE)
    endif()
  endforeach()
  if(calls_upward)
    break()
  endif()
  list(APPEND QWK_SELF_CONTAINED_LAYERS ${name})
endforeach()
set(allowed_calls)
foreach(pair ${allowed_pairs})
  list(APPEND allowed_calls --allow ${pair})
endforeach()
set(layer_links_stamp ${CMAKE_BINARY_DIR}/layer-symbols/checked)
add_custom_command(OUTPUT ${layer_links_stamp}
    COMMAND layerlinks ${allowed_calls} ${layer_arguments}
    COMMAND ${CMAKE_COMMAND} -E touch ${layer_links_stamp}
    DEPENDS layerlinks ${layer_listings} ${upward_edges}
    COMMENT "Checking that no layer calls a higher one"
    VERBATIM)
add_custom_target(layer_links ALL DEPENDS ${layer_links_stamp})
