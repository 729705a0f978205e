# Shared build helpers: our own code builds with warnings as errors.

find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Threads REQUIRED)

add_library(pt_warnings INTERFACE)
target_compile_options(pt_warnings INTERFACE -Wall -Wextra -Werror)

# pt_library(NAME [DEPS lib...]): a library of every source in the calling folder.
function(pt_library name)
  cmake_parse_arguments(PT "" "" "DEPS" ${ARGN})
  # Remembered for the layering check: the folder and the libraries it may include from.
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set_property(GLOBAL APPEND PROPERTY PT_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY PT_FOLDER_${name} "${folder}")
  set_property(GLOBAL PROPERTY PT_DEPS_${name} "${PT_DEPS}")
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${PT_DEPS} PRIVATE pt_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${PT_DEPS})
  endif()
endfunction()

# The folders a library's code may include from: its own and those of every library it
# depends on, directly or through another.
function(_pt_layer_folders name out)
  get_property(folder GLOBAL PROPERTY PT_FOLDER_${name})
  get_property(deps GLOBAL PROPERTY PT_DEPS_${name})
  set(folders "${folder}")
  foreach(dep IN LISTS deps)
    get_property(known GLOBAL PROPERTY PT_FOLDER_${dep} SET)
    if(known)
      _pt_layer_folders(${dep} below)
      list(APPEND folders ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} "${folders}" PARENT_SCOPE)
endfunction()

# pt_layer_check(): a test that fails when a library includes a header of a library it does
# not depend on (cmake/check_layers.cmake). Call it once every pt_library exists.
function(pt_layer_check)
  get_property(libraries GLOBAL PROPERTY PT_LIBRARIES)
  set(text "")
  foreach(lib IN LISTS libraries)
    _pt_layer_folders(${lib} folders)
    list(JOIN folders " " line)
    string(APPEND text "${line}\n")
  endforeach()
  set(file "${CMAKE_BINARY_DIR}/layers.txt")
  file(CONFIGURE OUTPUT "${file}" CONTENT "${text}")
  add_test(NAME layers
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYERS=${file} -P
                   "${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake")
  set_tests_properties(layers PROPERTIES LABELS unit)
endfunction()

# The software GL unloads its driver when the last context goes, and with it the only pointers
# to blocks the driver still holds, so the leak check would report them. Render tests in the
# sanitizer tree keep the driver loaded to the end, as the running game does.
if(PT_SANITIZE)
  find_file(PT_SOFTWARE_GL_DRIVER swrast_dri.so
            PATHS "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri" /usr/lib/dri NO_DEFAULT_PATH)
endif()

# pt_tests(lib...): one test program per *_test.cpp in the calling folder.
# The file name picks the label: *_render_test.cpp (off-screen GL), *_window_test.cpp
# (a real window, run under Xvfb), anything else is a headless unit test.
function(pt_tests)
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(src ${tests})
    get_filename_component(stem ${src} NAME_WE)
    # The sanitizer tree holds the unit and render tests only.
    if(PT_SANITIZE AND stem MATCHES "_window_test$")
      continue()
    endif()
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" prefix "${rel}")
    set(target "test_${prefix}_${stem}")
    add_executable(${target} ${src})
    target_link_libraries(${target} PRIVATE ${ARGN} pt_test_support GTest::gtest GTest::gmock
                                            pt_warnings)
    set(label unit)
    set(env "SDL_AUDIODRIVER=dummy;PIPATAVI_DATA_DIR=${PT_DATA_DIR}"
            "PIPATAVI_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(stem MATCHES "_render_test$")
      set(label render)
      list(APPEND env "SDL_VIDEODRIVER=offscreen")
      if(PT_SANITIZE AND PT_SOFTWARE_GL_DRIVER)
        list(APPEND env "LD_PRELOAD=${PT_SOFTWARE_GL_DRIVER}")
      endif()
    elseif(stem MATCHES "_window_test$")
      set(label window)
      # Never another driver: SDL would fall back to one without a real window when the X
      # server refuses a connection, and the test would fail far from the cause.
      list(APPEND env "SDL_VIDEODRIVER=x11")
    else()
      list(APPEND env "SDL_VIDEODRIVER=offscreen")
    endif()
    add_test(NAME "${rel}/${stem}" COMMAND ${target})
    set_tests_properties("${rel}/${stem}" PROPERTIES LABELS ${label} ENVIRONMENT "${env}"
                         TIMEOUT 600)
    # Window tests share one X screen: run them one at a time so screenshots see one window.
    if(label STREQUAL "window")
      set_tests_properties("${rel}/${stem}" PROPERTIES RESOURCE_LOCK x_screen)
    endif()
    if(TARGET content)
      add_dependencies(${target} content)
    endif()
  endforeach()
endfunction()

# System libraries, found once so every folder sees the same imported targets.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

# pt_embed_text(TARGET SYMBOL FILE): compiles the bytes of FILE into TARGET as
# pt::SYMBOL, a std::string_view, rebuilt whenever the file changes.
function(pt_embed_text target symbol file)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND ${CMAKE_COMMAND} -DIN=${file} -DOUT=${out} -DSYMBOL=${symbol} -P
            "${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake"
    DEPENDS "${file}" "${CMAKE_SOURCE_DIR}/cmake/embed_text.cmake"
    COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE "${out}")
endfunction()
