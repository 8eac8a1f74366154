# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake
# Programs built here run under Wine (CMAKE_CROSSCOMPILING_EMULATOR, set by the project).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELVIK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELVIK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELVIK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VELVIK_MINGW_PREFIX}-windres)

# Appended, so that a root the user names (-DCMAKE_FIND_ROOT_PATH=<an install prefix>) stays.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${VELVIK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The GCC and C++ runtimes and winpthread linked in: the programs need only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
