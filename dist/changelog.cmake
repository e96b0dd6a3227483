# Run by the build: the package's changelog, compressed as Debian keeps it.
# A snapshot's gets an entry of its own on top, so that its newest entry
# is the package's version.
#   cmake -DCHANGELOG=<file> -DOUT=<file.gz> -DVERSION=<whole version>
#         -DRELEASE=<project version> -DTIME=<seconds> -P changelog.cmake
file(READ "${CHANGELOG}" _text)
if(NOT VERSION STREQUAL RELEASE)
  string(REGEX MATCH "\n -- ([^\n]*>)  " _ "${_text}")
  set(_maintainer "${CMAKE_MATCH_1}")
  set(ENV{SOURCE_DATE_EPOCH} "${TIME}")
  string(TIMESTAMP _date "%a, %d %b %Y %H:%M:%S +0000" UTC)
  set(_text "snorkade (${VERSION}) UNRELEASED; urgency=medium

  * A snapshot of the source after release ${RELEASE}.

 -- ${_maintainer}  ${_date}

${_text}")
endif()
file(WRITE "${OUT}.plain" "${_text}")
execute_process(COMMAND gzip -9 -n -c "${OUT}.plain" OUTPUT_FILE "${OUT}"
                RESULT_VARIABLE _failed)
file(REMOVE "${OUT}.plain")
if(_failed)
  message(FATAL_ERROR "could not compress ${OUT}")
endif()
