# The command pictures come from installed icon themes: tools/themeicons
# converts each picture that resources/images/theme_icons.txt names into
# icons/NUMBER.png, beside the pictures of resources/images, in the program
# folder, beside the test binaries, and in generated/images, where the
# resource compiler checks that every named picture exists.
set(QWK_THEME_ICON_MAP ${CMAKE_SOURCE_DIR}/resources/images/theme_icons.txt)
set(QWK_THEMES_DIR /usr/share/icons CACHE PATH "The folder of the installed icon themes")
set(QWK_THEME_ICON_DIR ${CMAKE_BINARY_DIR}/generated/images)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QWK_THEME_ICON_MAP})
file(STRINGS ${QWK_THEME_ICON_MAP} theme_icon_lines REGEX "^[0-9]+[ \t]")
set(theme_icon_outputs)
set(theme_icon_sources)
foreach(line ${theme_icon_lines})
  string(REGEX MATCH "^([0-9]+)[ \t]+([^ \t#]+)" matched "${line}")
  foreach(dest ${QWK_THEME_ICON_DIR} ${QWK_PROGRAM_DIR}/images ${CMAKE_BINARY_DIR}/tests/images)
    list(APPEND theme_icon_outputs ${dest}/icons/${CMAKE_MATCH_1}.png)
  endforeach()
  list(APPEND theme_icon_sources ${QWK_THEMES_DIR}/${CMAKE_MATCH_2})
endforeach()
list(REMOVE_DUPLICATES theme_icon_sources)
add_custom_command(OUTPUT ${theme_icon_outputs}
    COMMAND themeicons --map ${QWK_THEME_ICON_MAP} --themes ${QWK_THEMES_DIR} --side 16
            --output ${QWK_THEME_ICON_DIR}/icons --output ${QWK_PROGRAM_DIR}/images/icons
            --output ${CMAKE_BINARY_DIR}/tests/images/icons
    DEPENDS themeicons ${QWK_THEME_ICON_MAP} ${theme_icon_sources}
    COMMENT "Drawing the command pictures from the icon themes"
    VERBATIM)
add_custom_target(theme_icons ALL DEPENDS ${theme_icon_outputs})
