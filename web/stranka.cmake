# Assembles the page: one self-contained HTML file with the styles, the scripts and the module
# (base64) inside, so that it runs from disk and asks nothing of the network. The output depends
# on the inputs alone: no dates, no paths.
#   cmake -DMODUL=<module.wasm> -DVYSTUP=<out.html> -DVERZE=<version> -P web/stranka.cmake
cmake_minimum_required(VERSION 3.20)

foreach(promenna MODUL VYSTUP VERZE)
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

set(zdroje "${CMAKE_CURRENT_LIST_DIR}")
file(READ "${zdroje}/stranka.html" sablona)
file(READ "${zdroje}/stranka.css" STYL)
# The page's classic script: the bridge, the rules of the reply line and of what is announced, and
# the console in one strict block, so that their names stay out of the window's. radek.mjs and
# ohlaseni.mjs are ES modules under Node's tests; here their exports are plain declarations.
file(READ "${zdroje}/wasi.js" wasi)
file(READ "${zdroje}/stranka.js" stranka)
string(REGEX REPLACE "^'use strict';\n" "" wasi "${wasi}")
set(pravidla "")
foreach(modul radek.mjs ohlaseni.mjs)
    file(READ "${zdroje}/${modul}" text)
    string(REGEX REPLACE "(^|\n)export (function|const) " "\\1\\2 " text "${text}")
    if(text MATCHES "(^|\n)(import|export)[^A-Za-z0-9_]")
        message(FATAL_ERROR
            "stranka.cmake: ${modul} has an import, or an export other than of a function or const")
    endif()
    string(APPEND pravidla "${text}\n")
endforeach()
set(SKRIPT "'use strict';\n{\n${wasi}\n${pravidla}${stranka}}\n")

execute_process(COMMAND base64 -w0 "${MODUL}"
    OUTPUT_VARIABLE MODUL RESULT_VARIABLE vysledek ERROR_VARIABLE chyba)
if(NOT vysledek EQUAL 0 OR MODUL STREQUAL "")
    message(FATAL_ERROR "stranka.cmake: base64 failed (${vysledek}): ${chyba}")
endif()

# A "</script" inside would end the inline script early.
string(TOLOWER "${SKRIPT}" male)
if(male MATCHES "</script")
    message(FATAL_ERROR "stranka.cmake: a script contains \"</script\"")
endif()

# @ONLY: the scripts' ${...} are JavaScript, and substituted text is not scanned again.
string(CONFIGURE "${sablona}" stranka_html @ONLY)
file(WRITE "${VYSTUP}" "${stranka_html}")
