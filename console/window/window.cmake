# The window frontend: SDL2 video over the shared pixel screen. Needs SDL2
# and the converted font. SNORKADE_WINDOW leaves here as ON or OFF: what
# was built.
set(SNORKADE_WINDOW OFF)
set(_window_missing "")
if(NOT SDL2_TARGET)
  list(APPEND _window_missing "SDL2 (package libsdl2-dev)")
endif()
if(NOT SNORKADE_RASTER)
  list(APPEND _window_missing "the console fonts (package console-setup-linux)")
endif()
if(SNORKADE_WINDOW_WANTED STREQUAL "OFF")
  message(STATUS "Window: off (switched off)")
elseif(_window_missing)
  list(JOIN _window_missing " and " _window_missing)
  if(SNORKADE_WINDOW_WANTED STREQUAL "ON")
    message(FATAL_ERROR "SNORKADE_WINDOW is ON, but the window needs "
                        "${_window_missing}")
  endif()
  message(STATUS "Window: off (needs ${_window_missing})")
else()
  set(SNORKADE_WINDOW ON)
  add_library(console_window STATIC ${CMAKE_CURRENT_LIST_DIR}/window.cpp
              ${CMAKE_CURRENT_LIST_DIR}/sdlkeys.cpp
              ${CMAKE_CURRENT_LIST_DIR}/keyboard.cpp
              ${CMAKE_CURRENT_LIST_DIR}/picture.cpp
              ${CMAKE_CURRENT_LIST_DIR}/x11.cpp)
  target_link_libraries(console_window PUBLIC console_raster console_sound
                        ${SDL2_TARGET} ${CMAKE_DL_LIBS})
  message(STATUS "Window: SDL2 video")
endif()
