# The version is the top entry's of packaging/changelog, read here apart from cmake/verze.cmake, and
# what the build carries is that one. Run as
#   cmake -DZDROJ=SOURCE-DIR -DPROJEKT=VERSION [-DRC=FILE] [-DSTRANKA=FILE] -P tests/verze.cmake
# PROJEKT is the tree's PROJECT_VERSION; RC a Windows tree's version resource as configured
# (src/verze.rc), STRANKA a web tree's page. Every other entry must be older: an entry added
# anywhere but on top would not be the version that ships.
cmake_minimum_required(VERSION 3.25)
if(NOT ZDROJ OR NOT PROJEKT)
    message(FATAL_ERROR "usage: cmake -DZDROJ=SOURCE-DIR -DPROJEKT=VERSION [-DRC=FILE] "
        "[-DSTRANKA=FILE] -P verze.cmake")
endif()
set(chyby "")

# An entry's first line starts its line; the rest of an entry is indented, or blank.
file(STRINGS ${ZDROJ}/packaging/changelog zaznamy REGEX "^[^ \t]")
set(verze "")
foreach(zaznam IN LISTS zaznamy)
    if(NOT zaznam MATCHES "^nahodne-pole \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
        string(APPEND chyby "packaging/changelog: an entry not of nahodne-pole (X.Y.Z): ${zaznam}\n")
    elseif(NOT verze)
        set(verze ${CMAKE_MATCH_1})
    elseif(NOT CMAKE_MATCH_1 VERSION_LESS verze)
        string(APPEND chyby "packaging/changelog: the entry ${CMAKE_MATCH_1} below the top one, "
            "${verze}, is not older: a new entry goes on top, where the build reads it\n")
    endif()
endforeach()
if(NOT verze)
    message(FATAL_ERROR "${chyby}packaging/changelog: no entry")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -P ${ZDROJ}/cmake/verze.cmake
    OUTPUT_VARIABLE skript OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE stav)
if(NOT stav EQUAL 0 OR NOT skript STREQUAL verze)
    string(APPEND chyby "cmake -P cmake/verze.cmake prints \"${skript}\" (status ${stav}), not the "
        "top entry's ${verze}\n")
endif()
if(NOT PROJEKT STREQUAL verze)
    string(APPEND chyby "the build's PROJECT_VERSION is ${PROJEKT}, not ${verze}\n")
endif()

if(RC)
    file(READ ${RC} text)
    string(REPLACE "." "," carkami ${verze})
    foreach(radek "FILEVERSION ${carkami},0" "PRODUCTVERSION ${carkami},0"
            "VALUE \"FileVersion\", \"${verze}\"" "VALUE \"ProductVersion\", \"${verze}\"")
        string(FIND "${text}" "${radek}" kde)
        if(kde EQUAL -1)
            string(APPEND chyby "${RC} has no ${radek}\n")
        endif()
    endforeach()
endif()

if(STRANKA)
    file(READ ${STRANKA} text)
    string(REGEX MATCHALL "<span class=\"verze\">[^<]*</span>" rozpeti "${text}")
    if(NOT rozpeti STREQUAL "<span class=\"verze\">${verze}</span>")
        string(APPEND chyby "${STRANKA} shows the version as \"${rozpeti}\", not ${verze}\n")
    endif()
endif()

if(chyby)
    message(FATAL_ERROR "${chyby}")
endif()
set(nesou "cmake/verze.cmake, PROJECT_VERSION")
foreach(soubor IN ITEMS ${RC} ${STRANKA})
    string(APPEND nesou ", ${soubor}")
endforeach()
message(STATUS "version ${verze}, the top entry's of packaging/changelog: ${nesou}")
