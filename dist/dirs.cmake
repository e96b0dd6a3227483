# Where an install puts things (SNORKADE_INSTALL_GAMESDIR and
# SNORKADE_INSTALL_DATADIR, declared at the top). The programs find the
# shipped files from their own place through the relative path computed
# here, so a prefix moved elsewhere (or a package unpacked into any root)
# still works.
cmake_path(ABSOLUTE_PATH SNORKADE_INSTALL_GAMESDIR
           BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE _games_full)
cmake_path(ABSOLUTE_PATH SNORKADE_INSTALL_DATADIR
           BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE _data_full)
file(RELATIVE_PATH SNORKADE_DATA_FROM_BIN ${_games_full} ${_data_full})
