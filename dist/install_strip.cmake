# Run by `cmake --install --strip` (and by cpack): strips the installed
# programs, the comment and note sections too.
if(NOT CMAKE_INSTALL_DO_STRIP OR NOT SNORKADE_STRIP)
  return()
endif()
cmake_path(ABSOLUTE_PATH SNORKADE_GAMESDIR
           BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" OUTPUT_VARIABLE _games)
foreach(program IN LISTS SNORKADE_PROGRAMS)
  set(_file "$ENV{DESTDIR}${_games}/${program}")
  if(EXISTS "${_file}")
    execute_process(
      COMMAND "${SNORKADE_STRIP}" --remove-section=.comment
              --remove-section=.note "${_file}"
      RESULT_VARIABLE _failed)
    if(_failed)
      message(FATAL_ERROR "could not strip ${_file}")
    endif()
  endif()
endforeach()
