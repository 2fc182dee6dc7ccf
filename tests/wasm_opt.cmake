# Fails when clang would run a wasm-opt of its own after linking the module. The web build runs
# Binaryen itself, as one step of its own, so that the module is the same bytes on a machine with
# binaryen installed and on one without; clang, finding wasm-opt, would run it at the link line's
# optimisation level. Asks clang with -### what the module's link command (LINK, as the Makefile
# generator writes it, run in DIR) would run.
#   cmake -DLINK=<link.txt> -DDIR=<folder> -P tests/wasm_opt.cmake
cmake_policy(VERSION 3.25)
if(NOT EXISTS "${LINK}" OR NOT IS_DIRECTORY "${DIR}")
    message(FATAL_ERROR "usage: cmake -DLINK=<link.txt> -DDIR=<folder> -P wasm_opt.cmake")
endif()
file(READ "${LINK}" prikaz)
string(STRIP "${prikaz}" prikaz)
separate_arguments(slova UNIX_COMMAND "${prikaz}")
execute_process(COMMAND ${slova} "-###" WORKING_DIRECTORY "${DIR}"
    RESULT_VARIABLE vysledek OUTPUT_VARIABLE vystup ERROR_VARIABLE vystup)
# What clang would run, one quoted program a line; the linker shows that -### answered at all.
if(NOT vysledek EQUAL 0 OR NOT vystup MATCHES "\"[^\"]*wasm-ld[^\"]*\"")
    message(FATAL_ERROR "${prikaz} -### did not show the link (${vysledek}):\n${vystup}")
endif()
if(vystup MATCHES "\"[^\"]*wasm-opt\"")
    message(FATAL_ERROR "clang runs wasm-opt of its own after the link:\n${vystup}")
endif()
message(STATUS "the link runs wasm-ld alone, no wasm-opt of clang's own")
