# Run by `cmake --install` (and by cpack): fills in the manual pages for
# the prefix being installed into and installs them compressed. The pages
# are made in a scratch directory that goes again, so that an install as
# root leaves nothing of root's in the build tree.
cmake_path(ABSOLUTE_PATH SNORKADE_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           NORMALIZE OUTPUT_VARIABLE SNORKADE_DATA_DIR)
cmake_path(ABSOLUTE_PATH SNORKADE_MANDIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
           NORMALIZE OUTPUT_VARIABLE _man)
string(REGEX REPLACE "/$" "" SNORKADE_DATA_DIR "${SNORKADE_DATA_DIR}")
string(RANDOM LENGTH 12 _id)
set(_work "${SNORKADE_MAN_WORK}-${_id}")
foreach(page snorkade snorkade-setup)
  configure_file("${SNORKADE_MAN_SOURCE}/${page}.6" "${_work}/${page}.6" @ONLY)
  execute_process(COMMAND gzip -9 -n "${_work}/${page}.6"
                  RESULT_VARIABLE _failed)
  if(_failed)
    file(REMOVE_RECURSE "${_work}")
    message(FATAL_ERROR "could not compress the manual page ${page}.6")
  endif()
  file(INSTALL "${_work}/${page}.6.gz" DESTINATION "${_man}/man6"
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
file(REMOVE_RECURSE "${_work}")
