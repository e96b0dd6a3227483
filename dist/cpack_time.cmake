# Read by cpack. Unless SOURCE_DATE_EPOCH is given, the package's time
# stamps are the time of the source's last commit (from git, or from a
# tarball's record: dist/version.cmake), or without either the date of the
# newest changelog entry: two packages made from the same source are the
# same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(_time "${CPACK_SNORKADE_SOURCE_TIME}")
  if(NOT _time MATCHES "^[0-9]+$")
    execute_process(COMMAND dpkg-parsechangelog
                            -l "${CPACK_SNORKADE_SOURCE_DIR}/debian/changelog"
                            -S Timestamp
                    OUTPUT_VARIABLE _time OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT _time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "cpack: no time for the package's files")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${_time}")
endif()
