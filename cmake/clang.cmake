# Debian 12's clang by its version, the one that the packages of the WebAssembly runtime and of the
# sanitizers' runtime are built for: their names in packaging/baliky.txt carry it (the test baliky
# checks that they agree), and a plain `clang` may be another version, whose resource folder lacks
# them. The toolchain file of the native clang builds (the presets clang-werror and sanitize),
# included by that of wasm32-wasi; run as a script, `cmake -P cmake/clang.cmake` prints the
# version for the shell scripts.
set(NAHODNE_POLE_CLANG 14)
set(CMAKE_C_COMPILER clang-${NAHODNE_POLE_CLANG})
set(CMAKE_CXX_COMPILER clang++-${NAHODNE_POLE_CLANG})
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${NAHODNE_POLE_CLANG})
endif()
