# What the documents must and must not say. Run as
#   cmake -DZDROJ=SOURCE-DIR -DGROFF=groff -P tests/dokumenty.cmake
# The manual page (for Linux users) and README.txt (for Windows users, made from
# packaging/README.txt.in) each state the exit statuses 0 and 1 in their exit-status section and
# the three diagnostics as the program writes them; README.txt names no signal status (141, 153:
# Linux's); and no document types the project's version, which stands only in packaging/changelog.
# The manual page is read as groff renders it, so that an escape in its source hides nothing.
cmake_minimum_required(VERSION 3.25)
if(NOT ZDROJ OR NOT GROFF)
    message(FATAL_ERROR "usage: cmake -DZDROJ=SOURCE-DIR -DGROFF=groff -P dokumenty.cmake")
endif()
set(stranka ${ZDROJ}/man/nahodne_pole.1)
set(readme_txt ${ZDROJ}/packaging/README.txt.in)
set(dokumenty README.md HACKING.md RELEASING.md man/nahodne_pole.1 packaging/README.txt.in)
set(chyby "")

include(${ZDROJ}/cmake/verze.cmake)
set(verze ${NAHODNE_POLE_VERZE})
string(REPLACE "." "\\." verze_vzor "${verze}")

# radky TEXT VAR: the lines of TEXT as a list; the characters that a CMake list treats apart
# (";", "[", "]") are replaced, as no check looks for them.
function(radky text var)
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE "\n" ";" text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

# zkontroluj NAME LINES HEADING END: the exit statuses 0 and 1 each open a line of the section
# that starts at the line HEADING and ends before the next line matching END; the three
# diagnostics stand in the text as the program writes them, each with its reason where it has one.
function(zkontroluj jmeno text nadpis konec)
    set(v_oddilu FALSE)
    set(oddil "")
    set(nalezen FALSE)
    set(prvni TRUE)
    foreach(radek IN LISTS text)
        if(v_oddilu)
            if(prvni AND radek MATCHES "^-+$")
                # The heading's own underline.
            elseif(radek MATCHES "${konec}")
                set(v_oddilu FALSE)
            else()
                list(APPEND oddil "${radek}")
            endif()
            set(prvni FALSE)
        elseif(radek STREQUAL "${nadpis}")
            set(v_oddilu TRUE)
            set(nalezen TRUE)
        endif()
    endforeach()
    set(chybi "")
    if(NOT nalezen)
        list(APPEND chybi "the section \"${nadpis}\"")
    endif()
    foreach(stav 0 1)
        set(uveden FALSE)
        foreach(radek IN LISTS oddil)
            if(radek MATCHES "^[ \t]*${stav}([ \t]|$)")
                set(uveden TRUE)
            endif()
        endforeach()
        if(NOT uveden)
            list(APPEND chybi "exit status ${stav} in \"${nadpis}\"")
        endif()
    endforeach()
    # Line breaks and runs of blanks read as one space.
    list(JOIN text " " souvisle)
    string(REGEX REPLACE "[ \t]+" " " souvisle "${souvisle}")
    foreach(hlaseni "chyba cteni: <reason>" "chyba zapisu: <reason>" "nedostatek pameti")
        # The reason is a word or more; the line without one ends there.
        string(REPLACE "<reason>" "[^ ]" vzor "nahodne_pole: ${hlaseni}")
        if(NOT hlaseni MATCHES "<reason>")
            string(APPEND vzor "([^A-Za-z0-9_:]|$)")
        endif()
        if(NOT souvisle MATCHES "${vzor}")
            list(APPEND chybi "the diagnostic \"nahodne_pole: ${hlaseni}\"")
        endif()
    endforeach()
    if(chybi)
        list(JOIN chybi ", " chybi)
        set(chyby "${chyby}${jmeno} lacks ${chybi}\n" PARENT_SCOPE)
    endif()
endfunction()

# The manual page, as man(1) shows it, on lines wide enough that no sentence is broken.
execute_process(COMMAND ${GROFF} -man -Tutf8 -rLL=2000n -P-cbou ${stranka}
    OUTPUT_VARIABLE text RESULT_VARIABLE stav ERROR_QUIET)
if(NOT stav EQUAL 0)
    message(FATAL_ERROR "groff cannot render ${stranka}: status ${stav}")
endif()
radky("${text}" text_stranky)
zkontroluj(man/nahodne_pole.1 "${text_stranky}" "EXIT STATUS" "^[^ \t]")

file(READ ${readme_txt} text)
radky("${text}" text_readme)
zkontroluj(packaging/README.txt.in "${text_readme}" "Exit status" "^-+$")
if(text MATCHES "(^|[^0-9])(141|153)([^0-9]|$)")
    string(APPEND chyby "packaging/README.txt.in names the status ${CMAKE_MATCH_2}, which is "
        "Linux's (a signal's) and not a Windows user's\n")
endif()

# The version as typed text: the documents write <version> or a glob instead. In the manual page
# also as it reads, where escapes such as \& could hide it in the source.
foreach(dokument IN LISTS dokumenty)
    if(NOT EXISTS ${ZDROJ}/${dokument})
        string(APPEND chyby "${dokument} is missing\n")
        continue()
    endif()
    file(READ ${ZDROJ}/${dokument} text)
    if(dokument STREQUAL "man/nahodne_pole.1")
        list(JOIN text_stranky "\n" cteny)
        string(APPEND text "\n${cteny}")
    endif()
    if(text MATCHES "(^|[^0-9.])${verze_vzor}([^.0-9]|\\.[^0-9]|\\.?$)")
        string(APPEND chyby "${dokument} types the version ${verze} (write <version>, or a "
            "glob such as nahodne-pole_*_amd64.deb)\n")
    endif()
endforeach()

if(chyby)
    message(FATAL_ERROR "${chyby}")
endif()
