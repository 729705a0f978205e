# The typefaces of the data folder, from the manifest fonts/fonts.json: committed files from
# fonts/ and Debian's font packages, each copied to its packaged path with its licence text
# beside it in Fonts/licenses/, and one notice naming every family, its copyright and licence.
set(PT_FONT_MANIFEST "${CMAKE_CURRENT_SOURCE_DIR}/fonts/fonts.json")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PT_FONT_MANIFEST}")
file(READ "${PT_FONT_MANIFEST}" manifest)
string(JSON count LENGTH "${manifest}" fonts)
math(EXPR last "${count} - 1")

set(PT_FONT_COMMANDS)
set(PT_FONT_INPUTS "${PT_FONT_MANIFEST}")
set(notice "The typefaces of this game and their licences (full texts in Fonts/licenses/):\n")
foreach(i RANGE ${last})
  foreach(key family path source file copyright licence licence_text)
    string(JSON ${key} GET "${manifest}" fonts ${i} ${key})
  endforeach()
  if(source STREQUAL "npm")
    set(file "${CMAKE_CURRENT_SOURCE_DIR}/fonts/${file}")
    set(licence_text "${CMAKE_CURRENT_SOURCE_DIR}/fonts/${licence_text}")
  endif()
  string(REPLACE " " "" stem "${family}")
  list(APPEND PT_FONT_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${PT_DATA_DIR}/${path}"
       COMMAND ${CMAKE_COMMAND} -E copy "${licence_text}" "${PT_DATA_DIR}/Fonts/licenses/${stem}.txt")
  list(APPEND PT_FONT_INPUTS "${file}" "${licence_text}")
  string(APPEND notice "${family}: ${copyright}. ${licence} (Fonts/licenses/${stem}.txt).\n")
endforeach()

# Written only when it changes, so a fresh configure does not copy the fonts again.
set(PT_FONT_NOTICE "${CMAKE_CURRENT_BINARY_DIR}/fonts_notice.txt")
file(WRITE "${PT_FONT_NOTICE}.new" "${notice}")
file(COPY_FILE "${PT_FONT_NOTICE}.new" "${PT_FONT_NOTICE}" ONLY_IF_DIFFERENT)

add_custom_command(
  OUTPUT "${PT_DATA_DIR}/.fonts.stamp"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${PT_DATA_DIR}/Fonts" "${PT_DATA_DIR}/fonts"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PT_DATA_DIR}/Fonts/pack" "${PT_DATA_DIR}/Fonts/licenses"
  ${PT_FONT_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E copy "${PT_FONT_NOTICE}" "${PT_DATA_DIR}/Fonts/NOTICE.txt"
  COMMAND ${CMAKE_COMMAND} -E touch "${PT_DATA_DIR}/.fonts.stamp"
  DEPENDS ${PT_FONT_INPUTS} "${PT_FONT_NOTICE}"
  COMMENT "Copying the typefaces")
