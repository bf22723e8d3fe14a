# Cross build for 64-bit Windows with Debian's mingw-w64 compiler. The -posix variant
# is the one whose C++ runtime has the threads GoogleTest needs. Tests run the .exe
# files through Wine, in a prefix inside the build tree so that no home directory is
# touched.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORNEL_MINGW_TRIPLET x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${VORNEL_MINGW_TRIPLET}-g++-posix REQUIRED)
find_program(CMAKE_C_COMPILER NAMES ${VORNEL_MINGW_TRIPLET}-gcc-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${VORNEL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORNEL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe each: no C++ runtime or threads DLL to ship beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(VORNEL_WINE NAMES wine wine64)
if(VORNEL_WINE)
  set(VORNEL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${VORNEL_WINE_PREFIX} ${CMAKE_CURRENT_LIST_DIR}/wine-run)
endif()
