# Run by `cmake --install` before anything is copied: makes the directories
# the install puts files into that are not there yet, 0755 each, since an
# install makes them through the umask (027 would lock the players out of
# a root install). Directories already there keep their modes.
foreach(_dir IN LISTS SNORKADE_INSTALL_DIRS)
  cmake_path(ABSOLUTE_PATH _dir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
             NORMALIZE)
  set(_dir "$ENV{DESTDIR}${_dir}")
  set(_missing "")
  while(NOT IS_DIRECTORY "${_dir}")
    list(PREPEND _missing "${_dir}")
    cmake_path(GET _dir PARENT_PATH _parent)
    if(_parent STREQUAL _dir)
      break()
    endif()
    set(_dir "${_parent}")
  endwhile()
  foreach(_new IN LISTS _missing)
    file(MAKE_DIRECTORY "${_new}")
    file(CHMOD "${_new}" PERMISSIONS ${SNORKADE_DIR_MODE})
  endforeach()
endforeach()
