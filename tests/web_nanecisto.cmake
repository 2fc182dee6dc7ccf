# tests/web.cmake run dry: the tests and the reasons it declares, on this machine and on machines
# that lack one program each. Run as
#   cmake -DZDROJ=SOURCE-DIR -P tests/web_nanecisto.cmake
# It configures nothing: each command of a configure that web.cmake calls is a stand-in that notes
# what it was given, and the file commands that write do nothing, so nothing is built, written or
# started. The first run takes the machine as it is; then each program that web.cmake looks for
# (find_program's variable) and each set of files it globs is missing in a run of its own, as on a
# machine that lacks only that. Its reasons are then web.cmake's own, however its loops and
# variables build them. Prints a line each:
#   nalez - VARIABLE PATH        what the first run found for VARIABLE (nothing: not found)
#   test RUN NAME|PROPERTY...    add_test's, with the names of the properties set on it
#   vynechany RUN NAME|REASON    vynechany_test's
#   zprava RUN TEXT              a message(FATAL_ERROR) or message(SEND_ERROR)
# RUN is - for the first run, else the variable of what is missing in it. Included by another
# script, it gives it the function web_nanecisto alone.
cmake_minimum_required(VERSION 3.25)

# web_nanecisto SOURCE-DIR VARIABLE: those lines as a list, from this script run by a cmake of its
# own, as its stand-ins take the place of commands for the rest of a cmake's run.
function(web_nanecisto zdroj promenna)
    execute_process(COMMAND ${CMAKE_COMMAND} -DZDROJ=${zdroj} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        OUTPUT_VARIABLE zaznamy RESULT_VARIABLE stav)
    if(NOT stav EQUAL 0)
        message(FATAL_ERROR "tests/web_nanecisto.cmake: tests/web.cmake could not be run dry")
    endif()
    string(REPLACE ";" "," zaznamy "${zaznamy}")
    string(REPLACE "\n" ";" zaznamy "${zaznamy}")
    set(${promenna} "${zaznamy}" PARENT_SCOPE)
endfunction()
if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    return()
endif()
if(NOT ZDROJ)
    message(FATAL_ERROR "usage: cmake -DZDROJ=SOURCE-DIR -P web_nanecisto.cmake")
endif()

# nanecisto_zapis KIND TEXT: a line of the output, of the run under way.
function(nanecisto_zapis druh text)
    string(REPLACE ";" " " text "${text}")
    string(REPLACE "\n" " " text "${text}")
    _set_property(GLOBAL APPEND_STRING PROPERTY nanecisto_vystup
        "${druh} ${nanecisto_beh} ${text}\n")
endfunction()

# What a configure of the web tree would have done, noted or left out.
function(vynechany_test nazev duvod)
    nanecisto_zapis(vynechany "${nazev}|${duvod}")
endfunction()
function(add_test)
    cmake_parse_arguments(PARSE_ARGV 0 test "" NAME "")
    if(NOT test_NAME)
        list(GET ARGV 0 test_NAME)
    endif()
    _set_property(GLOBAL APPEND PROPERTY nanecisto_testy "${test_NAME}")
endfunction()
# vlastnost_testu TEST PROPERTY: the name of a property set on TEST noted.
function(vlastnost_testu test vlastnost)
    _set_property(GLOBAL APPEND PROPERTY "nanecisto ${nanecisto_beh} ${test}" "${vlastnost}")
endfunction()
# Each argument as it was given (ARGVn), a list among them: PROPERTIES, then names and values.
function(set_tests_properties)
    set(testy "")
    set(i 0)
    while(i LESS ARGC AND NOT "${ARGV${i}}" STREQUAL "PROPERTIES")
        list(APPEND testy "${ARGV${i}}")
        math(EXPR i "${i} + 1")
    endwhile()
    math(EXPR i "${i} + 1")
    while(i LESS ARGC)
        foreach(test IN LISTS testy)
            vlastnost_testu("${test}" "${ARGV${i}}")
        endforeach()
        math(EXPR i "${i} + 2")
    endwhile()
endfunction()
# set_property(TEST NAME... [APPEND|APPEND_STRING] PROPERTY NAME VALUE...)
function(set_property rozsah)
    if(rozsah STREQUAL "TEST")
        list(FIND ARGV PROPERTY i)
        math(EXPR j "${i} + 1")
        list(GET ARGV ${j} vlastnost)
        list(SUBLIST ARGV 1 ${i} testy)
        list(REMOVE_ITEM testy APPEND APPEND_STRING)
        foreach(test IN LISTS testy)
            vlastnost_testu("${test}" "${vlastnost}")
        endforeach()
    elseif(rozsah STREQUAL "GLOBAL")
        _set_property(${ARGV})
    endif()
endfunction()
macro(get_property promenna rozsah)
    if("${rozsah}" STREQUAL "GLOBAL")
        _get_property(${ARGV})
    else()
        set(${promenna} "")
    endif()
