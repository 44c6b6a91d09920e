# Shared by the MinGW-w64 toolchain files. The POSIX-threads flavour of the
# compiler is preferred where installed; either works for a program with one thread.
find_program(CMAKE_C_COMPILER NAMES ${FX_MINGW_PREFIX}-gcc-posix ${FX_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${FX_MINGW_PREFIX}-g++-posix ${FX_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${FX_MINGW_PREFIX}-windres REQUIRED)
set(CMAKE_FIND_ROOT_PATH /usr/${FX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
