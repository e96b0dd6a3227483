# The browser frontend, built with Emscripten: the backend, both programs
# as WebAssembly with the page's library, the speaker's own small module
# for the audio thread, and the page laid out in SNORKADE_WEB_DIR.
set(BROWSER_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

add_library(console_browser STATIC ${BROWSER_DIR}/browser.cpp
            ${BROWSER_DIR}/keycodes.cpp ${BROWSER_DIR}/reader.cpp)
target_link_libraries(console_browser PUBLIC console_raster)
add_library(console_frontend STATIC ${BROWSER_DIR}/start.cpp)
target_link_libraries(console_frontend PUBLIC console_browser)

# What the programs wait in: the page's timers, suspended by Asyncify.
set(BROWSER_ASYNC_IMPORTS snk_wait snk_sleep snk_exit snk_lock_file fd_sync)
string(REPLACE ";" "," BROWSER_ASYNC_LIST "${BROWSER_ASYNC_IMPORTS}")
set(BROWSER_ASYNC_LIST ${BROWSER_ASYNC_LIST} CACHE INTERNAL "")
# The C library's helpers that Asyncify would instrument only because they
# call through pointers, and so everything that calls them: what they call
# never reaches the imports above. stdio's callbacks are its own reads and
# writes of FILEs (none of its own here; nothing in them syncs), operator
# new's handler is never set, and the cast helpers call type_info alone.
string(JOIN "," BROWSER_NEVER_WAITS [["printf_core","out","pop_arg"]]
  [["snprintf","__shgetc","__toread","operator new*"]]
  [["std::__2::__libcpp_allocate*","__cxxabiv1::*"]])
set(BROWSER_NEVER_WAITS ${BROWSER_NEVER_WAITS} CACHE INTERNAL "")

# Node for the glue's tools and Debian's terser, which shortens the glue's
# names as the page is written (Emscripten's own minifier here needs a
# closure compiler Debian lacks).
find_program(BROWSER_NODE NAMES node nodejs REQUIRED)

# snorkade_web_program(target): a program as target.js + target.wasm, with
# the factory Program_target that the page calls with its host object as
# Module.page.
function(snorkade_web_program target)
  target_link_options(${target} PRIVATE
    -sMODULARIZE=1 -sEXPORT_NAME=Program_${target} -sENVIRONMENT=web
    -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=[${BROWSER_ASYNC_LIST}]"
    "-sASYNCIFY_REMOVE=[${BROWSER_NEVER_WAITS}]"
    -sINITIAL_MEMORY=8MB -sTOTAL_STACK=256KB -sALLOW_MEMORY_GROWTH=1
    -sASYNCIFY_STACK_SIZE=65536
    # The programs allocate little and seldom: the small allocator will do.
    -sMALLOC=emmalloc
    -sEXPORTED_FUNCTIONS=[_main,_snk_key,_snk_release,_snk_text,_snk_paste,_snk_input,_snk_screen,_snk_resize,_snk_steady]
    -sEXPORTED_RUNTIME_METHODS=[FS] -sFORCE_FILESYSTEM=1
    -sINCOMING_MODULE_JS_API=[page,arguments,preRun,locateFile,print,printErr,onAbort,instantiateWasm]
    --js-library=${BROWSER_DIR}/library.js)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${SNORKADE_WEB_DIR}
    LINK_DEPENDS "${BROWSER_DIR}/library.js;${PROJECT_SOURCE_DIR}/tools/trim-glue.js")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${BROWSER_NODE}
            ${PROJECT_SOURCE_DIR}/tools/trim-glue.js
            $<TARGET_FILE_DIR:${target}>/${target}.js
    VERBATIM)
endfunction()

add_executable(speaker ${BROWSER_DIR}/speaker.cpp
               ${CMAKE_CURRENT_LIST_DIR}/../sound/render.cpp)
target_include_directories(speaker PRIVATE ${PROJECT_SOURCE_DIR})
target_link_options(speaker PRIVATE --no-entry -sSTANDALONE_WASM=1
                    -sINITIAL_MEMORY=1MB -sTOTAL_STACK=64KB)
set_target_properties(speaker PROPERTIES SUFFIX ".wasm"
                      RUNTIME_OUTPUT_DIRECTORY ${SNORKADE_WEB_DIR})

file(GLOB PAGE_FILES CONFIGURE_DEPENDS ${BROWSER_DIR}/page/*)
set(PAGE_OUTPUTS)
# The page's style sheet and scripts go into its index.html
# (snorkade_web_page), in the order it runs them.
set(PAGE_INLINED page.css edition.js speaker.js store.js page.js touch.js)
list(TRANSFORM PAGE_INLINED PREPEND ${BROWSER_DIR}/page/ OUTPUT_VARIABLE PAGE_INLINED_FILES)
set(PAGE_INLINED_FILES ${PAGE_INLINED_FILES} CACHE INTERNAL "")
list(REMOVE_ITEM PAGE_FILES ${BROWSER_DIR}/page/index.html ${PAGE_INLINED_FILES})
foreach(file ${PAGE_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${SNORKADE_WEB_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${SNORKADE_WEB_DIR}/${name}
    DEPENDS ${file})
  list(APPEND PAGE_OUTPUTS ${SNORKADE_WEB_DIR}/${name})
endforeach()
add_custom_target(web_page ALL DEPENDS ${PAGE_OUTPUTS})

# snorkade_web_page(PROGRAMS program... [ICON icon.svg]): the page's
# index.html, which says which version it is and holds its style sheet,
# its scripts, the programs' scripts and the favicon: a first visit asks
# for it and then only for the WebAssembly of the program it starts. The
# programs link outside the page's folder, and their WebAssembly goes
# into it.
function(snorkade_web_page)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "ICON" "PROGRAMS")
  set(outside ${CMAKE_BINARY_DIR}/programs)
  set(inlined ${PAGE_INLINED_FILES})
  foreach(program ${arg_PROGRAMS})
    set_target_properties(${program} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${outside})
    add_custom_command(TARGET ${program} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy ${outside}/${program}.wasm ${SNORKADE_WEB_DIR}/
      VERBATIM)
    list(APPEND inlined ${outside}/${program}.js)
  endforeach()
  # What a build from before they went into the page left there.
  set(stale)
  foreach(file ${inlined})
    get_filename_component(name ${file} NAME)
    list(APPEND stale ${SNORKADE_WEB_DIR}/${name} ${SNORKADE_WEB_DIR}/${name}.gz
         ${SNORKADE_WEB_DIR}/${name}.br)
  endforeach()
  configure_file(${BROWSER_DIR}/page/index.html ${CMAKE_BINARY_DIR}/index.html @ONLY)
  add_custom_command(OUTPUT ${SNORKADE_WEB_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${BROWSER_NODE}
            ${PROJECT_SOURCE_DIR}/tools/inline-page.js
            ${CMAKE_BINARY_DIR}/index.html ${SNORKADE_WEB_DIR}/index.html ${inlined}
            ${arg_ICON}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${stale}
    DEPENDS ${CMAKE_BINARY_DIR}/index.html ${inlined} ${arg_ICON} ${arg_PROGRAMS}
            ${PROJECT_SOURCE_DIR}/tools/inline-page.js
    VERBATIM)
  add_custom_target(web_index ALL DEPENDS ${SNORKADE_WEB_DIR}/index.html)
endfunction()
