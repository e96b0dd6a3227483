# Puts FROM into DIR under its own name unless DIR already holds a file of
# that name in any case: the one there belongs to the player and is kept
# byte for byte.
get_filename_component(name "${FROM}" NAME)
string(TOLOWER "${name}" wanted)
file(GLOB entries RELATIVE "${DIR}" "${DIR}/*")
foreach(entry IN LISTS entries)
  string(TOLOWER "${entry}" lower)
  if(lower STREQUAL wanted)
    return()
  endif()
endforeach()
# A file that appears meanwhile is kept: the rename never replaces one
# (it may leave the temporary name behind, hence the removal).
file(COPY_FILE "${FROM}" "${DIR}/${name}.new")
file(RENAME "${DIR}/${name}.new" "${DIR}/${name}" NO_REPLACE RESULT failed)
file(REMOVE "${DIR}/${name}.new")
