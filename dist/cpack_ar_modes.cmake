# Run by cpack on the finished packages: cpack gives the members of the
# .deb's ar archive the modes it made them with, through the umask. They
# become 0644, as dpkg-deb writes them, so that the bytes do not change
# with the umask either.
foreach(_deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT _deb MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${_deb}" _end)
  set(_at 8)  # past "!<arch>\n"
  while(_at LESS _end)
    # Each member's header: name 16, date 12, owner 6, group 6, mode 8,
    # size 10 and two end bytes.
    file(READ "${_deb}" _header OFFSET ${_at} LIMIT 60)
    string(SUBSTRING "${_header}" 40 8 _mode)
    string(SUBSTRING "${_header}" 48 10 _size)
    string(STRIP "${_size}" _size)
    if(NOT _size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${_deb}: not an ar archive at byte ${_at}")
    endif()
    if(NOT _mode STREQUAL "100644  ")
      math(EXPR _field "${_at} + 40")
      execute_process(
        COMMAND sh -c "printf '100644  ' |
          dd of=\"$0\" bs=1 seek=\"$1\" conv=notrunc status=none"
          "${_deb}" ${_field}
        RESULT_VARIABLE _failed)
      if(_failed)
        message(FATAL_ERROR "could not set the modes in ${_deb}")
      endif()
    endif()
    math(EXPR _at "${_at} + 60 + ${_size} + ${_size} % 2")
  endwhile()
endforeach()
