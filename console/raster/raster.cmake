# The pixel text screen shared by the window and the browser. Its font is
# converted at build time from the distribution's console fonts: first the
# classic VGA face (package console-data), then two faces of package
# console-setup-linux for any code an earlier one lacks.
find_file(SNORKADE_FONT_VGA default8x16.psf.gz
          PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
find_file(SNORKADE_FONT_MAIN FullGreek-VGA16.psf.gz
          PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
find_file(SNORKADE_FONT_LATIN Uni2-VGA16.psf.gz
          PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
# A cross build (the browser's) passes a fontconv built for the build
# machine in SNORKADE_FONTCONV.

set(SNORKADE_RASTER OFF)
set(FONT_FACES)
foreach(face SNORKADE_FONT_VGA SNORKADE_FONT_MAIN SNORKADE_FONT_LATIN)
  if(${face})
    list(APPEND FONT_FACES ${${face}})
  endif()
endforeach()
# fontconv fails the build when the faces found lack a code.
if(SNORKADE_FONT_VGA OR (SNORKADE_FONT_MAIN AND SNORKADE_FONT_LATIN))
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
  foreach(gz ${FONT_FACES})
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
              ${CMAKE_CURRENT_LIST_DIR}/icon.cpp
              ${CMAKE_CURRENT_LIST_DIR}/scale.cpp
              ${CMAKE_CURRENT_LIST_DIR}/keys.cpp ${FONT_CPP})
  target_link_libraries(console_raster PUBLIC console_core)
  if(NOT SNORKADE_FONT_VGA)
    message(WARNING "default8x16.psf.gz not found (package console-data): "
                    "the window and the page draw with a font unlike VGA's")
  endif()
  message(STATUS "Pixel screen: font from the console fonts")
else()
  message(STATUS "Pixel screen: off (install console-data)")
endif()
