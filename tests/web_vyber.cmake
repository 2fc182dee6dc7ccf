# A run of some browser cases alone, as HACKING shows one, leaves the screenshots that its cases do
# not take as they were: an earlier run's stand in DIR, the run takes neither, and both must be
# there unchanged after it. Its node_modules come from NAHODNE_POLE_NODE_MODULES, as for
# prohlizece.mjs.
#   cmake -DNODE=<node> -DSKRIPT=<prohlizece.mjs> -DENGINE=<engine> -DEXECUTABLE=<program>
#         -DPAGE=<page.html> -DDIR=<folder> -P tests/web_vyber.cmake
cmake_policy(VERSION 3.25)
foreach(promenna NODE SKRIPT ENGINE EXECUTABLE PAGE DIR)
    if(NOT ${promenna})
        message(FATAL_ERROR "usage: cmake -DNODE=<node> -DSKRIPT=<prohlizece.mjs> "
                "-DENGINE=<engine> -DEXECUTABLE=<program> -DPAGE=<page.html> -DDIR=<folder> "
                "-P web_vyber.cmake")
    endif()
endforeach()
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(snimky "${DIR}/${ENGINE}.png" "${DIR}/${ENGINE}-telefon.png")
foreach(snimek IN LISTS snimky)
    file(WRITE "${snimek}" "an earlier run's screenshot\n")
endforeach()
execute_process(
    COMMAND "${NODE}" "--test-name-pattern=^jeden radek" "${SKRIPT}" --engine "${ENGINE}"
            --executable "${EXECUTABLE}" --page "${PAGE}" --screenshot "${DIR}/${ENGINE}.png"
    RESULT_VARIABLE vysledek OUTPUT_VARIABLE vystup ERROR_VARIABLE vystup)
if(vysledek EQUAL 77)
    # prohlizece.mjs's own skip line, which the test's SKIP_REGULAR_EXPRESSION reads.
    message(STATUS "${vystup}")
    return()
endif()
# The one case run and passed: the run came to the engine and the page.
if(NOT vysledek EQUAL 0 OR NOT vystup MATCHES "\n# pass 1\n")
    message(FATAL_ERROR "the case alone did not pass (${vysledek}):\n${vystup}")
endif()
foreach(snimek IN LISTS snimky)
    if(NOT EXISTS "${snimek}")
        message(FATAL_ERROR "${snimek}, an earlier run's, is gone after a run that took none")
    endif()
    file(READ "${snimek}" obsah)
    if(NOT obsah STREQUAL "an earlier run's screenshot\n")
        message(FATAL_ERROR "${snimek}, an earlier run's, was changed by a run that took none")
    endif()
endforeach()
file(REMOVE_RECURSE "${DIR}")
message(STATUS "a run of one case left both screenshots of an earlier run as they were")
