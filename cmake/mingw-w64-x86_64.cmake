# Cross-building the Windows programs on Debian with mingw-w64 (x86-64, POSIX
# threads for std::thread): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRLFORM_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRLFORM_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRLFORM_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${BRLFORM_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BRLFORM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked in, winpthread included: the programs run from a folder
# of their own, with no DLL beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and test discovery run the programs under Wine.
find_program(BRLFORM_WINE NAMES wine wine64)
if(BRLFORM_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BRLFORM_WINE})
endif()

# zlib from libz-mingw-w64-dev, its static library: no zlib1.dll beside the
# programs either.
set(ZLIB_USE_STATIC_LIBS ON)
