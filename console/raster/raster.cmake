# The pixel text screen shared by the window and the browser. Its font is
# converted at build time from the distribution's console fonts (package
# console-setup-linux): one with the line-drawing set, one for the letters
# it lacks.
find_file(SNORKADE_FONT_MAIN FullGreek-VGA16.psf.gz
          PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
find_file(SNORKADE_FONT_LATIN Uni2-VGA16.psf.gz
          PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
# A cross build (the browser's) passes a fontconv built for the build
# machine in SNORKADE_FONTCONV.

set(SNORKADE_RASTER OFF)
if(SNORKADE_FONT_MAIN AND SNORKADE_FONT_LATIN)
  set(SNORKADE_RASTER ON)
  if(SNORKADE_FONTCONV)
    set(FONTCONV ${SNORKADE_FONTCONV})
  else()
    add_executable(fontconv ${CMAKE_SOURCE_DIR}/tools/fontconv.cpp)
    target_link_libraries(fontconv PRIVATE console_cp437)
    set(FONTCONV fontconv)
  endif()
  set(FONT_DIR ${CMAKE_CURRENT_BINARY_DIR}/font)
  set(FONT_CPP ${FONT_DIR}/font8x16.cpp)
  set(FONT_PSFS)
  foreach(gz ${SNORKADE_FONT_MAIN} ${SNORKADE_FONT_LATIN})
    get_filename_component(name ${gz} NAME_WLE)
    add_custom_command(
      OUTPUT ${FONT_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${FONT_DIR}
      COMMAND sh -c "gzip -dc \"$0\" > \"$1\"" ${gz} ${FONT_DIR}/${name}
      DEPENDS ${gz} VERBATIM)
    list(APPEND FONT_PSFS ${FONT_DIR}/${name})
  endforeach()
  add_custom_command(
    OUTPUT ${FONT_CPP}
    COMMAND ${FONTCONV} ${FONT_CPP} ${FONT_PSFS}
    DEPENDS ${FONTCONV} ${FONT_PSFS} VERBATIM)
  add_library(console_raster STATIC ${CMAKE_CURRENT_LIST_DIR}/raster.cpp
              ${CMAKE_CURRENT_LIST_DIR}/keys.cpp ${FONT_CPP})
  target_link_libraries(console_raster PUBLIC console_core)
  message(STATUS "Pixel screen: font from the console fonts")
else()
  message(STATUS "Pixel screen: off (install console-setup-linux)")
endif()
