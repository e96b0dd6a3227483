# UTF-8 does not reach the screen by mistake: each way of writing it there
# fails to compile, while the same file converting it compiles.
#   cmake -DCXX=c++ -DSOURCE_DIR=... -DFILE=... -P compile_check.cmake
function(compile result definition)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${SOURCE_DIR} ${definition}
            ${FILE}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${result}_err "${err}" PARENT_SCOPE)
endfunction()

compile(converted "")
if(NOT converted EQUAL 0)
  message(FATAL_ERROR "the converting version does not compile:\n${converted_err}")
endif()
foreach(mistake "message" "Msg(\"x\")")
  compile(raw "-DUTF8_ON_SCREEN=${mistake}")
  if(raw EQUAL 0)
    message(FATAL_ERROR "Write(${mistake}) compiles")
  endif()
endforeach()