endmacro()
function(get_test_property test vlastnost promenna)
    set(${promenna} NOTFOUND PARENT_SCOPE)
endfunction()
function(get_target_property promenna)
    set(${promenna} NOTFOUND PARENT_SCOPE)
endfunction()
foreach(prikaz add_compile_definitions add_compile_options add_custom_command add_custom_target
        add_definitions add_dependencies add_executable add_library add_link_options
        add_subdirectory configure_file define_property enable_language enable_testing export
        include_directories install link_directories link_libraries remove_definitions
        set_source_files_properties set_target_properties source_group target_compile_definitions
        target_compile_features target_compile_options target_include_directories
        target_link_directories target_link_libraries target_link_options target_precompile_headers
        target_sources try_compile try_run ExternalProject_Add ExternalProject_Add_Step
        gtest_discover_tests gtest_add_tests)
    cmake_language(EVAL CODE "function(${prikaz})\nendfunction()")
endforeach()
# A module (include(ExternalProject)) is not read; a file is.
macro(include soubor)
    if(EXISTS "${soubor}")
        _include(${ARGV})
    endif()
endmacro()
function(message rezim)
    if(rezim MATCHES "^(FATAL_ERROR|SEND_ERROR)$")
        string(JOIN "" text ${ARGN})
        nanecisto_zapis(zprava "${text}")
    endif()
endfunction()
# nanecisto_nalez VARIABLE: in the first run, notes what was found; in the run where VARIABLE is
# missing, says so by a true value.
macro(nanecisto_nalez promenna)
    if(nanecisto_beh STREQUAL "-")
        _get_property(nanecisto_promenne GLOBAL PROPERTY nanecisto_promenne)
        if(NOT "${promenna}" IN_LIST nanecisto_promenne)
            _set_property(GLOBAL APPEND PROPERTY nanecisto_promenne "${promenna}")
            set(nanecisto_cesta "${${promenna}}")
            list(GET nanecisto_cesta 0 nanecisto_cesta)
            if(NOT nanecisto_cesta)
                set(nanecisto_cesta "")
            endif()
            nanecisto_zapis(nalez "${promenna} ${nanecisto_cesta}")
        endif()
    endif()
endmacro()
macro(find_program promenna)
    if("${promenna}" STREQUAL "${nanecisto_chybi}")
        set(${promenna} "${promenna}-NOTFOUND")
    else()
        _find_program(${ARGV})
        nanecisto_nalez(${promenna})
    endif()
endmacro()
# Only what reads: a glob, missing in its run; what writes is left out.
macro(file rezim)
    if("${rezim}" MATCHES "^GLOB")
        if("${ARGV1}" STREQUAL "${nanecisto_chybi}")
            set(${ARGV1} "")
        else()
            _file(${ARGV})
            nanecisto_nalez(${ARGV1})
        endif()
    elseif("${rezim}" MATCHES "^(READ|STRINGS|SIZE|TIMESTAMP|REAL_PATH|RELATIVE_PATH|TO_CMAKE_PATH|TO_NATIVE_PATH)$")
        _file(${ARGV})
    endif()
endmacro()

# nanecisto_beh RUN MISSING: one run of web.cmake, as a web tree of this source would configure it;
# the variables of web.cmake's own are gone with the function's scope.
function(nanecisto_beh nanecisto_beh nanecisto_chybi)
    _set_property(GLOBAL PROPERTY nanecisto_testy "")
    set(PROJECT_SOURCE_DIR ${ZDROJ})
    set(CMAKE_CURRENT_SOURCE_DIR ${ZDROJ}/tests)
    set(PROJECT_BINARY_DIR /nanecisto)
    set(CMAKE_CURRENT_BINARY_DIR /nanecisto/tests)
    set(CMAKE_GENERATOR "Unix Makefiles")
    set(CMAKE_CROSSCOMPILING TRUE)
    set(CMAKE_SYSTEM_NAME WASI)
    set(WASI TRUE)
    set(CMAKE_CROSSCOMPILING_EMULATOR node)
    include(${ZDROJ}/tests/web.cmake)
    _get_property(nanecisto_testy GLOBAL PROPERTY nanecisto_testy)
    foreach(nanecisto_test IN LISTS nanecisto_testy)
        _get_property(vlastnosti GLOBAL PROPERTY "nanecisto ${nanecisto_beh} ${nanecisto_test}")
        nanecisto_zapis(test "${nanecisto_test}|${vlastnosti}")
    endforeach()
endfunction()

nanecisto_beh(- "")
_get_property(promenne GLOBAL PROPERTY nanecisto_promenne)
foreach(promenna IN LISTS promenne)
    nanecisto_beh(${promenna} ${promenna})
endforeach()
_get_property(vystup GLOBAL PROPERTY nanecisto_vystup)
execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${vystup}")
