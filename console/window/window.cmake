# The window frontend: SDL2 video over the shared pixel screen. Needs SDL2
# (found for the sound) and the converted font.
set(SNORKADE_WINDOW OFF)
if(SNORKADE_SDL_SOUND AND SNORKADE_RASTER)
  set(SNORKADE_WINDOW ON)
  add_library(console_window STATIC ${CMAKE_CURRENT_LIST_DIR}/window.cpp
              ${CMAKE_CURRENT_LIST_DIR}/sdlkeys.cpp)
  target_link_libraries(console_window PUBLIC console_raster console_sound
                        ${SOUND_SDL_LIB} ${CMAKE_DL_LIBS})
  message(STATUS "Window: SDL2 video")
else()
  message(STATUS "Window: off (needs SDL2 and the console fonts)")
endif()
