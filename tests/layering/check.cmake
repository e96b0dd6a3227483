# Fails when a layer includes one above it: the console (the platform)
# includes nothing of the programs, its core at the top of console/ none
# of its backends, the texts and the toolkit nothing of the game, and the
# game and setup nothing of each other.
# Usage: cmake -DSOURCE=<source root> -P check.cmake
cmake_minimum_required(VERSION 3.21)
set(layers console texts kit common game setup)
set(allowed_console console)
set(allowed_texts console texts)
set(allowed_kit console texts kit)
set(allowed_common console texts kit common)
set(allowed_game console texts kit common game)
set(allowed_setup console texts kit common setup)

set(faults "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE}
       ${SOURCE}/${layer}/*.cpp ${SOURCE}/${layer}/*.h ${SOURCE}/${layer}/*.h.in)
  foreach(source IN LISTS sources)
    file(STRINGS ${SOURCE}/${source} includes
         REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    # The console's core is the files at the top of console/.
    string(REGEX MATCH "^console/[^/]+$" core "${source}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" header "${line}")
      string(REGEX MATCH "^[^/]+" top "${header}")
      if(NOT top IN_LIST layers)
        continue()
      endif()
      if(NOT top IN_LIST allowed_${layer})
        list(APPEND faults "${source} includes ${header}")
      elseif(core AND header MATCHES "^console/[^/]+/")
        list(APPEND faults "${source} (the core) includes ${header}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes across the layers:\n  ${text}")
endif()
