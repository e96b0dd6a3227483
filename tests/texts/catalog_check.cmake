# The catalogs as gettext's own tools see them: each passes msgfmt --check,
# and merged with the template of the texts marked in the source, none is
# fuzzy, untranslated or obsolete.
#   cmake -DTEMPLATE=x.pot -DCATALOGS="a.po;b.po" -DWORK=dir -P catalog_check.cmake
foreach(tool msgfmt msgcat msgmerge msgattrib)
  find_program(${tool}_path ${tool} REQUIRED)
endforeach()
file(MAKE_DIRECTORY ${WORK})
set(failed FALSE)

foreach(po IN LISTS CATALOGS)
  execute_process(COMMAND ${msgfmt_path} --check -o /dev/null ${po}
                  RESULT_VARIABLE rc ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message("msgfmt --check ${po}:\n${out}")
    set(failed TRUE)
  endif()
endforeach()

# Each catalog has its own header; the build refuses a text written twice.
execute_process(COMMAND ${msgcat_path} --use-first -o ${WORK}/all.po
                        ${CATALOGS}
                RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msgcat: ${out}")
endif()
execute_process(
  COMMAND ${msgmerge_path} --quiet --no-fuzzy-matching -o ${WORK}/merged.po
          ${WORK}/all.po ${TEMPLATE}
  RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msgmerge: ${out}")
endif()
foreach(kind only-fuzzy untranslated only-obsolete)
  execute_process(
    COMMAND ${msgattrib_path} --${kind} --no-wrap ${WORK}/merged.po
    OUTPUT_VARIABLE found RESULT_VARIABLE rc ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "msgattrib: ${out}")
  endif()
  # The header entry comes along with any other; alone it is no finding.
  string(REGEX REPLACE "^(#[^\n]*\n)*msgid \"\"\nmsgstr \"\"\n(\"[^\n]*\n)*\n?"
         "" found "${found}")
  if(NOT found STREQUAL "")
    string(REPLACE "only-" "" kind ${kind})
    message("${kind} against the template:\n${found}")
    set(failed TRUE)
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "the catalogs do not match the marked texts")
endif()
