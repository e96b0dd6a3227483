# Where the version comes from: a release's tagged commit builds the
# project's version, any other commit a snapshot named by its day and
# commit, a tarball's record wins over git, and a copy without either is
# the project's version. Skips without git, saying so.
# Run as: cmake -DSOURCE=<dir> -P version.cmake
cmake_minimum_required(VERSION 3.21)
find_program(GIT git)
if(NOT GIT)
  message("no git: the versions from git are not tested")
  return()
endif()
set(tmp $ENV{TMPDIR})
if(NOT tmp)
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 12 tag)
set(tree ${tmp}/snorkade-version-${tag})
file(MAKE_DIRECTORY ${tree}/copy)
file(WRITE ${tree}/CMakeLists.txt "project(Snorkade VERSION 9.8.7 LANGUAGES CXX)\n")
file(COPY ${tree}/CMakeLists.txt DESTINATION ${tree}/copy)

function(git)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env GIT_AUTHOR_DATE=@${time}
                          GIT_COMMITTER_DATE=@${time} ${GIT} -C ${tree}
                          -c user.name=t -c user.email=t@example.invalid ${ARGN}
                  OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "git ${ARGN} failed")
  endif()
endfunction()

function(expect dir want)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${dir}
                          -P ${SOURCE}/dist/version.cmake
                  OUTPUT_VARIABLE got ERROR_VARIABLE err)
  if(NOT got STREQUAL want)
    file(REMOVE_RECURSE ${tree})
    message(FATAL_ERROR "${ARGN}: wanted\n${want}got\n${got}${err}")
  endif()
endfunction()

function(short out)
  execute_process(COMMAND ${GIT} -C ${tree} rev-parse --short=7 HEAD
                  OUTPUT_VARIABLE hash OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} ${hash} PARENT_SCOPE)
endfunction()

# The day is UTC's, whatever the builder's zone.
set(ENV{TZ} Asia/Tokyo)
set(time 1798934399)  # 2027-01-02 23:59:59 UTC
git(init -q)
git(add CMakeLists.txt)
git(commit -q -m one)
short(first)
expect(${tree} "9.8.7+git20270102.${first}\n${time}\n" "an untagged commit")
expect(${tree}/copy "9.8.7\n\n" "a copy inside another tree")
git(tag v9.8.7)
expect(${tree} "9.8.7\n${time}\n" "the release's tagged commit")
set(time 1798934400)  # a second later, the next day
git(commit -q --allow-empty -m two)
short(second)
expect(${tree} "9.8.7+git20270103.${second}\n${time}\n" "the next commit")
file(WRITE ${tree}/.tarball-version "9.8.7+git20270101.abcdef0\n1798761600\n")
expect(${tree} "9.8.7+git20270101.abcdef0\n1798761600\n" "a tarball's record")
file(REMOVE_RECURSE ${tree})
