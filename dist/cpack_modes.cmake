# Run by cpack on the staged files before it packs them: the directories
# cpack made itself (usr/ of the staging tree) followed its umask; every
# directory becomes 0755, as the install made its own.
file(GLOB_RECURSE _dirs LIST_DIRECTORIES true
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(_dir IN LISTS _dirs)
  if(IS_DIRECTORY "${_dir}" AND NOT IS_SYMLINK "${_dir}")
    file(CHMOD "${_dir}" PERMISSIONS ${CPACK_SNORKADE_DIR_MODE})
  endif()
endforeach()
