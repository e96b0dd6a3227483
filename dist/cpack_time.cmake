# Read by cpack. Unless SOURCE_DATE_EPOCH is given, the package's time
# stamps are the time of the source's last commit, or outside a git tree
# the date of the newest changelog entry: two packages made from the same
# source are the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  file(REAL_PATH "${CPACK_SNORKADE_SOURCE_DIR}" _src)
  execute_process(COMMAND git -C "${_src}" rev-parse --show-toplevel
                  OUTPUT_VARIABLE _top OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _no_git ERROR_QUIET)
  set(_time "")
  # Only the source's own history: a copy may sit inside another tree.
  if(NOT _no_git)
    file(REAL_PATH "${_top}" _top)
  endif()
  if(NOT _no_git AND _top STREQUAL _src)
    execute_process(COMMAND git -C "${_src}" log -1 --format=%ct
                    OUTPUT_VARIABLE _time OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
  if(NOT _time MATCHES "^[0-9]+$")
    execute_process(COMMAND dpkg-parsechangelog -l "${_src}/dist/changelog"
                            -S Timestamp
                    OUTPUT_VARIABLE _time OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  if(NOT _time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "cpack: no time for the package's files")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${_time}")
endif()
