# Optimised builds are hardened as a distribution hardens its packages,
# with what the compiler and linker offer: a strong stack protector,
# FORTIFY_SOURCE, stack clash and control flow protection, full RELRO with
# immediate binding, PIE. The flags a packager passes (CXXFLAGS, LDFLAGS)
# stay in charge: a feature they set or switch off is left as they have
# it. Build paths are mapped away so that two builds are the same bytes.
if(NOT SNORKADE_HARDEN OR SNORKADE_SANITIZE OR EMSCRIPTEN)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)
include(CheckPIESupported)

set(_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
set(_given_compile "${CMAKE_CXX_FLAGS}")
set(_given_link "${CMAKE_EXE_LINKER_FLAGS}")

# harden_compile(flag regex): flag, unless the packager's CXXFLAGS match.
function(harden_compile flag given)
  if(_given_compile MATCHES "${given}")
    return()
  endif()
  string(MAKE_C_IDENTIFIER "SNORKADE_HAS${flag}" var)
  check_cxx_compiler_flag("${flag}" ${var})
  if(${var})
    add_compile_options($<${_optimised}:${flag}>)
  endif()
endfunction()

function(harden_link flag given)
  if(_given_link MATCHES "${given}")
    return()
  endif()
  string(MAKE_C_IDENTIFIER "SNORKADE_HAS${flag}" var)
  check_linker_flag(CXX "${flag}" ${var})
  if(${var})
    add_link_options($<${_optimised}:${flag}>)
  endif()
endfunction()

harden_compile(-fstack-protector-strong "-f(no-)?stack-protector")
harden_compile(-fstack-clash-protection "-f(no-)?stack-clash-protection")
harden_compile(-fcf-protection "-f(no-)?cf-protection")
harden_link(-Wl,-z,relro "-z,?(no)?relro")
harden_link(-Wl,-z,now "-z,?(now|lazy)")

# FORTIFY_SOURCE needs optimisation; a compiler that sets it itself keeps
# its own level.
if(NOT _given_compile MATCHES "_FORTIFY_SOURCE")
  check_cxx_source_compiles("
    #ifdef _FORTIFY_SOURCE
    #error set by the compiler
    #endif
    int main() {}" SNORKADE_FORTIFY_FREE)
  if(SNORKADE_FORTIFY_FREE)
    add_compile_definitions($<${_optimised}:_FORTIFY_SOURCE=2>)
  endif()
endif()

if(NOT "${_given_compile} ${_given_link}" MATCHES "-f(no-)?(pie|PIE|pic|PIC)|-no-pie")
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

harden_compile("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-f(file|debug)-prefix-map=")
harden_compile("-ffile-prefix-map=${CMAKE_BINARY_DIR}/=" "-f(file|debug)-prefix-map=")
