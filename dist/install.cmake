# What `cmake --install` puts on the system, and the Debian package made
# from it with `cpack -G DEB`.
set(SNORKADE_APP_ID org.snorkade.Snorkade)

if(TARGET snorkade)
  install(TARGETS snorkade RUNTIME DESTINATION ${SNORKADE_INSTALL_GAMESDIR})
endif()
if(TARGET setup)
  # The name the game looks for (kInstalledSetupName in console/gamedir.h).
  install(PROGRAMS $<TARGET_FILE:setup>
          DESTINATION ${SNORKADE_INSTALL_GAMESDIR} RENAME snorkade-setup)
endif()
install(FILES data/Snorkade.doc ${SHIPPED_DIR}/SNORKADE.DAT
        DESTINATION ${SNORKADE_INSTALL_DATADIR})

# Manual pages, compressed as Debian keeps them.
set(_man_dir ${CMAKE_BINARY_DIR}/man)
foreach(page snorkade snorkade-setup)
  configure_file(dist/${page}.6 ${_man_dir}/${page}.6 @ONLY)
  add_custom_command(
    OUTPUT ${_man_dir}/${page}.6.gz
    COMMAND gzip -9 -n -c ${_man_dir}/${page}.6 > ${_man_dir}/${page}.6.gz
    DEPENDS ${_man_dir}/${page}.6)
  list(APPEND _man_pages ${_man_dir}/${page}.6.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${_man_pages})
install(FILES ${_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES dist/${SNORKADE_APP_ID}.desktop dist/${SNORKADE_APP_ID}.Setup.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${SNORKADE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the blushing face of chapter 10, drawn from its cells by the
# window's raster (so it needs the converted font).
if(TARGET console_raster)
  add_executable(icon_from_cells tools/icon_from_cells.cpp)
  target_link_libraries(icon_from_cells PRIVATE game_lib console_raster)
  set(_icon ${CMAKE_BINARY_DIR}/icon/${SNORKADE_APP_ID}.svg)
  add_custom_command(
    OUTPUT ${_icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
    COMMAND icon_from_cells ${_icon}
    DEPENDS icon_from_cells)
  add_custom_target(icon ALL DEPENDS ${_icon})
  install(FILES ${_icon}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_PACKAGE_NAME snorkade)
set(CPACK_PACKAGE_VENDOR "The Snorkade developers")
set(CPACK_PACKAGE_CONTACT "The Snorkade developers <snorkade@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Dutch-language comedy text adventure for a terminal or a window")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fifteen short, crude and absurd chapters with typed commands, numbered
questions, a reaction test, a shooting game, a chase, a wall of jokes and
PC-speaker sound on an 80 x 25 colour text screen, in Dutch. Each player
keeps his own settings and jokes in ~/.local/share/snorkade/.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
