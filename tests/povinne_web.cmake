# .ci/run's list povinne_web, the web tests that CI requires to have run and passed, is the tests of
# tests/web.cmake that a missing package can skip, each once. Run as
#   cmake -DZDROJ=SOURCE-DIR -P tests/povinne_web.cmake
# A skip passes ctest but must not pass CI, which installs every package. Such a test is one that
# web.cmake, run dry for a machine that lacks one of the programs it looks for
# (tests/web_nanecisto.cmake), declares skipped with a reason that names Debian packages (the
# browser and screen-reader tests), or one that skips itself at run time after a fixture it needs
# (the npm packages; the linters and the browser tests). The web tree's other skips (what Node
# cannot run, another generator's link command) are no package's, and stay out of the list.
cmake_minimum_required(VERSION 3.25)
if(NOT ZDROJ)
    message(FATAL_ERROR "usage: cmake -DZDROJ=SOURCE-DIR -P povinne_web.cmake")
endif()

file(READ ${ZDROJ}/.ci/run run)
if(NOT run MATCHES "\npovinne_web=\\(([^)]*)\\)")
    message(FATAL_ERROR ".ci/run: no list povinne_web=(...)")
endif()
string(REGEX MATCHALL "[^ \t\r\n\\]+" povinne "${CMAKE_MATCH_1}")

include(${CMAKE_CURRENT_LIST_DIR}/web_nanecisto.cmake)
web_nanecisto(${ZDROJ} zaznamy)
set(deklarovane "")
set(preskocitelne "")
foreach(zaznam IN LISTS zaznamy)
    if(zaznam MATCHES "^(test|vynechany) [^ ]+ ([^|]*)\\|(.*)$")
        set(druh ${CMAKE_MATCH_1})
        set(nazev ${CMAKE_MATCH_2})
        set(zbytek "${CMAKE_MATCH_3}")
        list(APPEND deklarovane "${nazev}")
        if(druh STREQUAL "vynechany" AND zbytek MATCHES "\\(Debian[:] ")
            set(duvod_${nazev} "${zbytek}")
            list(APPEND preskocitelne "${nazev}")
        elseif(druh STREQUAL "test" AND " ${zbytek} " MATCHES " FIXTURES_REQUIRED "
               AND " ${zbytek} " MATCHES " SKIP_(RETURN_CODE|REGULAR_EXPRESSION) ")
            if(NOT DEFINED duvod_${nazev})
                set(duvod_${nazev} "it skips itself after the fixture it needs")
            endif()
            list(APPEND preskocitelne "${nazev}")
        endif()
    endif()
endforeach()
list(REMOVE_DUPLICATES preskocitelne)

set(chyby "")
foreach(nazev IN LISTS preskocitelne)
    if(NOT nazev IN_LIST povinne)
        string(APPEND chyby ".ci/run's povinne_web lacks ${nazev}, which a missing package can "
            "skip (${duvod_${nazev}})\n")
    endif()
endforeach()
set(videne "")
foreach(nazev IN LISTS povinne)
    if(nazev IN_LIST videne)
        string(APPEND chyby ".ci/run's povinne_web names ${nazev} twice\n")
    elseif(NOT nazev IN_LIST deklarovane)
        string(APPEND chyby ".ci/run's povinne_web names ${nazev}, which tests/web.cmake does not "
            "declare\n")
    elseif(NOT nazev IN_LIST preskocitelne)
        string(APPEND chyby ".ci/run's povinne_web names ${nazev}, which no missing package "
            "skips\n")
    endif()
    list(APPEND videne "${nazev}")
endforeach()
if(chyby)
    message(FATAL_ERROR "${chyby}")
endif()
list(JOIN povinne " " povinne)
message(STATUS ".ci/run requires the web tests that a missing package can skip: ${povinne}")
