# The version, from one place: project(VERSION) names the latest release.
# The release's own commit (tagged v<version>) builds that version; any
# other commit is a snapshot after it, such as 1.1.0+git20270103.f7e98f9
# (the commit's day and name), so two snapshots differ, and each sorts
# after its release and before the next. A source tarball has no git: it
# carries the version and its commit's time in its own record,
# .tarball-version (tools/make-tarball.sh writes it), which wins over git.
#
# Included by CMakeLists.txt it sets
#   SNORKADE_VERSION       the whole version, snapshot part and all
#   SNORKADE_SOURCE_TIME   the commit's time in seconds (empty without git
#                          or record: the newest changelog entry's counts)
#   SNORKADE_RELEASE_DATE  the newest changelog entry's day, YYYY-MM-DD
# and writes generated/snorkade_version.h for the programs. Run as a
# script (cmake -DSOURCE=<dir> -P dist/version.cmake) it prints the
# version and the time, one a line, for the tarball.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.21)
  set(_src "${SOURCE}")
  file(STRINGS "${_src}/CMakeLists.txt" _project REGEX "^project\\(")
  string(REGEX MATCH "VERSION ([0-9.]+)" _ "${_project}")
  set(PROJECT_VERSION "${CMAKE_MATCH_1}")
else()
  set(_src "${CMAKE_SOURCE_DIR}")
endif()

set(_record "${_src}/.tarball-version")
set(SNORKADE_VERSION "${PROJECT_VERSION}")
set(SNORKADE_SOURCE_TIME "")
set(_watch "${_src}/debian/changelog")
if(EXISTS "${_record}")
  list(APPEND _watch "${_record}")
  file(STRINGS "${_record}" _lines)
  list(GET _lines 0 SNORKADE_VERSION)
  list(GET _lines 1 SNORKADE_SOURCE_TIME)
else()
  find_program(SNORKADE_GIT git)
  set(_top "")
  if(SNORKADE_GIT)
    execute_process(COMMAND "${SNORKADE_GIT}" -C "${_src}" rev-parse
                            --show-toplevel --git-path logs/HEAD --git-path HEAD
                    OUTPUT_VARIABLE _git OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE _no_git ERROR_QUIET)
    if(NOT _no_git)
      string(REPLACE "\n" ";" _git "${_git}")
      list(GET _git 0 _top)
      file(REAL_PATH "${_top}" _top)
    endif()
  endif()
  file(REAL_PATH "${_src}" _real_src)
  # Only the source's own history: a copy may sit inside another tree.
  if(_top STREQUAL _real_src)
    list(SUBLIST _git 1 2 _heads)
    foreach(_head IN LISTS _heads)
      cmake_path(ABSOLUTE_PATH _head BASE_DIRECTORY "${_src}")
      if(EXISTS "${_head}")
        list(APPEND _watch "${_head}")
      endif()
    endforeach()
    macro(_snorkade_git out)
      execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                              "${SNORKADE_GIT}" -C "${_src}" ${ARGN}
                      OUTPUT_VARIABLE ${out} OUTPUT_STRIP_TRAILING_WHITESPACE
                      ERROR_QUIET)
    endmacro()
    _snorkade_git(SNORKADE_SOURCE_TIME log -1 --format=%ct)
    _snorkade_git(_tag tag --points-at HEAD --list "v${PROJECT_VERSION}")
    # (A tree without a commit yet is no snapshot of anything.)
    if(SNORKADE_SOURCE_TIME AND NOT _tag STREQUAL "v${PROJECT_VERSION}")
      _snorkade_git(_day log -1 --date=format-local:%Y%m%d --format=%cd)
      _snorkade_git(_commit rev-parse --short=7 HEAD)
      string(APPEND SNORKADE_VERSION "+git${_day}.${_commit}")
    endif()
  endif()
endif()
if(NOT SNORKADE_VERSION MATCHES "^[0-9][0-9A-Za-z.+~]*$" OR
   NOT SNORKADE_SOURCE_TIME MATCHES "^([0-9]+)?$")
  message(FATAL_ERROR "No version: '${SNORKADE_VERSION}' '${SNORKADE_SOURCE_TIME}'")
endif()

if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${SNORKADE_VERSION}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${SNORKADE_SOURCE_TIME}")
  return()
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_watch})

# The newest changelog entry's day, for the manual pages and AppStream.
file(STRINGS "${_src}/debian/changelog" _trailer REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " _ "${_trailer}")
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months "${CMAKE_MATCH_2}" _month)
if(_month LESS 0)
  message(FATAL_ERROR "debian/changelog: no date in '${_trailer}'")
endif()
math(EXPR _month "${_month} + 1")
math(EXPR _day "${CMAKE_MATCH_1}")
foreach(_part _month _day)
  if(${_part} LESS 10)
    set(${_part} "0${${_part}}")
  endif()
endforeach()
set(SNORKADE_RELEASE_DATE "${CMAKE_MATCH_3}-${_month}-${_day}")
set(SNORKADE_RELEASE_YEAR "${CMAKE_MATCH_3}")

configure_file(${_src}/console/version.h.in
               ${CMAKE_BINARY_DIR}/generated/snorkade_version.h @ONLY)
