# Fails when a library's code includes a header of a library it does not depend on.
# Run as: cmake -DSOURCE_DIR=<tree> -DLAYERS=<file> -P check_layers.cmake
# Each line of LAYERS reads "<folder> <folder it may include>...", written by the build from
# the DEPS each pt_library states (see pt_write_layers in pipatavi.cmake).

file(STRINGS "${LAYERS}" layer_lines)
set(problems "")
foreach(line IN LISTS layer_lines)
  string(REPLACE " " ";" allowed "${line}")
  list(GET allowed 0 folder)
  file(GLOB files "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]*)\".*" "\\1" header "${include}")
      get_filename_component(header_folder "${header}" DIRECTORY)
      # Only our own folders are layered; anything else is a system or generated header.
      if(NOT header_folder MATCHES "^(engine|game|tests|tools|bench)(/|$)")
        continue()
      endif()
      list(FIND allowed "${header_folder}" found)
      if(found EQUAL -1)
        file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
        list(APPEND problems "${rel} includes ${header}, but ${folder} does not depend on ${header_folder}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Layering broken:\n  ${text}")
endif()
list(LENGTH layer_lines count)
message(STATUS "Layering holds in ${count} libraries")
