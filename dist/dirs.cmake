# Where an install puts things. The programs find the shipped files from
# their own place through the relative path computed here, so a prefix
# moved elsewhere (or a package unpacked into any root) still works.
include(GNUInstallDirs)
set(SNORKADE_INSTALL_GAMESDIR games CACHE STRING
    "Directory for the programs, relative to the prefix")
set(SNORKADE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/snorkade
    CACHE STRING "Directory for the shipped files, relative to the prefix")
cmake_path(ABSOLUTE_PATH SNORKADE_INSTALL_GAMESDIR
           BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE _games_full)
cmake_path(ABSOLUTE_PATH SNORKADE_INSTALL_DATADIR
           BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE _data_full)
file(RELATIVE_PATH SNORKADE_DATA_FROM_BIN ${_games_full} ${_data_full})
