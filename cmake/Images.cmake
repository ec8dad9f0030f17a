# The program's pictures and icons (resources/images) go to images/ in the
# program folder, and beside the test binaries, which look for them next to
# themselves.
file(GLOB_RECURSE qwk_images CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/resources/images
     ${CMAKE_SOURCE_DIR}/resources/images/*.png)
set(qwk_image_outputs)
foreach(image ${qwk_images})
  foreach(dest ${QWK_PROGRAM_DIR}/images ${CMAKE_BINARY_DIR}/tests/images)
    add_custom_command(OUTPUT ${dest}/${image}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/images/${image} ${dest}/${image}
      DEPENDS ${CMAKE_SOURCE_DIR}/resources/images/${image})
    list(APPEND qwk_image_outputs ${dest}/${image})
  endforeach()
endforeach()
add_custom_target(program_images ALL DEPENDS ${qwk_image_outputs})
