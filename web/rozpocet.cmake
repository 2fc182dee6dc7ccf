# Fails when the page or the module outgrows its budget: a page that loads fast on a slow phone.
#   cmake -DSTRANKA=<page.html> -DMODUL=<module.wasm> -P web/rozpocet.cmake
cmake_minimum_required(VERSION 3.20)

set(limit_STRANKA 102400) # 100 KiB
set(limit_MODUL 40960)    # 40 KiB
foreach(soubor STRANKA MODUL)
    if(NOT DEFINED ${soubor} OR NOT EXISTS "${${soubor}}")
        message(FATAL_ERROR "rozpocet.cmake: -D${soubor}=<existing file> is missing")
    endif()
    file(SIZE "${${soubor}}" velikost)
    if(velikost GREATER limit_${soubor})
        message(SEND_ERROR "${${soubor}}: ${velikost} B, over the budget of ${limit_${soubor}} B")
    else()
        message(STATUS "${${soubor}}: ${velikost} B of ${limit_${soubor}} B")
    endif()
endforeach()
