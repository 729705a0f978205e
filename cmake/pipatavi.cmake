# Shared build helpers: our own code builds with warnings as errors.

find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(Threads REQUIRED)

add_library(pt_warnings INTERFACE)
target_compile_options(pt_warnings INTERFACE -Wall -Wextra -Werror)

# pt_library(NAME [DEPS lib...]): a library of every source in the calling folder.
function(pt_library name)
  cmake_parse_arguments(PT "" "" "DEPS" ${ARGN})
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

# pt_tests(lib...): one test program per *_test.cpp in the calling folder.
# The file name picks the label: *_render_test.cpp (off-screen GL), *_window_test.cpp
# (a real window, run under Xvfb), anything else is a headless unit test.
function(pt_tests)
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(src ${tests})
    get_filename_component(stem ${src} NAME_WE)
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
    elseif(stem MATCHES "_window_test$")
      set(label window)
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
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
