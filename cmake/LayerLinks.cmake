# The link check of the layers, part of every build: the symbols each layer's
# library needs must come from its own layer, the layers below it, or outside
# the program. The layers named in QWK_OPEN_LAYERS (interim services) may be
# called from anywhere. tools/layerlinks reads the libraries' nm listings.
set(QWK_OPEN_LAYERS services formatdialogs)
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
set(open_arguments)
foreach(name ${QWK_OPEN_LAYERS})
  list(APPEND open_arguments --open ${name})
endforeach()
set(layer_links_stamp ${CMAKE_BINARY_DIR}/layer-symbols/checked)
add_custom_command(OUTPUT ${layer_links_stamp}
    COMMAND layerlinks ${open_arguments} ${layer_arguments}
    COMMAND ${CMAKE_COMMAND} -E touch ${layer_links_stamp}
    DEPENDS layerlinks ${layer_listings}
    COMMENT "Checking that no layer calls a higher one"
    VERBATIM)
add_custom_target(layer_links ALL DEPENDS ${layer_links_stamp})
