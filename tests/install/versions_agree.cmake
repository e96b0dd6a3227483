# The version stands in several places that people write: the project's
# version, the newest entry of debian/changelog and of NEWS, and the
# release in the AppStream metadata made from NEWS. All name one release,
# on one day.
# Run as: cmake -DSOURCE=<dir> -DVERSION=<project version>
#               -DMETAINFO=<built metainfo> -P versions_agree.cmake
file(STRINGS ${SOURCE}/debian/changelog changelog LIMIT_COUNT 1)
file(STRINGS ${SOURCE}/debian/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
file(STRINGS ${SOURCE}/NEWS news REGEX "^Snorkade " LIMIT_COUNT 1)
file(READ ${METAINFO} metainfo)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

string(REGEX MATCH "^snorkade \\(([^)]+)\\)" _ "${changelog}")
set(found "debian/changelog:${CMAKE_MATCH_1}")
string(REGEX MATCH ", ([0-9]+) ([A-Za-z]+) ([0-9]+) " _ "${trailer}")
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
math(EXPR day "${CMAKE_MATCH_1}")
set(date "${CMAKE_MATCH_3}-${month}-${day}")

string(REGEX MATCH "^Snorkade ([^ ]+) \\(([0-9]+)-0?([0-9]+)-0?([0-9]+)\\)$" _
       "${news}")
list(APPEND found "NEWS:${CMAKE_MATCH_1}:${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
string(REGEX MATCH
       "<release version=\"([^\"]+)\" date=\"([0-9]+)-0?([0-9]+)-0?([0-9]+)\""
       _ "${metainfo}")
list(APPEND found "AppStream:${CMAKE_MATCH_1}:${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")

set(want "debian/changelog:${VERSION}" "NEWS:${VERSION}:${date}"
    "AppStream:${VERSION}:${date}")
if(NOT found STREQUAL want)
  string(REPLACE ";" "\n  " found "${found}")
  message(FATAL_ERROR "The newest release differs from project version "
                      "${VERSION} of ${date}:\n  ${found}")
endif()
