# Configures the source with SDL2 hidden: the window then switches itself
# off with a word, and asking for it with SNORKADE_WINDOW=ON fails.
# Run as: cmake -DSOURCE=<dir> -P window_option.cmake
set(tmp $ENV{TMPDIR})
if(NOT tmp)
  set(tmp /tmp)
endif()
string(RANDOM LENGTH 12 tag)
set(build ${tmp}/snorkade-window-option-${tag})
set(no_sdl -DSNORKADE_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON
    -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON)

function(configure result output)
  file(REMOVE_RECURSE ${build})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${build} ${ARGN}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${code} PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

configure(code out ${no_sdl})
file(REMOVE_RECURSE ${build})
if(NOT code EQUAL 0 OR NOT out MATCHES "Window: off \\(needs SDL2")
  message(FATAL_ERROR "AUTO without SDL2 should configure without the "
                      "window and say so:\n${out}")
endif()

configure(code out ${no_sdl} -DSNORKADE_WINDOW=ON)
file(REMOVE_RECURSE ${build})
if(code EQUAL 0 OR NOT out MATCHES "SNORKADE_WINDOW is ON, but the window needs SDL2")
  message(FATAL_ERROR "SNORKADE_WINDOW=ON without SDL2 should fail:\n${out}")
endif()
