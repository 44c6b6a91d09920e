# Shared by the MinGW-w64 toolchain files. The win32-threads flavour of the
# compiler is preferred: the POSIX flavour links winpthreads, which imports
# GetTickCount64, a function Windows XP lacks. The program has one thread.
find_program(CMAKE_C_COMPILER NAMES ${FX_MINGW_PREFIX}-gcc-win32 ${FX_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${FX_MINGW_PREFIX}-g++-win32 ${FX_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${FX_MINGW_PREFIX}-windres REQUIRED)
set(CMAKE_FIND_ROOT_PATH /usr/${FX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
