# What `cmake --install` puts on the system, and the Debian package made
# from it with `cpack -G DEB`. The names come from dist/product.cmake.

if(TARGET snorkade)
  install(TARGETS snorkade RUNTIME DESTINATION ${SNORKADE_INSTALL_GAMESDIR})
endif()
if(TARGET setup)
  install(PROGRAMS $<TARGET_FILE:setup> DESTINATION ${SNORKADE_INSTALL_GAMESDIR}
          RENAME ${SNORKADE_SETUP_INSTALLED})
endif()
# An install with --strip (the package's) strips both programs as Debian
# strips its own, the renamed setup too.
install(CODE "set(SNORKADE_STRIP \"${CMAKE_STRIP}\")
  set(SNORKADE_GAMESDIR \"${SNORKADE_INSTALL_GAMESDIR}\")
  set(SNORKADE_PROGRAMS ${SNORKADE_GAME_PROGRAM} ${SNORKADE_SETUP_INSTALLED})")
install(SCRIPT dist/install_strip.cmake)
install(FILES ${GAME_DOCS} ${SHIPPED_JOKES}
        DESTINATION ${SNORKADE_INSTALL_DATADIR})

# Manual pages, compressed as Debian keeps them. They name the shipped
# files' directory of the prefix installed into, so they are made at
# install time.
install(CODE "set(SNORKADE_MAN_SOURCE \"${CMAKE_SOURCE_DIR}/dist\")
  set(SNORKADE_MAN_WORK \"${CMAKE_BINARY_DIR}/man-install\")
  set(SNORKADE_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(SNORKADE_DATADIR \"${SNORKADE_INSTALL_DATADIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")")
install(SCRIPT dist/install_man.cmake)

# The Debian way of stating the licences and the history.
set(_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/snorkade)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/dist/changelog >
          ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog)
add_custom_target(changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES dist/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${_doc_dir})

install(FILES dist/${SNORKADE_APP_ID}.desktop dist/${SNORKADE_SETUP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${SNORKADE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the blushing face of chapter 10, drawn from its cells by the
# window's raster (so it needs the converted font).
if(TARGET icon_from_cells)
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
# Time stamps in the package come from the source, not from the build.
set(CPACK_SNORKADE_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/dist/cpack_time.cmake)
include(CPack)
