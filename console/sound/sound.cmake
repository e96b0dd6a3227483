# The speaker, a library of its own: SDL2 audio where SDL2 is installed,
# silent otherwise.
set(SNORKADE_SDL_SOUND OFF)
if(SNORKADE_SOUND AND SDL2_TARGET)
  message(STATUS "Sound: SDL2 audio")
  set(SNORKADE_SDL_SOUND ON)
  find_package(Threads REQUIRED)
  add_library(console_sound STATIC ${CMAKE_CURRENT_LIST_DIR}/sdl.cpp
              ${CMAKE_CURRENT_LIST_DIR}/render.cpp)
  target_link_libraries(console_sound PUBLIC console_core ${SDL2_TARGET}
                        Threads::Threads)
else()
  if(SNORKADE_SOUND)
    message(STATUS "Sound: silent (SDL2 not found)")
  else()
    message(STATUS "Sound: silent (switched off)")
  endif()
  add_library(console_sound STATIC ${CMAKE_CURRENT_LIST_DIR}/silent.cpp)
  target_link_libraries(console_sound PUBLIC console_core)
endif()
