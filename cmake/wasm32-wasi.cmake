# WebAssembly for WASI (preview 1) with Debian's clang, lld, LLVM's ar and wasi-libc (the list
# stranka of packaging/baliky.txt). The module runs under Node's WASI in the tests and in the
# browser page of web/.
include(${CMAKE_CURRENT_LIST_DIR}/clang.cmake)
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# wasm-ld reads a static library only through its index, which GNU ar cannot write for WebAssembly
# objects; Debian names LLVM's by its version.
find_program(CMAKE_AR NAMES llvm-ar-${NAHODNE_POLE_CLANG} llvm-ar)
find_program(CMAKE_RANLIB NAMES llvm-ranlib-${NAHODNE_POLE_CLANG} llvm-ranlib)
# The tests run the module under Node's WASI; Node 18 has it only behind this flag, which later
# releases take too.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-warnings --experimental-wasi-unstable-preview1
    ${CMAKE_CURRENT_LIST_DIR}/../web/spoustec.mjs)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
