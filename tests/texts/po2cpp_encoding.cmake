# The catalog compiler writes the game's texts as screen bytes and the
# platform's as UTF-8, keeps the keys UTF-8, and refuses a text with a
# character the screen has no glyph for.
#   cmake -DPO2CPP=... -DWORK=dir -P po2cpp_encoding.cmake
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/good.po "msgid \"Geluid\"\nmsgstr \"Sönd\"\n\nmsgid \"Hé\"\nmsgstr \"Hey ☺\"\n")
file(WRITE ${WORK}/euro.po "msgid \"Geld\"\nmsgstr \"Money\"\n\nmsgid \"Prijs\"\nmsgstr \"5 €\"\n")

function(expect_in file wanted)
  file(READ ${file} text)
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} lacks ${wanted}:\n${text}")
  endif()
endfunction()

execute_process(COMMAND ${PO2CPP} ${WORK}/screen.cpp kTest ${WORK}/good.po
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "po2cpp failed on a catalog the screen can show")
endif()
# ö is 148, the smiling face 1; the key é stays UTF-8 (195 169).
expect_in(${WORK}/screen.cpp "{\"Geluid\", \"S\\224nd\"}")
expect_in(${WORK}/screen.cpp "{\"H\\303\\251\", \"Hey \\001\"}")

execute_process(COMMAND ${PO2CPP} --utf8 ${WORK}/utf8.cpp kTest ${WORK}/good.po
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "po2cpp --utf8 failed")
endif()
expect_in(${WORK}/utf8.cpp "{\"Geluid\", \"S\\303\\266nd\"}")

file(REMOVE ${WORK}/euro.cpp)
execute_process(COMMAND ${PO2CPP} ${WORK}/euro.cpp kTest ${WORK}/euro.po
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0 OR EXISTS ${WORK}/euro.cpp)
  message(FATAL_ERROR "po2cpp took a character the screen cannot show")
endif()
string(FIND "${err}" "euro.po:4: a character the screen cannot show" at)
if(at EQUAL -1)
  message(FATAL_ERROR "po2cpp does not name the entry: ${err}")
endif()
# UTF-8 takes any character.
execute_process(COMMAND ${PO2CPP} --utf8 ${WORK}/euro.cpp kTest ${WORK}/euro.po
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "po2cpp --utf8 refused a euro sign")
endif()
