# What `cmake --install` puts on the system, and the Debian package made
# from it with `cpack -G DEB`. The names come from dist/product.cmake.
set(_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/snorkade)
set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The directories an install makes are 0755 whatever the umask of the one
# who builds or installs (install() gives files 0644 and programs 0755),
# made first, before the copying makes them through the umask.
set(SNORKADE_DIR_MODE OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(SNORKADE_INSTALL_DIRS ${SNORKADE_INSTALL_GAMESDIR}
  ${SNORKADE_INSTALL_DATADIR} ${CMAKE_INSTALL_MANDIR}/man6 ${_doc_dir}
  ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/metainfo)
if(TARGET icon_from_cells)
  list(APPEND SNORKADE_INSTALL_DIRS ${_icons}/scalable/apps ${_icons}/16x16/apps)
  if(PNG_FOUND)
    list(APPEND SNORKADE_INSTALL_DIRS ${_icons}/48x48/apps ${_icons}/256x256/apps)
  endif()
endif()
if(SNORKADE_INSTALL_DEBIAN_DOCS)
  list(APPEND SNORKADE_INSTALL_DIRS ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
endif()
install(CODE "set(SNORKADE_INSTALL_DIRS \"${SNORKADE_INSTALL_DIRS}\")
  set(SNORKADE_DIR_MODE \"${SNORKADE_DIR_MODE}\")")
install(SCRIPT dist/install_dirs.cmake)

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
  set(SNORKADE_VERSION \"${SNORKADE_VERSION}\")
  set(SNORKADE_RELEASE_DATE \"${SNORKADE_RELEASE_DATE}\")")
install(SCRIPT dist/install_man.cmake)

# The Debian way of stating the licences and the history (a Debian build
# installs its own from debian/ and leaves these out).
if(SNORKADE_INSTALL_DEBIAN_DOCS)
  set(_changelog ${CMAKE_BINARY_DIR}/changelog.gz)
  add_custom_command(
    OUTPUT ${_changelog}
    COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${CMAKE_SOURCE_DIR}/debian/changelog
            -DOUT=${_changelog} -DVERSION=${SNORKADE_VERSION}
            -DRELEASE=${PROJECT_VERSION} -DTIME=${SNORKADE_SOURCE_TIME}
            -P ${CMAKE_SOURCE_DIR}/dist/changelog.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/debian/changelog
            ${CMAKE_SOURCE_DIR}/dist/changelog.cmake
            ${CMAKE_BINARY_DIR}/generated/snorkade_version.h)
  add_custom_target(changelog ALL DEPENDS ${_changelog})
  install(FILES debian/copyright ${_changelog} DESTINATION ${_doc_dir})
  install(FILES debian/snorkade.lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME snorkade)
endif()
# What each version brings, for players, compressed as Debian keeps it.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/NEWS.gz
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/NEWS > ${CMAKE_BINARY_DIR}/NEWS.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/NEWS)
add_custom_target(news ALL DEPENDS ${CMAKE_BINARY_DIR}/NEWS.gz)
install(FILES ${CMAKE_BINARY_DIR}/NEWS.gz DESTINATION ${_doc_dir})

install(FILES dist/${SNORKADE_APP_ID}.desktop dist/${SNORKADE_SETUP_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# AppStream, its releases and their notes from NEWS.
include(dist/metainfo.cmake)
set(_metainfo ${CMAKE_BINARY_DIR}/${SNORKADE_APP_ID}.metainfo.xml)
snorkade_metainfo(${CMAKE_SOURCE_DIR}/NEWS
                  ${CMAKE_SOURCE_DIR}/dist/${SNORKADE_APP_ID}.metainfo.xml.in
                  ${_metainfo})
install(FILES ${_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the blushing face of chapter 10, drawn from its cells by the
# window's raster (so it needs the converted font): scalable, a plainer
# picture for the smallest sizes, and PNGs where the build has libpng.
if(TARGET icon_from_cells)
  set(_made ${CMAKE_BINARY_DIR}/icon)
  set(_icon_files scalable:${SNORKADE_APP_ID}.svg:
                  16x16:${SNORKADE_APP_ID}.svg:--small)
  if(PNG_FOUND)
    list(APPEND _icon_files 48x48:${SNORKADE_APP_ID}.png:--png=48
                            256x256:${SNORKADE_APP_ID}.png:--png=256)
  endif()
  set(_outputs)
  foreach(_entry IN LISTS _icon_files)
    string(REPLACE ":" ";" _entry "${_entry}")
    list(GET _entry 0 _size)
    list(GET _entry 1 _name)
    list(LENGTH _entry _n)
    set(_options)
    if(_n GREATER 2)
      list(GET _entry 2 _option)
      string(REPLACE "=" ";" _options "${_option}")
    endif()
    set(_out ${_made}/${_size}/${_name})
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_made}/${_size}
      COMMAND icon_from_cells ${_options} ${_out}
      DEPENDS icon_from_cells)
    list(APPEND _outputs ${_out})
    install(FILES ${_out} DESTINATION ${_icons}/${_size}/apps)
  endforeach()
  add_custom_target(icon ALL DEPENDS ${_outputs})
endif()

set(CPACK_PACKAGE_NAME snorkade)
set(CPACK_PACKAGE_VERSION ${SNORKADE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Snorkade developers")
set(CPACK_PACKAGE_CONTACT "The Snorkade developers <snorkade@example.org>")
# The package's description is the Debian source package's.
file(STRINGS debian/control _control)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/debian/control)
set(_summary "")
foreach(_line IN LISTS _control)
  if(_line MATCHES "^Description: (.*)")
    set(_summary "${CMAKE_MATCH_1}")
    set(_description "")
  elseif(_summary AND _line MATCHES "^ (.*)")
    string(APPEND _description "${CMAKE_MATCH_1}\n")
  elseif(_summary)
    break()
  endif()
endforeach()
string(STRIP "${_description}" _description)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${_summary}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${_description}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
# Time stamps in the package come from the source, not from the build.
set(CPACK_SNORKADE_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_SNORKADE_SOURCE_TIME ${SNORKADE_SOURCE_TIME})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/dist/cpack_time.cmake)
# The package's modes do not follow the umask either.
set(CPACK_SNORKADE_DIR_MODE ${SNORKADE_DIR_MODE})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/dist/cpack_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/dist/cpack_ar_modes.cmake)
include(CPack)
