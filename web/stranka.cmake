# Assembles the page: one self-contained HTML file with the styles, the script and the module
# (base64) inside, so that it runs from disk and asks nothing of the network. The script is the
# page's ES modules (web/stranka/), bundled from stranka.mjs by esbuild, whose order and parts come
# from their imports alone, into one function of its own, so that none of their names reaches the
# window's. The output depends on the inputs alone: no dates, no paths.
#   cmake -DMODUL=<module.wasm> -DVYSTUP=<out.html> -DVERZE=<version> -DESBUILD=<esbuild>
#         -P web/stranka.cmake
cmake_minimum_required(VERSION 3.20)

foreach(promenna MODUL VYSTUP VERZE ESBUILD)
    if(NOT DEFINED ${promenna} OR "${${promenna}}" STREQUAL "")
        message(FATAL_ERROR "stranka.cmake: -D${promenna}=... is missing")
    endif()
endforeach()
# The version goes into the HTML as it is.
if(NOT VERZE MATCHES "^[0-9A-Za-z.+~-]+$")
    message(FATAL_ERROR "stranka.cmake: version '${VERZE}' has characters other than [0-9A-Za-z.+~-]")
endif()
if(NOT EXISTS "${MODUL}")
    message(FATAL_ERROR "stranka.cmake: module ${MODUL} not found")
endif()

set(zdroje "${CMAKE_CURRENT_LIST_DIR}/stranka")
file(READ "${zdroje}/stranka.html" sablona)
file(READ "${zdroje}/stranka.css" STYL)
# Run in the sources' folder, so that the bundle names its parts by their file names alone. The
# script is strict as its modules are. A warning fails the build too: esbuild warns of code that
# bundles but will not work, such as import.meta in a script that is no module.
execute_process(COMMAND "${ESBUILD}" stranka.mjs --bundle --format=iife --charset=utf8
                        --log-level=warning "--banner:js='use strict';"
    WORKING_DIRECTORY "${zdroje}"
    OUTPUT_VARIABLE SKRIPT RESULT_VARIABLE vysledek ERROR_VARIABLE chyba)
if(NOT vysledek EQUAL 0 OR NOT chyba STREQUAL "" OR SKRIPT STREQUAL "")
    message(FATAL_ERROR "stranka.cmake: esbuild ended with ${vysledek}, or warned: ${chyba}")
endif()

execute_process(COMMAND base64 -w0 "${MODUL}"
    OUTPUT_VARIABLE MODUL RESULT_VARIABLE vysledek ERROR_VARIABLE chyba)
if(NOT vysledek EQUAL 0 OR MODUL STREQUAL "")
    message(FATAL_ERROR "stranka.cmake: base64 failed (${vysledek}): ${chyba}")
endif()

# A "</script" inside would end the inline script early.
string(TOLOWER "${SKRIPT}" male)
if(male MATCHES "</script")
    message(FATAL_ERROR "stranka.cmake: the script contains \"</script\"")
endif()

# @ONLY: the script's ${...} are JavaScript, and substituted text is not scanned again.
string(CONFIGURE "${sablona}" stranka_html @ONLY)
file(WRITE "${VYSTUP}" "${stranka_html}")
